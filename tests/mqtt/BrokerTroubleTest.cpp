// What stands between the bridge and its broker: a name server that never answers,
// a web server where the broker should be, access rules that refuse the bridge's
// topics. The bridge is never stuck in any of them and says what it met.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "BridgeProcess.h"
#include "MqttProbe.h"
#include "adapter/AdapterFrames.h"
#include "mqtt/BridgeOptions.h"
#include "support/Broker.h"
#include "support/Pty.h"

namespace {

// Waits until the bridge's journal holds the text, or it ends, or time runs out.
bool says(BridgeProcess& bridge, const QString& text, int timeoutMs = 30000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (bridge.errors().contains(text)) {
            return true;
        }
        if (bridge.finished(50)) {
            return bridge.errors().contains(text);
        }
    }
    return false;
}

// Starts a server of the test's own on 127.0.0.1:port and waits until it listens.
bool serves(QProcess& server, const QStringList& command, int port) {
    server.start(command.front(), command.mid(1));
    const QDeadlineTimer up(10000);
    while (server.waitForStarted(5000) && !acceptsConnections(port) && !up.hasExpired()) {
        server.waitForFinished(20);
    }
    return acceptsConnections(port);
}

// Starts a bridge for the broker at 127.0.0.1:port, the pseudo-terminal its adapter.
bool startBridge(BridgeProcess& bridge, const Pty& pty, int port) {
    return bridge.start({QStringLiteral("--broker"),
                         QStringLiteral("mqtt://127.0.0.1:%1").arg(port), QStringLiteral("--id"),
                         QStringLiteral("uhr1"), QStringLiteral("--device"), pty.slavePath()});
}

// A name server on 127.0.0.1:53 that takes every question and answers none.
class SilentNameServer {
  public:
    SilentNameServer() {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(53);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listening =
            fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~SilentNameServer() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;
    bool ok() const { return listening; }
    // Whether a question came (it stays unanswered).
    bool asked(int timeoutMs) const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
    }

  private:
    int fd = -1;
    bool listening = false;
};

} // namespace

// The bridge in a mount namespace of its own, where /etc/resolv.conf names a name
// server that never answers, and /etc/hosts is the test's to change.
class SilentNames : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root: the bridge gets a resolv.conf of its own in a mount "
                            "namespace";
        }
        if (QProcess::execute(QStringLiteral("unshare"),
                              {QStringLiteral("-m"), QStringLiteral("true")}) != 0) {
            GTEST_SKIP() << "unshare -m is not allowed here";
        }
        if (!names.ok()) {
            GTEST_SKIP() << "127.0.0.1:53 is taken";
        }
        // The resolver's patience: 150 s for a name.
        ASSERT_TRUE(write(QStringLiteral("resolv.conf"),
                          "nameserver 127.0.0.1\noptions timeout:30 attempts:5\n"));
        ASSERT_TRUE(write(QStringLiteral("hosts"), "127.0.0.1 localhost\n"));
    }
    void TearDown() override {
        if (bridge.state() != QProcess::NotRunning) {
            bridge.kill();
            bridge.waitForFinished(3000);
        }
    }
    // Rewrites a file in place: the bind mount shows the same file.
    bool write(const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(text) == text.size();
    }
    void startBridge(int port) {
        bridge.start(QStringLiteral("unshare"),
                     {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount --bind \"$0/resolv.conf\" /etc/resolv.conf && "
                                     "mount --bind \"$0/hosts\" /etc/hosts && exec \"$@\""),
                      dir.path(), QStringLiteral(GLIMMORA_MQTT_PROGRAM), QStringLiteral("--broker"),
                      QStringLiteral("mqtt://broker.glimmora-test:%1").arg(port),
                      QStringLiteral("--id"), QStringLiteral("uhr1"), QStringLiteral("--device"),
                      pty.slavePath(), QStringLiteral("--pause"), QStringLiteral("0")});
        ASSERT_TRUE(bridge.waitForStarted(5000));
    }
    bool journalSays(const QString& text, int timeoutMs = 10000) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!journal.contains(text) && !deadline.hasExpired() &&
               bridge.state() == QProcess::Running) {
            bridge.waitForReadyRead(100);
            journal += QString::fromUtf8(bridge.readAllStandardError());
        }
        return journal.contains(text);
    }
    // Generous for a loaded machine, far below the resolver's 150 s.
    bool endsSoon() {
        bridge.terminate();
        return bridge.waitForFinished(20000);
    }

    SilentNameServer names;
    QTemporaryDir dir;
    Pty pty;
    QProcess bridge;
    QString journal;
};

