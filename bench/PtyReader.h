#pragma once
// A pseudo-terminal whose master a thread of its own reads, the way an adapter
// takes bytes off the line independently of the window. Each read is stamped,
// so the arrival of a frame's last byte is known to within one wake-up.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class PtyReader {
  public:
    using Clock = std::chrono::steady_clock;

    // chunk: bytes per read; pause: sleep after each read (zero: read as fast as data comes).
    explicit PtyReader(int chunk = 4096, std::chrono::microseconds pause = {});
    ~PtyReader();
    PtyReader(const PtyReader&) = delete;
    PtyReader& operator=(const PtyReader&) = delete;

    QString slavePath() const { return slave; }
    long long bytesRead() const { return total.load(); }
    // When the read that brought the total to at least `count` bytes ended.
    Clock::time_point lastReadAt() const {
        return Clock::time_point(Clock::duration(lastRead.load()));
    }
    // Everything read so far (kept only when `keep` was asked for).
    QByteArray takeData();
    void keepData(bool keep) { keeping = keep; }

  private:
    void run();

    int master = -1;
    int wakeup[2] = {-1, -1};
    QString slave;
    int chunk;
    std::chrono::microseconds pause;
    std::atomic<long long> total{0};
    std::atomic<Clock::rep> lastRead{0};
    std::atomic<bool> keeping{false};
    std::mutex dataLock;
    QByteArray data;
    std::thread reader;
};
