/*
 * Words what happened to a port for the user, mostly as a short line with a longer explanation of
 * what to do next. For a failed open, deviceAccessOf reads the rights to the device, openFailureOf
 * weighs them with the error code, and openErrorMessage picks the text for the resulting kind. The
 * remaining functions each word one situation, such as a lost connection or unsent bytes. Nothing
 * is kept between calls: links are resolved again each time a text needs the real device, so it
 * describes them as they are at that moment.
 */
#include "link/PortText.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "base/FileAccess.h"

#include <cerrno>
#include <unistd.h>

namespace {
// Never instantiated: it lends the free functions here a tr() with the context "PortText".
// Translations are looked up under that name, so renaming the class would lose them.
class PortText {
    Q_DECLARE_TR_FUNCTIONS(PortText)
};

// Port 0 is a device named directly, without a number: it goes by its path.
QString portName(int portNumber, const QString& device) {
    // Not padded, unlike the entries of the port list: port 3 is "COM3" here and "COM03" there.
    return portNumber == 0 ? device : QStringLiteral("COM%1").arg(portNumber);
}

// "COM3 ist /dev/ttyUSB2. ", nothing for a device named directly.
QString whereText(int portNumber, const QString& device) {
    return portNumber == 0 ? QString()
                           : PortText::tr("COM%1 ist ").arg(portNumber) + shownPath(device) +
                                 QStringLiteral(". ");
}

// The device at the end of the links, empty when there is none.
QString realDevice(const QString& device) {
    return QFileInfo(device).canonicalFilePath();
}

// Where a port leads, naming the device and the link it was reached through:
// "COM3 ist /dev/pts/4 (über den Link /home/a/COM3). ".
QString deviceWhereText(int portNumber, const QString& device) {
    const QString real = realDevice(device);
    // Equal paths mean that no link was followed, so the short form is enough. It also serves when
    // the device is gone and there is no real path to name.
    if (real.isEmpty() || real == QFileInfo(device).absoluteFilePath()) {
        return whereText(portNumber, device);
    }
    // Both paths go in with a single arg call; with chained calls, a "%2" inside the first path
    // would be taken for a placeholder.
    return portNumber == 0
               ? PortText::tr("Das Gerät ist %1 (über den Link %2). ")
                     .arg(shownPath(real), shownPath(device))
               : PortText::tr("COM%1 ist %2 (über den Link %3). ")
                     .arg(QString::number(portNumber), shownPath(real), shownPath(device));
}

// The name the kernel gives the device a COM<n> link points to.
QString kernelName(const QString& device) {
    // For COM3 pointing to /dev/ttyUSB2 this gives "ttyUSB2", which is what KERNEL== in a udev
    // rule has to match; the link's name would match nothing. If the link leads nowhere, the name
    // falls back to the last part of the given path.
    const QString real = realDevice(device);
    return QFileInfo(real.isEmpty() ? device : real).fileName();
}

bool isPseudoTerminal(const QString& device) {
    // Judged by the resolved path, so a COM3 that links to /dev/pts/4 counts as well.
    const QString real = realDevice(device);
    return (real.isEmpty() ? device : real).startsWith(QLatin1String("/dev/pts/"));
}

QString noAccessDetails(const QString& device, const DeviceAccess& access) {
    const QString owner = access.owner.isEmpty() ? QStringLiteral("root") : access.owner;
    if (isPseudoTerminal(device)) {
        // Its owner is whoever opened its other end; no rule of udev or group helps.
        return PortText::tr("Es ist ein Pseudo-Terminal von %1: es gehört dem Benutzer, dessen "
                            "Programm es geöffnet hat. Dieses Programm als %1 starten oder das "
                            "andere (z. B. glimmora-monitor) als eigener Benutzer.")
            .arg(owner);
    }
    // A device with mode 0660 and group dialout gets the advice to join the group. With 0640 or
    // 0600 joining would not give write access, so the text below proposes a udev rule instead.
    if (access.groupMayReadWrite) {
        return PortText::tr("Es gehört der Gruppe %1. Benutzer in die Gruppe aufnehmen: sudo "
                            "usermod -aG %1 $USER, dann neu anmelden.")
            .arg(access.group);
    }
    // The group may not use it either: joining it would not help.
    return PortText::tr("Nur %1 darf es benutzen (Gruppe %2 ohne Lese- und Schreibrecht). "
                        "Zugriff z. B. mit einer udev-Regel geben: SUBSYSTEM==\"tty\", "
                        "KERNEL==\"%3\", GROUP=\"dialout\", MODE=\"0660\" in "
                        "/etc/udev/rules.d/50-glimmora.rules, dann sudo udevadm trigger und den "
                        "Benutzer in die Gruppe dialout aufnehmen (sudo usermod -aG dialout "
                        "$USER, neu anmelden).")
        .arg(owner, access.group.isEmpty() ? QStringLiteral("?") : access.group,
             kernelName(device));
}
} // namespace

