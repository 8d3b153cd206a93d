#include "mqtt/MqttFace.h"

#include <QJsonDocument>

#include "Version.h"
#include "base/Language.h"
#include "mqtt/BridgeText.h"
#include "mqtt/Discovery.h"

namespace {
MqttSettings settingsFor(const BridgeOptions& o, const QByteArray& password, const BridgeTopics& t,
                         bool withWill) {
    MqttSettings s;
    s.broker = o.broker;
    s.clientId = QStringLiteral("glimmora-mqtt-") + o.id;
    s.user = o.user;
    s.password = password;
    s.cafile = o.cafile;
    if (withWill) {
        s.willTopic = t.status();
        s.willPayload = QByteArrayLiteral("offline");
    }
    return s;
}

BridgeTopics topicsFor(const BridgeOptions& o) {
    return BridgeTopics{o.topicPrefix, o.id, o.discoveryPrefix};
}

QByteArray compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

const QString Program = QStringLiteral("glimmora-mqtt: ");
} // namespace

QString brokerText(const BrokerAddress& broker) {
    const QString host = broker.host.contains(u':') ? u'[' + broker.host + u']' : broker.host;
    return (broker.tls ? QStringLiteral("mqtts://") : QStringLiteral("mqtt://")) + host + u':' +
           QString::number(broker.port);
}

MqttFace::MqttFace(const BridgeOptions& options, const QByteArray& password,
                   ClockService& clockService, std::function<void(const QString&)> errLine,
                   QObject* parent)
    : QObject(parent), o(options), service(clockService), err(std::move(errLine)),
      topics(topicsFor(options)), mqtt(settingsFor(options, password, topics, true)) {
    connect(&mqtt, &MqttClient::connected, this, &MqttFace::onConnected);
    connect(&mqtt, &MqttClient::subscribed, this, &MqttFace::onSubscribed);
    connect(&mqtt, &MqttClient::message, this, &MqttFace::onMessage);
    connect(&mqtt, &MqttClient::failed, this, &MqttFace::onFailed);
    connect(&mqtt, &MqttClient::lost, this, [this](const QString& reason) {
        if (online) {
            say(BridgeText::tr("Verbindung zum Broker verloren: %1; neuer Versuch gleich.")
                    .arg(reason));
        } else {
            say(BridgeText::tr("Broker %1 nicht erreichbar: %2; neuer Versuch gleich.")
                    .arg(brokerText(o.broker), reason));
        }
        online = false;
    });
    connect(&mqtt, &MqttClient::ended, this, [this] { emit finished(endStatus); });
    connect(&service, &ClockService::adapterChanged, this, &MqttFace::publishAdapter);
    connect(&service, &ClockService::answered, this, &MqttFace::publishAnswer);
}

void MqttFace::start() {
    mqtt.start();
}

void MqttFace::onConnected() {
    say(BridgeText::tr("Verbunden mit %1.").arg(brokerText(o.broker)));
    QStringList subscriptions{topics.command(), topics.groupCommand()};
    if (o.discovery) {
        subscriptions << topics.assistantStatus();
    }
    mqtt.subscribe(subscriptions, 1);
}

void MqttFace::onSubscribed(const QList<int>& granted) {
    if (granted.contains(0x80)) {
        onFailed(BridgeLoginRefused,
                 BridgeText::tr("Der Broker erlaubt das Abonnement von %1 nicht (ACL prüfen).")
                     .arg(topics.command()));
        return;
    }
    // Only now can a command reach the bridge.
    mqtt.publish(topics.status(), QByteArrayLiteral("online"), 1, true);
    online = true;
    publishAdapter();
    if (o.discovery) {
        publishDiscovery();
    }
    say(BridgeText::tr("Bereit: Kommandos auf %1 und %2.")
            .arg(topics.command(), topics.groupCommand()));
}

void MqttFace::onMessage(const QString& topic, const QByteArray& payload, bool retained) {
    if (ending) {
        return;
    }
    if (topic == topics.command() || topic == topics.groupCommand()) {
        service.submit(payload, topic, retained);
    } else if (o.discovery && topic == topics.assistantStatus() && payload == "online") {
        // Home Assistant (re)started and forgot what it was told.
        publishDiscovery();
        publishAdapter();
    }
}

void MqttFace::publishAnswer(const QJsonObject& answer) {
    if (!mqtt.publish(topics.result(), compact(answer), 1, false)) {
        say(BridgeText::tr("Antwort auf „%1“ nicht veröffentlicht: keine Verbindung zum Broker.")
                .arg(answer.value(QStringLiteral("command")).toString()));
    }
}

void MqttFace::publishAdapter() {
    if (online) {
        mqtt.publish(topics.adapter(), compact(service.adapterJson()), 1, true);
    }
}

void MqttFace::publishDiscovery() {
    for (const RetainedMessage& m : discoveryMessages(topics, QStringLiteral(GLIMMORA_VERSION))) {
        mqtt.publish(m.topic, m.payload, 1, true);
    }
}

void MqttFace::onFailed(int exitStatus, const QString& text) {
    say(text);
    end(exitStatus);
}

void MqttFace::stop() {
    if (!ending) {
        say(BridgeText::tr("Ende."));
    }
    end(BridgeEnded);
}

void MqttFace::end(int exitStatus) {
    if (ending) {
        return;
    }
    ending = true;
    endStatus = exitStatus;
    service.stop();
    if (online) {
        mqtt.publish(topics.status(), QByteArrayLiteral("offline"), 1, true);
    }
    online = false;
    mqtt.finish(GoodbyeMs);
}

void MqttFace::say(const QString& text) const {
    err(Program + text);
}

// --- --remove-discovery ---

DiscoveryRemoval::DiscoveryRemoval(const BridgeOptions& options, const QByteArray& password,
                                   std::function<void(const QString&)> errLine, QObject* parent)
    : QObject(parent), topics(topicsFor(options)),
      mqtt(settingsFor(options, password, topics, false)), err(std::move(errLine)) {
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this, broker = options.broker] {
        err(Program + BridgeText::tr("Broker %1 nicht erreichbar.").arg(brokerText(broker)));
        status = BridgeNoBroker;
        mqtt.finish(0);
    });
    connect(&mqtt, &MqttClient::connected, this, [this] {
        deadline.stop();
        int count = 0;
        for (const RetainedMessage& m : discoveryRemovals(topics)) {
            count += mqtt.publish(m.topic, m.payload, 1, true) ? 1 : 0;
        }
        err(Program + BridgeText::tr("%1 Einträge der Erkennung unter %2 entfernt.")
                          .arg(count)
                          .arg(topics.discoveryPrefix));
        mqtt.finish(GoodbyeMs);
    });
    connect(&mqtt, &MqttClient::failed, this, [this](int exitStatus, const QString& text) {
        err(Program + text);
        status = exitStatus;
        emit finished(status);
    });
    connect(&mqtt, &MqttClient::ended, this, [this] { emit finished(status); });
}

void DiscoveryRemoval::start() {
    deadline.start(RemovalDeadlineMs);
    mqtt.start();
}
