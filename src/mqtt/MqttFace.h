#pragma once
// The clock service's face on the broker: commands from the command topics to
// the service, its answers and adapter state back, the status with its will and
// Home Assistant's discovery.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <set>

#include "mqtt/BridgeOptions.h"
#include "mqtt/BridgeTopics.h"
#include "mqtt/MqttClient.h"
#include "service/ClockService.h"

class MqttFace : public QObject {
    Q_OBJECT
  public:
    // err: the journal (standard error).
    MqttFace(const BridgeOptions& options, const QByteArray& password, ClockService& service,
             std::function<void(const QString&)> err, QObject* parent = nullptr);
    void start();
    // Ends cleanly: the service stopped (a held key released, the bytes sent),
    // "offline", goodbye to the broker.
    void stop();

    // The other bridges that say "online" on the broker, by id, in order. Empty
    // where the broker's rules hide their topics from this bridge.
    QStringList otherClocks() const;
    // A command line for another clock's id, or for all of them by "alle", on its
    // command topic; false without a connection or for an id not online.
    bool sendToClock(const QString& clock, const QByteArray& command);

  signals:
    void finished(int exitStatus);
    void clocksChanged(const QStringList& clocks);
    // Another clock's answer, as it published it.
    void clockAnswered(const QJsonObject& answer, const QString& clock);

  private:
    void onConnected();
    void onSubscribed(const QList<int>& granted);
    void onMessage(const QString& topic, const QByteArray& payload, bool retained);
    bool firstTime(const QString& topic, const QByteArray& payload);
    // The topics of every clock, "+" in the place of the id.
    BridgeTopics anyClock() const;
    // The id in the place of "+" of such a topic; empty for this bridge or a bad id.
    QString otherId(const QString& topic, const QString& pattern) const;
    void otherStatus(const QString& id, const QByteArray& payload);
    void otherAnswer(const QString& id, const QByteArray& payload);
    void forgetOthers();
    bool publishedByUsElsewhere(const QString& topic) const;
    void onFailed(int exitStatus, const QString& text);
    void publishAdapter();
    void publishSchedule();
    void publishDiscovery();
    void publishAnswer(const QJsonObject& answer);
    void say(const QString& text) const;
    void end(int exitStatus);

    BridgeOptions o;
    ClockService& service;
    std::function<void(const QString&)> err;
    BridgeTopics topics;
    MqttClient mqtt;
    // Answers given while the broker could not be reached, published once it can.
    std::deque<QJsonObject> unpublished;
    bool online = false;
    bool ending = false;
    int endStatus = BridgeEnded;
    QStringList subscriptions;                 // in the order of the broker's answer
    int neededSubscriptions = 0;               // the first ones; the rest only show other clocks
    std::set<QString> others;                  // other bridges online
    bool othersRefused = false;                // said once
    bool othersFullSaid = false;               // more than MaxOtherClocks, said once
    QHash<QString, QByteArray> storedCommands; // retained commands already answered
};

// --remove-discovery: connects, empties the discovery configurations, ends.
class DiscoveryRemoval : public QObject {
    Q_OBJECT
  public:
    DiscoveryRemoval(const BridgeOptions& options, const QByteArray& password,
                     std::function<void(const QString&)> err, QObject* parent = nullptr);
    void start();

  signals:
    void finished(int exitStatus);

  private:
    BridgeTopics topics;
    MqttClient mqtt;
    std::function<void(const QString&)> err;
    QTimer deadline;
    int status = BridgeEnded;
};

inline constexpr int RemovalDeadlineMs = 15000;
inline constexpr int GoodbyeMs = 2000;
// What the broker may send the bridge (MQTT 5): a command of at most 1024 bytes, and
// another clock's answer, which for a command of 1024 bytes takes up to about 45 KB
// (a frame each for hundreds of numbers); the broker drops anything larger.
inline constexpr int MaxInboundPacketBytes = 128 * 1024;

// Other bridges the face keeps, and the largest answer of one it passes on.
inline constexpr int MaxOtherClocks = 64;
inline constexpr int MaxOtherAnswerBytes = MaxInboundPacketBytes - 1024;

QString brokerText(const BrokerAddress& broker);
