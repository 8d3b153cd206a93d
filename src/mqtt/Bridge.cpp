/*
 * Runs one clock's adapter from MQTT: a payload on a command topic is read into steps, queued and
 * written to the adapter, and the outcome goes back as JSON on the result topic. Signals wired in
 * the Bridge constructor drive it: connecting leads to subscribing, and a granted subscription
 * sets online, which lets the adapter state be published. Refusals by the reader, a closed port or
 * a full queue meet the queue's own results in answer(). Both stop() and a failure pass through
 * end(), and finished follows once the MQTT client reports its end. DiscoveryRemoval is a separate
 * short run that clears the discovery entries under a deadline.
 */
#include "mqtt/Bridge.h"

#include <QJsonDocument>

#include "Version.h"
#include "base/ControlEscapes.h"
#include "base/Language.h"
#include "mqtt/BridgeText.h"
#include "mqtt/CommandMessage.h"
#include "mqtt/Discovery.h"

namespace {
// The will is what the broker publishes by itself when the connection breaks without a goodbye.
// The removal run goes without one, since its own broken connection would otherwise mark the clock
// as offline.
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
// Fills the topic field in answers to the daily sync, which no received message asked for.
const QString ScheduleTopic = QStringLiteral("zeitplan");
} // namespace

QString brokerText(const BrokerAddress& broker) {
    const QString host = broker.host.contains(u':') ? u'[' + broker.host + u']' : broker.host;
    return (broker.tls ? QStringLiteral("mqtts://") : QStringLiteral("mqtt://")) + host + u':' +
           QString::number(broker.port);
}

// Members are built in the order of their declaration, and this relies on it: topics feeds the
// MQTT settings, env is filled before adapter and schedule read it, and the queue's callback
// writes to adapter. environment has been moved from by then, so later initializers must use env.
Bridge::Bridge(const BridgeOptions& options, const QByteArray& password,
               BridgeEnvironment environment, QObject* parent)
    : QObject(parent), o(options), env(std::move(environment)), topics(topicsFor(options)),
      mqtt(settingsFor(options, password, topics, true)), adapter(env.portNumber, env.resolver),
      queue(options.pauseMs, [this](const QByteArray& bytes) { return adapter.write(bytes); }),
      schedule(options.dailySync, env.clock) {
    connect(&mqtt, &MqttClient::connected, this, &Bridge::onConnected);
    connect(&mqtt, &MqttClient::subscribed, this, &Bridge::onSubscribed);
    connect(&mqtt, &MqttClient::message, this, &Bridge::onMessage);
    connect(&mqtt, &MqttClient::failed, this, &Bridge::onFailed);
    // online still holds the state from before the loss, which tells a broken session from a
    // failed attempt to connect. It is cleared after the message has been chosen.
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
    connect(&adapter, &AdapterLink::changed, this, [this] {
        const AdapterState& s = adapter.state();
        if (s.open) {
            say(BridgeText::tr("Adapter %1 offen.").arg(s.device));
        } else if (s.reason != QLatin1String("stopped")) {
            say(s.message.text.trimmed() +
                (s.message.details.isEmpty() ? QString() : u' ' + s.message.details));
        }
        // Outside the branches, so that a state which prints nothing, such as a deliberate stop,
        // is still passed on while online is set.
        publishAdapter();
    });
    connect(&queue, &CommandQueue::done, this, &Bridge::answer);
    connect(&schedule, &ClockSchedule::due, this, [this](bool afterSwitch) {
        CommandMessage m =
            readCommandMessage(QByteArrayLiteral("uhr"), false, o.pauseMs, env.folder, env.clock);
        say(afterSwitch ? BridgeText::tr("Umstellung der Uhrzeit: die Uhr wird gestellt.")
                        : BridgeText::tr("Tägliches Stellen der Uhr."));
        // The command is copied, not moved: the refusal for a full queue still needs m.command
        // after job has been given away.
        CommandQueue::Job job{m.command, ScheduleTopic, std::move(m.steps)};
        if (!adapter.state().open) {
            answer(
                {job.command,
                 job.topic,
                 (shownText("Frame", NoPortText) + u' ' + adapter.state().message.text).trimmed(),
                 {}});
        } else if (!queue.add(std::move(job))) {
            answer(
                {m.command,
                 ScheduleTopic,
                 BridgeText::tr("Warteschlange voll: %1 Kommandos warten.").arg(MaxWaitingCommands),
                 {}});
        }
    });
}

// Adapter changes before the subscription is granted are printed but not published, as online is
// still false; onSubscribed() sends the state reached by then.
void Bridge::start() {
    adapter.start();
    mqtt.start();
    schedule.start();
}

void Bridge::onConnected() {
    say(BridgeText::tr("Verbunden mit %1.").arg(brokerText(o.broker)));
    QStringList subscriptions{topics.command(), topics.groupCommand()};
    if (o.discovery) {
        subscriptions << topics.assistantStatus();
    }
    mqtt.subscribe(subscriptions, 1);
}

void Bridge::onSubscribed(const QList<int>& granted) {
    // 0x80 is MQTT's code for a refused subscription. One refused topic among several is enough to
    // end the bridge.
    if (granted.contains(0x80)) {
        onFailed(BridgeLoginRefused,
                 BridgeText::tr("Der Broker erlaubt das Abonnement von %1 nicht (ACL prüfen).")
                     .arg(topics.command()));
        return;
    }
    // Only now can a command reach the bridge.
    mqtt.publish(topics.status(), QByteArrayLiteral("online"), 1, true);
    // Must come before publishAdapter(), which does nothing while online is false.
    online = true;
    publishAdapter();
    if (o.discovery) {
        publishDiscovery();
    }
    say(BridgeText::tr("Bereit: Kommandos auf %1 und %2.")
            .arg(topics.command(), topics.groupCommand()));
}