DeviceAccess deviceAccessOf(const QString& device) {
    DeviceAccess access;
    // Rights, owner and group are those of the device at the end of the links, not of a link on
    // the way. If there is no device, the fields keep their initial values.
    const QString path = realDevice(device);
    if (path.isEmpty()) {
        return access;
    }
    const QByteArray local = path.toLocal8Bit();
    // Asks the kernel rather than reading the mode bits, so root's rights and access lists count
    // too.
    access.accessible = ::access(local.constData(), R_OK | W_OK) == 0;
    const QFileInfo info(path);
    access.owner = info.owner();
    access.group = info.group();
    const QFileDevice::Permissions rw = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    // Both bits are required: a group that may only read, as with 0640, does not count.
    access.groupMayReadWrite = !access.group.isEmpty() && (info.permissions() & rw) == rw;
    return access;
}

PortFailure openFailureOf(int error, const DeviceAccess& access) {
    switch (error) {
    case ENOENT:
    case ENODEV:
        return PortFailure::Missing;
    case EACCES:
    // The error code alone does not separate "busy" from "not allowed", so the rights decide.
    // Where the user may read and write the device, the refusal must come from something else and
    // it is reported as busy; otherwise it is a matter of access. The access passed in therefore
    // has to belong to the device whose opening failed.
    case EPERM:
    case EBUSY:
        return access.accessible ? PortFailure::Busy : PortFailure::NoAccess;
    default:
        return PortFailure::OpenFailed;
    }
}

// The systemText is used only by the default case and access only by NoAccess. A ForeignLink
// passed in here would get the general text; its own wording is in foreignLinkMessage.
Message openErrorMessage(int portNumber, const QString& device, PortFailure kind,
                         const QString& systemText, const DeviceAccess& access) {
    const QString name = portName(portNumber, device);
    const QString where = deviceWhereText(portNumber, device);
    switch (kind) {
    case PortFailure::Missing:
        return {PortText::tr(" %1 nicht gefunden! Adapter angeschlossen?").arg(name),
                where + PortText::tr("Dieses Gerät gibt es nicht. Adapter anschließen") +
                    (portNumber == 0
                         ? QString()
                         : PortText::tr(" oder einen Link COM%1 im Ordner der Dateien anlegen "
                                        "(ln -s /dev/ttyUSB0 COM%1)")
                               .arg(portNumber)) +
                    PortText::tr("; welche Geräte es gibt, zeigt ls -l /dev/serial/by-id/.")};
    case PortFailure::Busy: {
        // The fuser command names the real device, and the name as given only if it no longer
        // resolves.
        const QString real = realDevice(device);
        return {PortText::tr(" %1 ist belegt! Anderes Programm beenden.").arg(name),
                where + PortText::tr("Ein anderes Programm hat das Gerät geöffnet; es "
                                     "zeigt z. B. fuser -v %1.")
                            .arg(shownPath(real.isEmpty() ? device : real))};
    }
    case PortFailure::NoAccess:
        return {PortText::tr(" %1: Zugriff verweigert! Rechte prüfen.").arg(name),
                where + noAccessDetails(device, access)};
    default:
        return {PortText::tr(" %1 lässt sich nicht öffnen!").arg(name),
                where + PortText::tr("Grund: ") + systemText};
    }
}

