// The MQTT client in-process against a real mosquitto, with the shortest keepalive
// libmosquitto takes (5 s): an idle connection is held by pings alone (the broker
// drops a client that sends nothing for one and a half keepalives), and a broker
// that stops answering is noticed, and connected to again once it is back.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "mqtt/MqttClient.h"
#include "support/Broker.h"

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
