#pragma once
// A built program run as its own process with its arguments, working directory
// and environment given as bytes: QProcess takes them as text and would turn a
// folder name that is no UTF-8 into another name.

#include <QByteArray>
#include <QByteArrayList>
#include <map>
#include <optional>
#include <sys/types.h>

class RawProcess {
  public:
    // env: variables set (a value) or removed (no value) in the test's own environment.
    RawProcess(const QByteArrayList& argv, const QByteArray& workingDir,
               const std::map<QByteArray, std::optional<QByteArray>>& env = {});
    ~RawProcess(); // kills a program still running
    RawProcess(const RawProcess&) = delete;
    RawProcess& operator=(const RawProcess&) = delete;

    bool started() const { return pid > 0; }
    // Reads until the standard output holds text or the time is up.
    bool waitForOutput(const QByteArray& text, int timeoutMs = 5000);
    void signal(int number);
    // Waits for the end; false when the program had to be killed.
    bool finish(int timeoutMs = 10000);

    QByteArray out, err;
    int status = -1; // the exit status, or 128 + the signal that ended it

  private:
    void readSome(int waitMs);
    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
};

// Runs the program to its end.
struct RawRun {
    bool finished = false;
    int status = -1;
    QByteArray out, err;
};
RawRun runRaw(const QByteArrayList& argv, const QByteArray& workingDir,
              const std::map<QByteArray, std::optional<QByteArray>>& env = {},
              int timeoutMs = 10000);

// Removes everything under path by its bytes: Qt's own removal (QTemporaryDir's
// too) reads the names as UTF-8 text and leaves a name in Latin-1 behind.
void removeTree(const QByteArray& path);
