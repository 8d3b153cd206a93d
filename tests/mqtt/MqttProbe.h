#pragma once
// The test's own MQTT client (libmosquitto on its own thread): publishes
// commands and keeps every message it receives, for waiting with deadlines.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

struct mosquitto;

struct Received {
    QString topic;
    QByteArray payload;
    bool retained = false;
    QJsonObject json() const;
};

class MqttProbe {
  public:
    // Connects to 127.0.0.1:port and subscribes to the topics.
    MqttProbe(int port, const QStringList& topics);
    ~MqttProbe();
    MqttProbe(const MqttProbe&) = delete;
    MqttProbe& operator=(const MqttProbe&) = delete;

    bool ready() const { return isReady; }
    void publish(const QString& topic, const QByteArray& payload, bool retain = false);

    std::vector<Received> all() const;
    std::vector<Received> on(const QString& topic) const;
    // Waits until `count` messages on the topic satisfy the test; gives them.
    std::vector<Received> waitFor(const QString& topic, std::size_t count,
                                  const std::function<bool(const Received&)>& test = {},
                                  int timeoutMs = 8000) const;
    std::optional<Received> waitForOne(const QString& topic,
                                       const std::function<bool(const Received&)>& test = {},
                                       int timeoutMs = 8000) const;
    void clear();

  private:
    mosquitto* client = nullptr;
    mutable std::mutex lock;
    std::vector<Received> got;
    int subscriptions = 0;
    bool isReady = false;
};
