/*
 * Connects one clock service to an MQTT broker and, in a second class, clears what such a bridge
 * left retained there. After a connection the face subscribes first and says "online" only once
 * the broker has granted the subscriptions it needs; then the adapter state, the schedule and the
 * answers that waited follow. Commands that arrive go to the service, whose signals lead back to
 * publish methods that test the shared online flag. A failure or a stop goes through end(), and
 * the client's ended signal then reports the exit status.
 */
#include "mqtt/MqttFace.h"

#include <QJsonDocument>

#include <utility>

#include "Version.h"
#include "base/ControlEscapes.h"
#include "mqtt/BridgeText.h"
#include "mqtt/Discovery.h"
#include "service/ServiceText.h"

namespace {
// Serves both classes. The client id comes from the bridge id alone, so a removal run for the same
// id uses the same one, and an MQTT broker keeps only one connection per client id.
MqttSettings settingsFor(const BridgeOptions& o, const QByteArray& password, const BridgeTopics& t,
                         bool withWill) {
    MqttSettings s;
    s.broker = o.broker;
    s.clientId = QStringLiteral("glimmora-mqtt-") + o.id;
    s.user = o.user;
    s.password = password;
    s.cafile = o.cafile;
    // Only the face has a will. A removal empties the status topic, and a will could put "offline"
    // there again.
    if (withWill) {
        s.willTopic = t.status();
        s.willPayload = QByteArrayLiteral("offline");
        s.maxPacketBytes = MaxInboundPacketBytes;
    }
    return s;
}

BridgeTopics topicsFor(const BridgeOptions& o) {
    return BridgeTopics{o.topicPrefix, o.id, o.discoveryPrefix};
}

QByteArray compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

QString brokerText(const BrokerAddress& broker) {
    const QString host = broker.host.contains(u':') ? u'[' + broker.host + u']' : broker.host;
    return (broker.tls ? QStringLiteral("mqtts://") : QStringLiteral("mqtt://")) + host + u':' +
           QString::number(broker.port);
}

// The class declares topics before mqtt, so it is built first; settingsFor reads the will's topic
// from it. Swapping the two members would hand over an unbuilt object.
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
        forgetOthers(); // told again, retained, at the next connection
        // Read before it is cleared below: it tells a connection that had become ready from one
        // that never did.
        if (online) {
            say(BridgeText::tr("Verbindung zum Broker verloren: %1; neuer Versuch gleich.")
                    .arg(reason));
        } else {
            say(BridgeText::tr("Broker %1 nicht erreichbar: %2; neuer Versuch gleich.")
                    .arg(brokerText(o.broker), reason));
        }
        online = false;
    });
    connect(&mqtt, &MqttClient::refused, this, [this](const QString& topic, const QString& reason) {
        if (publishedByUsElsewhere(topic)) {
            // A command for another clock: that one is not reached, this bridge goes on.
            say(BridgeText::tr("Der Broker nimmt keine Kommandos auf %1 an (%2); dort kommt "
                               "keines an. ACL prüfen.")
                    .arg(topic, reason));
            return;
        }
        // What remains are the topics this bridge itself reports on, so a refusal ends it instead
        // of letting it run unheard.
        onFailed(BridgeLoginRefused,
                 BridgeText::tr("Der Broker nimmt keine Nachrichten auf %1 an (%2). ACL prüfen.")
                     .arg(topic, reason));
    });
    connect(&mqtt, &MqttClient::ended, this, [this](bool confirmed) {
        if (!confirmed) {
            say(BridgeText::tr("Der Broker hat das Ende nicht bestätigt: „offline“ ist vielleicht "
                               "nicht angekommen (er meldet es mit dem letzten Willen, sobald er "
                               "die Verbindung aufgibt)."));
            // Only a clean end turns into BridgeNoBroker; the status of an earlier failure stays,
            // as it names the first cause.
            endStatus = endStatus == BridgeEnded ? BridgeNoBroker : endStatus;
        }
        emit finished(endStatus);
    });
    connect(&service, &ClockService::adapterChanged, this, &MqttFace::publishAdapter);
    connect(&service, &ClockService::answered, this, &MqttFace::publishAnswer);
    connect(&service, &ClockService::scheduleChanged, this, &MqttFace::publishSchedule);
}

