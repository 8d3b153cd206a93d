#pragma once
// A real pseudo-terminal: the program opens the slave as its serial device and
// the test reads what arrives at the master.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Pty {
  public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    QString slavePath() const { return slave; }
    // Reads from the master until `count` bytes came or the time is up, running
    // the Qt event loop meanwhile so that buffered port writes go out.
    QByteArray read(int count, int timeoutMs = 2000);
    // Everything that arrives within the given time.
    QByteArray drain(int timeoutMs = 200);
    // Hangs up: the slave side then fails every write.
    void closeMaster();
    // Opens a fresh master (a new slave path) after closeMaster().
    void reopen();
    int masterFd() const { return master; }

  private:
    void open();
    int master = -1;
    QString slave;
};

// Reads what arrives at a master on a thread of its own, so the test's own
// thread may block as a program that ends does; keeps when each piece came.
class BackgroundReader {
  public:
    struct Arrival {
        qint64 ms; // since the reader started
        QByteArray bytes;
    };
    // startAfterMs: reads nothing before; readGapMs: waits so long after each read
    // (a reader that lags behind).
    explicit BackgroundReader(int masterFd, int startAfterMs = 0, int readGapMs = 0);
    ~BackgroundReader();
    BackgroundReader(const BackgroundReader&) = delete;
    BackgroundReader& operator=(const BackgroundReader&) = delete;
    // Reads on until nothing came for quietMs, then gives all bytes read.
    QByteArray finish(int quietMs = 200);
    QByteArray bytes() const; // what came so far
    std::vector<Arrival> arrivals() const;

  private:
    int fd;
    std::atomic<bool> stopping{false};
    std::atomic<qint64> lastByteMs{0};
    mutable std::mutex lock;
    std::vector<Arrival> got;
    std::thread thread;
};

// Opens pseudo-terminals until one gets the given slave name, as the next program
// that asks gets the number of one that ended; holds them all in held (the ones
// below keep their numbers from it). Null when another program keeps the name.
Pty* takeTerminalNamed(const QString& slavePath, std::vector<std::unique_ptr<Pty>>& held);

// Bytes as a list of their codes, for readable comparisons.
std::vector<int> codes(const QByteArray& bytes);

// Pumps the Qt event loop for the given time.
void pumpEvents(int ms = 50);

// Runs the event loop until the condition holds; false when it never did. A wait,
// not a measure: the limit only ends a test that would hang.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000);
