/*
 * Runs the built program as a child process and collects its exit code and output lines, while a
 * recorder gathers what reaches the master of a pseudo-terminal. runSendProgram is
 * startSendProgram followed by resultOf; a test that must act on the running process calls the two
 * itself.
 */
#include "send/SendProcess.h"

#include <QElapsedTimer>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {
int openSlave(const Pty& pty) {
    // O_CLOEXEC keeps the started program from inheriting this descriptor; O_NOCTTY keeps the
    // slave from becoming the test's controlling terminal.
    return ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}
} // namespace

ArrivalRecorder::ArrivalRecorder(const Pty& pty, int startAfterMs, int readGapMs)
    : slave(openSlave(pty)), reader(pty.masterFd(), startAfterMs, readGapMs) {}

ArrivalRecorder::~ArrivalRecorder() {
    // Stop reading before the slave closes, or the reader could meet a hang-up.
    reader.finish(0);
    if (slave >= 0) {
        ::close(slave);
    }
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        env.remove(QString::fromLatin1(name));
    }
    return env;
}

void startSendProgram(QProcess& process, const QStringList& arguments, const QString& dir,
                      const QProcessEnvironment& env) {
    process.setProgram(QStringLiteral(GLIMMORA_SEND_PROGRAM));
    process.setArguments(arguments);
    process.setWorkingDirectory(dir);
    process.setProcessEnvironment(env);
    process.start();
    process.waitForStarted();
}

namespace {
QStringList linesOf(const QByteArray& bytes) {
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // "a\nb\n" splits into a, b and an empty piece, dropped here; empty output thus gives no
    // lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}
} // namespace

SendRun resultOf(QProcess& process, int timeoutMs) {
    SendRun run;
    // A crash counts as unfinished too, so check this before trusting exitCode.
    run.finished =
        process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.out = linesOf(process.readAllStandardOutput());
    run.err = linesOf(process.readAllStandardError());
    return run;
}

SendRun runSendProgram(const QStringList& arguments, const QString& dir, int timeoutMs,
                       const QProcessEnvironment& env) {
    QProcess process;
    startSendProgram(process, arguments, dir, env);
    return resultOf(process, timeoutMs);
}
