#pragma once
// The lock file that tells other programs a serial device is busy: Qt's own
// QLockFile, made where Qt Serial Port looks for it (LCK..<name> in the first usable
// lock folder), so that every Qt program and every copy of this one sees it.

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

#include "link/PortText.h"

struct DeviceLock {
    std::unique_ptr<QLockFile> file; // held while it lives; empty when not taken
    int error = 0; // why not: EBUSY when another program holds it, else the system's reason
    std::optional<StaleLock> stale; // a lock whose writer is gone that this user may not remove
};

// Takes the lock of the device (its real name, without "/dev/"). A lock whose writer
// is gone is taken over where the lock folder allows it.
DeviceLock lockDevice(const QString& device);

// The lock file of a device, empty when no lock folder may be used.
QString lockFileOf(const QString& device);
