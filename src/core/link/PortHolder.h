#pragma once
// Which glimmora-mqtt holds a device that did not open: the bridge keeps the
// port for as long as it runs, and commands for the clock then go through it.
// Found by its lock on the device, as the kernel lists it, and read from what
// every user may see of a process: its name and its command line.

#include <QString>
#include <optional>

struct BridgeHolder {
    qint64 pid = 0;
    QString id; // the clock's id; empty when neither its command line nor its file says it
    QString topicPrefix = QStringLiteral("glimmora");
};

// The bridge that holds the device (any name of it), if a bridge does. procRoot
// stands for /proc.
std::optional<BridgeHolder> bridgeHolding(const QString& device,
                                          const QString& procRoot = QStringLiteral("/proc"));
