/*
 * Finds out which device each port name leads to and whether it can be opened now. SerialDevices
 * takes a snapshot of adapters and by-id links, examinePort resolves a name and describes the
 * result from that snapshot, and probePort opens the port briefly to learn its state. surveyPorts
 * joins both, first for the numbered ports and then for adapters that no number reached;
 * portListing prints the reports as lines. The snapshot is never refreshed, so an adapter plugged
 * in later needs a new SerialDevices.
 */
#include "link/PortSurvey.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "base/ControlEscapes.h"
#include "base/FileAccess.h"
#include "link/PortNames.h"
#include "link/TxPort.h"

SerialDevices::SerialDevices(const QString& byIdFolder) : folder(byIdFolder) {
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        found.push_back({info.systemLocation(), info.description(), info.manufacturer()});
    }
    // udev's own folder: a few links, one per adapter.
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString real = QFileInfo(dir.filePath(name)).canonicalFilePath();
        // A link whose target is gone has no canonical path; it is left out here, and examinePort
        // covers that case from the link's own text.
        if (!real.isEmpty()) {
            byId.emplace_back(real, name);
        }
    }
}

QStringList SerialDevices::byIdNames(const QString& realDevice) const {
    QStringList names;
    // Several links may lead to one device; their names come out in the sorted order in which the
    // constructor read them.
    for (const auto& [real, name] : byId) {
        if (!realDevice.isEmpty() && real == realDevice) {
            names << name;
        }
    }
    return names;
}

QString SerialDevices::adapterName(const QString& realDevice) const {
    for (const Adapter& a : found) {
        if (!realDevice.isEmpty() && a.device == realDevice) {
            QStringList known;
            for (const QString& part : {a.description, a.manufacturer}) {
                // Blank parts are dropped before joining, so a device with only a maker gives
                // "FTDI" and not ", FTDI".
                if (!part.trimmed().isEmpty()) {
                    known << part.trimmed();
                }
            }
            return known.join(QStringLiteral(", "));
        }
    }
    return {};
}

bool SerialDevices::isDevice(const QString& realDevice) const {
    struct stat st {};
    if (realDevice.isEmpty() || ::stat(pathToBytes(realDevice).constData(), &st) != 0 ||
        !S_ISCHR(st.st_mode)) {
        return false;
    }
    // Only ttyS followed by nothing but digits needs the extra check: /dev/ttyS3 matches,
    // /dev/ttyUSB0 and /dev/ttySAC0 do not. Those, and a pseudo-terminal such as /dev/pts/4, count
    // as soon as they are character devices.
    static const QRegularExpression legacyUart(QStringLiteral("^/dev/ttyS[0-9]+$"));
    if (!legacyUart.match(realDevice).hasMatch()) {
        return true;
    }
    return std::any_of(found.begin(), found.end(),
                       [&](const Adapter& a) { return a.device == realDevice; });
}

QStringList SerialDevices::adapters() const {
    QStringList devices;
    for (const Adapter& a : found) {
        devices << a.device;
    }
    return devices;
}

