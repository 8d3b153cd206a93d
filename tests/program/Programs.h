#pragma once
// The built programs as the tests of this folder call them, and how a call ended.
#include <QProcess>
#include <QStringList>

struct Program {
    const char* name;
    const char* path;
};

inline const Program Window{"glimmora", GLIMMORA_PROGRAM};
inline const Program Send{"glimmora-send", GLIMMORA_SEND_PROGRAM};
inline const Program Monitor{"glimmora-monitor", GLIMMORA_MONITOR_PROGRAM};
inline const Program Mqtt{"glimmora-mqtt", GLIMMORA_MQTT_PROGRAM};

// A started program's status, standard output and lines of standard error; status -1
// when it did not end by itself within 20 s (it is killed then) or crashed.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QStringList err;
};

inline Result waitForEnd(QProcess& process) {
    Result r;
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.exitCode = process.exitCode();
    r.out = process.readAllStandardOutput();
    r.err = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return r;
}
