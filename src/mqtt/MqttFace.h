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

  signals:
    void finished(int exitStatus);

  private:
    void onConnected();
    void onSubscribed(const QList<int>& granted);
    void onMessage(const QString& topic, const QByteArray& payload, bool retained);
    bool firstTime(const QString& topic, const QByteArray& payload);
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
// What the broker may send the bridge (MQTT 5): a command of at most 1024 bytes with
// its topic and properties; the broker drops anything larger.
inline constexpr int MaxInboundPacketBytes = 8192;

QString brokerText(const BrokerAddress& broker);
