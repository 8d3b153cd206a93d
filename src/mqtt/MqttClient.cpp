#include "mqtt/MqttClient.h"
#include "base/ErrnoText.h"
#include "mqtt/BridgeText.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>

// What one connect attempt's thread is given and hands back. The thread owns the
// library's client until it is done; a client that nobody waits for any more is
// destroyed by whichever side comes last.
struct ConnectAttempt {
    std::mutex lock;
    MqttClient* owner = nullptr; // null: abandoned
    mosquitto* client = nullptr;
    bool done = false;
    std::string host;
    int port = 0;
    int keepalive = 0;
    int maxPacketBytes = 0;
    bool mqtt5 = true;
    TlsNotes tls;
    // The outcome:
    int rc = MOSQ_ERR_SUCCESS;
    int error = 0;      // errno of a failed connect
    QString lookupText; // the resolver's reason, when the name was not found
};

namespace {
void initLibrary() {
    static const bool done = [] {
        mosquitto_lib_init();
        return true;
    }();
    Q_UNUSED(done);
}

QString reasonText(int code, bool mqtt5) {
    return QString::fromUtf8(mqtt5 ? mosquitto_reason_string(code)
                                   : mosquitto_connack_string(code));
}

// The blocking part of a connect: the lookup, then every address in turn until
// one takes the connection (libmosquitto connects with CONNECT properties only
// blocking). The TLS context was made for the name before, so the certificate is
// checked against the name however far the handshake gets here.
void runAttempt(const std::shared_ptr<ConnectAttempt>& a) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(a->host.c_str(), nullptr, &hints, &found);
    if (lookup != 0) {
        a->rc = MOSQ_ERR_EAI;
        a->lookupText = QString::fromLocal8Bit(::gai_strerror(lookup));
    } else {
        mosquitto_property* properties = nullptr;
        if (a->mqtt5 && a->maxPacketBytes > 0) {
            mosquitto_property_add_int32(&properties, MQTT_PROP_MAXIMUM_PACKET_SIZE,
                                         static_cast<uint32_t>(a->maxPacketBytes));
        }
        a->rc = MOSQ_ERR_NO_CONN;
        for (const addrinfo* at = found; at; at = at->ai_next) {
            char numeric[NI_MAXHOST] = {};
            if (::getnameinfo(at->ai_addr, at->ai_addrlen, numeric, sizeof numeric, nullptr, 0,
                              NI_NUMERICHOST) != 0) {
                continue;
            }
            errno = 0;
            a->rc = mosquitto_connect_bind_v5(a->client, numeric, a->port, a->keepalive, nullptr,
                                              properties);
            a->error = errno;
            if (a->rc == MOSQ_ERR_SUCCESS || a->rc == MOSQ_ERR_TLS) {
                break;
            }
        }
        mosquitto_property_free_all(&properties);
        ::freeaddrinfo(found);
    }
    std::unique_lock guard(a->lock);
    a->done = true;
    if (!a->owner) {
        guard.unlock();
        mosquitto_destroy(a->client);
        return;
    }
    QMetaObject::invokeMethod(
        a->owner,
        [a] {
            if (a->owner && a->client) {
                a->owner->connectDone(a);
            }
        },
        Qt::QueuedConnection);
}

// At the start of the handshake: the broker's name for the server to pick its
// certificate by (the library would name the address). At an alert: OpenSSL's
// verdict on the certificate (the library keeps only "certificate verify failed").
void watchHandshake(const SSL* ssl, int where, int) {
    // The attempt's own notes: they live as long as its client, on whichever thread.
    auto* notes = static_cast<TlsNotes*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
    if (!notes) {
        return;
    }
    if ((where & SSL_CB_HANDSHAKE_START) != 0 && !notes->serverName.isEmpty()) {
        SSL_set_tlsext_host_name(const_cast<SSL*>(ssl), notes->serverName.constData());
    }
    if ((where & SSL_CB_WRITE_ALERT) != 0) {
        notes->verdict = SSL_get_verify_result(ssl);
    }
}