void MqttFace::start() {
    mqtt.start();
}

void MqttFace::onConnected() {
    say(BridgeText::tr("Verbunden mit %1.").arg(brokerText(o.broker)));
    // onSubscribed matches the broker's answer to this list by index, so the topics the bridge
    // cannot do without come first: 2 of 4 without discovery, 3 of 5 with it.
    subscriptions = QStringList{topics.command(), topics.groupCommand()};
    if (o.discovery) {
        subscriptions << topics.assistantStatus();
    }
    neededSubscriptions = static_cast<int>(subscriptions.size());
    // The other bridges, for the web page's picker: a broker that hides them hides
    // only the picker.
    subscriptions << anyClock().status() << anyClock().result();
    mqtt.subscribe(subscriptions, 1);
}

void MqttFace::onSubscribed(const QList<int>& granted) {
    for (qsizetype i = 0; i < granted.size() && i < subscriptions.size(); ++i) {
        // In MQTT a value of 0x80 or more is a refusal, a lower one the granted QoS. With
        // discovery on, a refusal at index 0 to 2 ends the bridge; one at index 3 or 4 only hides
        // the other clocks.
        if (granted[i] >= 0x80 && i >= neededSubscriptions) {
            if (!othersRefused) {
                say(BridgeText::tr("Der Broker erlaubt das Abonnement von %1 nicht: andere Uhren "
                                   "sind von hier aus nicht zu sehen.")
                        .arg(subscriptions[i]));
            }
            othersRefused = true;
        } else if (granted[i] >= 0x80) {
            onFailed(BridgeLoginRefused,
                     BridgeText::tr("Der Broker erlaubt das Abonnement von %1 nicht (ACL prüfen).")
                         .arg(subscriptions[i]));
            // Leaving here keeps "online" from being published after end() has run.
            return;
        }
    }
    // Only now can a command reach the bridge.
    mqtt.publish(topics.status(), QByteArrayLiteral("online"), 1, true);
    // Must come before the calls below: publishAdapter and publishSchedule send nothing while it
    // is false, and publishAnswer would queue the waiting answers again.
    online = true;
    publishAdapter();
    publishSchedule();
    // The queue is moved out first because publishAnswer appends to unpublished when a publish
    // fails. Walking the member itself could then go on without end; this way a failed answer
    // waits for the next connection, still in order.
    for (std::deque<QJsonObject> waiting = std::exchange(unpublished, {}); !waiting.empty();
         waiting.pop_front()) {
        publishAnswer(waiting.front());
    }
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
        // Only retained commands are checked for repeats; the same command sent live twice is
        // submitted twice.
        if (retained && !firstTime(topic, payload)) {
            return;
        }
        service.submit(payload, topic, retained);
    } else if (const QString id = otherId(topic, anyClock().status()); !id.isEmpty()) {
        otherStatus(id, payload);
    } else if (const QString id = otherId(topic, anyClock().result()); !id.isEmpty()) {
        otherAnswer(id, payload);
    } else if (o.discovery && topic == topics.assistantStatus() && payload == "online") {
        // Home Assistant (re)started and forgot what it was told.
        publishDiscovery();
        // The adapter state is not retained, so it has to be told again. The status and the
        // schedule are retained and need no repeat.
        publishAdapter();
    }
}

BridgeTopics MqttFace::anyClock() const {
    return BridgeTopics{o.topicPrefix, QStringLiteral("+"), {}};
}

