#include "link/PortLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A writer fills its lock file within microseconds of making it.
constexpr time_t UnfilledLockAgeS = 1;
// QLockFile's own: older than this, a lock that nobody holds is stale.
constexpr time_t StaleLockAgeS = 30;

// What a lock file says of its writer, read without following a link or waiting
// for a writer of a FIFO.
struct LockLook {
    struct stat st {};
    bool regular = false;
    qint64 pid = 0; // 0: it names none, or it cannot be read
    int fd = -1;    // open for reading while the look lives, -1 when unreadable
    LockLook() = default;
    LockLook(const LockLook&) = delete;
    LockLook& operator=(const LockLook&) = delete;
    ~LockLook() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

void look(const QByteArray& path, LockLook& l) {
    if (::lstat(path.constData(), &l.st) != 0 || !S_ISREG(l.st.st_mode)) {
        return;
    }
    l.regular = true;
    l.fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    char buffer[128];
    const ssize_t n = l.fd >= 0 && ::fstat(l.fd, &l.st) == 0 && S_ISREG(l.st.st_mode)
                          ? ::read(l.fd, buffer, sizeof buffer)
                          : -1;
    if (n > 0) {
        bool numeric = false;
        // Old writers pad it ("%10d\n"), Qt's does not.
        const qint64 pid =
            QByteArray(buffer, n).split('\n').constFirst().trimmed().toLongLong(&numeric);
        l.pid = numeric && pid > 0 ? pid : 0;
    }
}

bool processGone(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

time_t ageOf(const struct stat& st) {
    return std::time(nullptr) - st.st_mtime;
}

// Still the file looked at, not one that a new holder made meanwhile.
bool removeIfSame(const QByteArray& path, const struct stat& was) {
    struct stat now {};
    return ::lstat(path.constData(), &now) == 0 && now.st_ino == was.st_ino &&
           now.st_dev == was.st_dev && ::unlink(path.constData()) == 0;
}

// Whether any process holds a lock on the file, as the kernel lists them
// ("1: FLOCK  ADVISORY  WRITE 1234 00:1a:5678 0 EOF"): also for a file that
// this user may not open.
bool heldByAnyone(const struct stat& st) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) {
        return true; // unknown: not stale
    }
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(qulonglong(st.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.simplified().split(' ').contains(file)) {
            return true;
        }
    }
    return false;
}

QString userName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    return ::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found
               ? QString::fromLocal8Bit(found->pw_name)
               : QString::number(uid);
}

// Removes a lock file whose writer is gone that QLockFile would keep: one naming a
// process that is gone by a padded number, or none at all (empty or unreadable, as
// a writer killed between making and filling it leaves it) when nobody holds it and
// it is older than a writer ever takes. A lock of a live process stays.
void removeDeadLock(const QByteArray& path) {
    LockLook l;
    look(path, l);
    if (l.fd < 0) {
        return;
    }
    const bool dead = l.pid > 0 ? processGone(l.pid) : ageOf(l.st) >= UnfilledLockAgeS;
    if (dead && ::flock(l.fd, LOCK_EX | LOCK_NB) == 0) {
        removeIfSame(path, l.st);
    }
}

// A lock that QLockFile found stale but could not remove (another user's, in a
// folder where only its owner may delete it): nobody holds it, and the process it
// names is gone, or it names none and is older than QLockFile allows.
std::optional<StaleLock> staleLockAt(const QByteArray& path, struct stat& st) {
    LockLook l;
    look(path, l);
    st = l.st;
    if (!l.regular || heldByAnyone(l.st) ||
        !(l.pid > 0 ? processGone(l.pid) : ageOf(l.st) > StaleLockAgeS)) {
        return std::nullopt;
    }
    return StaleLock{QFile::decodeName(path), userName(l.st.st_uid), l.pid};
}

} // namespace

QString lockFileOf(const QString& device) {
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Qt Serial Port's folders, in its order.
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                               "/tmp", "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
        const QFileInfo dir(QString::fromLatin1(folder));
        const QString path = dir.filePath() + QStringLiteral("/LCK..") + name;
        if (dir.isReadable() && (QFileInfo::exists(path) || dir.isWritable())) {
            return path;
        }
    }
    return {};
}

DeviceLock lockDevice(const QString& device) {
    DeviceLock result;
    const QString path = lockFileOf(device);
    if (path.isEmpty()) {
        result.error = EACCES;
        return result;
    }
    const QByteArray local = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(local.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        result.error = EBUSY; // not a lock: QLockFile would wait for a FIFO's writer
        return result;
    }
    removeDeadLock(local);
    auto file = std::make_unique<QLockFile>(path);
    bool taken = file->tryLock(0);
    if (!taken && file->error() == QLockFile::LockFailedError) {
        result.stale = staleLockAt(local, st);
        // Taken over where the folder lets this user remove it.
        taken = result.stale && removeIfSame(local, st) && file->tryLock(0);
    }
    if (taken) {
        result.file = std::move(file);
        result.stale.reset();
        return result;
    }
    switch (file->error()) {
    case QLockFile::LockFailedError:
        result.error = EBUSY;
        break;
    case QLockFile::PermissionError:
        result.error = EACCES;
        break;
    default:
        result.error = errno != 0 ? errno : EIO;
        break;
    }
    return result;
}
