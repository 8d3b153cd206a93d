#pragma once
// What `cmake --install` puts under a prefix, installed once per test program into a
// temporary folder: the tests check the files a user gets, not their sources.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The prefix (bin/, lib/systemd/, share/...), or empty after a failure that the
// test reports through installProblem().
QString installedPrefix();
QString installProblem();

// A program run to its end.
struct ToolRun {
    bool finished = false; // ended by itself within the time
    int status = -1;
    QByteArray out, err;
};
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                const QString& workingDir = QString(), int timeoutMs = 60000);