void Bridge::onMessage(const QString& topic, const QByteArray& payload, bool retained) {
    if (ending) {
        return;
    }
    if (topic == topics.command() || topic == topics.groupCommand()) {
        onCommand(topic, payload, retained);
    } else if (o.discovery && topic == topics.assistantStatus() && payload == "online") {
        // Home Assistant (re)started and forgot what it was told.
        publishDiscovery();
        publishAdapter();
    }
}

void Bridge::onCommand(const QString& topic, const QByteArray& payload, bool retained) {
    CommandMessage m = readCommandMessage(
        payload, retained, o.pauseMs, env.folder, env.clock,
        [this](const QString& note) { say(note); }, remembered);
    if (!m.refusal.isEmpty()) {
        answer({m.command, topic, m.refusal, {}});
        return;
    }
    // A closed port refuses at once instead of queueing, so the command does not wait to run at
    // some later time when the adapter is back.
    if (!adapter.state().open) {
        answer({m.command,
                topic,
                (shownText("Frame", NoPortText) + u' ' + adapter.state().message.text).trimmed(),
                {}});
        return;
    }
    const QString command = m.command;
    // Held back until the queue has accepted the job: a command turned away by a full queue must
    // not move the colour step the next one starts from.
    const WordMemory after = m.memory;
    if (queue.add({command, topic, std::move(m.steps)})) {
        remembered = after; // as the window's colour steps, kept once the command is taken
    } else {
        answer({command,
                topic,
                BridgeText::tr("Warteschlange voll: %1 Kommandos warten; abgelehnt.")
                    .arg(MaxWaitingCommands),
                {}});
    }
}

void Bridge::answer(const CommandQueue::Done& done) {
    const QJsonObject json = answerJson(done.command, done.topic, done.refusal, done.frames);
    if (!done.refusal.isEmpty()) {
        say(BridgeText::tr("Kommando „%1“ (%2) abgelehnt: %3")
                .arg(escapedControls(done.command), escapedControls(done.topic),
                     escapedControls(done.refusal)));
    }
    // Not retained, so a client that subscribes later does not receive an old answer. If
    // publishing fails, the answer is reported on the error line and not kept here for another
    // try.
    if (!mqtt.publish(topics.result(), compact(json), 1, false)) {
        say(BridgeText::tr("Antwort auf „%1“ nicht veröffentlicht: keine Verbindung zum Broker.")
                .arg(escapedControls(done.command)));
    }
}

void Bridge::publishAdapter() {
    // Skipping while offline loses nothing lasting, because onSubscribed() publishes the current
    // state after every granted subscription.
    if (online) {
        mqtt.publish(topics.adapter(), compact(adapter.stateJson()), 1, true);
    }
}

void Bridge::publishDiscovery() {
    for (const RetainedMessage& m : discoveryMessages(topics, QStringLiteral(GLIMMORA_VERSION))) {
        mqtt.publish(m.topic, m.payload, 1, true);
    }
}

void Bridge::onFailed(int exitStatus, const QString& text) {
    say(text);
    end(exitStatus);
}

void Bridge::stop() {
    if (!ending) {
        say(BridgeText::tr("Ende."));
    }
    end(BridgeEnded);
}

void Bridge::end(int exitStatus) {
    if (ending) {
        return;
    }
    // The order below matters. From here new messages are ignored; the queue stops before the
    // adapter drains and closes, and online stays set until then so that the last answers and the
    // adapter state can still go out.
    ending = true;
    endStatus = exitStatus;
    queue.stop(BridgeText::tr("Abgebrochen: die Brücke endet."));
    adapter.drain(EndDrainMs);
    adapter.stop();
    if (online) {
        // After a clean goodbye the broker does not send the will, so offline has to be published
        // here.
        mqtt.publish(topics.status(), QByteArrayLiteral("offline"), 1, true);
    }
    online = false;
    mqtt.finish(GoodbyeMs);
}

void Bridge::say(const QString& text) const {
    env.err(Program + text);
}

// --- --remove-discovery ---

DiscoveryRemoval::DiscoveryRemoval(const BridgeOptions& options, const QByteArray& password,
                                   std::function<void(const QString&)> errLine, QObject* parent)
    : QObject(parent), topics(topicsFor(options)),
      mqtt(settingsFor(options, password, topics, false)), err(std::move(errLine)) {
    deadline.setSingleShot(true);
    // broker is captured by value: options is a reference that may be gone when the timer fires,
    // and topics does not hold the address.
    connect(&deadline, &QTimer::timeout, this, [this, broker = options.broker] {
        err(Program + BridgeText::tr("Broker %1 nicht erreichbar.").arg(brokerText(broker)));
        status = BridgeNoBroker;
        mqtt.finish(0);
    });
    connect(&mqtt, &MqttClient::connected, this, [this] {
        deadline.stop();
        int count = 0;
        for (const RetainedMessage& m : discoveryRemovals(topics)) {
            // Counts just the publishes the client accepted, so the number printed can be lower
            // than the number of entries.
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
    // Started before the client, so that the 15 seconds cover the whole attempt to connect.
    deadline.start(RemovalDeadlineMs);
    mqtt.start();
}
