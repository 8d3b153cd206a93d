// The built glimmora-mqtt with its web face, on a real pseudo-terminal: what a
// page and a script send arrives at the adapter as glimmora-send sends it, the
// key never stays held, and attacks leave the bridge serving MQTT and the page.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "WebClient.h"
#include "adapter/AdapterFrames.h"
#include "adapter/PulseFile.h"
#include "mqtt/BridgeProcess.h"
#include "mqtt/BridgeTopics.h"
#include "mqtt/MqttProbe.h"
#include "support/AnswerBytes.h"
#include "support/Broker.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"

namespace {

// What glimmora-send writes to an adapter of its own for the same words.
QByteArray sendBytes(const QString& words) {
    Pty pty;
    QTemporaryDir dir;
    QFile::link(pty.slavePath(), dir.filePath(QStringLiteral("COM3")));
    BackgroundReader reader(pty.masterFd());
    QProcess send;
    send.start(QStringLiteral(GLIMMORA_SEND_PROGRAM),
               QStringList{QStringLiteral("--dir"), dir.path(), QStringLiteral("-p"),
                           QStringLiteral("3"), QStringLiteral("--pause"), QStringLiteral("0")} +
                   words.split(u' ', Qt::SkipEmptyParts));
    send.waitForFinished(10000);
    return reader.finish();
}

class WebBridge : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath(QStringLiteral("COM3"))));
        port = static_cast<quint16>(freeLocalPort());
        host = "127.0.0.1:" + QByteArray::number(port);
        origin = "http://" + host;
    }
    // Starts the bridge and waits until its page answers.
    void start(const QStringList& more = {}) {
        ASSERT_TRUE(bridge.start(
            QStringList{QStringLiteral("--web"), QStringLiteral("127.0.0.1:%1").arg(port),
                        QStringLiteral("--port"), QStringLiteral("3"), QStringLiteral("--dir"),
                        dir.path(), QStringLiteral("--pause"), QStringLiteral("0")} +
            more));
        ASSERT_TRUE(waitUntil([this] { return get("/api/state").status == 200; }, 15000))
            << bridge.errors().toStdString();
    }
    HttpReply get(const QByteArray& path) {
        return httpRequest(port, httpText("GET", path, port), 5000);
    }
    HttpReply command(const QByteArray& line) {
        return httpRequest(port,
                           httpText("POST", "/api/befehl", port, line,
                                    {"Origin: " + origin, "Content-Type: text/plain"}),
                           20000);
    }

    QTemporaryDir dir;
    Pty pty;
    BridgeProcess bridge;
    quint16 port = 0;
    QByteArray host;
    QByteArray origin;
};

const char* const Words[] = {"05", "kdo 6-", "impuls1000", "startimpuls", "impulse 60 50 30 50 80"};

TEST_F(WebBridge, CommandsGiveTheBytesOfGlimmoraSend) {
    start();
    PageSocket page(port, origin);
    ASSERT_TRUE(page.open());
    for (const char* words : Words) {
        const QByteArray expected = sendBytes(QString::fromLatin1(words));
        ASSERT_FALSE(expected.isEmpty()) << words;
        const HttpReply r = command(words);
        ASSERT_EQ(r.status, 200) << words;
        EXPECT_TRUE(r.json().value(QStringLiteral("ok")).toBool()) << words;
        EXPECT_EQ(r.json().value(QStringLiteral("topic")).toString(), QStringLiteral("http"));
        EXPECT_EQ(codes(bytesOf(r.json())), codes(expected)) << words;
        EXPECT_EQ(codes(pty.read(static_cast<int>(expected.size()), 5000)), codes(expected))
            << words;
        // The page hears the script's command.
        EXPECT_EQ(page.next(QStringLiteral("answer"))
                      .value(QStringLiteral("answer"))
                      .toObject()
                      .value(QStringLiteral("topic"))
                      .toString(),
                  QStringLiteral("http"));
        // And sends the same words with the same bytes.
        page.send({{QStringLiteral("type"), QStringLiteral("command")},
                   {QStringLiteral("command"), QString::fromLatin1(words)},
                   {QStringLiteral("clock"), QString()}});
        const QJsonObject answer =
            page.next(QStringLiteral("answer")).value(QStringLiteral("answer")).toObject();
        EXPECT_EQ(answer.value(QStringLiteral("topic")).toString(), QStringLiteral("web"));
        EXPECT_EQ(codes(pty.read(static_cast<int>(expected.size()), 5000)), codes(expected))
            << words;
    }
    // A refusal comes with the window's text, and no byte goes out.
    const HttpReply refused = command("zaehlen 99999");
    EXPECT_FALSE(refused.json().value(QStringLiteral("ok")).toBool(true));
    EXPECT_FALSE(refused.json().value(QStringLiteral("refusal")).toString().isEmpty());
    EXPECT_TRUE(pty.drain(300).isEmpty());
}

