#pragma once
// The built glimmora-mqtt run as its own process.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class BridgeProcess {
  public:
    BridgeProcess() = default;
    ~BridgeProcess();
    BridgeProcess(const BridgeProcess&) = delete;
    BridgeProcess& operator=(const BridgeProcess&) = delete;

    bool start(const QStringList& arguments,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    // Waits for the end; false when it did not end in time.
    bool finished(int timeoutMs = 8000);
    void terminate() { process.terminate(); }
    void killHard();
    int exitCode() const { return process.exitCode(); }
    qint64 pid() const { return process.processId(); }
    // The peak of its resident memory, from the kernel; -1 when not known.
    qint64 peakKiB() const;
    bool crashed() const { return process.exitStatus() == QProcess::CrashExit; }
    QString errors();

  private:
    QProcess process;
    QString err;
};

// Runs the program to its end (for calls that end by themselves).
struct BridgeRun {
    bool ended = false;
    int exitCode = -1;
    QString out;
    QString err;
};
BridgeRun runBridge(const QStringList& arguments, int timeoutMs = 20000);
