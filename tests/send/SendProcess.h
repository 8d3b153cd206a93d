#pragma once
// The built glimmora-send run as its own process, without a display, and what
// arrived at the master of a pseudo-terminal meanwhile, with arrival times.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/Pty.h"

// Bytes as they arrive at a master, read on a thread of their own. The slave is
// held open meanwhile, so that the master never sees a hang-up between runs.
class ArrivalRecorder {
  public:
    using Arrival = BackgroundReader::Arrival;
    // startAfterMs: reads nothing before; readGapMs: waits so long after each read.
    explicit ArrivalRecorder(const Pty& pty, int startAfterMs = 0, int readGapMs = 0);
    ~ArrivalRecorder();
    ArrivalRecorder(const ArrivalRecorder&) = delete;
    ArrivalRecorder& operator=(const ArrivalRecorder&) = delete;

    // Reads on until nothing came for quietMs, then stops.
    void finish(int quietMs = 200) { reader.finish(quietMs); }
    QByteArray bytes() const { return reader.bytes(); }
    std::vector<Arrival> arrivals() const { return reader.arrivals(); }

  private:
    int slave;
    BackgroundReader reader;
};

struct SendRun {
    int exitCode = -1;
    bool finished = false; // false: crashed or did not end in time
    QStringList out;       // lines of standard output
    QStringList err;       // lines of standard error
};

// The environment of every run: the test's own, without any display or platform.
QProcessEnvironment withoutDisplay();

// Runs the program with the arguments in dir and waits for its end.
SendRun runSendProgram(const QStringList& arguments, const QString& dir, int timeoutMs = 60000,
                       const QProcessEnvironment& env = withoutDisplay());

// Starts the program without waiting (for tests that signal it or hold its device).
void startSendProgram(QProcess& process, const QStringList& arguments, const QString& dir,
                      const QProcessEnvironment& env = withoutDisplay());
SendRun resultOf(QProcess& process, int timeoutMs = 60000);
