#include "service/AdapterLink.h"

#include <QFileInfo>

#include "base/Language.h"
#include "link/Frame.h"
#include "service/ServiceText.h"

QString adapterReason(PortFailure kind) {
    switch (kind) {
    case PortFailure::Missing:
        return QStringLiteral("missing");
    case PortFailure::Busy:
        return QStringLiteral("busy");
    case PortFailure::NoAccess:
        return QStringLiteral("permission");
    case PortFailure::Lost:
        return QStringLiteral("lost");
    case PortFailure::ForeignLink:
    case PortFailure::OpenFailed:
        break;
    }
    return QStringLiteral("error");
}

AdapterLink::AdapterLink(int portNumber, TxPort::Resolver resolver, QObject* parent)
    : QObject(parent), number(portNumber), port(std::move(resolver)) {
    port.setCommPort(static_cast<qint16>(portNumber));
    connect(&port, &TxPort::failed, this, &AdapterLink::onFailed);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &AdapterLink::onFolderChanged);
    retry.setSingleShot(true);
    connect(&retry, &QTimer::timeout, this, &AdapterLink::tryOpen);
}

void AdapterLink::start() {
    stopped = false;
    tryOpen();
}

void AdapterLink::stop() {
    stopped = true;
    retry.stop();
    port.setPortOpen(false);
    setState({false,
              QStringLiteral("stopped"),
              port.device(),
              {ServiceText::tr("Die Brücke ist beendet."), QString()}});
}

void AdapterLink::tryOpen() {
    if (stopped || port.PortOpen()) {
        return;
    }
    opening = true;
    port.setPortOpen(true);
    opening = false;
    if (port.PortOpen()) {
        pause.reset();
        retry.stop();
        openedAs = QFileInfo(port.device()).canonicalFilePath();
        watchFolders();
        setState({true, QString(), port.device(), {}});
        return;
    }
    watchFolders();
    retry.start(pause.next());
}

void AdapterLink::onFailed(const QString& text, const QString& details, PortFailure kind) {
    if (stopped) {
        return;
    }
    if (opening) {
        const QString device = port.device();
        const QString reason = adapterReason(kind);
        // A device that went away stays "lost" until it is back, or another reason shows.
        if (!(reason == QLatin1String("missing") && current.reason == QLatin1String("lost"))) {
            setState({false, reason, device, {text, details}});
        }
        return;
    }
    setState({false, QStringLiteral("lost"), port.device(), {text, details}});
    if (!retry.isActive()) {
        pause.reset();
        retry.start(pause.next());
    }
}

// The device's name and the device it points to live in folders that change
// when it is unplugged, a link is removed or made, or a pseudo-terminal ends.
void AdapterLink::watchFolders() {
    const QString device = port.device();
    QStringList folders{QFileInfo(device).absolutePath()};
    const QFileInfo info(device);
    if (info.isSymLink()) {
        folders << QFileInfo(info.symLinkTarget()).absolutePath();
    }
    if (!openedAs.isEmpty()) {
        folders << QFileInfo(openedAs).absolutePath();
    }
    folders.removeDuplicates();
    const QStringList watched = watcher.directories();
    for (const QString& folder : folders) {
        if (!watched.contains(folder) && QFileInfo(folder).isDir()) {
            watcher.addPath(folder);
        }
    }
}

void AdapterLink::onFolderChanged() {
    if (stopped) {
        return;
    }
    if (!port.PortOpen()) {
        tryOpen(); // it may be back
        return;
    }
    // Gone, or the name now leads to another device: the held one is lost.
    const QString real = QFileInfo(port.device()).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo::exists(openedAs) || real != openedAs) {
        markLost(ServiceText::tr("Gerät entfernt"));
        tryOpen();
    }
}

void AdapterLink::markLost(const QString& reason) {
    port.setPortOpen(false);
    const Message m = lostConnectionMessage(number, port.device(), reason);
    setState({false, QStringLiteral("lost"), port.device(), m});
}

std::optional<QString> AdapterLink::write(const QByteArray& bytes) {
    if (!port.PortOpen()) {
        return (shownText("Frame", NoPortText) + u' ' + current.message.text).trimmed();
    }
    port.write(bytes);
    if (!port.PortOpen()) {
        // The port closed itself and reports why once this handler is done.
        return lostConnectionMessage(number, port.device(), QString()).text.trimmed();
    }
    return std::nullopt;
}

void AdapterLink::drain(int capMs) {
    if (port.PortOpen()) {
        port.drain(capMs);
    }
}

void AdapterLink::setState(AdapterState next) {
    const bool same = next.open == current.open && next.reason == current.reason &&
                      next.device == current.device && next.message.text == current.message.text;
    current = std::move(next);
    if (!same) {
        emit changed();
    }
}

QJsonObject AdapterLink::stateJson() const {
    QJsonObject o{{QStringLiteral("open"), current.open},
                  {QStringLiteral("device"), current.device}};
    if (number != 0) {
        o.insert(QStringLiteral("port"), number);
    }
    if (!current.open) {
        o.insert(QStringLiteral("reason"), current.reason);
        o.insert(QStringLiteral("text"), current.message.text.trimmed());
        if (!current.message.details.isEmpty()) {
            o.insert(QStringLiteral("details"), current.message.details);
        }
    }
    return o;
}