namespace {

// The target of a link as it is written in the link; empty for anything else.
QString linkTargetOf(const QString& name) {
    const QByteArray local = pathToBytes(name);
    struct stat st {};
    if (::lstat(local.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return {};
    }
    char buffer[4096];
    // readlink writes no terminating zero, so its result is the only length there is; 0 or -1
    // gives an empty target.
    const ssize_t n = ::readlink(local.constData(), buffer, sizeof buffer);
    return n > 0 ? pathFromBytes(QByteArrayView(buffer, n)) : QString();
}

} // namespace

PortTarget examinePort(const QString& name, const SerialDevices& devices) {
    PortTarget t;
    t.name = name;
    if (name.isEmpty()) {
        return t;
    }
    t.linkTarget = linkTargetOf(name);
    // Walked as opening walks it, so that what shows here is what "Ein" reaches.
    const Resolved real = resolvePath(name);
    // Returns with device empty and present false, so nothing about the place behind the link is
    // looked up. The link's own text was read before and can still be shown.
    if (real.foreignLink) {
        t.foreignLink = true;
        return t;
    }
    if (real.error == 0 && real.exists) {
        t.device = pathFromBytes(real.path);
        t.present = devices.isDevice(t.device);
        t.byId = devices.byIdNames(t.device);
        t.adapter = devices.adapterName(t.device);
    }
    // A link to a by-id name whose adapter is not plugged in still says which one.
    const QString byIdPrefix = devices.byIdFolder() + u'/';
    // The comparison is on the text of the link: COM3 pointing to /dev/serial/by-id/usb-X-port0
    // gives "usb-X-port0", while a relative target is not recognised.
    if (t.device.isEmpty() && t.linkTarget.startsWith(byIdPrefix)) {
        t.byId << t.linkTarget.mid(byIdPrefix.size());
    }
    return t;
}

QString portStateWord(PortState state) {
    switch (state) {
    case PortState::Free:
        return QStringLiteral("frei");
    case PortState::Busy:
        return QStringLiteral("belegt");
    case PortState::NoAccess:
        return QStringLiteral("verweigert");
    case PortState::Missing:
        return QStringLiteral("fehlt");
    case PortState::ForeignLink:
        return QStringLiteral("fremd");
    case PortState::Failed:
        break;
    }
    // Failed ends here, as would any state added to the enum without a case of its own.
    return QStringLiteral("fehler");
}

PortState probePort(int portNumber, const QString& name) {
    // The lambda ignores the number and returns the given name, so the port opens exactly what the
    // caller examined.
    TxPort port([name](int) { return name; });
    port.setCommPort(static_cast<qint16>(portNumber));
    // Stands if the open fails without a report of its kind; the result is then Failed. The
    // handler has to be connected before setPortOpen, since the failure is read right after that
    // call.
    PortFailure failure = PortFailure::OpenFailed;
    QObject::connect(
        &port, &TxPort::failed,
        [&failure](const QString&, const QString&, PortFailure kind) { failure = kind; });
    // A probe uses no port: another user's stale lock file is for the one that does.
    QObject::connect(&port, &TxPort::noted, [](const QString&) {});
    port.setPortOpen(true);
    if (port.PortOpen()) {
        port.setPortOpen(false);
        return PortState::Free;
    }
    switch (failure) {
    case PortFailure::Missing:
        return PortState::Missing;
    case PortFailure::Busy:
        return PortState::Busy;
    case PortFailure::NoAccess:
        return PortState::NoAccess;
    case PortFailure::ForeignLink:
        return PortState::ForeignLink;
    case PortFailure::OpenFailed:
    case PortFailure::Lost:
        break;
    }
    return PortState::Failed;
}

std::vector<PortReport> surveyPorts(const QString& folder, const SerialDevices& devices) {
    std::vector<PortReport> reports;
    QStringList reached;
    const QString dir = absolutePath(folder);
    for (int n = 1; n <= LastPort; ++n) {
        // An entry in the folder is enough to list a port, even if its device is missing. Without
        // an entry, the port is listed only when the default device is present.
        const bool inFolder = !findNonFolder(dir, QStringLiteral("com%1").arg(n)).isEmpty();
        const QString name = TxPort::defaultDevice(n, dir);
        PortTarget target = examinePort(name, devices);
        if (!inFolder && !target.present) {
            continue;
        }
        // Nothing there to open: no need to try.
        const PortState state = target.foreignLink        ? PortState::ForeignLink
                                : target.device.isEmpty() ? PortState::Missing
                                                          : probePort(n, name);
        // Must come before the move below, which leaves target without its contents. The second
        // loop relies on this list to skip devices that already have a number.
        reached << target.device;
        reports.push_back({n, state, std::move(target)});
    }
    for (const QString& device : devices.adapters()) {
        // A ttyS device from this list passes the UART check by itself, so isDevice tests here
        // whether the node is still a character device. Adding the device to reached keeps an
        // adapter reported twice from being probed twice.
        if (!reached.contains(device) && devices.isDevice(device)) {
            reached << device;
            reports.push_back({0, probePort(0, device), examinePort(device, devices)});
        }
    }
    return reports;
}

QString portReportLine(const PortReport& r) {
    const auto orDash = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    // With the adapter unplugged there is no real device, so the column shows where the link
    // points instead.
    const QString device = r.target.device.isEmpty() ? r.target.linkTarget : r.target.device;
    const QStringList fields{
        r.number == 0 ? QStringLiteral("-")
                      : QStringLiteral("COM%1").arg(r.number, 2, 10, QLatin1Char('0')),
        portStateWord(r.state),
        orDash(device.isEmpty() ? QString() : shownPath(device)),
        orDash(escapedControls(r.target.byId.join(u','))),
        orDash(escapedControls(r.target.adapter)),
    };
    return fields.join(u'\t');
}

QStringList portListing(const QString& folder) {
    QStringList lines;
    for (const PortReport& r : surveyPorts(folder, SerialDevices())) {
        lines << portReportLine(r);
    }
    return lines;
}
