#include "mqtt/MqttClient.h"
#include "mqtt/BridgeText.h"

#include <mosquitto.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>

namespace {
void initLibrary() {
    static const bool done = [] {
        mosquitto_lib_init();
        return true;
    }();
    Q_UNUSED(done);
}

QString connackText(int rc) {
    return QString::fromUtf8(mosquitto_connack_string(rc));
}
} // namespace

MqttClient::MqttClient(MqttSettings s, QObject* parent) : QObject(parent), settings(std::move(s)) {
    initLibrary();
    for (QTimer* timer : {&keepaliveTimer, &retryTimer, &connectDeadline, &finishDeadline}) {
        timer->setSingleShot(true);
    }
    // Never early: the library would not ping yet, and the timer would have to come again.
    keepaliveTimer.setTimerType(Qt::PreciseTimer);
    uptime.start();
    connect(&keepaliveTimer, &QTimer::timeout, this, &MqttClient::keepalive);
    connect(&retryTimer, &QTimer::timeout, this, &MqttClient::attempt);
    connect(&connectDeadline, &QTimer::timeout, this,
            [this] { brokenOff(BridgeText::tr("keine Antwort des Brokers")); });
    connect(&finishDeadline, &QTimer::timeout, this, [this] {
        dropClient();
        emit ended();
    });
}

MqttClient::~MqttClient() {
    dropClient();
}

void MqttClient::start() {
    finishing = false;
    givenUp = false;
    attempt();
}

bool MqttClient::makeClient() {
    dropClient();
    const QByteArray id = settings.clientId.toUtf8();
    client = mosquitto_new(id.constData(), true, this);
    if (!client) {
        return false;
    }
    mosquitto_connect_callback_set(client, &MqttClient::onConnect);
    mosquitto_disconnect_callback_set(client, &MqttClient::onDisconnect);
    mosquitto_subscribe_callback_set(client, &MqttClient::onSubscribe);
    mosquitto_message_callback_set(client, &MqttClient::onMessage);
    mosquitto_publish_callback_set(client, &MqttClient::onPublish);
    mosquitto_log_callback_set(client, &MqttClient::onLog);
    // Every message goes out at once: held back for acknowledgements, the last
    // ones before a goodbye (offline, the removal of the discovery) would be lost.
    mosquitto_max_inflight_messages_set(client, 0);
    if (!settings.willTopic.isEmpty()) {
        const QByteArray topic = settings.willTopic.toUtf8();
        mosquitto_will_set(client, topic.constData(), static_cast<int>(settings.willPayload.size()),
                           settings.willPayload.constData(), 1, true);
    }
    if (!settings.user.isEmpty()) {
        const QByteArray user = settings.user.toUtf8();
        mosquitto_username_pw_set(client, user.constData(),
                                  settings.password.isEmpty() ? nullptr
                                                              : settings.password.constData());
    }
    if (settings.broker.tls) {
        const QByteArray cafile = settings.cafile.toLocal8Bit();
        const int rc =
            cafile.isEmpty()
                ? mosquitto_tls_set(client, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr)
                : mosquitto_tls_set(client, cafile.constData(), nullptr, nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) {
            lastError = QString::fromUtf8(mosquitto_strerror(rc));
            return false;
        }
    }
    return true;
}

void MqttClient::dropClient() {
    keepaliveTimer.stop();
    connectDeadline.stop();
    readNotifier.reset();
    writeNotifier.reset();
    if (client) {
        mosquitto_destroy(client);
        client = nullptr;
    }
    connectedNow = false;
    unacknowledged = 0;
    events.clear();
}

void MqttClient::attempt() {
    if (finishing || givenUp) {
        return;
    }
    if (!makeClient()) {
        if (settings.broker.tls) {
            givenUp = true;
            emit failed(BridgeTlsFailed,
                        BridgeText::tr("TLS lässt sich nicht einrichten: ") + lastError);
            return;
        }
        brokenOff(BridgeText::tr("kein MQTT-Client"));
        return;
    }
    const QByteArray host = settings.broker.host.toUtf8();
    // The name is looked up here, the connection itself is made on the event loop.
    const int rc = mosquitto_connect_async(client, host.constData(), settings.broker.port,
                                           settings.keepaliveSeconds);
    if (rc == MOSQ_ERR_TLS) {
        giveUpOnTls();
        return;
    }
    if (rc != MOSQ_ERR_SUCCESS) {
        brokenOff(rc == MOSQ_ERR_ERRNO ? QString::fromLocal8Bit(::strerror(errno))
                                       : QString::fromUtf8(mosquitto_strerror(rc)));
        return;
    }
    connectDeadline.start(ConnectTimeoutMs);
    watchSocket();
    settle(MOSQ_ERR_SUCCESS);
}

