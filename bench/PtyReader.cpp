/*
 * Opens a pseudo-terminal and drains its master on a thread started by the constructor. The thread
 * waits on the master and a wake-up pipe together, and publishes byte count and read time through
 * atomics, the bytes themselves under a lock. The destructor ends it through the pipe.
 */
#include "PtyReader.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

PtyReader::PtyReader(int chunkSize, std::chrono::microseconds pauseAfterRead)
    : chunk(chunkSize), pause(pauseAfterRead) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::pipe(wakeup) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    slave = QString::fromLocal8Bit(::ptsname(master));
    reader = std::thread([this] { run(); });
}

PtyReader::~PtyReader() {
    const char stop = 1;
    // The thread polls without a timeout, so only this byte gets it to return; the descriptors are
    // closed after join() because it uses them until then.
    [[maybe_unused]] const ssize_t n = ::write(wakeup[1], &stop, 1);
    reader.join();
    ::close(wakeup[0]);
    ::close(wakeup[1]);
    ::close(master);
}

QByteArray PtyReader::takeData() {
    std::lock_guard lock(dataLock);
    return std::exchange(data, {});
}

void PtyReader::run() {
    QByteArray buffer(chunk, '\0');
    for (;;) {
        pollfd fds[2] = {{master, POLLIN, 0}, {wakeup[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            continue;
        }
        if (fds[1].revents & POLLIN) {
            return;
        }
        if (!(fds[0].revents & POLLIN)) {
            // No slave open yet (POLLHUP): wait a little instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const ssize_t n = ::read(master, buffer.data(), static_cast<size_t>(chunk));
        if (n <= 0) {
            continue;
        }
        if (keeping) {
            std::lock_guard lock(dataLock);
            data.append(buffer.constData(), static_cast<qsizetype>(n));
        }
        // Stored before the total, so that whoever sees the new count finds the stamp of that read
        // or a later one.
        lastRead = Clock::now().time_since_epoch().count();
        total += n;
        if (pause.count() > 0) {
            std::this_thread::sleep_for(pause);
        }
    }
}
