#pragma once
// The bridge between the broker and one clock's adapter: commands from the
// command topics through the queue to the port, answers, the clock's status
// and adapter state, Home Assistant's discovery and the daily time sync.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "commands/CommandWords.h"
#include "link/TxPort.h"
#include "mqtt/AdapterLink.h"
#include "mqtt/BridgeOptions.h"
#include "mqtt/BridgeTopics.h"
#include "mqtt/ClockSchedule.h"
#include "mqtt/CommandQueue.h"
#include "mqtt/MqttClient.h"

struct BridgeEnvironment {
    std::function<void(const QString& line)> err; // standard error (the journal)
    std::function<QDateTime()> clock;             // the PC's local clock
    QString folder;                               // of tavello.ini, Tavello.imp, COM<n>
    int portNumber = 0;                           // 0: a device named directly
    TxPort::Resolver resolver;
};

class Bridge : public QObject {
    Q_OBJECT
  public:
    Bridge(const BridgeOptions& options, const QByteArray& password, BridgeEnvironment env,
           QObject* parent = nullptr);
    void start();
    // Ends cleanly: a held key released, the bytes sent, "offline", goodbye to the broker.
    void stop();

  signals:
    void finished(int exitStatus);

  private:
    void onConnected();
    void onSubscribed(const QList<int>& granted);
    void onMessage(const QString& topic, const QByteArray& payload, bool retained);
    void onCommand(const QString& topic, const QByteArray& payload, bool retained);
    void onFailed(int exitStatus, const QString& text);
    void publishAdapter();
    void publishDiscovery();
    void answer(const CommandQueue::Done& done);
    void say(const QString& text) const;
    void end(int exitStatus);

    BridgeOptions o;
    BridgeEnvironment env;
    BridgeTopics topics;
    MqttClient mqtt;
    AdapterLink adapter;
    CommandQueue queue;
    ClockSchedule schedule;
    bool online = false;
    bool ending = false;
    int endStatus = BridgeEnded;
    WordMemory remembered; // the colour steps of the commands taken, for the bridge's lifetime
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
inline constexpr int EndDrainMs = 1000;
inline constexpr int GoodbyeMs = 2000;

QString brokerText(const BrokerAddress& broker);
