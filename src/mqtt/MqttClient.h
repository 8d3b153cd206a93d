#pragma once
// An MQTT client (libmosquitto) on Qt's event loop: the library's socket is
// watched by socket notifiers, its keepalive served by one single-shot timer set
// for the next ping; no polling. The name lookup and the TCP connect, which the
// library only does blocking, run on a thread of their own for each attempt, so
// the loop never waits for them. Speaks MQTT 5 (reason codes for subscriptions
// and messages, a maximum packet size), MQTT 3.1.1 with a broker that refuses 5.
// Connects again after a loss with a growing pause, each time on a fresh client,
// so nothing of a broken connection is carried over.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Backoff.h"
#include "mqtt/BridgeOptions.h"

struct mosquitto;
struct mosquitto_message;
struct ssl_ctx_st;
struct mqtt5__property;
typedef struct mqtt5__property mosquitto_property;

struct MqttSettings {
    BrokerAddress broker;
    QString clientId;
    QString user;        // empty: no login
    QByteArray password; // with user
    QString cafile;      // mqtts; empty: the system's certificates
    QString willTopic;   // empty: no last will
    QByteArray willPayload;
    int keepaliveSeconds = 60;
    int maxPacketBytes = 0; // MQTT 5: the broker sends nothing larger; 0: no limit told
};

struct ConnectAttempt; // one lookup and connect, on its own thread

// What the handshake needs of the bridge, and what it leaves for the message.
struct TlsNotes {
    QByteArray serverName; // the broker's name for the server (none for an address)
    long verdict = 0;      // OpenSSL's verdict on the broker's certificate
};

class MqttClient : public QObject {
    Q_OBJECT
  public:
    explicit MqttClient(MqttSettings settings, QObject* parent = nullptr);
    ~MqttClient() override;

    // Connects, and again after every loss, until finish().
    void start();
    // MQTT 5 spoken on this connection (else 3.1.1, which reports no refusals).
    bool speaksMqtt5() const { return !fallenBack; }
    // Queues a message; false when there is no connection.
    bool publish(const QString& topic, const QByteArray& payload, int qos, bool retain);
    // One subscription request for all topics; subscribed() tells the outcome.
    bool subscribe(const QStringList& topics, int qos);
    // Sends what is queued and says goodbye (no last will); ended() follows, at
    // the latest after capMs.
    void finish(int capMs);
    // The hand-back of a connect attempt's thread (queued to this object's thread).
    void connectDone(const std::shared_ptr<ConnectAttempt>& done);

  signals:
    void connected();
    // The broker's answer to subscribe(): a granted QoS per topic, 128 or more = refused.
    void subscribed(const QList<int>& granted);
    // MQTT 5: the broker refused a message of QoS 1 (the reason in its words).
    void refused(const QString& topic, const QString& reason);
    void message(const QString& topic, const QByteArray& payload, bool retained);
    // The connection broke off (or did not come about); the client tries again.
    void lost(const QString& reason);
    // No point in trying again: login refused (BridgeLoginRefused) or TLS failed (BridgeTlsFailed).
    void failed(int exitStatus, const QString& text);
    // confirmed: the broker acknowledged every message and the goodbye went out;
    // false when finish()'s time ran out first.
    void ended(bool confirmed);

  private:
    struct Event {
        enum class Kind { Connack, Suback, Message, Disconnect, Puback } kind;
        int code = 0;
        QList<int> granted;
        QString topic;
        QByteArray payload;    // a refused publish: the broker's reason
        bool retained = false; // a message
        bool refused = false;  // an acknowledgement
    };
    static void onConnect(mosquitto*, void* self, int rc, int flags, const mosquitto_property*);
    static void onDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*);
    static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                            const mosquitto_property*);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message,
                          const mosquitto_property*);
    static void onPublish(mosquitto*, void* self, int mid, int reason, const mosquitto_property*);
    static void onLog(mosquitto*, void* self, int level, const char* text);

    void attempt();
    bool makeClient();
    void dropClient();
    bool setUpTls();
    bool refusedLogin(int code) const;
    QString disconnectText(int code, int rc) const;
    void setLastError(const QString& text);
    QString takeLastError() const;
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
    qint64 connectedAtMs = -1; // of uptime
    bool connectedNow = false;
    bool fallenBack = false;  // the broker refused MQTT 5
    bool sentConnect = false; // the TCP connection stands and CONNECT went out
    bool finishing = false;
    bool givenUp = false;
    bool goodbyeDue = false; // finish(): DISCONNECT once everything is written and acknowledged
    QHash<int, QString> unacknowledged; // message id -> topic, QoS 1 not confirmed yet
    std::vector<Event> events;
    // The attempt of the client: on its thread until handed back, then the loop's.
    std::shared_ptr<ConnectAttempt> attemptNow;
    bool handedBack = false;
    ssl_ctx_st* tlsContext = nullptr; // the client's (libmosquitto holds it)
    QByteArray tlsServerName;
    mutable std::mutex errorLock; // the library logs from the attempt's thread too
    QString lastError;            // the library's last error line (TLS reasons)
};

inline constexpr int ConnectTimeoutMs = 15000;
// A connection that held this long counts as good: the pause starts again from the first.
// Longer than the longest pause, so that a client with the same id, which takes the
// connection over at its next attempt, never makes it look good.
inline constexpr int StableConnectionMs = 60000;
// After the library's due time: the times taken here are in whole milliseconds.
inline constexpr int KeepaliveSlackMs = 50;