QString sslErrorText() {
    const unsigned long error = ERR_get_error();
    return error == 0 ? QString() : QString::fromUtf8(ERR_reason_error_string(error));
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
    connect(&connectDeadline, &QTimer::timeout, this, [this] {
        // A server that took the connection and the login but says nothing is no
        // MQTT broker (a web server, say); one that never took it is not reached.
        brokenOff(sentConnect ? BridgeText::tr("keine Antwort auf die Anmeldung: dort antwortet "
                                               "kein MQTT-Broker")
                              : BridgeText::tr("keine Antwort des Brokers"));
    });
    connect(&finishDeadline, &QTimer::timeout, this, [this] {
        dropClient();
        emit ended(false);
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
    mosquitto_int_option(client, MOSQ_OPT_PROTOCOL_VERSION,
                         fallenBack ? MQTT_PROTOCOL_V311 : MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(client, &MqttClient::onConnect);
    mosquitto_disconnect_v5_callback_set(client, &MqttClient::onDisconnect);
    mosquitto_subscribe_v5_callback_set(client, &MqttClient::onSubscribe);
    mosquitto_message_v5_callback_set(client, &MqttClient::onMessage);
    mosquitto_publish_v5_callback_set(client, &MqttClient::onPublish);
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
        return setUpTls();
    }
    return true;
}

// TLS by a context of the bridge's own, set up before the attempt's thread starts
// the handshake: the connection is made to an address, and OpenSSL checks the
// certificate against the broker's name (and keeps its verdict for the message).
// libmosquitto's own defaults would check it against the address.
bool MqttClient::setUpTls() {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()),
                                                              &SSL_CTX_free);
    if (!context) {
        setLastError(sslErrorText());
        return false;
    }
    SSL_CTX* ctx = context.get();
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    const QByteArray cafile = settings.cafile.toLocal8Bit();
    // Without --cafile the system's certificates, where OpenSSL keeps them.
    const int loaded = cafile.isEmpty()
                           ? SSL_CTX_set_default_verify_paths(ctx)
                           : SSL_CTX_load_verify_locations(ctx, cafile.constData(), nullptr);
    if (loaded != 1) {
        setLastError(
            BridgeText::tr("die CA-Zertifikate lassen sich nicht laden (%1)").arg(sslErrorText()));
        return false;
    }
    const QByteArray name = settings.broker.host.toUtf8();
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
    tlsServerName.clear(); // an address is named to no server
    if (X509_VERIFY_PARAM_set1_ip_asc(param, name.constData()) != 1) {
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(param, name.constData(), static_cast<size_t>(name.size()));
        tlsServerName = name;
    }
    SSL_CTX_set_info_callback(ctx, &watchHandshake);
    tlsContext = ctx;
    // The library takes its own reference.
    return mosquitto_int_option(client, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0) == MOSQ_ERR_SUCCESS &&
           mosquitto_void_option(client, MOSQ_OPT_SSL_CTX, ctx) == MOSQ_ERR_SUCCESS;
}

void MqttClient::dropClient() {
    keepaliveTimer.stop();
    connectDeadline.stop();
    readNotifier.reset();
    writeNotifier.reset();
    if (attemptNow && !handedBack) {
        std::unique_lock guard(attemptNow->lock);
        attemptNow->owner = nullptr;
        if (attemptNow->done) {
            mosquitto_destroy(attemptNow->client); // its result was not taken
            attemptNow->client = nullptr;
        }                 // else the thread destroys it when it is done
        client = nullptr; // it was the attempt's
    }
    if (client) {
        mosquitto_destroy(client);
        client = nullptr;
    }
    attemptNow.reset();
    handedBack = false;
    tlsContext = nullptr;
    connectedNow = false;
    sentConnect = false;
    connectedAtMs = -1;
    unacknowledged.clear();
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
                        BridgeText::tr("TLS lässt sich nicht einrichten: ") + takeLastError());
            return;
        }
        brokenOff(BridgeText::tr("kein MQTT-Client"));
        return;
    }
    setLastError({});
    auto a = std::make_shared<ConnectAttempt>();
    a->owner = this;
    a->client = client;
    a->host = settings.broker.host.toStdString();
    a->port = settings.broker.port;
    a->keepalive = settings.keepaliveSeconds;
    a->maxPacketBytes = settings.maxPacketBytes;
    a->mqtt5 = !fallenBack;
    if (tlsContext) {
        a->tls.serverName = tlsServerName;
        SSL_CTX_set_app_data(tlsContext, &a->tls);
    }
    attemptNow = a;
    connectDeadline.start(ConnectTimeoutMs);
    std::thread([a] { runAttempt(a); }).detach();
}

