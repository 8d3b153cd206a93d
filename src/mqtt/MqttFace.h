#pragma once
// The clock service's face on the broker: commands from the command topics to
// the service, its answers and adapter state back, the status with its will and
// Home Assistant's discovery.

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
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
    void onFailed(int exitStatus, const QString& text);
    void publishAdapter();
    void publishDiscovery();
    void publishAnswer(const QJsonObject& answer);
    void say(const QString& text) const;
    void end(int exitStatus);

    BridgeOptions o;
    ClockService& service;
    std::function<void(const QString&)> err;
    BridgeTopics topics;
    MqttClient mqtt;
    bool online = false;
    bool ending = false;
    int endStatus = BridgeEnded;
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

QString brokerText(const BrokerAddress& broker);
