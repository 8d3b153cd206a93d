#pragma once
// The options of glimmora-mqtt, from the command line and from a configuration
// file with the same names. Kept in one file, apart from the bridge.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

#include "base/Language.h"
#include "commands/AdapterOptions.h"
#include "commands/ScheduleEntries.h"

// The exit status of glimmora-mqtt.
enum BridgeExit : int {
    BridgeEnded = 0, // ended by SIGINT or SIGTERM (or --help, --version, --ports,
                     // --remove-discovery)
    BridgeUsage = 2, // the command line, the configuration or a file named there is wrong
    BridgeNoBroker =
        3, // the broker could not be reached (--remove-discovery) or did not confirm the end
    BridgeLoginRefused = 4, // user name or password wrong, or the broker refuses the topics
    BridgeTlsFailed = 5,    // the broker's certificate is not trusted, or TLS failed
};

struct BrokerAddress {
    bool tls = false;
    QString host;
    int port = 1883;
};

struct BridgeOptions {
    BrokerAddress broker;
    QString id;
    // Where the adapter is: a device, or a port number as the window's port list
    // names it (0: line 1 of tavello.ini), in the folder of the files.
    AdapterChoice adapter;
    QString cafile;
    QString user;
    QString passwordFile;
    QString topicPrefix;
    QString discoveryPrefix;
    bool discovery = true;
    bool removeDiscovery = false;
    std::optional<QTime> dailySync;      // --uhr-stellen
    std::vector<ScheduleEntry> schedule; // --zeitplan, in the order given
    int pauseMs = 2000;                  // between two commands
    std::optional<QDateTime> clockStart;
    // The web face (empty: none); without a broker, broker.host stays empty.
    QString web;
    QString webPasswordFile;
    QString webCert;
    QString webKey;
    bool hasBroker() const { return !broker.host.isEmpty(); }
};

struct BridgeLine {
    enum class Action { Run, Ports, Help, Version, Usage };
    Action action = Action::Usage;
    BridgeOptions options;
    QString error;
    // The configuration file's language, when the command line names none.
    std::optional<Language> language;
};

// Reads the arguments that follow the program name, and the file of --config.
BridgeLine parseBridgeLine(const QStringList& arguments);

// "mqtt://host:port" or "mqtts://host"; an error text when it cannot be used,
// which never shows the address's user and password.
std::optional<BrokerAddress> parseBrokerUrl(const QString& url, QString* error);

// The first line of the password file, or why it cannot be read.
struct PasswordRead {
    QByteArray password;
    QString error;
    QString warning; // e.g. others may read the file
};
PasswordRead readPasswordFile(const QString& path);

QString bridgeHelpText();
QString bridgeVersionText();
// The two lines of a usage error: the problem after the name, then the usage hint.
QStringList bridgeUsageLines(const QString& problem);

inline constexpr int MaxConfigBytes = 64 * 1024;
inline constexpr int MaxBridgePauseMs = 600000;