void MqttClient::connectDone(const std::shared_ptr<ConnectAttempt>& done) {
    if (done != attemptNow) {
        return;
    }
    handedBack = true;
    if (done->rc == MOSQ_ERR_TLS) {
        giveUpOnTls();
        return;
    }
    if (done->rc != MOSQ_ERR_SUCCESS) {
        QString reason = QString::fromUtf8(mosquitto_strerror(done->rc));
        if (done->rc == MOSQ_ERR_EAI) {
            reason = BridgeText::tr("Name nicht gefunden (%1)").arg(done->lookupText);
        } else if (done->rc == MOSQ_ERR_ERRNO && done->error != 0) {
            reason = errnoText(done->error);
        }
        brokenOff(reason);
        return;
    }
    sentConnect = true;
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
        char start[5] = {};
        const ssize_t got =
            ::recv(mosquitto_socket(client), start, sizeof start, MSG_PEEK | MSG_DONTWAIT);
        if (got == 0) {
            const QString error = takeLastError();
            brokenOff(error.isEmpty() ? BridgeText::tr("der Broker hat die Verbindung beendet")
                                      : error);
            return;
        }
        if (!settings.broker.tls && got == sizeof start &&
            QByteArray(start, sizeof start) == QByteArrayLiteral("HTTP/")) {
            brokenOff(BridgeText::tr("dort antwortet ein Web-Server, kein MQTT-Broker"));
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

bool MqttClient::refusedLogin(int code) const {
    if (fallenBack) {
        return code == CONNACK_REFUSED_BAD_USERNAME_PASSWORD ||
               code == CONNACK_REFUSED_NOT_AUTHORIZED;
    }
    return code == MQTT_RC_BAD_USERNAME_OR_PASSWORD || code == MQTT_RC_NOT_AUTHORIZED ||
           code == MQTT_RC_BANNED || code == MQTT_RC_BAD_AUTHENTICATION_METHOD;
}

// Why the connection ended: the broker's reason (MQTT 5), or the library's.
QString MqttClient::disconnectText(int code, int rc) const {
    if (code == MQTT_RC_SESSION_TAKEN_OVER) {
        return BridgeText::tr("ein anderer Client hat sich mit derselben Client-ID %1 angemeldet "
                              "(läuft eine zweite Brücke mit derselben --id?)")
            .arg(settings.clientId);
    }
    if (code >= MQTT_RC_UNSPECIFIED) {
        return BridgeText::tr("der Broker hat die Verbindung beendet: %1")
            .arg(reasonText(code, true));
    }
    if (code == MOSQ_ERR_KEEPALIVE) {
        return BridgeText::tr("keine Antwort des Brokers");
    }
    if (code == MOSQ_ERR_ERRNO || rc == MOSQ_ERR_ERRNO) {
        return errnoText(errno);
    }
    const bool young = connectedAtMs >= 0 && uptime.elapsed() - connectedAtMs < StableConnectionMs;
    if (code == MOSQ_ERR_CONN_LOST && connectedNow && young) {
        // Closed without a reason soon after it was made: the usual cause is a
        // second client with this id (the broker takes the newer one).
        return BridgeText::tr("der Broker hat die Verbindung beendet (vielleicht meldet sich ein "
                              "anderer Client mit derselben Client-ID %1 an)")
            .arg(settings.clientId);
    }
    return QString::fromUtf8(mosquitto_strerror(code ? code : rc));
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
                const bool oldBroker =
                    !fallenBack && (event.code == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION ||
                                    event.code == CONNACK_REFUSED_PROTOCOL_VERSION);
                if (oldBroker) {
                    // A broker of MQTT 3.1.1 only: at once again in its protocol.
                    fallenBack = true;
                    dropClient();
                    attempt();
                    return;
                }
                const QString text = reasonText(event.code, !fallenBack);
                if (refusedLogin(event.code)) {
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
                brokenOff(text);
                return;
            }
            connectedNow = true;
            connectedAtMs = uptime.elapsed();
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
            // The broker's reason first; the closed socket after it says less.
            disconnectCode = disconnected ? disconnectCode : event.code;
            disconnected = true;
            break;
        case Event::Kind::Puback: {
            const QString topic = unacknowledged.take(event.code);
            if (event.refused) {
                emit refused(topic, QString::fromUtf8(event.payload));
            }
            break;
        }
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
        const bool confirmed = !goodbyeDue;
        dropClient();
        emit ended(confirmed);
        return;
    }
    if (disconnected || mosquitto_socket(client) < 0) {
        if (!connectedNow && rc == MOSQ_ERR_PROTOCOL) {
            brokenOff(BridgeText::tr("die Antwort ist kein MQTT: dort antwortet kein MQTT-Broker"));
            return;
        }
        brokenOff(disconnectText(disconnectCode, rc));
        return;
    }
    // The goodbye only once the broker has confirmed every message before it: a
    // broker that finds the connection closed while it confirms one drops the rest
    // (and sends the last will instead of "offline").
    if (goodbyeDue && unacknowledged.isEmpty() && !mosquitto_want_write(client)) {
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
    const bool held = connectedAtMs >= 0 && uptime.elapsed() - connectedAtMs >= StableConnectionMs;
    dropClient();
    if (finishing) {
        finishDeadline.stop();
        emit ended(!goodbyeDue);
        return;
    }
    if (held) {
        reconnectPause.reset();
    }
    emit lost(reason);
    retryLater();
}

// The pause grows for connections that break off soon after they were made (two
// clients with one id throw each other off), and starts again after one that held.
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
    const QString error = takeLastError();
    const long verdict = attemptNow ? attemptNow->tls.verdict : X509_V_OK;
    if (verdict == X509_V_ERR_CERT_HAS_EXPIRED) {
        return BridgeText::tr("Das Zertifikat des Brokers ist abgelaufen (%1). Der Broker braucht "
                              "ein neues.")
            .arg(QString::fromUtf8(X509_verify_cert_error_string(verdict)));
    }
    if (verdict == X509_V_ERR_CERT_NOT_YET_VALID) {
        return BridgeText::tr("Das Zertifikat des Brokers gilt erst später (%1). Geht die Uhr "
                              "dieses Rechners richtig?")
            .arg(QString::fromUtf8(X509_verify_cert_error_string(verdict)));
    }
    if (verdict == X509_V_ERR_HOSTNAME_MISMATCH || verdict == X509_V_ERR_IP_ADDRESS_MISMATCH) {
        return BridgeText::tr("Das Zertifikat des Brokers gilt nicht für %1. Den Namen des Brokers "
                              "so angeben, wie er im Zertifikat steht.")
            .arg(settings.broker.host);
    }
    if (error.contains(QStringLiteral("certificate verify failed"))) {
        return BridgeText::tr("Das Zertifikat des Brokers ist nicht vertrauenswürdig (%1). Die CA "
                              "mit --cafile angeben, und den Namen des Brokers so, wie er im "
                              "Zertifikat steht.")
            .arg(error);
    }
    return error.isEmpty()
               ? BridgeText::tr("TLS-Verbindung zum Broker gescheitert. Spricht der Port TLS?")
               : BridgeText::tr("TLS-Verbindung zum Broker gescheitert (%1). Spricht der Port TLS?")
                     .arg(error);
}

bool MqttClient::publish(const QString& topic, const QByteArray& payload, int qos, bool retain) {
    if (!client || !connectedNow) {
        return false;
    }
    const QByteArray name = topic.toUtf8();
    int mid = 0;
    const int rc =
        mosquitto_publish(client, &mid, name.constData(), static_cast<int>(payload.size()),
                          payload.constData(), qos, retain);
    if (rc == MOSQ_ERR_SUCCESS && qos > 0) {
        unacknowledged.insert(mid, topic);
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
    // MQTT 5 keeps the retain flag of a message as its publisher set it, also when it
    // is delivered at once: a retained message is always known as one.
    const int options = fallenBack ? 0 : MQTT_SUB_OPT_RETAIN_AS_PUBLISHED;
    const int rc = mosquitto_subscribe_multiple(client, nullptr, static_cast<int>(pointers.size()),
                                                pointers.data(), qos, options, nullptr);
    sawTraffic(false, true);
    settle(MOSQ_ERR_SUCCESS);
    return rc == MOSQ_ERR_SUCCESS;
}

void MqttClient::finish(int capMs) {
    finishing = true;
    retryTimer.stop();
    if (!client || !connectedNow) {
        dropClient();
        QTimer::singleShot(0, this, [this] { emit ended(true); });
        return;
    }
    finishDeadline.start(capMs);
    goodbyeDue = true;
    settle(MOSQ_ERR_SUCCESS);
}

void MqttClient::setLastError(const QString& text) {
    const std::lock_guard guard(errorLock);
    lastError = text;
}

QString MqttClient::takeLastError() const {
    const std::lock_guard guard(errorLock);
    return lastError;
}

// --- Callbacks: they only note what happened; settle() acts on it. ---

void MqttClient::onConnect(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
    static_cast<MqttClient*>(self)->events.push_back(
        {Event::Kind::Connack, rc, {}, {}, {}, false, false});
}

void MqttClient::onDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*) {
    static_cast<MqttClient*>(self)->events.push_back(
        {Event::Kind::Disconnect, rc, {}, {}, {}, false, false});
}

void MqttClient::onSubscribe(mosquitto*, void* self, int, int count, const int* granted,
                             const mosquitto_property*) {
    QList<int> codes;
    for (int i = 0; i < count; ++i) {
        codes << granted[i];
    }
    static_cast<MqttClient*>(self)->events.push_back(
        {Event::Kind::Suback, 0, codes, {}, {}, false, false});
}

void MqttClient::onMessage(mosquitto*, void* self, const mosquitto_message* m,
                           const mosquitto_property*) {
    Event event{Event::Kind::Message,
                0,
                {},
                QString::fromUtf8(m->topic),
                QByteArray(static_cast<const char*>(m->payload), m->payloadlen),
                m->retain,
                false};
    static_cast<MqttClient*>(self)->events.push_back(std::move(event));
}

// An acknowledgement with a reason of 128 or more (MQTT 5) is a refusal.
void MqttClient::onPublish(mosquitto*, void* self, int mid, int reason, const mosquitto_property*) {
    const bool refusal = reason >= MQTT_RC_UNSPECIFIED;
    static_cast<MqttClient*>(self)->events.push_back(
        {Event::Kind::Puback,
         mid,
         {},
         {},
         refusal ? QByteArray(mosquitto_reason_string(reason)) : QByteArray(),
         false,
         refusal});
}

void MqttClient::onLog(mosquitto*, void* self, int level, const char* text) {
    if (level == MOSQ_LOG_ERR && text) {
        static_cast<MqttClient*>(self)->setLastError(QString::fromUtf8(text));
    }
}
