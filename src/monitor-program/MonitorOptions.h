#pragma once
// The command line of glimmora-monitor: where its virtual adapter appears (a
// COM<n> link in a folder), or which real line it taps instead.

#include <QString>
#include <QStringList>

struct MonitorOptions {
    QString folder = QStringLiteral("."); // where the COM<n> link is made
    int port = 1;
    QString device; // a real line to tap; empty: a virtual adapter
    bool json = false;
};

struct MonitorLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Usage;
    MonitorOptions options;
    QString error; // why the line cannot be read (Usage)
};

// Reads the arguments that follow the program name; a folder that is none is a
// wrong call as well.
MonitorLine parseMonitorLine(const QStringList& arguments);

QString monitorHelpText();
QString monitorVersionText();
// The two lines of a usage error: the problem after the name, then the usage hint.
QStringList monitorUsageLines(const QString& problem);