QString MqttFace::otherId(const QString& topic, const QString& pattern) const {
    // The prefix holds no "+" (see prefixProblem): the first one is the clock's place.
    const qsizetype place = pattern.indexOf(u'+');
    const QString head = pattern.left(place);
    const QString tail = pattern.mid(place + 1);
    // The size test rules out an empty id and an overlap of head and tail. With the pattern p/+/s,
    // the topic p/uhr2/s has 8 characters, more than 2 + 2, and gives uhr2; p/s also starts with
    // p/ and ends with /s, but has only 3.
    if (!topic.startsWith(head) || !topic.endsWith(tail) ||
        topic.size() <= head.size() + tail.size()) {
        return {};
    }
    const QString id = topic.mid(head.size(), topic.size() - head.size() - tail.size());
    // The wildcard also matches this bridge's own topics, so its own id counts as no match.
    return id == o.id || idProblem(id) ? QString() : id;
}

void MqttFace::otherStatus(const QString& id, const QByteArray& payload) {
    const bool wasKnown = others.count(id) > 0;
    if (payload == "online") {
        if (wasKnown) {
            return;
        }
        // With 64 clocks listed, a 65th is turned away and replaces none; it gets in only by
        // saying "online" again after another has left.
        if (static_cast<int>(others.size()) >= MaxOtherClocks) {
            if (!othersFullSaid) { // once: whoever floods the topic does not flood the journal
                say(BridgeText::tr("Mehr als %1 andere Uhren am Broker: %2 bleibt ungenannt.")
                        .arg(MaxOtherClocks)
                        .arg(id));
            }
            othersFullSaid = true;
            return;
        }
        others.insert(id);
    } else if (!wasKnown || others.erase(id) == 0) {
        return; // "offline", empty (removed) or junk
    }
    emit clocksChanged(otherClocks());
}

// Passed on as it came: a JSON object within bounds, of a clock that is online.
void MqttFace::otherAnswer(const QString& id, const QByteArray& payload) {
    if (others.count(id) == 0 || payload.size() > MaxOtherAnswerBytes) {
        return;
    }
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &e);
    if (e.error == QJsonParseError::NoError && doc.isObject()) {
        emit clockAnswered(doc.object(), id);
    }
}

void MqttFace::forgetOthers() {
    othersFullSaid = false;
    // No signal for a set that was empty already, since this runs at each lost signal and once
    // more in end().
    if (!others.empty()) {
        others.clear();
        emit clocksChanged({});
    }
}

QStringList MqttFace::otherClocks() const {
    return QStringList(others.begin(), others.end());
}

bool MqttFace::sendToClock(const QString& clock, const QByteArray& command) {
    // The group is no clock and has no entry in others, so it needs only the connection.
    if (!online || ending || (clock != GroupId && others.count(clock) == 0)) {
        return false;
    }
    // Not retained, so a clock that connects later does not run an old command. The result is what
    // the client says of the publish, not that the clock has acted.
    return mqtt.publish(BridgeTopics{o.topicPrefix, clock, {}}.command(), command, 1, false);
}

// The command topics of the others and of the group: the bridge publishes there
// only for the web page.
bool MqttFace::publishedByUsElsewhere(const QString& topic) const {
    return topic == topics.groupCommand() || !otherId(topic, anyClock().command()).isEmpty();
}

// A retained command is refused once: the broker hands it out again at every
// connection, and its refusal would come back each time. An empty one removes it.
bool MqttFace::firstTime(const QString& topic, const QByteArray& payload) {
    if (payload.isEmpty()) {
        storedCommands.remove(topic);
        return false;
    }
    const auto known = storedCommands.constFind(topic);
    if (known != storedCommands.cend() && *known == payload) {
        return false;
    }
    // One payload is kept per topic, and a new one replaces it: A, A, B, A is passed on as A, B,
    // A.
    storedCommands.insert(topic, payload);
    return true;
}

void MqttFace::publishAnswer(const QJsonObject& answer) {
    if (online && mqtt.publish(topics.result(), compact(answer), 1, false)) {
        return;
    }
    // Reached without a connection and also when the client does not take the message. Beyond
    // RecentAnswers the oldest answer is given up, and the journal names its command.
    unpublished.push_back(answer);
    if (unpublished.size() > static_cast<std::size_t>(RecentAnswers)) {
        say(BridgeText::tr("Antwort auf „%1“ nicht veröffentlicht: keine Verbindung zum Broker.")
                .arg(escapedControls(
                    unpublished.front().value(QStringLiteral("command")).toString())));
        unpublished.pop_front();
    }
}

