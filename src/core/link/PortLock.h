#pragma once
// Who else holds a serial device. While the port is open the kernel keeps it
// ours: an exclusive flock on the device, as picocom, tio and pyserial take it,
// and TIOCEXCL, which refuses every further open but root's. Programs that go by
// lock files instead (Qt Serial Port, minicom, CuteCom) leave LCK..<name> in a
// lock folder: those are read, never written or removed, so that no lock of ours
// can outlive a program that was killed.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "link/PortText.h"

// What the lock files of a device say.
struct LockFiles {
    bool busy = false;              // a program that lives holds the device by its lock file
    std::optional<StaleLock> stale; // another user's lock whose writer is gone
};
// The device by its real name (with or without "/dev/").
LockFiles lockFilesSay(const QString& device);

// Where programs that go by lock files look for the device's, in Qt Serial Port's order.
QStringList lockFilesOf(const QString& device);

// The processes that hold a lock on the file of st (its st_dev and st_ino), as
// the kernel lists them ("1: FLOCK  ADVISORY  WRITE 1234 00:1a:5678 0 EOF"); 0
// for a lock of no process (one taken on an open file description, a waiter). No
// value when the list cannot be read.
std::optional<std::vector<qint64>>
lockHolders(const struct stat& st, const QString& locksFile = QStringLiteral("/proc/locks"));

// Takes the device on its open descriptor for as long as it is open: 0, EBUSY when
// another program holds it, else the system's reason.
int holdDevice(int fd);
// Lets others open it again before the descriptor is closed.
void releaseDevice(int fd);