Message bridgeHoldsMessage(int portNumber, const QString& device, const BridgeHolder& bridge) {
    const QString name = portName(portNumber, device);
    // With the default prefix and no known id this gives "glimmora/ID/befehl". Here "ID" is a
    // placeholder for the reader to replace, so the text below then offers no ready mosquitto_pub
    // command.
    const QString topic = bridge.topicPrefix + u'/' +
                          (bridge.id.isEmpty() ? QStringLiteral("ID") : bridge.id) +
                          QStringLiteral("/befehl");
    const QString which =
        bridge.id.isEmpty()
            ? PortText::tr("Kommandos über das Thema %1 der Brücke (ID aus ihrer Konfiguration)")
                  .arg(topic)
            : PortText::tr("Kommandos über das Thema %1, z. B. mosquitto_pub -t %1 -m uhr")
                  .arg(topic);
    return {(bridge.id.isEmpty()
                 ? PortText::tr(" %1 hält glimmora-mqtt (PID %2): ").arg(name).arg(bridge.pid)
                 : PortText::tr(" %1 hält glimmora-mqtt (Uhr „%2“, PID %3): ")
                       .arg(name, bridge.id, QString::number(bridge.pid))) +
                which,
            deviceWhereText(portNumber, device) +
                PortText::tr("Solange die Brücke läuft, gehört ihr der Port; die Uhr stellt sie "
                             "selbst mit --uhr-stellen oder --zeitplan.")};
}

QString staleLockNote(int portNumber, const QString& device, const StaleLock& lock) {
    const QString path = shownPath(lock.path);
    // A pid of 0 means that the lock file names no process or could not be read, so the text
    // cannot point to one that has ended.
    const QString why = lock.pid > 0
                            ? PortText::tr("den Prozess %1 gibt es nicht mehr").arg(lock.pid)
                            : PortText::tr("kein Prozess hält sie");
    return portName(portNumber, device) +
           PortText::tr(": verwaiste Sperrdatei %1 von %2 (%3); das Gerät wird trotzdem "
                        "benutzt. Nur %2 oder root darf sie entfernen: sudo rm %1")
               .arg(path, lock.owner, why);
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

// The reason is set between "Grund: " and a text that begins with a full stop, so it should not
// end with one. Retry has to match what the caller does next: ByItself promises the user that the
// port will be reopened without any action.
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

// States as a fact that the port is open again, so it is to be used only after the reopening has
// succeeded.
Message reconnectedMessage(int portNumber, const QString& device) {
    return {PortText::tr(" Verbindung zu %1 wiederhergestellt.").arg(portName(portNumber, device)),
            whereText(portNumber, device) +
                PortText::tr("Der Adapter ist wieder da; der Port wurde von selbst wieder "
                             "geöffnet. \"Aus\" schaltet das ab.")};
}

// For bytes left over because sending was stopped; unsentAtEndText is for a device that accepts no
// more data. Both return a single string instead of a two-part message.
QString unsentAfterStopText(int portNumber, qint64 bytes, const QString& device) {
    return portName(portNumber, device) +
           PortText::tr(": %1 Byte nicht gesendet (abgebrochen).").arg(bytes);
}

QString unsentAtEndText(int portNumber, qint64 bytes, const QString& device) {
    return portName(portNumber, device) +
           PortText::tr(": %1 Byte nicht gesendet, das Gerät nimmt nichts an.").arg(bytes);
}
