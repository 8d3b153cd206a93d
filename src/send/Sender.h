#pragma once
// Carrying out a glimmora-send command line: the frames of the core's rules,
// written through the core's port, reported with the window's texts.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class LineOutput;
class SignalBridge;

struct SendEnvironment {
    std::function<void(const QString& line)> out; // standard output
    std::function<void(const QString& line)> err; // standard error
    std::function<int()> outError;    // errno of the first failed write to out; none: never fails
    std::function<QDateTime()> clock; // the PC's local clock
    QString currentDir;
    // SIGINT, SIGTERM and SIGHUP, so that a run that is stopped can still release
    // the clock's key before the program ends; none: the run cannot be stopped.
    SignalBridge* stop = nullptr;
};

// The running program's clock and current directory, and its standard streams
// through the given outputs, which never block the run.
SendEnvironment systemEnvironment(LineOutput& out, LineOutput& err);

// Waits a bounded time for the lines still queued and says what was not written;
// gives the status to end with.
int finishOutput(int status, LineOutput& out, LineOutput& err);

// Carries out the arguments that follow the program name; gives the exit status
// (SendExit, or 128 + the signal that stopped the run).
int runSend(const QStringList& arguments, const SendEnvironment& env);
