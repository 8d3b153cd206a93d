#include "link/TxPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "base/ErrnoText.h"
#include "base/FileAccess.h"
#include <algorithm>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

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

TxPort::TxPort(Resolver resolver, QObject* parent) : QObject(parent), resolve(std::move(resolver)) {
    connect(&port, &QSerialPort::errorOccurred, this, &TxPort::onError);
}

TxPort::~TxPort() = default;

bool TxPort::PortOpen() const {
    return port.isOpen();
}

void TxPort::setCommPort(qint16 number) {
    if (!port.isOpen()) {
        commPort = number;
    }
}

void TxPort::setSettings(const QString& text) {
    if (!port.isOpen()) {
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

void TxPort::setPortOpen(bool open) {
    if (!open) {
        if (port.isOpen()) {
            port.close();
        }
        return;
    }
    if (port.isOpen()) {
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
    port.setPortName(name);
#ifdef Q_OS_UNIX
    // A lock left by a program that died while taking it would make the device
    // look busy for half a minute.
    removeStaleLock(lockFileOf(name));
#endif
    const LineSettings s = parseSettings(settings);
    port.setBaudRate(s.baud);
    port.setParity(s.parity);
    port.setDataBits(s.dataBits);
    port.setStopBits(s.stopBits);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::WriteOnly)) {
        const QSerialPort::SerialPortError error = port.error();
        const QString systemText = errnoTextOf(port.errorString());
        port.clearError();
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
    if (!port.isOpen()) {
        return;
    }
    settingLines = true;
    if (dtr) {
        port.setDataTerminalReady(*dtr);
    }
    if (rts) {
        port.setRequestToSend(*rts);
    }
    port.clearError();
    settingLines = false;
}

void TxPort::setOutput(const QString& frame) {
    write(frame.toLatin1());
}

void TxPort::write(const QByteArray& frame) {
    if (!port.isOpen()) {
        return;
    }
    // Queued in the port; handed to the device at once when it has room, else the
    // port writes it when the device takes more. The window never waits.
    port.write(frame);
    if (deviceReady(POLLOUT)) {
        port.flush();
    }
}

qint64 TxPort::queuedBytes() const {
    return port.isOpen() ? port.bytesToWrite() : 0;
}

qint64 TxPort::bytesInDevice() const {
#ifdef Q_OS_UNIX
    int bytes = 0;
    if (port.isOpen() && ::ioctl(static_cast<int>(port.handle()), TIOCOUTQ, &bytes) == 0) {
        return std::max(bytes, 0);
    }
#endif
    return 0;
}

qint64 TxPort::discardQueued() {
    if (!port.isOpen()) {
        return 0;
    }
    const qint64 dropped = queuedBytes() + bytesInDevice();
    port.clear(QSerialPort::Output);
    return dropped;
}

qint64 TxPort::wireTimeMs(qint64 bytes) const {
    const qint64 baud = std::max<qint64>(port.baudRate(), 1);
    return (bytes * 10 * 1000 + baud - 1) / baud;
}

qint64 TxPort::drain(int capMs) {
    constexpr qint64 SlackMs = 100; // for the system's own latency
    const qint64 wireMs = wireTimeMs(queuedBytes());
    QDeadlineTimer deadline(std::min<qint64>(capMs, wireMs + SlackMs));
    while (queuedBytes() > 0 && !deadline.hasExpired()) {
        port.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
    return queuedBytes();
}

// Whether the open device reports the given poll events, and no hang-up or error.
bool TxPort::deviceReady(short events) const {
#ifdef Q_OS_UNIX
    pollfd p{static_cast<int>(port.handle()), events, 0};
    return ::poll(&p, 1, 0) >= 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL)) &&
           (p.revents & events) == events;
#else
    Q_UNUSED(events);
    return true;
#endif
}

bool TxPort::checkDevice() {
    if (!port.isOpen()) {
        return false;
    }
    if (deviceReady(0)) {
        return true;
    }
    port.close();
    const Message m = lostConnectionMessage(commPort, device(), DeviceGoneReason, retry);
    QMetaObject::invokeMethod(
        this, [this, m] { emit failed(m.text, m.details, PortFailure::Lost); },
        Qt::QueuedConnection);
    return false;
}

void TxPort::onError(QSerialPort::SerialPortError error) {
    if (settingLines || !port.isOpen()) {
        return;
    }
    if (error != QSerialPort::ResourceError && error != QSerialPort::WriteError) {
        return;
    }
    const QString reason = errnoTextOf(port.errorString());
    port.clearError();
    if (deviceReady(0)) {
        return; // only full for now (a reader lagging behind): not a lost device
    }
    port.close();
    // Reported after the handler that wrote has finished with the status line.
    const Message m = lostConnectionMessage(commPort, device(), reason, retry);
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
                           : QStringLiteral("COM%1 ist ").arg(portNumber) + shownPath(device) +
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
        return {QStringLiteral(" %1 nicht gefunden! Adapter angeschlossen?").arg(name),
                where + QStringLiteral("Dieses Gerät gibt es nicht. Adapter anschließen") +
                    (portNumber == 0
                         ? QString()
                         : QStringLiteral(" oder einen Link COM%1 im Ordner der Dateien anlegen "
                                          "(ln -s /dev/ttyUSB0 COM%1)")
                               .arg(portNumber)) +
                    QStringLiteral("; welche Geräte es gibt, zeigt ls -l /dev/serial/by-id/.")};
    case QSerialPort::PermissionError:
        if (access.accessible) {
            return {QStringLiteral(" %1 ist belegt! Anderes Programm beenden.").arg(name),
                    where + QStringLiteral("Ein anderes Programm hat das Gerät geöffnet; es "
                                           "zeigt z. B. fuser -v %1.")
                                .arg(device)};
        }
        if (access.groupMayReadWrite) {
            return {QStringLiteral(" %1: Zugriff verweigert! Rechte prüfen.").arg(name),
                    where + QStringLiteral("Es gehört der Gruppe %1. Benutzer in die Gruppe "
                                           "aufnehmen: sudo usermod -aG %1 $USER, dann neu "
                                           "anmelden.")
                                .arg(access.group)};
        }
        // The group may not use it either: joining it would not help.
        return {QStringLiteral(" %1: Zugriff verweigert! Rechte prüfen.").arg(name),
                where + QStringLiteral("Nur %1 darf es benutzen (Gruppe %2 ohne Lese- und "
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
        return {QStringLiteral(" %1 lässt sich nicht öffnen!").arg(name),
                where + QStringLiteral("Grund: ") + systemText};
    }
}

Message foreignLinkMessage(int portNumber, const QString& device) {
    return {QStringLiteral(" %1: fremde Verknüpfung, nicht geöffnet!")
                .arg(portName(portNumber, device)),
            whereText(portNumber, device) +
                QStringLiteral("Ein Link auf dem Weg zum Gerät liegt in einem Ordner, in den alle "
                               "schreiben dürfen (Sticky-Bit, wie /tmp), und gehört weder dir "
                               "noch dem Besitzer des Ordners. Ihm wird nicht gefolgt, damit kein "
                               "anderer Benutzer die Befehle auf ein anderes Gerät lenkt. ") +
                (portNumber == 0
                     ? QStringLiteral("Das Gerät ohne diesen Link angeben.")
                     : QStringLiteral("Den Link selbst anlegen (ln -s /dev/ttyUSB0 COM%1) oder "
                                      "einen eigenen Ordner nehmen.")
                           .arg(portNumber))};
}

Message lostConnectionMessage(int portNumber, const QString& device, const QString& reason,
                              Retry retry) {
    return {QStringLiteral(" Verbindung zu %1 verloren! Adapter prüfen.")
                .arg(portName(portNumber, device)),
            whereText(portNumber, device) + QStringLiteral("Grund: ") + reason +
                (retry == Retry::PressOn
                     ? QStringLiteral(". Adapter prüfen, dann \"Ein\" drücken.")
                     : QStringLiteral(". Adapter prüfen, dann das Kommando wiederholen."))};
}

Message reconnectedMessage(int portNumber, const QString& device) {
    return {
        QStringLiteral(" Verbindung zu %1 wiederhergestellt.").arg(portName(portNumber, device)),
        whereText(portNumber, device) +
            QStringLiteral("Der Adapter ist wieder da; der Port wurde von selbst wieder "
                           "geöffnet. \"Aus\" schaltet das ab.")};
}

QString unsentAfterStopText(int portNumber, qint64 bytes, const QString& device) {
    return portName(portNumber, device) +
           QStringLiteral(": %1 Byte nicht gesendet (abgebrochen).").arg(bytes);
}

QString unsentAtEndText(int portNumber, qint64 bytes, const QString& device) {
    return portName(portNumber, device) +
           QStringLiteral(": %1 Byte nicht gesendet, das Gerät nimmt nichts an.").arg(bytes);
}
