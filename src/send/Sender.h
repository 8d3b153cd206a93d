#pragma once
// Carrying out a glimmora-send command line: the frames of the core's rules,
// written through the core's port, reported with the window's texts.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// SIGINT, SIGTERM and SIGHUP as a Qt signal, so that a run that is stopped can
// still release the clock's key before the program ends. One per process.
class StopSignals : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~StopSignals() override;
    // Takes the signals over from now on; until then they end the program at once,
    // also while it waits for something outside it (a file, a device).
    void arm();

  signals:
    void requested(int signalNumber);

  private:
    void readPipe();
};

struct SendEnvironment {
    std::function<void(const QString& line)> out; // standard output
    std::function<void(const QString& line)> err; // standard error
    std::function<int()> outError;    // errno of the first failed write to out; none: never fails
    std::function<QDateTime()> clock; // the PC's local clock
    QString currentDir;
    StopSignals* stop = nullptr; // none: the run cannot be stopped
};

// The running program's standard streams, clock and current directory.
SendEnvironment systemEnvironment();

// Carries out the arguments that follow the program name; gives the exit status
// (SendExit, or 128 + the signal that stopped the run).
int runSend(const QStringList& arguments, const SendEnvironment& env);