// Told live only, never retained: a retained state would still say "open" once the
// bridge is gone (killed, the broker sends only the will on the status topic).
void MqttFace::publishAdapter() {
    if (online) {
        mqtt.publish(topics.adapter(), compact(service.adapterJson()), 1, false);
    }
}

void MqttFace::publishSchedule() {
    // A bridge without a schedule needs no topic for it (nor the broker's leave).
    if (online && !o.schedule.empty()) {
        mqtt.publish(topics.schedule(),
                     QJsonDocument(service.scheduleJson()).toJson(QJsonDocument::Compact), 1, true);
    }
}

void MqttFace::publishDiscovery() {
    for (const RetainedMessage& m : discoveryMessages(topics, QStringLiteral(GLIMMORA_VERSION))) {
        // Retained, so Home Assistant also finds the configurations when it starts after the
        // bridge.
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
    // Set before the steps below, so a signal they raise cannot begin the end a second time. The
    // first exit status wins.
    ending = true;
    endStatus = exitStatus;
    // The service stops while online is still true, so what it reports while stopping goes out
    // before "offline".
    service.stop();
    if (online) {
        mqtt.publish(topics.status(), QByteArrayLiteral("offline"), 1, true);
    }
    online = false;
    forgetOthers();
    // finished is emitted only from the client's ended signal, so the event loop has to keep
    // running after this call.
    mqtt.finish(GoodbyeMs);
}

void MqttFace::say(const QString& text) const {
    err(JournalPrefix + text);
}

// --- --remove-discovery ---

DiscoveryRemoval::DiscoveryRemoval(const BridgeOptions& options, const QByteArray& password,
                                   std::function<void(const QString&)> errLine, QObject* parent)
    : QObject(parent), topics(topicsFor(options)),
      mqtt(settingsFor(options, password, topics, false)), err(std::move(errLine)) {
    deadline.setSingleShot(true);
    // The broker is captured by value: options is only a reference, and the class keeps no copy of
    // it.
    connect(&deadline, &QTimer::timeout, this, [this, broker = options.broker] {
        err(JournalPrefix + BridgeText::tr("Broker %1 nicht erreichbar.").arg(brokerText(broker)));
        // Set before finish, so the ended handler finds a cause recorded and keeps it.
        status = BridgeNoBroker;
        mqtt.finish(0);
    });
    connect(&mqtt, &MqttClient::connected, this, [this] {
        // The 15 seconds cover only the way to the connection; from here on GoodbyeMs is passed as
        // the limit.
        deadline.stop();
        int count = 0;
        for (const RetainedMessage& m : discoveryRemovals(topics)) {
            count += mqtt.publish(m.topic, m.payload, 1, true) ? 1 : 0;
        }
        // Every retained message of the bridge goes, its status, adapter and schedule too.
        for (const QString& topic : {topics.status(), topics.adapter(), topics.schedule()}) {
            // An MQTT broker deletes the stored message of a topic when it gets an empty retained
            // one. These three are not in the count, which is for discovery entries.
            mqtt.publish(topic, QByteArray(), 1, true);
        }
        err(JournalPrefix + BridgeText::tr("%1 Einträge der Erkennung unter %2 entfernt.")
                          .arg(count)
                          .arg(topics.discoveryPrefix));
        mqtt.finish(GoodbyeMs);
    });
    connect(&mqtt, &MqttClient::failed, this, [this](int exitStatus, const QString& text) {
        err(JournalPrefix + text);
        status = exitStatus;
        emit finished(status);
    });
    connect(&mqtt, &MqttClient::ended, this, [this](bool confirmed) {
        if (!confirmed && status == BridgeEnded) {
            err(JournalPrefix + BridgeText::tr("Der Broker hat das Entfernen nicht bestätigt."));
            status = BridgeNoBroker;
        }
        emit finished(status);
    });
}

void DiscoveryRemoval::start() {
    // Started before the client, so the limit covers the whole attempt to connect.
    deadline.start(RemovalDeadlineMs);
    mqtt.start();
}
