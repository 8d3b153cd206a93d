#include "link/TxPort.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSocketNotifier>
#include <QStringList>

#include "base/ErrnoText.h"
#include "base/FileAccess.h"
#include "base/Language.h"
#include "link/PortLock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

QString TxPort::defaultDevice(int portNumber, const QString& workDir) {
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

PortSettings parseSettings(const QString& text) {
    PortSettings s;
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok = false;
    const int baud = parts.value(0).trimmed().toInt(&ok);
    if (ok && baud > 0) {
        s.baud = baud;
    }
    // cfsetspeed takes a rate or a B constant; the constants below 50 are no rate.
    termios probe{};
    s.possible = s.baud >= 50 && ::cfsetspeed(&probe, static_cast<speed_t>(s.baud)) == 0;
    switch (parts.value(1).trimmed().toUpper().append(QLatin1Char('N')).at(0).toLatin1()) {
    case 'E':
        s.parity = PARENB;
        break;
    case 'O':
        s.parity = PARENB | PARODD;
        break;
    case 'M':
        s.parity = PARENB | CMSPAR | PARODD;
        break;
    case 'S':
        s.parity = PARENB | CMSPAR;
        break;
    default:
        break;
    }
    const int bits = parts.value(2).trimmed().toInt();
    if (bits >= 5 && bits <= 8) {
        s.dataBits = std::array<tcflag_t, 4>{CS5, CS6, CS7, CS8}[bits - 5];
    }
    const QString stop = parts.value(3).trimmed();
    s.twoStopBits = stop == QLatin1String("2");
    s.possible = s.possible && stop != QLatin1String("1.5");
    return s;
}

void setLine(termios& t, const PortSettings& s) {
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | s.dataBits | s.parity | (s.twoStopBits ? CSTOPB : 0);
    t.c_iflag &= ~static_cast<tcflag_t>(PARMRK | INPCK | IXON | IXOFF | IXANY);
    t.c_iflag |= IGNPAR;
    t.c_cc[VTIME] = 0;
    t.c_cc[VMIN] = 0;
    ::cfsetspeed(&t, static_cast<speed_t>(s.baud));
}

namespace {

// A custom divisor left from before (setserial spd_cust) would turn 38400 into
// another rate.
void clearCustomDivisor(int fd) {
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0 && (serial.flags & ASYNC_SPD_CUST)) {
        serial.flags &= ~ASYNC_SPD_CUST;
        serial.custom_divisor = 0;
        ::ioctl(fd, TIOCSSERIAL, &serial);
    }
}

} // namespace

int TxPort::openDevice(const QString& name, std::optional<StaleLock>& stale) {
    const PortSettings s = parseSettings(settings);
    if (!s.possible) {
        return EINVAL;
    }
    // A program that goes by lock files keeps the device without opening it; the
    // device is not opened then, so that its lines stay as they are.
    LockFiles locks = lockFilesSay(name);
    if (locks.busy) {
        return EBUSY;
    }
    fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    if (const int error = holdDevice(fd); error != 0) {
        ::close(fd); // another's hold stays as it is
        fd = -1;
        return error;
    }
    // Read again once held: a program that made its lock file meanwhile shows now,
    // or finds the device taken when it opens it.
    termios t{};
    const int error = lockFilesSay(name).busy ? EBUSY : ::tcgetattr(fd, &t) != 0 ? errno : 0;
    if (error != 0) {
        closeDevice();
        return error;
    }
    stale = std::move(locks.stale);
    before = t;
    clearCustomDivisor(fd);
    setLine(t, s);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        const int error = errno;
        closeDevice();
        return error;
    }
    baud = s.baud;
    return 0;
}

void TxPort::closeDevice() {
    writable.reset();
    pending.clear();
    if (fd >= 0) {
        if (before) {
            ::tcsetattr(fd, TCSANOW, &*before);
        }
        releaseDevice(fd);
        ::close(fd); // and with it the flock
        fd = -1;
    }
    before.reset();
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
    // device itself) finds the one lock file of a program that goes by them. The
    // links on the way are followed as the kernel would, by its protected_symlinks
    // rule: walking them here and opening the end would sidestep it.
    const Resolved real = resolvePath(dev);
    if (real.foreignLink) {
        const Message m = foreignLinkMessage(commPort, dev);
        emit failed(m.text, m.details, PortFailure::ForeignLink);
        return;
    }
    const QString name = real.error == 0 && real.exists ? pathFromBytes(real.path) : dev;
    std::optional<StaleLock> stale;
    if (const int error = openDevice(name, stale); error != 0) {
        const DeviceAccess access = deviceAccessOf(dev);
        const PortFailure kind = openFailureOf(error, access);
        const Message m = openErrorMessage(commPort, dev, kind, errnoText(error), access);
        emit failed(m.text, m.details, kind);
        return;
    }
    openedName = dev;
    writable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    writable->setEnabled(false);
    connect(writable.get(), &QSocketNotifier::activated, this, &TxPort::writePending);
    applyLines();
    if (stale) {
        note(staleLockNote(commPort, dev, *stale));
    }
}

void TxPort::note(const QString& line) {
    if (isSignalConnected(QMetaMethod::fromSignal(&TxPort::noted))) {
        emit noted(line);
    } else {
        qWarning().noquote() << line;
    }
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
    int bytes = 0;
    return isOpen() && ::ioctl(fd, TIOCOUTQ, &bytes) == 0 ? std::max(bytes, 0) : 0;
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
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, 0) >= 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL)) &&
           (p.revents & events) == events;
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
    const Message m = lostConnectionMessage(commPort, openedName, errnoText(error), retry);
    QMetaObject::invokeMethod(
        this, [this, m] { emit failed(m.text, m.details, PortFailure::Lost); },
        Qt::QueuedConnection);
}