// The broker's name is looked up while the name server says nothing: the bridge
// still runs its loop, so SIGTERM ends it at once (a lookup on the loop held it
// for the resolver's whole patience).
TEST_F(SilentNames, SigtermDuringTheLookupEndsTheBridge) {
    startBridge(freeLocalPort());
    ASSERT_TRUE(journalSays(QStringLiteral("Adapter"))) << journal.toStdString();
    ASSERT_TRUE(names.asked(15000)) << journal.toStdString(); // the lookup is under way
    EXPECT_TRUE(endsSoon());
    EXPECT_EQ(bridge.exitCode(), BridgeEnded) << journal.toStdString();
}

// A key held when the broker goes away and its name no longer resolves: the
// lookup of the next attempt does not hold the key's release.
TEST_F(SilentNames, AKeyGoesUpWhileTheNameIsLookedUp) {
    ASSERT_TRUE(write(QStringLiteral("hosts"), "127.0.0.1 localhost broker.glimmora-test\n"));
    Broker broker;
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    MqttProbe probe(broker.port(), {QStringLiteral("glimmora/#")});
    ASSERT_TRUE(probe.ready());
    startBridge(broker.port());
    ASSERT_TRUE(probe.waitForOne(
        QStringLiteral("glimmora/uhr1/status"),
        [](const Received& r) { return r.payload == "online"; }, 15000))
        << journal.toStdString();
    probe.publish(QStringLiteral("glimmora/uhr1/befehl"), "taste 3000");
    EXPECT_EQ(codes(pty.read(1, 8000)), std::vector<int>{KeyDown});
    // From now on the name goes to the silent name server, and the broker is lost.
    ASSERT_TRUE(write(QStringLiteral("hosts"), "127.0.0.1 localhost\n"));
    broker.stop();
    ASSERT_TRUE(journalSays(QStringLiteral("verloren"))) << journal.toStdString();
    // Due 3 s after it went down; generous for a loaded machine, far below 150 s.
    EXPECT_EQ(codes(pty.read(1, 20000)), std::vector<int>{KeyUp}) << journal.toStdString();
    EXPECT_TRUE(endsSoon());
}

// A web server where the broker should be: the bridge says that no MQTT broker
// answers there, and keeps trying.
TEST(BrokerTrouble, AWebServerIsNoBroker) {
    QTemporaryDir dir;
    const int port = freeLocalPort();
    QProcess web;
    web.setWorkingDirectory(dir.path());
    ASSERT_TRUE(
        serves(web,
               {QStringLiteral("python3"), QStringLiteral("-m"), QStringLiteral("http.server"),
                QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QString::number(port)},
               port));
    Pty pty;
    BridgeProcess bridge;
    ASSERT_TRUE(startBridge(bridge, pty, port));
    EXPECT_TRUE(says(bridge, QStringLiteral("kein MQTT-Broker"))) << bridge.errors().toStdString();
    bridge.terminate();
    EXPECT_TRUE(bridge.finished());
    web.kill();
    web.waitForFinished(3000);
}

