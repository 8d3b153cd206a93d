#include "link/TxPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringList>
#include <QSysInfo>

#include "base/ErrnoText.h"
#include "base/FileAccess.h"
#include "base/Language.h"
#include <algorithm>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#ifdef Q_OS_LINUX
#include <linux/serial.h>
#endif
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class PortText {
    Q_DECLARE_TR_FUNCTIONS(PortText)
};
} // namespace

QString TxPort::defaultDevice(int portNumber, const QString& workDir) {
#ifdef Q_OS_WIN
    Q_UNUSED(workDir);
    return QStringLiteral("COM%1").arg(portNumber);
#else
    // A link or device named COM<n> in the working directory, in any letter case;
    // looked up by name, as the tool tips ask for every port each time.
    const QString link = findNonFolder(absolutePath(workDir.isEmpty() ? currentFolder() : workDir),
                                       QStringLiteral("com%1").arg(portNumber));
    if (!link.isEmpty()) {
        return link;
    }
    const QString n = QString::number(portNumber - 1);
    for (const char* stem : {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"}) {
        const QString candidate = QString::fromLatin1(stem) + n;
        if (QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    return QStringLiteral("/dev/ttyS") + n;
#endif
}

TxPort::TxPort(Resolver resolver, QObject* parent)
    : QObject(parent), resolve(std::move(resolver)) {}

TxPort::~TxPort() {
    closeDevice();
}

bool TxPort::PortOpen() const {
    return isOpen();
}

void TxPort::setCommPort(qint16 number) {
    if (!isOpen()) {
        commPort = number;
    }
}

void TxPort::setSettings(const QString& text) {
    if (!isOpen()) {
        settings = text;
    }
}

QString TxPort::device() const {
    return resolve ? resolve(commPort) : QString();
}

namespace {

struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// "baud,parity,data bits,stop bits", as in "9600,N,8,1".
LineSettings parseSettings(const QString& text) {
    LineSettings s;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 0) {
        bool ok = false;
        const int baud = parts[0].trimmed().toInt(&ok);
        if (ok && baud > 0) {
            s.baud = baud;
        }
    }
    if (parts.size() > 1) {
        switch (parts[1].trimmed().toUpper().append(QLatin1Char('N')).at(0).toLatin1()) {
        case 'E':
            s.parity = QSerialPort::EvenParity;
            break;
        case 'O':
            s.parity = QSerialPort::OddParity;
            break;
        case 'M':
            s.parity = QSerialPort::MarkParity;
            break;
        case 'S':
            s.parity = QSerialPort::SpaceParity;
            break;
        default:
            s.parity = QSerialPort::NoParity;
            break;
        }
    }
    if (parts.size() > 2) {
        const int bits = parts[2].trimmed().toInt();
        if (bits >= 5 && bits <= 8) {
            s.dataBits = static_cast<QSerialPort::DataBits>(bits);
        }
    }
    if (parts.size() > 3) {
        const QString stop = parts[3].trimmed();
        s.stopBits = stop == QLatin1String("2")     ? QSerialPort::TwoStop
                     : stop == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop
                                                    : QSerialPort::OneStop;
    }
    return s;
}

#ifdef Q_OS_UNIX
// The lock file that QSerialPort takes for a device: LCK..<name> in the first of
// the usual lock folders that is readable and holds it or may be written.
QString lockFileOf(const QString& device) {
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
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

// A writer fills its lock file within microseconds of making it.
constexpr time_t StaleLockAgeS = 1;

// Removes a lock file whose writer is gone: its PID names no process, or it names
// none at all (empty or unreadable, as a writer killed between making and filling
// it leaves it) and nobody holds it and it is older than a writer ever takes. A lock
// of a live process stays, and so does a file that is not a plain one.
void removeStaleLock(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    char buffer[128];
    const ssize_t n =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::read(fd, buffer, sizeof buffer) : -1;
    if (n >= 0) {
        bool numeric = false;
        const qlonglong pid =
            QByteArray(buffer, n).split('\n').constFirst().trimmed().toLongLong(&numeric);
        const bool stale = numeric && pid > 0
                               ? ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH
                               : std::time(nullptr) - st.st_mtime >= StaleLockAgeS &&
                                     ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        struct stat now {};
        // Still the file looked at, not one that a new holder made meanwhile.
        if (stale && ::lstat(local.constData(), &now) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev) {
            ::unlink(local.constData());
        }
    }
    ::close(fd);
}
#endif

} // namespace

namespace {

#ifdef Q_OS_UNIX
// The kind of failure Qt's serial port gives for an errno value.
QSerialPort::SerialPortError errorKind(int error) {
    switch (error) {
    case ENODEV:
    case ENOENT:
        return QSerialPort::DeviceNotFoundError;
    case EACCES:
    case EBUSY:
    case EPERM:
        return QSerialPort::PermissionError;
    case EAGAIN:
    case EIO:
    case EBADF:
        return QSerialPort::ResourceError;
    case EINVAL:
    case ENOTTY:
        return QSerialPort::UnsupportedOperationError;
    default:
        return QSerialPort::UnknownError;
    }
}

// The name of the program a process runs, "" when it is gone.
QByteArray programOf(qint64 pid) {
    char link[PATH_MAX];
    const QByteArray exe = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t n = ::readlink(exe.constData(), link, sizeof link);
    if (n <= 0) {
        return {};
    }
    QByteArray path(link, n);
    if (path.endsWith(" (deleted)")) {
        path.chop(10);
    }
    return path.mid(path.lastIndexOf('/') + 1);
}

// Qt's serial port takes a device with a lock file that other programs read (QLockFile):
// made exclusively, held with flock(), "pid\nprogram\nhost\nmachine\nboot\n" in it. A
// lock of a process that is gone or runs another program, or older than half a minute,
// is taken over unless its holder still holds it. Written the same way here, but not
// synced to the disk: a lock only counts while the system runs, and the sync made
// every start of glimmora-send wait for the disk.
constexpr qint64 LockTakeOverMs = 30000;

bool takeOverable(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char buffer[512];
    struct stat st {};
    const ssize_t n = ::fstat(fd, &st) == 0 ? ::read(fd, buffer, sizeof buffer) : -1;
    ::close(fd);
    if (n < 0) {
        return false;
    }
    const QList<QByteArray> lines = QByteArray(buffer, n).split('\n');
    bool numeric = false;
    const qint64 pid = lines.value(0).toLongLong(&numeric);
    const QByteArray host = lines.value(2);
    if (numeric && pid > 0 && (host.isEmpty() || host == QSysInfo::machineHostName().toUtf8())) {
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            return true;
        }
        const QByteArray program = programOf(pid);
        const QByteArray named = lines.value(1);
        if (!program.isEmpty() && program != named.mid(named.lastIndexOf('/') + 1)) {
            return true;
        }
    }
    const qint64 ageMs = (std::time(nullptr) - st.st_mtime) * qint64(1000);
    return std::abs(ageMs) > LockTakeOverMs;
}

// Removes a lock that may be taken over, unless someone holds it.
bool takeOver(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

// The lock's file descriptor, or -1 with errno (EBUSY: another program holds it).
int takeLock(const QByteArray& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            const QByteArray contents = QByteArray::number(QCoreApplication::applicationPid()) +
                                        '\n' + programOf(QCoreApplication::applicationPid()) +
                                        '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
                                        QSysInfo::machineUniqueId() + '\n' +
                                        QSysInfo::bootUniqueId() + '\n';
            qsizetype done = 0;
            while (done < contents.size()) {
                const ssize_t n = ::write(fd, contents.constData() + done,
                                          static_cast<size_t>(contents.size() - done));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    const int error = n == 0 ? EIO : errno;
                    ::close(fd);
                    ::unlink(path.constData());
                    errno = error;
                    return -1;
                }
                done += n;
            }
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
        if (attempt > 0 || !takeOverable(path) || !takeOver(path)) {
            break;
        }
    }
    errno = EBUSY;
    return -1;
}

speed_t speedOf(qint32 baud) {
    switch (baud) {
    case 50:
        return B50;
    case 75:
        return B75;
    case 110:
        return B110;
    case 134:
        return B134;
    case 150:
        return B150;
    case 200:
        return B200;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 1800:
        return B1800;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return 0;
    }
}
#endif

} // namespace

#ifdef Q_OS_UNIX
QSerialPort::SerialPortError TxPort::openDevice(const QString& name, int& error) {
    const LineSettings s = parseSettings(settings);
    const speed_t speed = speedOf(s.baud);
    if (speed == 0 || s.stopBits == QSerialPort::OneAndHalfStop) {
        error = EINVAL;
        return QSerialPort::UnsupportedOperationError;
    }
    const QString lock = lockFileOf(name);
    if (lock.isEmpty()) {
        error = EACCES;
        return QSerialPort::PermissionError;
    }
    // A lock left by a program that died while taking it would make the device
    // look busy for half a minute.
    removeStaleLock(lock);
    lockPath = QFile::encodeName(lock);
    lockFd = takeLock(lockPath);
    if (lockFd < 0) {
        error = errno;
        lockPath.clear();
        return QSerialPort::PermissionError; // busy, or the lock folder refused it
    }
    fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios t{};
    if (fd < 0 || ::ioctl(fd, TIOCEXCL) != 0 || ::tcgetattr(fd, &t) != 0) {
        error = errno;
        closeDevice();
        return errorKind(error);
    }
    before = t;
    // As Qt's serial port sets a line: raw, no modem control, nothing read, no
    // custom divisor left from before.
#ifdef TIOCGSERIAL
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0 && (serial.flags & ASYNC_SPD_CUST)) {
        serial.flags &= ~ASYNC_SPD_CUST;
        serial.custom_divisor = 0;
        ::ioctl(fd, TIOCSSERIAL, &serial);
    }
#endif
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL;
    t.c_cc[VTIME] = 0;
    t.c_cc[VMIN] = 0;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= s.dataBits == QSerialPort::Data5   ? CS5
                 : s.dataBits == QSerialPort::Data6 ? CS6
                 : s.dataBits == QSerialPort::Data7 ? CS7
                                                    : CS8;
    t.c_iflag &= ~static_cast<tcflag_t>(PARMRK | INPCK | IXON | IXOFF | IXANY);
    t.c_iflag |= IGNPAR;
    switch (s.parity) {
    case QSerialPort::EvenParity:
        t.c_cflag |= PARENB;
        break;
    case QSerialPort::OddParity:
        t.c_cflag |= PARENB | PARODD;
        break;
    case QSerialPort::SpaceParity:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    case QSerialPort::MarkParity:
        t.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    default:
        break;
    }
    if (s.stopBits == QSerialPort::TwoStop) {
        t.c_cflag |= CSTOPB;
    }
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        error = errno;
        closeDevice();
        return errorKind(error);
    }
    baud = s.baud;
    return QSerialPort::NoError;
}
#endif