TEST_F(WebBridge, TheKeyGoesUpWhenTheConnectionIsCutAndAfterTenSeconds) {
    start();
    const QJsonObject down{{QStringLiteral("type"), QStringLiteral("key")},
                           {QStringLiteral("down"), true}};
    {
        PageSocket page(port, origin);
        ASSERT_TRUE(page.open());
        page.send(down);
        EXPECT_EQ(codes(pty.read(1, 5000)), std::vector<int>{KeyDown});
        page.socket().abort(); // the connection is cut while the key is held
        EXPECT_EQ(codes(pty.read(1, 5000)), std::vector<int>{KeyUp});
    }
    // Held and never let go by a page that stays: up by the bridge itself.
    PageSocket page(port, origin);
    ASSERT_TRUE(page.open());
    page.send(down);
    EXPECT_EQ(codes(pty.read(1, 5000)), std::vector<int>{KeyDown});
    EXPECT_EQ(codes(pty.read(1, 20000)), std::vector<int>{KeyUp});
    // Once the release is answered, another page may press it, though the first
    // never let go.
    bool released = false;
    for (int i = 0; i < 3 && !released; ++i) {
        released = page.next(QStringLiteral("answer"))
                       .value(QStringLiteral("answer"))
                       .toObject()
                       .value(QStringLiteral("command"))
                       .toString() == QStringLiteral("taste loslassen");
    }
    ASSERT_TRUE(released);
    PageSocket other(port, origin);
    ASSERT_TRUE(other.open());
    other.send(down);
    EXPECT_EQ(codes(pty.read(1, 5000)), std::vector<int>{KeyDown});
    other.socket().abort();
    EXPECT_EQ(codes(pty.read(1, 5000)), std::vector<int>{KeyUp});
}