// The access rules of the documentation, each less one line the bridge needs: the
// broker refuses what the bridge publishes there (MQTT 5 says so in its answer),
// and the bridge ends with status 4 naming the topic.
TEST(BrokerTrouble, RefusedTopicsEndTheBridgeNamingThem) {
    const QStringList rules{
        QStringLiteral("topic readwrite #"), // the test's own anonymous probe
        QStringLiteral("pattern read glimmora/%u/befehl"),
        QStringLiteral("pattern write glimmora/%u/ergebnis"),
        QStringLiteral("pattern write glimmora/%u/status"),
        QStringLiteral("pattern write glimmora/%u/adapter"),
        QStringLiteral("pattern read glimmora/alle/befehl"),
        QStringLiteral("pattern read homeassistant/status"),
        QStringLiteral("pattern write homeassistant/+/glimmora_%u/#"),
    };
    const struct {
        const char* without;
        const char* topic;
    } cases[] = {
        {"pattern write glimmora/%u/status", "glimmora/uhr1/status"},
        {"pattern write glimmora/%u/ergebnis", "glimmora/uhr1/ergebnis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.without);
        QTemporaryDir dir;
        const QString passwords = dir.filePath(QStringLiteral("passwd"));
        ASSERT_EQ(QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                    {QStringLiteral("-c"), QStringLiteral("-b"), passwords,
                                     QStringLiteral("uhr1"), QStringLiteral("richtig")}),
                  0);
        QFile acl(dir.filePath(QStringLiteral("acl")));
        ASSERT_TRUE(acl.open(QIODevice::WriteOnly));
        QStringList lines = rules;
        lines.removeAll(QString::fromLatin1(c.without));
        acl.write((lines.join(u'\n') + u'\n').toUtf8());
        acl.close();
        QFile password(dir.filePath(QStringLiteral("uhr1.passwort")));
        ASSERT_TRUE(password.open(QIODevice::WriteOnly));
        password.write("richtig\n");
        password.close();
        password.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Broker broker({QStringLiteral("password_file ") + passwords,
                       QStringLiteral("allow_anonymous true"),
                       QStringLiteral("acl_file ") + acl.fileName()});
        ASSERT_TRUE(broker.start()) << broker.log().toStdString();
        MqttProbe probe(broker.port(), {QStringLiteral("glimmora/#")});
        ASSERT_TRUE(probe.ready());
        Pty pty;
        BridgeProcess bridge;
        ASSERT_TRUE(bridge.start({QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"),
                                  QStringLiteral("uhr1"), QStringLiteral("--device"),
                                  pty.slavePath(), QStringLiteral("--user"), QStringLiteral("uhr1"),
                                  QStringLiteral("--password-file"), password.fileName()}));
        if (!says(bridge, QStringLiteral("keine Nachrichten"), 3000)) {
            // Nothing refused yet: a command's answer is.
            probe.publish(QStringLiteral("glimmora/uhr1/befehl"), "05");
        }
        ASSERT_TRUE(bridge.finished(15000)) << bridge.errors().toStdString();
        EXPECT_EQ(bridge.exitCode(), BridgeLoginRefused);
        EXPECT_TRUE(bridge.errors().contains(QString::fromLatin1(c.topic)))
            << bridge.errors().toStdString();
    }
}