void TxPort::closeDevice() {
    writable.reset();
    pending.clear();
    if (fd >= 0) {
        if (before) {
            ::tcsetattr(fd, TCSANOW, &*before);
        }
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        fd = -1;
    }
    before.reset();
    if (lockFd >= 0) {
        ::unlink(lockPath.constData());
        ::close(lockFd);
        lockFd = -1;
    }
    lockPath.clear();
}

void TxPort::setPortOpen(bool open) {
    if (!open) {
        closeDevice();
        return;
    }
    if (isOpen()) {
        return;
    }
    const QString dev = device();
    // Opened by its real name, so that every name of one device (a COM<n> link, the
    // device itself) shares the one lock that tells other programs it is busy. The
    // links on the way are followed as the kernel would, by its protected_symlinks
    // rule: walking them here and opening the end would sidestep it.
    const Resolved real = resolvePath(dev);
    if (real.foreignLink) {
        const Message m = foreignLinkMessage(commPort, dev);
        emit failed(m.text, m.details, PortFailure::ForeignLink);
        return;
    }
    const QString name = real.error == 0 && real.exists ? pathFromBytes(real.path) : dev;
    int systemError = 0;
    const QSerialPort::SerialPortError error = openDevice(name, systemError);
    if (error != QSerialPort::NoError) {
        const QString systemText = errnoTextOf(qt_error_string(systemError));
        const DeviceAccess access = deviceAccessOf(dev);
        const Message m = openErrorMessage(commPort, dev, error, systemText, access);
        // The kind of the same case the text was chosen by.
        const PortFailure kind = error == QSerialPort::DeviceNotFoundError ? PortFailure::Missing
                                 : error != QSerialPort::PermissionError   ? PortFailure::OpenFailed
                                 : access.accessible                       ? PortFailure::Busy
                                                                           : PortFailure::NoAccess;
        emit failed(m.text, m.details, kind);
        return;
    }
    openedName = dev;
    writable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    writable->setEnabled(false);
    connect(writable.get(), &QSocketNotifier::activated, this, &TxPort::writePending);
    applyLines();
}