TEST_F(WebBridge, WithoutABrokerNoIdIsNeededAndTheSettingsBoxesAreTold) {
    QFile ini(dir.filePath(QStringLiteral("tavello.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(" 3 \r\nHallo\r\n");
    ini.close();
    // The pulse times too, which the page's pulse boxes start with as the window's do.
    QFile pulses(dir.filePath(PulseFileName));
    ASSERT_TRUE(pulses.open(QIODevice::WriteOnly));
    pulses.write(pulseFileBytes({19, 45, 35, 55, 99}));
    pulses.close();
    start();
    const QJsonObject state = get("/api/state").json();
    EXPECT_EQ(state.value(QStringLiteral("id")).toString(), QString());
    const QJsonObject boxes = state.value(QStringLiteral("boxes")).toObject();
    EXPECT_EQ(boxes.value(QStringLiteral("TxDat(0)")), QStringLiteral("Hallo"));
    const QStringList times{"19", "45", "35", "55", "99"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(boxes.value(QStringLiteral("ms(%1)").arg(k)).toString(), times[k]) << k;
    }
    EXPECT_TRUE(
        state.value(QStringLiteral("adapter")).toObject().value(QStringLiteral("open")).toBool());
}

TEST_F(WebBridge, RefusesToListenBeyondLoopbackWithoutALogin) {
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--web", "127.0.0.2:8080"}, "--web-password-file"},
        {{"--web", "0.0.0.0:8080"}, "--web-password-file"},
        {{"--web", "nirgends:80"}, "--web"},
        {{"--web", "8080", "--web-cert", "/nonexistent"}, "--web-key"},
        {{"--web-password-file", "/etc/hostname"}, "--web"},
    };
    for (const auto& c : cases) {
        const BridgeRun run =
            runBridge(c.arguments + QStringList{QStringLiteral("--port"), QStringLiteral("3"),
                                                QStringLiteral("--dir"), dir.path()});
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.error))) << run.err.toStdString();
    }
    // A plain password in the file is refused with the hint.
    QFile plain(dir.filePath(QStringLiteral("pw")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("geheim\n");
    plain.close();
    const BridgeRun run = runBridge({QStringLiteral("--web"), QStringLiteral("127.0.0.2:8080"),
                                     QStringLiteral("--web-password-file"), plain.fileName(),
                                     QStringLiteral("--port"), QStringLiteral("3"),
                                     QStringLiteral("--dir"), dir.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(u"openssl passwd -6")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"geheim"));
}

TEST_F(WebBridge, AttacksLeaveMqttAndThePageServing) {
    Broker broker;
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    MqttProbe probe(broker.port(), {QStringLiteral("glimmora/#")});
    ASSERT_TRUE(probe.ready());
    start({QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"), QStringLiteral("uhr1"),
           QStringLiteral("--no-discovery")});
    ASSERT_TRUE(probe.waitForOne(QStringLiteral("glimmora/uhr1/status")));
    const QByteArray big(1024 * 1024, 'a');
    // 500 slow clients, each a request begun and never ended.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 500; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = s.get();
        QObject::connect(raw, &QTcpSocket::connected,
                         [raw] { raw->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "); });
        s->connectToHost(QStringLiteral("127.0.0.1"), port);
        slow.push_back(std::move(s));
    }
    pumpEvents(1000);
    EXPECT_EQ(get("/").status, 200);
    // Headers and bodies of a MiB, junk, and paths that climb out.
    EXPECT_NE(
        httpRequest(port, "GET / HTTP/1.1\r\nHost: " + host + "\r\nX-Big: " + big + "\r\n\r\n")
            .status,
        200);
    EXPECT_NE(httpRequest(port, httpText("POST", "/api/befehl", port, big,
                                         {"Origin: " + origin, "Content-Type: text/plain"}))
                  .status,
              200);
    httpRequest(port, QByteArray(64 * 1024, '\0'), 3000);
    for (const QByteArray path : {"/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/..%2Fsrc",
                                  "/api/..%2F..%2Fetc%2Fpasswd", "//etc/passwd"}) {
        const HttpReply r = get(path);
        EXPECT_EQ(r.status, 404) << path.constData();
        EXPECT_FALSE(r.body.contains("root:")) << path.constData();
    }
    // Junk and huge WebSocket frames close that socket.
    PageSocket huge(port, origin);
    ASSERT_TRUE(huge.open());
    huge.socket().sendTextMessage(QString(1024 * 1024, u'x'));
    EXPECT_TRUE(huge.waitClosed());
    PageSocket junk(port, origin);
    ASSERT_TRUE(junk.open());
    junk.socket().sendTextMessage(QStringLiteral("{\"type\":\"key\",\"down\":\"ja\"}\x01\x02"));
    junk.socket().sendBinaryMessage(QByteArray(512, '\xff'));
    EXPECT_TRUE(junk.waitClosed());
    // 10 000 commands at once from a page, with the key pressed amid them, and over HTTP.
    PageSocket burst(port, origin);
    ASSERT_TRUE(burst.open());
    for (int i = 0; i < 10000; ++i) {
        burst.send({{QStringLiteral("type"), QStringLiteral("command")},
                    {QStringLiteral("command"), QStringLiteral("05")}});
        if (i == 5000) {
            burst.send(
                {{QStringLiteral("type"), QStringLiteral("key")}, {QStringLiteral("down"), true}});
        }
    }
    std::vector<std::unique_ptr<QTcpSocket>> scripts;
    int answered = 0;
    for (int c = 0; c < 20; ++c) {
        auto s = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = s.get();
        auto left = std::make_shared<int>(500);
        const QByteArray request =
            httpText("POST", "/api/befehl", port, "05", {"Content-Type: text/plain"});
        QObject::connect(raw, &QTcpSocket::connected, [raw, request] { raw->write(request); });
        QObject::connect(raw, &QTcpSocket::readyRead, [raw, request, left, &answered] {
            // One answer at a time on each connection, each the whole JSON in one read or more.
            const QByteArray data = raw->readAll();
            const int got = static_cast<int>(data.count("HTTP/1.1 "));
            answered += got;
            *left -= got;
            if (got > 0 && *left > 0) {
                raw->write(request);
            }
        });
        s->connectToHost(QStringLiteral("127.0.0.1"), port);
        scripts.push_back(std::move(s));
    }
    waitUntil([&] { return answered >= 10000; }, 120000);
    EXPECT_GE(answered, 9000); // a few may be cut by the request deadline under load
    burst.socket().abort();    // the key goes with the page
    slow.clear();
    scripts.clear();
    // MQTT and the page still served; memory bounded; the key up.
    probe.publish(QStringLiteral("glimmora/uhr1/befehl"), "05");
    EXPECT_TRUE(probe.waitForOne(
        QStringLiteral("glimmora/uhr1/ergebnis"),
        [](const Received& r) {
            return r.json().value(QStringLiteral("topic")).toString() ==
                   QStringLiteral("glimmora/uhr1/befehl");
        },
        60000));
    EXPECT_EQ(get("/").status, 200);
    EXPECT_EQ(get("/api/state").status, 200);
    const qint64 peak = bridge.peakKiB();
    RecordProperty("answered", answered);
    RecordProperty("peak_kib", static_cast<int>(peak));
    EXPECT_GT(peak, 0);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer keeps what is freed for a while, by design
    EXPECT_LT(peak, 128 * 1024) << peak << " KiB";
#endif
    const QByteArray bytes = pty.drain(2000);
    const qsizetype lastDown = bytes.lastIndexOf(static_cast<char>(KeyDown));
    EXPECT_GE(lastDown, 0);                                           // the key was pressed...
    EXPECT_GT(bytes.lastIndexOf(static_cast<char>(KeyUp)), lastDown); // ...and is up
}

} // namespace

namespace {

QStringList clocksOf(const QJsonObject& o) {
    QStringList ids;
    for (const QJsonValue v : o.value(QStringLiteral("clocks")).toArray()) {
        ids << v.toString();
    }
    return ids;
}

// The next answer pushed to the page from the given clock.
QJsonObject answerFrom(PageSocket& page, const QString& clock) {
    for (int i = 0; i < 20; ++i) {
        const QJsonObject m = page.next(QStringLiteral("answer"));
        if (m.isEmpty() || m.value(QStringLiteral("clock")).toString() == clock) {
            return m.value(QStringLiteral("answer")).toObject();
        }
    }
    return {};
}

} // namespace

// Two bridges on one broker: the page of the first drives the second, and all of
// them, through the broker, and hears the second's answers.
TEST_F(WebBridge, ThePageDrivesTheOtherClocksOnTheBroker) {
    Broker broker;
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    start({QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"), QStringLiteral("uhr1"),
           QStringLiteral("--no-discovery")});
    PageSocket page(port, origin);
    ASSERT_TRUE(page.open());
    EXPECT_EQ(clocksOf(get("/api/state").json()), QStringList());

    Pty otherPty;
    BridgeProcess other;
    ASSERT_TRUE(other.start({QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"),
                             QStringLiteral("uhr2"), QStringLiteral("--no-discovery"),
                             QStringLiteral("--device"), otherPty.slavePath(),
                             QStringLiteral("--pause"), QStringLiteral("0")}));
    EXPECT_EQ(clocksOf(page.next(QStringLiteral("clocks"), 20000)), QStringList{"uhr2"})
        << other.errors().toStdString() << bridge.errors().toStdString();
    EXPECT_EQ(clocksOf(get("/api/state").json()), QStringList{"uhr2"});

    // Each word reaches the other clock's line as glimmora-send sends it, none this one's;
    // also a long command, whose answer is many times its size.
    QStringList lines{QStringLiteral("daten") + QStringLiteral(" 1").repeated(200)};
    for (const char* words : Words) {
        lines << QString::fromLatin1(words);
    }
    for (const QString& words : lines) {
        SCOPED_TRACE(words.left(40).toStdString());
        const QByteArray expected = sendBytes(words);
        page.send({{QStringLiteral("type"), QStringLiteral("command")},
                   {QStringLiteral("command"), words},
                   {QStringLiteral("clock"), QStringLiteral("uhr2")}});
        EXPECT_EQ(codes(otherPty.read(static_cast<int>(expected.size()), 10000)), codes(expected));
        const QJsonObject answer = answerFrom(page, QStringLiteral("uhr2"));
        EXPECT_EQ(answer.value(QStringLiteral("topic")).toString(),
                  QStringLiteral("glimmora/uhr2/befehl"));
        EXPECT_EQ(codes(bytesOf(answer)), codes(expected));
    }
    EXPECT_TRUE(pty.drain(300).isEmpty());

    // By HTTP, for the other clock and for all of them.
    const QByteArray zero = sendBytes(QStringLiteral("00"));
    const auto post = [this](const QByteArray& body) {
        return httpRequest(port,
                           httpText("POST", "/api/befehl", port, body,
                                    {"Origin: " + origin, "Content-Type: application/json"}),
                           20000);
    };
    EXPECT_EQ(post(R"({"command":"00","clock":"uhr2"})").status, 202);
    EXPECT_EQ(codes(otherPty.read(static_cast<int>(zero.size()), 10000)), codes(zero));
    EXPECT_EQ(post(R"({"command":"00","clock":"alle"})").status, 202);
    EXPECT_EQ(codes(otherPty.read(static_cast<int>(zero.size()), 10000)), codes(zero));
    EXPECT_EQ(codes(pty.read(static_cast<int>(zero.size()), 10000)), codes(zero));
    // Nobody of that id, nor this clock's own id through the broker.
    for (const char* id : {"uhr3", "uhr1", "uhr2/../uhr1", "+"}) {
        EXPECT_EQ(post(QByteArray(R"({"command":"00","clock":")") + id + "\"}").status, 404) << id;
    }
    EXPECT_TRUE(otherPty.drain(300).isEmpty());
    EXPECT_TRUE(pty.drain(300).isEmpty());

    // Killed: its last will takes it off the list.
    other.killHard();
    EXPECT_EQ(clocksOf(page.next(QStringLiteral("clocks"), 20000)), QStringList());
    EXPECT_EQ(post(R"({"command":"00","clock":"uhr2"})").status, 404);
}

// Whatever stands on the broker's status and answer topics: only ids a bridge could
// have, saying "online", and at most 64 of them; only a JSON object as an answer.
TEST_F(WebBridge, TheOtherClocksAreBoundedAndOnlyWhatABridgeCouldSay) {
    Broker broker;
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    MqttProbe probe(broker.port(), {QStringLiteral("glimmora/uhr1/status")});
    ASSERT_TRUE(probe.ready());
    const struct {
        const char* topic;
        QByteArray payload;
    } junk[] = {
        {"glimmora/zwei/ebenen/status", "online"},
        {"glimmora/alle/status", "online"},
        {"glimmora/mit leer/status", "online"},
        {"glimmora/\xc3\xbc/status", "online"},
        {"glimmora/status", "online"},
        {"glimmora//status", "online"},
        {"andere/fremd/status", "online"},
        {"glimmora/laut/status", "ONLINE"},
        {"glimmora/leer/status", ""},
        {"glimmora/weg/status", "offline"},
    };
    for (const auto& j : junk) {
        probe.publish(QString::fromUtf8(j.topic), j.payload, true);
    }
    probe.publish(QStringLiteral("glimmora/") + QString(MaxIdLength + 1, u'x') +
                      QStringLiteral("/status"),
                  "online", true);
    QStringList ids;
    for (int i = 0; i < 70; ++i) {
        ids << QStringLiteral("k%1").arg(i, 2, 10, QChar(u'0'));
        probe.publish(QStringLiteral("glimmora/%1/status").arg(ids.back()), "online", true);
    }
    start({QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"), QStringLiteral("uhr1"),
           QStringLiteral("--no-discovery")});
    ASSERT_TRUE(probe.waitForOne(
        QStringLiteral("glimmora/uhr1/status"),
        [](const Received& r) { return r.payload == "online"; }, 15000));
    QStringList listed;
    waitUntil(
        [&] {
            listed = clocksOf(get("/api/state").json());
            return listed.size() >= 64;
        },
        10000);
    pumpEvents(500); // no more come
    listed = clocksOf(get("/api/state").json());
    ASSERT_EQ(listed.size(), 64) << listed.join(u' ').toStdString();
    for (const QString& id : listed) {
        EXPECT_TRUE(ids.contains(id)) << id.toStdString();
    }

    // Only an object of JSON reaches the page, and only from a clock that is online.
    PageSocket page(port, origin);
    ASSERT_TRUE(page.open());
    const QString answers = QStringLiteral("glimmora/%1/ergebnis").arg(listed.front());
    for (const QByteArray& payload :
         {QByteArray("{"), QByteArray("[1]"), QByteArray("\"text\""), QByteArray(70000, '{')}) {
        probe.publish(answers, payload);
    }
    probe.publish(QStringLiteral("glimmora/fremd/ergebnis"), R"({"command":"fremd"})");
    probe.publish(answers, R"({"command":"05"})");
    const QJsonObject m = page.next(QStringLiteral("answer"));
    EXPECT_EQ(m.value(QStringLiteral("clock")).toString(), listed.front());
    EXPECT_EQ(m.value(QStringLiteral("answer")).toObject().value(QStringLiteral("command")),
              QStringLiteral("05"));
}
