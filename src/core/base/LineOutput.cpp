#include "base/LineOutput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

struct LineOutput::State {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<QByteArray> queue;
    qint64 queuedBytes = 0;
    qint64 limit = 0;
    qint64 dropped = 0;
    qint64 writtenBytes = 0; // grows while the reader takes bytes
    int error = 0;
    bool busy = false;     // the thread is writing a line taken from the queue
    bool stopping = false; // the owner is gone
    bool writer = false;   // the thread runs
    int fd = -1;
    LineOutput* owner = nullptr; // for the signal; cleared by the owner's destructor
};

namespace {

// Stop signals stay with the program's own threads.
void keepStopSignalsAway() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&set, number);
    }
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Writes what it can of bytes without waiting for the reader: only when the output
// reports room (a full pipe, a stopped terminal do not) and the bytes are few enough
// that a pipe with room takes them whole. Gives how many were written, or -1 with
// errno set when the output failed.
ssize_t writeWithoutWaiting(int fd, const char* bytes, qsizetype size) {
    if (size > PIPE_BUF) {
        return 0;
    }
    pollfd p{fd, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&p, 1, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0 || (p.revents & POLLNVAL)) {
        return 0; // no room now, or poll cannot tell: the thread writes it
    }
    ssize_t n = 0;
    do {
        n = ::write(fd, bytes, static_cast<size_t>(size));
    } while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return 0;
    }
    if (n == 0) {
        errno = EIO;
        return -1;
    }
    return n;
}

// Once, from the thread that saw the failure; a receiver in the program's thread
// always gets it queued, never in the middle of a put().
void reportFailure(LineOutput::State& s, int error) {
    if (s.owner != nullptr) {
        LineOutput* owner = s.owner;
        QMetaObject::invokeMethod(
            owner, [owner, error] { emit owner->failed(error); }, Qt::QueuedConnection);
    }
}

// Called with the lock held: the first failure drops what waits and is reported.
void fail(LineOutput::State& s, int error, qint64 lines) {
    if (s.error != 0) {
        return;
    }
    s.error = error;
    s.dropped += lines;
    s.queue.clear();
    s.queuedBytes = 0;
    reportFailure(s, error);
}

// The writer thread: started only when a line has to wait for the reader, so that
// a program whose output takes every line at once runs no thread for it.
void writeQueued(const std::shared_ptr<LineOutput::State>& state) {
    std::thread([s = state] {
        keepStopSignalsAway();
        std::unique_lock guard(s->lock);
        for (;;) {
            s->changed.wait(guard, [&] { return s->stopping || !s->queue.empty(); });
            if (s->queue.empty()) {
                s->writer = false;
                return; // stopping, nothing left
            }
            const QByteArray line = s->queue.front();
            s->busy = true;
            guard.unlock();
            qsizetype done = 0;
            int error = 0;
            while (done < line.size()) {
                const ssize_t n = ::write(s->fd, line.constData() + done,
                                          static_cast<size_t>(line.size() - done));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    error = n == 0 ? EIO : errno;
                    break;
                }
                done += n;
                const std::lock_guard progress(s->lock);
                s->writtenBytes += n;
                s->changed.notify_all();
            }
            guard.lock();
            s->busy = false;
            s->queue.pop_front();
            s->queuedBytes -= line.size();
            if (error != 0) {
                fail(*s, error, static_cast<qint64>(s->queue.size()) + 1);
            }
            s->changed.notify_all();
        }
    }).detach();
}

} // namespace

LineOutput::LineOutput(int fd, qint64 limitBytes, QObject* parent)
    : QObject(parent), state(std::make_shared<State>()) {
    state->fd = fd;
    state->limit = limitBytes;
    state->owner = this;
}

LineOutput::~LineOutput() {
    const std::lock_guard guard(state->lock);
    state->owner = nullptr;
    state->stopping = true;
    state->changed.notify_all();
}

bool LineOutput::put(const QByteArray& line) {
    const std::lock_guard guard(state->lock);
    const qint64 size = line.size() + 1;
    if (state->error != 0 || state->queuedBytes + size > state->limit) {
        ++state->dropped;
        return false;
    }
    QByteArray bytes = line + '\n';
    // Nothing waits before it: written here when the output takes it whole at once.
    if (state->queue.empty()) {
        const ssize_t n = writeWithoutWaiting(state->fd, bytes.constData(), bytes.size());
        if (n < 0) {
            fail(*state, errno, 1);
            return true; // taken, and lost with the output; error() says so
        }
        state->writtenBytes += n;
        if (n == bytes.size()) {
            return true;
        }
        bytes.remove(0, n);
    }
    state->queuedBytes += bytes.size();
    state->queue.push_back(std::move(bytes));
    if (!state->writer) {
        state->writer = true;
        writeQueued(state);
    }
    state->changed.notify_all();
    return true;
}

bool LineOutput::flush(int stallMs, int totalMs) {
    const QDeadlineTimer overall(totalMs);
    std::unique_lock guard(state->lock);
    qint64 seen = state->writtenBytes;
    QDeadlineTimer stall(stallMs);
    while (!state->queue.empty() && state->error == 0) {
        const qint64 left = std::min(stall.remainingTime(), overall.remainingTime());
        if (left <= 0) {
            break;
        }
        state->changed.wait_for(guard, std::chrono::milliseconds(left));
        if (state->writtenBytes != seen) {
            seen = state->writtenBytes;
            stall.setRemainingTime(stallMs);
        }
    }
    return state->queue.empty() && state->error == 0;
}

int LineOutput::error() const {
    const std::lock_guard guard(state->lock);
    return state->error;
}

void LineOutput::markFailed(int error) {
    const std::lock_guard guard(state->lock);
    if (state->error == 0) {
        state->error = error;
        state->dropped += static_cast<qint64>(state->queue.size()) - (state->busy ? 1 : 0);
        state->queue.erase(state->queue.begin() + (state->busy ? 1 : 0), state->queue.end());
    }
}

qint64 LineOutput::droppedLines() const {
    const std::lock_guard guard(state->lock);
    return state->dropped;
}

qint64 LineOutput::unwrittenLines() const {
    const std::lock_guard guard(state->lock);
    return static_cast<qint64>(state->queue.size());
}

bool holdStandardStream(int fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
        return true;
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
    return false;
}

QString finishLines(LineOutput& out, int stallMs, int waitMs) {
    if (out.error() != 0) {
        return QString();
    }
    out.flush(stallMs, waitMs);
    const qint64 lost = out.droppedLines() + out.unwrittenLines();
    if (lost == 0 || out.error() != 0) {
        return QString();
    }
    const QString lines = lost == 1
                              ? QCoreApplication::translate("LineOutput", "1 Zeile")
                              : QCoreApplication::translate("LineOutput", "%1 Zeilen").arg(lost);
    return QCoreApplication::translate("LineOutput",
                                       "Nicht ausgegeben: %1; die Ausgabe nahm sie nicht an.")
        .arg(lines);
}