void TxPort::setRTSEnable(bool on) {
    rts = on;
    applyLines();
}

void TxPort::setDTREnable(bool on) {
    dtr = on;
    applyLines();
}

// Best effort: devices without modem-control lines (pseudo-terminals, some
// adapters) refuse them, which is no reason to drop the connection.
void TxPort::applyLines() {
    if (!isOpen()) {
        return;
    }
    for (const auto& [line, on] : {std::pair{TIOCM_DTR, dtr}, std::pair{TIOCM_RTS, rts}}) {
        if (on) {
            int bits = line;
            ::ioctl(fd, *on ? TIOCMBIS : TIOCMBIC, &bits);
        }
    }
}

void TxPort::setOutput(const QString& frame) {
    write(frame.toLatin1());
}

void TxPort::write(const QByteArray& frame) {
    if (!isOpen()) {
        return;
    }
    // Queued in the port; handed to the device at once when it has room, else
    // when the device takes more. The window never waits.
    pending.append(frame);
    writePending();
}

// Hands the device what it takes now; the rest waits for it to take more.
void TxPort::writePending() {
    while (isOpen() && !pending.isEmpty()) {
        const ssize_t n = ::write(fd, pending.constData(), static_cast<size_t>(pending.size()));
        if (n > 0) {
            pending.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        onWriteError(n == 0 ? EIO : errno);
        return;
    }
    if (writable) {
        writable->setEnabled(!pending.isEmpty());
    }
}

qint64 TxPort::queuedBytes() const {
    return isOpen() ? pending.size() : 0;
}

qint64 TxPort::bytesInDevice() const {
#ifdef Q_OS_UNIX
    int bytes = 0;
    if (isOpen() && ::ioctl(fd, TIOCOUTQ, &bytes) == 0) {
        return std::max(bytes, 0);
    }
#endif
    return 0;
}

qint64 TxPort::discardQueued() {
    if (!isOpen()) {
        return 0;
    }
    const qint64 dropped = queuedBytes() + bytesInDevice();
    pending.clear();
    if (writable) {
        writable->setEnabled(false);
    }
    ::tcflush(fd, TCOFLUSH);
    return dropped;
}

qint64 TxPort::wireTimeMs(qint64 bytes) const {
    const qint64 rate = std::max<qint64>(baud, 1);
    return (bytes * 10 * 1000 + rate - 1) / rate;
}

qint64 TxPort::drain(int capMs) {
    constexpr qint64 SlackMs = 100; // for the system's own latency
    const qint64 wireMs = wireTimeMs(queuedBytes());
    QDeadlineTimer deadline(std::min<qint64>(capMs, wireMs + SlackMs));
    while (queuedBytes() > 0 && !deadline.hasExpired()) {
        pollfd p{fd, POLLOUT, 0};
        const int wait = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
        if (::poll(&p, 1, wait) > 0) {
            writePending();
        }
    }
    return queuedBytes();
}

// Whether the open device reports the given poll events, and no hang-up or error.
bool TxPort::deviceReady(short events) const {
#ifdef Q_OS_UNIX
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, 0) >= 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL)) &&
           (p.revents & events) == events;
