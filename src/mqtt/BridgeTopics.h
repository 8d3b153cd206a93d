#pragma once
// The topics of one bridge and the checks of the names they are made of. An
// identifier or prefix from a configuration file must never widen what the
// bridge listens to (a "+" or "#") or reach into another clock's topics.

#include <QString>
#include <optional>

inline const QString DefaultTopicPrefix = QStringLiteral("glimmora");
inline const QString DefaultDiscoveryPrefix = QStringLiteral("homeassistant");
// The identifier of the group topic that every bridge also obeys.
inline const QString GroupId = QStringLiteral("alle");

inline constexpr int MaxIdLength = 48;
inline constexpr int MaxPrefixLength = 100;

// Why an identifier cannot be used; none when it can. Letters, digits, "_" and
// "-" only: it names one topic level and Home Assistant's object identifiers.
std::optional<QString> idProblem(const QString& id);
// Why a prefix cannot be used: one or more topic levels, none empty, no wildcards.
std::optional<QString> prefixProblem(const QString& prefix, const QString& option);

struct BridgeTopics {
    QString prefix;          // glimmora
    QString id;              // uhr1
    QString discoveryPrefix; // homeassistant

    QString base() const { return prefix + u'/' + id; }
    QString command() const { return base() + QStringLiteral("/befehl"); }
    QString result() const { return base() + QStringLiteral("/ergebnis"); }
    QString status() const { return base() + QStringLiteral("/status"); }
    QString adapter() const { return base() + QStringLiteral("/adapter"); }
    QString schedule() const { return base() + QStringLiteral("/zeitplan"); }
    QString groupCommand() const { return prefix + u'/' + GroupId + QStringLiteral("/befehl"); }
    // Home Assistant says "online" here when it (re)starts.
    QString assistantStatus() const { return discoveryPrefix + QStringLiteral("/status"); }
};
