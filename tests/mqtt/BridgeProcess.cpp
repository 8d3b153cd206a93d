/*
 * Runs the bridge program as a child process, either kept alive so a test can signal and inspect
 * it, or run once to its end with its output collected. The kept one is killed on destruction, so
 * a test that returns early leaves no child running. Every wait has a time limit.
 */
#include "BridgeProcess.h"

#include <QFile>

#include <csignal>

BridgeProcess::~BridgeProcess() {
    killHard();
}

bool BridgeProcess::start(const QStringList& arguments, const QProcessEnvironment& env) {
    process.setProgram(QStringLiteral(GLIMMORA_MQTT_PROGRAM));
    process.setArguments(arguments);
    process.setProcessEnvironment(env);
    process.start();
    return process.waitForStarted(5000);
}

bool BridgeProcess::finished(int timeoutMs) {
    // waitForFinished() returns false for a process that has already ended, so the state is
    // checked first.
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

void BridgeProcess::killHard() {
    // Without a running process processId() is 0, and kill(0, SIGKILL) would hit the test's own
    // process group.
    if (process.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(3000);
    }
}

qint64 BridgeProcess::peakKiB() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // "VmHWM:   5120 kB" gives 5120.
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

QString BridgeProcess::errors() {
    // Reading empties the channel, so err keeps the earlier text for repeated calls.
    err += QString::fromUtf8(process.readAllStandardError());
    return err;
}

BridgeRun runBridge(const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.setProgram(QStringLiteral(GLIMMORA_MQTT_PROGRAM));
    process.setArguments(arguments);
    process.start();
    BridgeRun run;
    if (!process.waitForStarted(5000)) {
        // A failed start keeps the defaults: ended false, exitCode -1.
        return run;
    }
    run.ended = process.waitForFinished(timeoutMs);
    if (!run.ended) {
        process.kill();
        process.waitForFinished(3000);
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