#else
    Q_UNUSED(events);
    return true;
#endif
}

bool TxPort::checkDevice() {
    if (!isOpen()) {
        return false;
    }
    if (deviceReady(0)) {
        return true;
    }
    closeDevice();
    const Message m =
        lostConnectionMessage(commPort, openedName, shownText("PortText", DeviceGoneReason), retry);
    QMetaObject::invokeMethod(
        this, [this, m] { emit failed(m.text, m.details, PortFailure::Lost); },
        Qt::QueuedConnection);
    return false;
}

void TxPort::onWriteError(int error) {
    if (deviceReady(0)) {
        if (writable) {
            writable->setEnabled(true); // only full for now (a reader lagging behind)
        }
        return;
    }
    closeDevice();
    // Reported after the handler that wrote has finished with the status line.
    const Message m =
        lostConnectionMessage(commPort, openedName, errnoTextOf(qt_error_string(error)), retry);
    QMetaObject::invokeMethod(
        this, [this, m] { emit failed(m.text, m.details, PortFailure::Lost); },
        Qt::QueuedConnection);
}

DeviceAccess deviceAccessOf(const QString& device) {
    DeviceAccess access;
    const QString path = QFileInfo(device).canonicalFilePath();
    if (path.isEmpty()) {
        return access;
    }
    const QByteArray local = path.toLocal8Bit();
    access.accessible = ::access(local.constData(), R_OK | W_OK) == 0;
    const QFileInfo info(path);
    access.owner = info.owner();
    access.group = info.group();
    const QFileDevice::Permissions rw = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    access.groupMayReadWrite = !access.group.isEmpty() && (info.permissions() & rw) == rw;
    return access;
}

