#pragma once
// An MQTT client (libmosquitto) on Qt's event loop: the library's socket is
// watched by socket notifiers, its keepalive served by one single-shot timer set
// for the next ping; no thread of its own and no polling. Connects again after a
// loss with a growing pause, each time on a fresh client, so nothing of a broken
// connection is carried over.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "base/Backoff.h"
#include "mqtt/BridgeOptions.h"

struct mosquitto;
struct mosquitto_message;

struct MqttSettings {
    BrokerAddress broker;
    QString clientId;
    QString user;        // empty: no login
    QByteArray password; // with user
    QString cafile;      // mqtts; empty: the system's certificates
    QString willTopic;   // empty: no last will
    QByteArray willPayload;
    int keepaliveSeconds = 60;
};

class MqttClient : public QObject {
    Q_OBJECT
  public:
    explicit MqttClient(MqttSettings settings, QObject* parent = nullptr);
    ~MqttClient() override;

    // Connects, and again after every loss, until finish().
    void start();
    bool isConnected() const { return connectedNow; }
    // Queues a message; false when there is no connection.
    bool publish(const QString& topic, const QByteArray& payload, int qos, bool retain);
    // One subscription request for all topics; subscribed() tells the outcome.
    bool subscribe(const QStringList& topics, int qos);
    // Sends what is queued and says goodbye (no last will); ended() follows, at
    // the latest after capMs.
    void finish(int capMs);

  signals:
    void connected();
    // The broker's answer to subscribe(): a granted QoS per topic, 128 = refused.
    void subscribed(const QList<int>& granted);
    void message(const QString& topic, const QByteArray& payload, bool retained);
    // The connection broke off (or did not come about); the client tries again.
    void lost(const QString& reason);
    // No point in trying again: login refused (BridgeLoginRefused) or TLS failed (BridgeTlsFailed).
    void failed(int exitStatus, const QString& text);
    void ended();

  private:
    struct Event {
        enum class Kind { Connack, Suback, Message, Disconnect, Puback } kind;
        int code = 0;
        QList<int> granted;
        QString topic;
        QByteArray payload;
        bool retained = false;
    };
    static void onConnect(mosquitto*, void* self, int rc);
    static void onDisconnect(mosquitto*, void* self, int rc);
    static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);
    static void onPublish(mosquitto*, void* self, int mid);
    static void onLog(mosquitto*, void* self, int level, const char* text);

    void attempt();
    bool makeClient();
    void dropClient();
    void readable();
    void writable();
    void keepalive();
    void sawTraffic(bool in, bool out);
    void settle(int rc); // after every call into the library
    void brokenOff(const QString& reason);
    void retryLater();
    void watchSocket();
    void giveUpOnTls(); // a failed handshake: said, and not tried again
    QString tlsText() const;

    MqttSettings settings;
    mosquitto* client = nullptr;
    std::unique_ptr<QSocketNotifier> readNotifier;
    std::unique_ptr<QSocketNotifier> writeNotifier;
    QTimer keepaliveTimer;
    QElapsedTimer uptime;
    qint64 lastInMs = 0; // of uptime, after the last call that read
    qint64 lastOutMs = 0;
    qint64 keepaliveDue = 0;
    QTimer retryTimer;
    QTimer connectDeadline;
    QTimer finishDeadline;
    Backoff reconnectPause;
    bool connectedNow = false;
    bool finishing = false;
    bool givenUp = false;
    bool goodbyeDue = false; // finish(): DISCONNECT once everything is written and acknowledged
    int unacknowledged = 0;  // messages of QoS 1 the broker has not confirmed yet
    std::vector<Event> events;
    QString lastError; // the library's last error line (TLS reasons)
};

inline constexpr int ConnectTimeoutMs = 15000;
// After the library's due time: the times taken here are in whole milliseconds.
inline constexpr int KeepaliveSlackMs = 50;
