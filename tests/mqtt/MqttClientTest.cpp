// The MQTT client in-process against a real mosquitto, with the shortest keepalive
// libmosquitto takes (5 s): an idle connection is held by pings alone (the broker
// drops a client that sends nothing for one and a half keepalives), and a broker
// that stops answering is noticed, and connected to again once it is back.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "mqtt/MqttClient.h"
#include "support/Broker.h"

#include <QTemporaryDir>

namespace {

const QString ClientId = QStringLiteral("glimmora-keepalive-test");
constexpr int KeepaliveSeconds = 5;

// Runs the event loop until the spy has `count` signals or ms have passed.
bool waitFor(QSignalSpy& spy, int count, int ms) {
    const QDeadlineTimer deadline(ms);
    while (spy.count() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return spy.count() >= count;
}

qsizetype pingsIn(const QString& log) {
    return log.count(QStringLiteral("Received PINGREQ from ") + ClientId);
}

MqttSettings settingsFor(const Broker& broker, const QString& id = ClientId) {
    MqttSettings settings;
    settings.broker = BrokerAddress{false, QStringLiteral("127.0.0.1"), broker.port()};
    settings.clientId = id;
    settings.keepaliveSeconds = KeepaliveSeconds;
    return settings;
}

// A broker whose access rules let anonymous clients subscribe and publish to
// allowed/# only, and refuse in SUBACK and PUBACK.
QStringList restrictedLines(const QString& folder) {
    return dynamicSecurityLines(folder, {QStringLiteral("allowed/#")},
                                {QStringLiteral("allowed/#")});
}

} // namespace

TEST(MqttKeepalive, HoldsAnIdleConnectionAndNoticesASilentBroker) {
    Broker broker({QStringLiteral("log_type all")});
    ASSERT_TRUE(broker.start());
    MqttSettings settings;
    settings.broker = BrokerAddress{false, QStringLiteral("127.0.0.1"), broker.port()};
    settings.clientId = ClientId;
    settings.keepaliveSeconds = KeepaliveSeconds;
    MqttClient client(settings);
    QSignalSpy connected(&client, &MqttClient::connected);
    QSignalSpy lost(&client, &MqttClient::lost);
    client.start();
    ASSERT_TRUE(waitFor(connected, 1, 10000)) << broker.log().toStdString();

    // Over two keepalives with no message at all: without a ping in time, the
    // broker closes the connection after one and a half.
    EXPECT_FALSE(waitFor(lost, 1, 2 * KeepaliveSeconds * 1000 + 1000))
        << lost.first().first().toString().toStdString() << "\n"
        << broker.log().toStdString();
    EXPECT_GE(pingsIn(broker.log()), 2) << broker.log().toStdString();
    EXPECT_TRUE(client.publish(QStringLiteral("glimmora/test"), "still here", 1, false));

    // The connection stays open, but no ping is answered.
    broker.freeze();
    ASSERT_TRUE(waitFor(lost, 1, 4 * KeepaliveSeconds * 1000));
    EXPECT_EQ(lost.first().first().toString(), QStringLiteral("keine Antwort des Brokers"));
    broker.thaw();
    EXPECT_TRUE(waitFor(connected, 2, 40000));
}

// MQTT 5 tells what the broker refuses: a subscription and a message of QoS 1 to a
// topic its rules do not allow, each by its topic. (MQTT 3.1.1 has no word for a
// refused message.)
TEST(MqttRefusals, TheBrokersRefusalsAreReportedByTopic) {
    if (!QFile::exists(DynamicSecurityPlugin)) {
        GTEST_SKIP() << "no " << DynamicSecurityPlugin.toStdString();
    }
    QTemporaryDir folder;
    Broker broker(restrictedLines(folder.path()));
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    MqttClient client(settingsFor(broker));
    QSignalSpy connected(&client, &MqttClient::connected);
    QSignalSpy subscribed(&client, &MqttClient::subscribed);
    QSignalSpy refused(&client, &MqttClient::refused);
    client.start();
    ASSERT_TRUE(waitFor(connected, 1, 10000)) << broker.log().toStdString();
    EXPECT_TRUE(client.speaksMqtt5());
    ASSERT_TRUE(client.subscribe({QStringLiteral("allowed/a"), QStringLiteral("denied/b")}, 1));
    ASSERT_TRUE(waitFor(subscribed, 1, 10000));
    const QList<int> granted = subscribed.first().first().value<QList<int>>();
    ASSERT_EQ(granted.size(), 2);
    EXPECT_LT(granted[0], 0x80);
    EXPECT_GE(granted[1], 0x80);

    EXPECT_TRUE(client.publish(QStringLiteral("allowed/c"), "ja", 1, false));
    EXPECT_TRUE(client.publish(QStringLiteral("denied/d"), "nein", 1, false));
    ASSERT_TRUE(waitFor(refused, 1, 10000));
    EXPECT_EQ(refused.first().at(0).toString(), QStringLiteral("denied/d"));
    EXPECT_FALSE(refused.first().at(1).toString().isEmpty());
    EXPECT_FALSE(waitFor(refused, 2, 500));
}

// Two clients with one id throw each other off the broker. The pause before the
// next attempt keeps growing for connections that break off right after they were
// made, and the reason says that another client took the id. (At a pause of one
// second each, the two would connect about 40 times in these 20 seconds.)
TEST(MqttRefusals, TwoClientsWithOneIdBackOff) {
    Broker broker;
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    const QString id = QStringLiteral("glimmora-twice");
    MqttClient first(settingsFor(broker, id));
    MqttClient second(settingsFor(broker, id));
    QSignalSpy connectedFirst(&first, &MqttClient::connected);
    QSignalSpy connectedSecond(&second, &MqttClient::connected);
    QSignalSpy lost(&first, &MqttClient::lost);
    first.start();
    ASSERT_TRUE(waitFor(connectedFirst, 1, 10000));
    second.start();
    ASSERT_TRUE(waitFor(lost, 1, 10000));
    EXPECT_TRUE(lost.first().first().toString().contains(id))
        << lost.first().first().toString().toStdString();
    QSignalSpy never(&first, &MqttClient::ended);
    waitFor(never, 1, 20000);
    EXPECT_LE(connectedFirst.count() + connectedSecond.count(), 16)
        << connectedFirst.count() << " + " << connectedSecond.count();
}

// A goodbye that the broker never confirmed is not a clean end: ended() says so.
TEST(MqttRefusals, AnUnconfirmedGoodbyeIsSaid) {
    const struct {
        bool frozen;
        bool confirmed;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frozen);
        Broker broker;
        ASSERT_TRUE(broker.start()) << broker.log().toStdString();
        MqttClient client(settingsFor(broker));
        QSignalSpy connected(&client, &MqttClient::connected);
        QSignalSpy ended(&client, &MqttClient::ended);
        client.start();
        ASSERT_TRUE(waitFor(connected, 1, 10000));
        if (c.frozen) {
            broker.freeze();
        }
        EXPECT_TRUE(client.publish(QStringLiteral("glimmora/test/status"), "offline", 1, true));
        client.finish(1500);
        ASSERT_TRUE(waitFor(ended, 1, 10000));
        EXPECT_EQ(ended.first().first().toBool(), c.confirmed);
    }
}