namespace {
// Port 0 is a device named directly, without a number: it goes by its path.
QString portName(int portNumber, const QString& device) {
    return portNumber == 0 ? device : QStringLiteral("COM%1").arg(portNumber);
}

// "COM3 ist /dev/ttyUSB2. ", nothing for a device named directly.
QString whereText(int portNumber, const QString& device) {
    return portNumber == 0 ? QString()
                           : PortText::tr("COM%1 ist ").arg(portNumber) + shownPath(device) +
                                 QStringLiteral(". ");
}

// The name the kernel gives the device a COM<n> link points to.
QString kernelName(const QString& device) {
    const QString real = QFileInfo(device).canonicalFilePath();
    return QFileInfo(real.isEmpty() ? device : real).fileName();
}
} // namespace

Message openErrorMessage(int portNumber, const QString& device, QSerialPort::SerialPortError error,
                         const QString& systemText, const DeviceAccess& access) {
    const QString name = portName(portNumber, device);
    const QString where = whereText(portNumber, device);
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return {PortText::tr(" %1 nicht gefunden! Adapter angeschlossen?").arg(name),
                where + PortText::tr("Dieses Gerät gibt es nicht. Adapter anschließen") +
                    (portNumber == 0
                         ? QString()
                         : PortText::tr(" oder einen Link COM%1 im Ordner der Dateien anlegen "
                                        "(ln -s /dev/ttyUSB0 COM%1)")
                               .arg(portNumber)) +
                    PortText::tr("; welche Geräte es gibt, zeigt ls -l /dev/serial/by-id/.")};
    case QSerialPort::PermissionError:
        if (access.accessible) {
            return {PortText::tr(" %1 ist belegt! Anderes Programm beenden.").arg(name),
                    where + PortText::tr("Ein anderes Programm hat das Gerät geöffnet; es "
                                         "zeigt z. B. fuser -v %1.")
                                .arg(device)};
        }
        if (access.groupMayReadWrite) {
            return {PortText::tr(" %1: Zugriff verweigert! Rechte prüfen.").arg(name),
                    where + PortText::tr("Es gehört der Gruppe %1. Benutzer in die Gruppe "
                                         "aufnehmen: sudo usermod -aG %1 $USER, dann neu "
                                         "anmelden.")
                                .arg(access.group)};
        }
        // The group may not use it either: joining it would not help.
        return {PortText::tr(" %1: Zugriff verweigert! Rechte prüfen.").arg(name),
                where + PortText::tr("Nur %1 darf es benutzen (Gruppe %2 ohne Lese- und "
                                     "Schreibrecht). Zugriff z. B. mit einer udev-Regel geben: "
                                     "SUBSYSTEM==\"tty\", KERNEL==\"%3\", GROUP=\"dialout\", "
                                     "MODE=\"0660\" in /etc/udev/rules.d/50-glimmora.rules, "
                                     "dann sudo udevadm trigger und den Benutzer in die Gruppe "
                                     "dialout aufnehmen (sudo usermod -aG dialout $USER, neu "
                                     "anmelden).")
                            .arg(access.owner.isEmpty() ? QStringLiteral("root") : access.owner,
                                 access.group.isEmpty() ? QStringLiteral("?") : access.group,
                                 kernelName(device))};
    default:
        return {PortText::tr(" %1 lässt sich nicht öffnen!").arg(name),
                where + PortText::tr("Grund: ") + systemText};
    }
}

