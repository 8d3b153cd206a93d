#include "link/PortLock.h"

#include <QFile>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A writer fills its lock file within microseconds of making it.
constexpr time_t UnfilledLockAgeS = 1;

// What a lock file says of its writer. Read here rather than by
// QLockFile::getLockInfo, which opens it by name: it would follow a link and wait
// for the writer of a FIFO put in its place.
struct LockLook {
    struct stat st {};
    bool exists = false;
    bool regular = false;
    qint64 pid = 0; // 0: it names none, or it cannot be read
};

LockLook look(const QByteArray& path) {
    LockLook l;
    if (::lstat(path.constData(), &l.st) != 0) {
        return l;
    }
    l.exists = true;
    l.regular = S_ISREG(l.st.st_mode);
    const int fd =
        l.regular ? ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) {
        return l;
    }
    char buffer[128];
    const ssize_t n =
        ::fstat(fd, &l.st) == 0 && S_ISREG(l.st.st_mode) ? ::read(fd, buffer, sizeof buffer) : -1;
    ::close(fd);
    l.regular = S_ISREG(l.st.st_mode);
    if (n > 0) {
        bool numeric = false;
        // Old writers pad it ("%10d\n"), Qt's does not.
        const qint64 pid =
            QByteArray(buffer, n).split('\n').constFirst().trimmed().toLongLong(&numeric);
        l.pid = numeric && pid > 0 ? pid : 0;
    }
    return l;
}

bool processGone(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Whether any process holds a lock on the file: also for a file that this user
// may not open.
bool heldByAnyone(const struct stat& st) {
    const std::optional<std::vector<qint64>> holders = lockHolders(st);
    return !holders || !holders->empty(); // unknown: not stale
}

// A lock stands while a process holds it or the process it names lives; one that
// names none (empty or unreadable) only while its writer may still be filling it.
bool standing(const LockLook& l) {
    if (heldByAnyone(l.st)) {
        return true;
    }
    return l.pid > 0 ? !processGone(l.pid) : std::time(nullptr) - l.st.st_mtime < UnfilledLockAgeS;
}

QString userName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    return ::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found
               ? QString::fromLocal8Bit(found->pw_name)
               : QString::number(uid);
}

} // namespace

std::optional<std::vector<qint64>> lockHolders(const struct stat& st, const QString& locksFile) {
    QFile locks(locksFile);
    if (!locks.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(qulonglong(st.st_ino));
    std::vector<qint64> holders;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const qsizetype at = fields.indexOf(file);
        if (at < 1) {
            continue;
        }
        // A waiter ("1: -> FLOCK ...") stands behind a holder, which has a line of its own.
        const qint64 pid = fields.contains("->") ? 0 : fields[at - 1].toLongLong();
        holders.push_back(pid > 0 ? pid : 0);
    }
    return holders;
}

QStringList lockFilesOf(const QString& device) {
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QStringList files;
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                               "/tmp", "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
        files << QString::fromLatin1(folder) + QStringLiteral("/LCK..") + name;
    }
    return files;
}

LockFiles lockFilesSay(const QString& device) {
    LockFiles said;
    for (const QString& path : lockFilesOf(device)) {
        const LockLook l = look(QFile::encodeName(path));
        if (!l.exists) {
            continue;
        }
        // Not a lock a program wrote: whoever put it there means the device.
        if (!l.regular || standing(l)) {
            said.busy = true;
            said.stale.reset();
            return said;
        }
        // This user's own is taken over by the next Qt program; another user's is
        // not, in a sticky folder.
        if (l.st.st_uid != ::geteuid() && !said.stale) {
            said.stale = StaleLock{path, userName(l.st.st_uid), l.pid};
        }
    }
    return said;
}

// Another program's TIOCEXCL is not asked for (TIOCGEXCL): a pseudo-terminal keeps
// it after its holder was killed, for as long as its other end is open.
int holdDevice(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? EBUSY : errno;
    }
    return ::ioctl(fd, TIOCEXCL) == 0 ? 0 : errno;
}

void releaseDevice(int fd) {
    ::ioctl(fd, TIOCNXCL);
}
