#pragma once
// A pseudo-terminal for the outside runners: the master, non-blocking, read by the
// runner; the slave, whose path the program under test is given, held open by the
// runner too, so that a program closing it never hangs up the line before the
// master has been read.

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace bench {

// The time bytes take on the adapter's line: 9600 baud, 10 bits a byte.
inline double wireMs(std::size_t bytes) {
    return static_cast<double>(bytes) * 10.0 / 9600.0 * 1000.0;
}

struct PtyPair {
    int master = -1;
    int slave = -1;
    std::string path;

    PtyPair() = default;
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    ~PtyPair() {
        if (master >= 0) {
            ::close(master);
        }
        if (slave >= 0) {
            ::close(slave);
        }
    }
    bool open() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            return false;
        }
        const char* name = ::ptsname(master);
        if (name == nullptr) {
            return false;
        }
        path = name;
        slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        return slave >= 0;
    }
};

} // namespace bench