Message foreignLinkMessage(int portNumber, const QString& device) {
    return {
        PortText::tr(" %1: fremde Verknüpfung, nicht geöffnet!").arg(portName(portNumber, device)),
        whereText(portNumber, device) +
            PortText::tr("Ein Link auf dem Weg zum Gerät liegt in einem Ordner, in den alle "
                         "schreiben dürfen (Sticky-Bit, wie /tmp), und gehört weder dir "
                         "noch dem Besitzer des Ordners. Ihm wird nicht gefolgt, damit kein "
                         "anderer Benutzer die Befehle auf ein anderes Gerät lenkt. ") +
            (portNumber == 0
                 ? PortText::tr("Das Gerät ohne diesen Link angeben.")
                 : PortText::tr("Den Link selbst anlegen (ln -s /dev/ttyUSB0 COM%1) oder "
                                "einen eigenen Ordner nehmen.")
                       .arg(portNumber))};
}

Message lostConnectionMessage(int portNumber, const QString& device, const QString& reason,
                              Retry retry) {
    return {PortText::tr(" Verbindung zu %1 verloren! Adapter prüfen.")
                .arg(portName(portNumber, device)),
            whereText(portNumber, device) + PortText::tr("Grund: ") + reason +
                (retry == Retry::ByItself
                     ? PortText::tr(". Adapter prüfen; ist er wieder da, wird der Port von "
                                    "selbst wieder geöffnet.")
                     : PortText::tr(". Adapter prüfen, dann das Kommando wiederholen."))};
}

Message reconnectedMessage(int portNumber, const QString& device) {
    return {PortText::tr(" Verbindung zu %1 wiederhergestellt.").arg(portName(portNumber, device)),
            whereText(portNumber, device) +
                PortText::tr("Der Adapter ist wieder da; der Port wurde von selbst wieder "
                             "geöffnet. \"Aus\" schaltet das ab.")};
}

QString unsentAfterStopText(int portNumber, qint64 bytes, const QString& device) {
    return portName(portNumber, device) +
           PortText::tr(": %1 Byte nicht gesendet (abgebrochen).").arg(bytes);
}

QString unsentAtEndText(int portNumber, qint64 bytes, const QString& device) {
    return portName(portNumber, device) +
           PortText::tr(": %1 Byte nicht gesendet, das Gerät nimmt nichts an.").arg(bytes);
}