// Rules that refuse subscriptions in the broker's answer (MQTT 5): the other
// bridges' topics are only for the web page's picker, and their refusal leaves the
// bridge serving its own clock; the refusal of its command topic ends it.
TEST(BrokerTrouble, OnlyTheCommandTopicsRefusalEndsTheBridge) {
    if (!QFile::exists(DynamicSecurityPlugin)) {
        GTEST_SKIP() << "no " << DynamicSecurityPlugin.toStdString();
    }
    const QString group = QStringLiteral("glimmora/alle/befehl");
    const struct {
        QStringList subscribe;
        bool ends;
    } cases[] = {
        {{QStringLiteral("glimmora/uhr1/#"), group}, false},
        {{group, QStringLiteral("glimmora/+/status"), QStringLiteral("glimmora/+/ergebnis")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subscribe.join(u' ').toStdString());
        QTemporaryDir dir;
        Broker broker(
            dynamicSecurityLines(dir.path(), c.subscribe, {QStringLiteral("glimmora/uhr1/#")}));
        ASSERT_TRUE(broker.start()) << broker.log().toStdString();
        Pty pty;
        BridgeProcess bridge;
        ASSERT_TRUE(bridge.start({QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"),
                                  QStringLiteral("uhr1"), QStringLiteral("--device"),
                                  pty.slavePath(), QStringLiteral("--no-discovery")}));
        if (c.ends) {
            ASSERT_TRUE(bridge.finished(15000)) << bridge.errors().toStdString();
            EXPECT_EQ(bridge.exitCode(), BridgeLoginRefused);
            EXPECT_TRUE(bridge.errors().contains(QStringLiteral("glimmora/uhr1/befehl")))
                << bridge.errors().toStdString();
            continue;
        }
        ASSERT_TRUE(says(bridge, QStringLiteral("andere Uhren sind von hier aus nicht zu sehen")))
            << bridge.errors().toStdString();
        MqttProbe probe(broker.port(), {QStringLiteral("glimmora/uhr1/ergebnis")});
        ASSERT_TRUE(probe.ready());
        probe.publish(QStringLiteral("glimmora/uhr1/befehl"), "05");
        EXPECT_EQ(codes(pty.read(4)), (std::vector<int>{'0', '5', '+', '+'}));
        EXPECT_TRUE(probe.waitForOne(QStringLiteral("glimmora/uhr1/ergebnis")));
        EXPECT_FALSE(bridge.finished(500)) << bridge.errors().toStdString();
        bridge.terminate();
        EXPECT_TRUE(bridge.finished());
        EXPECT_EQ(bridge.exitCode(), BridgeEnded);
    }
}

// A broker of MQTT 3.1.1 only (a gate in front of mosquitto that answers a login
// of MQTT 5 with 3.1.1's "unacceptable protocol version"): the bridge logs in again
// at once in 3.1.1 and works as before.
TEST(BrokerTrouble, ABrokerThatRefusesMqtt5GetsMqtt311) {
    static const char* gate = R"(
import socket, sys, threading
listen, broker = int(sys.argv[1]), int(sys.argv[2])
def pipe(a, b):
    try:
        while True:
            data = a.recv(65536)
            if not data:
                break
            b.sendall(data)
    except OSError:
        pass
    for s in (a, b):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
def serve(client):
    first = client.recv(65536)
    # fixed header, remaining length (one byte here), protocol name "MQTT", level
    if len(first) > 8 and first[8] == 5:
        client.sendall(bytes([0x20, 2, 0, 1]))
        client.close()
        return
    upstream = socket.create_connection(("127.0.0.1", broker))
    upstream.sendall(first)
    threading.Thread(target=pipe, args=(upstream, client), daemon=True).start()
    pipe(client, upstream)
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", listen))
server.listen()
while True:
    threading.Thread(target=serve, args=(server.accept()[0],), daemon=True).start()
)";
    Broker broker({QStringLiteral("log_type all")});
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    const int port = freeLocalPort();
    QProcess gateProcess;
    ASSERT_TRUE(serves(gateProcess,
                       {QStringLiteral("python3"), QStringLiteral("-c"), QString::fromLatin1(gate),
                        QString::number(port), QString::number(broker.port())},
                       port));
    MqttProbe probe(broker.port(), {QStringLiteral("glimmora/#")});
    ASSERT_TRUE(probe.ready());
    Pty pty;
    BridgeProcess bridge;
    ASSERT_TRUE(startBridge(bridge, pty, port));
    ASSERT_TRUE(probe.waitForOne(
        QStringLiteral("glimmora/uhr1/status"),
        [](const Received& r) { return r.payload == "online"; }, 15000))
        << bridge.errors().toStdString();
    probe.publish(QStringLiteral("glimmora/uhr1/befehl"), "05");
    EXPECT_EQ(codes(pty.read(4)), (std::vector<int>{'0', '5', '+', '+'}));
    // mosquitto names MQTT 3.1.1 "p2" in its log, 5 "p5".
    EXPECT_TRUE(broker.log().contains(QStringLiteral("as glimmora-mqtt-uhr1 (p2,")))
        << broker.log().toStdString();
    bridge.terminate();
    EXPECT_TRUE(bridge.finished());
    gateProcess.kill();
    gateProcess.waitForFinished(3000);
}