void MqttClient::watchSocket() {
    readNotifier.reset();
    writeNotifier.reset();
    const int fd = client ? mosquitto_socket(client) : -1;
    if (fd < 0) {
        return;
    }
    readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(readNotifier.get(), &QSocketNotifier::activated, this, &MqttClient::readable);
    writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    connect(writeNotifier.get(), &QSocketNotifier::activated, this, &MqttClient::writable);
}

void MqttClient::readable() {
    if (!client) {
        return;
    }
    if (!connectedNow) {
        // During the handshake a closed connection would be read over and over.
        char byte = 0;
        if (::recv(mosquitto_socket(client), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
            brokenOff(lastError.isEmpty() ? BridgeText::tr("der Broker hat die Verbindung beendet")
                                          : lastError);
            return;
        }
    }
    const int rc = mosquitto_loop_read(client, 1);
    sawTraffic(true, false);
    settle(rc);
}

void MqttClient::writable() {
    if (client) {
        const int rc = mosquitto_loop_write(client, 1);
        sawTraffic(false, true);
        settle(rc);
    }
}

// The library pings keepalive seconds after the last packet in or out, and gives
// up on the broker when the answer to a ping has not come by the next one.
void MqttClient::keepalive() {
    if (!client) {
        return;
    }
    const int rc = mosquitto_loop_misc(client);
    sawTraffic(true, true); // as the library counts a ping
    settle(rc);
}

// Called after each call into the library that may have read or written: its own
// times (whole seconds) are then no later than these, so the timer never comes
// before the library is due. An idle connection wakes only for the ping and its
// answer, not at a fixed cadence.
void MqttClient::sawTraffic(bool in, bool out) {
    const qint64 now = uptime.elapsed();
    lastInMs = in ? now : lastInMs;
    lastOutMs = out ? now : lastOutMs;
    if (!client || !connectedNow) {
        return;
    }
    const qint64 due =
        std::min(lastInMs, lastOutMs) + settings.keepaliveSeconds * 1000LL + KeepaliveSlackMs;
    if (!keepaliveTimer.isActive() || due != keepaliveDue) {
        keepaliveDue = due;
        keepaliveTimer.start(static_cast<int>(std::max<qint64>(0, due - now)));
    }
}

// Acts on what the library reported during the call, then watches the socket
// for what it needs next.
void MqttClient::settle(int rc) {
    std::vector<Event> happened;
    happened.swap(events);
    bool disconnected = false;
    int disconnectCode = 0;
    for (Event& event : happened) {
        switch (event.kind) {
        case Event::Kind::Connack:
            if (event.code != 0) {
                const QString text = connackText(event.code);
                if (event.code == 4 || event.code == 5) {
                    const QString refused =
                        BridgeText::tr("Der Broker lehnt die Anmeldung ab: Benutzer oder Passwort "
                                       "falsch, oder keine Berechtigung (%1). --user und "
                                       "--password-file prüfen.")
                            .arg(text);
                    givenUp = true;
                    dropClient();
                    emit failed(BridgeLoginRefused, refused);
                    return;
                }
                disconnected = true;
                disconnectCode = event.code;
                lastError = text;
                break;
            }
            connectedNow = true;
            reconnectPause.reset();
            connectDeadline.stop();
            sawTraffic(true, true);
            emit connected();
            break;
        case Event::Kind::Suback:
            emit subscribed(event.granted);
            break;
        case Event::Kind::Message:
            emit message(event.topic, event.payload, event.retained);
            break;
        case Event::Kind::Disconnect:
            disconnected = true;
            disconnectCode = event.code;
            break;
        case Event::Kind::Puback:
            unacknowledged = std::max(0, unacknowledged - 1);
            break;
        }
        if (!client) {
            return; // a handler ended the client
        }
    }
    if (!client) {
        return;
    }
    // A handshake that fails is reported either by the call or, when the library
    // notices it inside its own loop, as the reason of the disconnect: both mean
    // the same, and trying again would fail again.
    if (rc == MOSQ_ERR_TLS || (!connectedNow && disconnectCode == MOSQ_ERR_TLS)) {
        giveUpOnTls();
        return;
    }
    if (finishing && (disconnected || mosquitto_socket(client) < 0)) {
        finishDeadline.stop();
        dropClient();
        emit ended();
        return;
    }
    if (disconnected || mosquitto_socket(client) < 0) {
        QString reason =
            disconnectCode == MOSQ_ERR_KEEPALIVE
                ? BridgeText::tr("keine Antwort des Brokers")
                : QString::fromUtf8(mosquitto_strerror(disconnectCode ? disconnectCode : rc));
        if (disconnectCode == MOSQ_ERR_ERRNO || rc == MOSQ_ERR_ERRNO) {
            reason = QString::fromLocal8Bit(::strerror(errno));
        }
        brokenOff(reason);
        return;
    }
    // The goodbye only once the broker has confirmed every message before it: a
    // broker that finds the connection closed while it confirms one drops the rest
    // (and sends the last will instead of "offline").
    if (goodbyeDue && unacknowledged == 0 && !mosquitto_want_write(client)) {
        goodbyeDue = false;
        mosquitto_disconnect(client);
        settle(MOSQ_ERR_SUCCESS);
        return;
    }
    if (writeNotifier) {
        writeNotifier->setEnabled(mosquitto_want_write(client));
    }
}

void MqttClient::brokenOff(const QString& reason) {
    dropClient();
    if (finishing) {
        finishDeadline.stop();
        emit ended();
        return;
    }
    emit lost(reason);
    retryLater();
}

void MqttClient::retryLater() {
    retryTimer.start(reconnectPause.next());
}

void MqttClient::giveUpOnTls() {
    givenUp = true;
    const QString text = tlsText();
    dropClient();
    emit failed(BridgeTlsFailed, text);
}

QString MqttClient::tlsText() const {
    if (lastError.contains(QStringLiteral("certificate verify failed"))) {
        return BridgeText::tr("Das Zertifikat des Brokers ist nicht vertrauenswürdig (%1). Die CA "
                              "mit --cafile angeben, und den Namen des Brokers so, wie er im "
                              "Zertifikat steht.")
            .arg(lastError);
    }
    return lastError.isEmpty()
               ? BridgeText::tr("TLS-Verbindung zum Broker gescheitert. Spricht der Port TLS?")
               : BridgeText::tr("TLS-Verbindung zum Broker gescheitert (%1). Spricht der Port TLS?")
                     .arg(lastError);
}

bool MqttClient::publish(const QString& topic, const QByteArray& payload, int qos, bool retain) {
    if (!client || !connectedNow) {
        return false;
    }
    const QByteArray name = topic.toUtf8();
    const int rc =
        mosquitto_publish(client, nullptr, name.constData(), static_cast<int>(payload.size()),
                          payload.constData(), qos, retain);
    if (rc == MOSQ_ERR_SUCCESS && qos > 0) {
        ++unacknowledged;
    }
    sawTraffic(false, true);
    settle(MOSQ_ERR_SUCCESS);
    return rc == MOSQ_ERR_SUCCESS;
}

bool MqttClient::subscribe(const QStringList& topics, int qos) {
    if (!client || !connectedNow || topics.isEmpty()) {
        return false;
    }
    std::vector<QByteArray> names;
    std::vector<char*> pointers;
    for (const QString& topic : topics) {
        names.push_back(topic.toUtf8());
    }
    for (QByteArray& name : names) {
        pointers.push_back(name.data());
    }
    const int rc = mosquitto_subscribe_multiple(client, nullptr, static_cast<int>(pointers.size()),
                                                pointers.data(), qos, 0, nullptr);
    sawTraffic(false, true);
    settle(MOSQ_ERR_SUCCESS);
    return rc == MOSQ_ERR_SUCCESS;
}

void MqttClient::finish(int capMs) {
    finishing = true;
    retryTimer.stop();
    if (!client || !connectedNow) {
        dropClient();
        QTimer::singleShot(0, this, &MqttClient::ended);
        return;
    }
    finishDeadline.start(capMs);
    goodbyeDue = true;
    settle(MOSQ_ERR_SUCCESS);
}

// --- Callbacks: they only note what happened; settle() acts on it. ---

void MqttClient::onConnect(mosquitto*, void* self, int rc) {
    static_cast<MqttClient*>(self)->events.push_back({Event::Kind::Connack, rc, {}, {}, {}, false});
}

void MqttClient::onDisconnect(mosquitto*, void* self, int rc) {
    static_cast<MqttClient*>(self)->events.push_back(
        {Event::Kind::Disconnect, rc, {}, {}, {}, false});
}

void MqttClient::onSubscribe(mosquitto*, void* self, int, int count, const int* granted) {
    QList<int> codes;
    for (int i = 0; i < count; ++i) {
        codes << granted[i];
    }
    static_cast<MqttClient*>(self)->events.push_back(
        {Event::Kind::Suback, 0, codes, {}, {}, false});
}

void MqttClient::onMessage(mosquitto*, void* self, const mosquitto_message* m) {
    Event event{Event::Kind::Message,
                0,
                {},
                QString::fromUtf8(m->topic),
                QByteArray(static_cast<const char*>(m->payload), m->payloadlen),
                m->retain};
    static_cast<MqttClient*>(self)->events.push_back(std::move(event));
}

void MqttClient::onPublish(mosquitto*, void* self, int) {
    static_cast<MqttClient*>(self)->events.push_back({Event::Kind::Puback, 0, {}, {}, {}, false});
}

void MqttClient::onLog(mosquitto*, void* self, int level, const char* text) {
    if (level == MOSQ_LOG_ERR && text) {
        static_cast<MqttClient*>(self)->lastError = QString::fromUtf8(text);
    }
}
