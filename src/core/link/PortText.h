#pragma once
// What the programs say of a port that did not open or was lost: a short German
// text for the status line and the whole explanation. Free functions, so that they
// can be tested for errors that a test running as root cannot provoke. Port 0 is a
// device named directly, without a number: the reports name it by its path.

#include <QString>

#include "base/Message.h"
#include "link/PortHolder.h"

// What the report of a lost device says of its return: the port is opened again
// by itself once the adapter is back (the window, the bridge), or the command line
// is to be run again.
enum class Retry { ByItself, RunAgain };

// Why the port failed, for a program that acts on it; the texts say it to the user.
enum class PortFailure {
    Missing,     // no such device
    Busy,        // another program holds it
    NoAccess,    // the user may not use it
    ForeignLink, // a link on the way must not be followed
    OpenFailed,  // any other reason it did not open
    Lost,        // it was open and went away, or took no more bytes
};

// Who may use a device, as far as the program can tell.
struct DeviceAccess {
    bool accessible = false; // we may read and write it (so a refusal means busy)
    QString owner;           // its owner and group, empty when unknown
    QString group;
    bool groupMayReadWrite = false; // joining the group would help
};
DeviceAccess deviceAccessOf(const QString& device);

// The kind of failure of an open that failed with the given errno.
PortFailure openFailureOf(int error, const DeviceAccess& access);

Message openErrorMessage(int portNumber, const QString& device, PortFailure kind,
                         const QString& systemText, const DeviceAccess& access);

// The device is held by glimmora-mqtt: which clock it is and the topic that takes
// its commands.
Message bridgeHoldsMessage(int portNumber, const QString& device, const BridgeHolder& bridge);

// Another user's lock file whose writer is gone: the device is free and used, but
// this user may not remove the file, which other programs may still heed.
struct StaleLock {
    QString path;
    QString owner;  // the user the file belongs to
    qint64 pid = 0; // the process named in it, 0 when it cannot be read
};
// One line: whose lock it is and how it may be removed.
QString staleLockNote(int portNumber, const QString& device, const StaleLock& lock);

Message lostConnectionMessage(int portNumber, const QString& device, const QString& reason,
                              Retry retry = Retry::ByItself);
// The reason of a loss that the device itself reported by hanging up.
inline const QString DeviceGoneReason =
    QStringLiteral(QT_TRANSLATE_NOOP("PortText", "Gerät entfernt"));
// The adapter that was lost is back and the port open again by itself.
Message reconnectedMessage(int portNumber, const QString& device);
// A link on the way to the device that must not be followed (another user's, in a
// folder that is sticky and writable by all).
Message foreignLinkMessage(int portNumber, const QString& device);
// What a program that ends says of bytes the device did not take in time.
QString unsentAtEndText(int portNumber, qint64 bytes, const QString& device = {});
// What a program that was stopped says of the bytes it dropped.
QString unsentAfterStopText(int portNumber, qint64 bytes, const QString& device = {});
