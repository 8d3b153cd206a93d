// The built glimmora-mqtt between a real mosquitto on 127.0.0.1 and a real
// pseudo-terminal: what arrives at the adapter, what the broker hears.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "BridgeProcess.h"
#include "MqttProbe.h"
#include "adapter/AdapterFrames.h"
#include "base/Backoff.h"
#include "functions/CommandRules.h"
#include "link/Encoder.h"
#include "link/PortWatch.h"
#include "mqtt/BridgeOptions.h"
#include "support/AnswerBytes.h"
#include "support/Broker.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"
#include "support/StaleLock.h"

namespace {

QString statusTopic(const QString& id) {
    return QStringLiteral("glimmora/%1/status").arg(id);
}
QString commandTopic(const QString& id) {
    return QStringLiteral("glimmora/%1/befehl").arg(id);
}
QString resultTopic(const QString& id) {
    return QStringLiteral("glimmora/%1/ergebnis").arg(id);
}
QString adapterTopic(const QString& id) {
    return QStringLiteral("glimmora/%1/adapter").arg(id);
}

// How many commands may wait behind the one that runs.
constexpr int MaxWaiting = 64;

bool says(const Received& r, const char* text) {
    return r.payload == text;
}

class BridgeProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(broker.start()) << broker.log().toStdString();
        ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath(QStringLiteral("COM3"))));
        probe = std::make_unique<MqttProbe>(
            broker.port(),
            QStringList{QStringLiteral("glimmora/#"), QStringLiteral("homeassistant/#")});
        ASSERT_TRUE(probe->ready());
    }

    // No pause unless the test gives its own: an option given twice is a wrong call.
    QStringList arguments(const QString& id, const QStringList& more = {}) const {
        QStringList all{
            QStringLiteral("--broker"), broker.url(),        QStringLiteral("--id"),  id,
            QStringLiteral("--port"),   QStringLiteral("3"), QStringLiteral("--dir"), dir.path()};
        if (!more.contains(QStringLiteral("--pause"))) {
            all << QStringLiteral("--pause") << QStringLiteral("0");
        }
        return all + more;
    }
    // Starts a bridge and waits until it says it is online.
    void startOnline(BridgeProcess& bridge, const QString& id, const QStringList& more = {},
                     const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        ASSERT_TRUE(bridge.start(arguments(id, more), env));
        ASSERT_TRUE(probe->waitForOne(statusTopic(id), [](const Received& r) {
            return says(r, "online");
        })) << bridge.errors().toStdString();
    }
    // Publishes a command and waits for its answer.
    QJsonObject command(const QString& id, const QByteArray& payload, bool retain = false) {
        const std::size_t before = probe->on(resultTopic(id)).size();
        probe->publish(commandTopic(id), payload, retain);
        const std::vector<Received> answers = probe->waitFor(resultTopic(id), before + 1);
        return answers.size() > before ? answers[before].json() : QJsonObject();
    }

    // Publishes a command that must be refused with a text holding refusal, and no frame.
    void expectRefused(const QString& id, const QByteArray& payload, const char* refusal) {
        const QJsonObject answer = command(id, payload);
        EXPECT_FALSE(answer.value(QStringLiteral("ok")).toBool(true));
        const QString text = answer.value(QStringLiteral("refusal")).toString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(refusal))) << text.toStdString();
        EXPECT_TRUE(answer.value(QStringLiteral("frames")).toArray().isEmpty());
    }

    QTemporaryDir dir;
    Broker broker;
    Pty pty;
    std::unique_ptr<MqttProbe> probe;
};

// The bytes of every word are the window's; the answer lists them with their echo lines.
TEST_F(BridgeProgram, CommandsReachTheAdapterAsTheWindowSendsThem) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const struct {
        const char* payload;
        Frame expected;
    } cases[] = {
        {"05", commandFrame(QStringLiteral("05"))},
        {"kdo 6-", commandFrame(QStringLiteral("6-"))},
        {"  0-  ", commandFrame(QStringLiteral("0-"))},
        {"impuls1000", pulseFrame(Pulse::Ms1000)},
        {"startimpuls", pulseFrame(Pulse::Start)},
        {"impulse 60 50 30 50 80",
         uploadFrame({QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("30"),
                      QStringLiteral("50"), QStringLiteral("80")})},
        {"Zaehlen 5", commandFrame(QStringLiteral("05"))},
        {"helligkeit 75", commandFrame(QStringLiteral("428"))},
        {"rgb 3 777", commandFrame(QStringLiteral("433777"))},
        {"wecker 0730", commandFrame(QStringLiteral("60730"))},
        {"zufall muster 543210", commandFrame(QStringLiteral("8543210"))},
        // The bridge remembers the colour as the window does, from message to message;
        // a message refused as a whole leaves it as it was.
        {"farbe zeit >", commandFrame(QStringLiteral("4001"))},
        {"farbe zeit >", commandFrame(QStringLiteral("4002"))},
        {"farbe zeit < zaehlen 32767", Frame()},
        {"farbe zeit >", commandFrame(QStringLiteral("4003"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        const QJsonObject answer = command(QStringLiteral("uhr1"), c.payload);
        EXPECT_EQ(answer.value(QStringLiteral("ok")).toBool(), c.expected.sends())
            << answer.value(QStringLiteral("refusal")).toString().toStdString();
        EXPECT_EQ(bytesOf(answer), c.expected.bytes);
        EXPECT_EQ(codes(pty.read(static_cast<int>(c.expected.bytes.size()))),
                  codes(c.expected.bytes));
        if (c.expected.echo) {
            EXPECT_EQ(answer.value(QStringLiteral("frames"))
                          .toArray()
                          .at(0)
                          .toObject()
                          .value(QStringLiteral("echo"))
                          .toString(),
                      *c.expected.echo);
        }
    }
    // A key pressed and released: two frames of one command.
    const QJsonObject key = command(QStringLiteral("uhr1"), "taste 0");
    EXPECT_EQ(codes(bytesOf(key)), (std::vector<int>{KeyDown, KeyUp}));
    EXPECT_EQ(codes(pty.read(2)), (std::vector<int>{KeyDown, KeyUp}));
}

// Whatever arrives is answered; nothing of it reaches the adapter, and the bridge runs on.
TEST_F(BridgeProgram, HostileMessagesAreRefusedWithoutAByte) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const struct {
        QByteArray payload;
        const char* refusal;
    } cases[] = {
        {QByteArray("\xff\xfe\x30\x35", 4), "kein UTF-8"},
        {QByteArray(1025, '0'), "zu lang"},
        {"hallo", "Unbekanntes Kommando"},
        {"taste 99999", "taste:"},
        {"12345678", ""},
        {"--port 5", "Optionen"},
        {"", "Kein Kommando"},
        {"05 xyz", "Unbekanntes Kommando"},
        // A button's rule refuses with the window's text; a button the window has not
        // is no command.
        {"zaehlen 32767", "Zählbereich -32786  ... +32767!"},
        {"timer alarm 25x", "timer alarm: die Uhrzeit HHMM"},
        {"helligkeit 42", "helligkeit: die Stufe"},
        {"tasten belegen", "Funktion noch nicht verfügbar!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.left(20).toStdString());
        expectRefused(QStringLiteral("uhr1"), c.payload, c.refusal);
    }
    const QJsonObject after = command(QStringLiteral("uhr1"), "05");
    EXPECT_TRUE(after.value(QStringLiteral("ok")).toBool());
    // Only the last command's frame came through.
    EXPECT_EQ(codes(pty.read(4)), codes(commandFrame(QStringLiteral("05")).bytes));
    EXPECT_TRUE(pty.drain(100).isEmpty());
}

// Digits of other scripts are no number: refused as glimmora-send refuses them,
// without a byte. Words as people type them are taken as glimmora-send takes them.
TEST_F(BridgeProgram, WordsAreReadAsGlimmoraSendReadsThem) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const struct {
        const char* payload;
        const char* refusal;
    } refused[] = {
        {"zaehlen ٥", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „٥“."},
        {"zaehlen ５", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „５“."},
        {"stoppuhr ٥", "stoppuhr: die Startzeit (eine Zahl) fehlt oder passt nicht: „٥“."},
        {"rgb 1 ٥٥٥", "rgb: der RGB-Wert (eine Zahl) fehlt oder passt nicht: „٥٥٥“."},
        {"zaehln 5", "Unbekanntes Kommando: „zaehln“; meinten Sie „zaehlen“?"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.payload);
        expectRefused(QStringLiteral("uhr1"), c.payload, c.refusal);
    }
    EXPECT_TRUE(pty.drain(100).isEmpty());
    for (const auto& [payload, text] :
         {std::pair{"Zählen 5", "05"}, std::pair{"farbe zeit rd", "4000"}}) {
        SCOPED_TRACE(payload);
        const QJsonObject answer = command(QStringLiteral("uhr1"), payload);
        EXPECT_TRUE(answer.value(QStringLiteral("ok")).toBool());
        const QByteArray bytes = commandFrame(QString::fromLatin1(text)).bytes;
        EXPECT_EQ(codes(pty.read(static_cast<int>(bytes.size()))), codes(bytes));
    }
}

// A publisher's control characters never reach the journal as they are: they are
// shown escaped there, while the answer names the command exactly as it came.
TEST_F(BridgeProgram, JournalShowsControlCharactersEscaped) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const QByteArray payload =
        QString::fromUtf8("hallo\x1b]0;weg\a\x1b[2J\b\u202e x\u2028").toUtf8();
    const QJsonObject answer = command(QStringLiteral("uhr1"), payload);
    EXPECT_FALSE(answer.value(QStringLiteral("ok")).toBool(true));
    EXPECT_EQ(answer.value(QStringLiteral("command")).toString(), QString::fromUtf8(payload));
    bridge.terminate();
    ASSERT_TRUE(bridge.finished());
    const QString journal = bridge.errors();
    EXPECT_TRUE(journal.contains(QString::fromUtf8(
        "Kommando „hallo\\x1b]0;weg\\x07\\x1b[2J\\x08\\u202e x\\u2028“ (glimmora/uhr1/befehl) "
        "abgelehnt: Unbekanntes Kommando: „hallo\\x1b]0;weg\\x07\\x1b[2J\\x08\\u202e“")))
        << journal.toStdString();
    for (const QChar c : journal) {
        const bool lineEnd = c == u'\n';
        EXPECT_TRUE(lineEnd ||
                    (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
                     c.category() != QChar::Separator_Line))
            << "U+" << std::hex << static_cast<unsigned>(c.unicode());
    }
}

// With an English locale the bridge's words are English: refusals, the journal, the
// names Home Assistant shows. Topics, keys, payloads and bytes stay as they are.
TEST_F(BridgeProgram, AnEnglishLocaleGetsEnglishWordsAndTheSameBytes) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"), {}, env);
    const struct {
        QByteArray payload;
        const char* refusal;
    } cases[] = {
        {"hallo", "Unknown command: “hallo”"},
        {"", "No command given."},
        {"zaehlen 32767", "Count range -32786  ... +32767!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.toStdString());
        expectRefused(QStringLiteral("uhr1"), c.payload, c.refusal);
    }
    EXPECT_TRUE(command(QStringLiteral("uhr1"), "05").value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(codes(pty.read(4)), codes(commandFrame(QStringLiteral("05")).bytes));
    const std::optional<Received> config =
        probe->waitForOne(QStringLiteral("homeassistant/button/glimmora_uhr1/uhr/config"));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->json().value(QStringLiteral("name")).toString(), QStringLiteral("Set clock"));
    EXPECT_EQ(config->json().value(QStringLiteral("payload_press")).toString(),
              QStringLiteral("uhr"));
    EXPECT_TRUE(bridge.errors().contains(QStringLiteral("Ready: commands on")))
        << bridge.errors().toStdString();
}

// A command kept by the broker would run again at every connection: it is refused.
TEST_F(BridgeProgram, StoredCommandIsNotRun) {
    probe->publish(commandTopic(QStringLiteral("uhr1")), "05", true);
    ASSERT_TRUE(probe->waitForOne(commandTopic(QStringLiteral("uhr1"))));
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const std::optional<Received> answer = probe->waitForOne(resultTopic(QStringLiteral("uhr1")));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->json()
                    .value(QStringLiteral("refusal"))
                    .toString()
                    .contains(QStringLiteral("retained")));
    EXPECT_TRUE(pty.drain(100).isEmpty());
    probe->publish(commandTopic(QStringLiteral("uhr1")), QByteArray(), true);
}

// A retained command is refused whenever it comes, also while the bridge is connected
// (MQTT 5 keeps its retain flag), and answered once: the broker hands it out again at
// every connection, but its refusal does not come again.
TEST_F(BridgeProgram, RetainedCommandIsRefusedLiveAndAnsweredOnce) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const QJsonObject refused = command(QStringLiteral("uhr1"), "05", true);
    EXPECT_FALSE(refused.value(QStringLiteral("ok")).toBool(true));
    EXPECT_TRUE(
        refused.value(QStringLiteral("refusal")).toString().contains(QStringLiteral("retained")));
    EXPECT_TRUE(pty.drain(200).isEmpty());

    // Another client takes the bridge's id for a moment: the bridge connects again
    // and is handed the stored command again.
    probe->clear();
    QProcess thief;
    thief.start(QStringLiteral("mosquitto_sub"),
                {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                 QString::number(broker.port()), QStringLiteral("-i"),
                 QStringLiteral("glimmora-mqtt-uhr1"), QStringLiteral("-t"), QStringLiteral("x"),
                 QStringLiteral("-W"), QStringLiteral("1")});
    ASSERT_TRUE(thief.waitForFinished(10000));
    ASSERT_TRUE(probe->waitForOne(
        statusTopic(QStringLiteral("uhr1")), [](const Received& r) { return says(r, "online"); },
        20000))
        << bridge.errors().toStdString();
    // Answers come in order: the one to this command shows whether another came first.
    EXPECT_TRUE(command(QStringLiteral("uhr1"), "06").value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(probe->on(resultTopic(QStringLiteral("uhr1"))).size(), 1u);
    EXPECT_EQ(codes(pty.read(4)), codes(commandFrame(QStringLiteral("06")).bytes));
    probe->publish(commandTopic(QStringLiteral("uhr1")), QByteArray(), true);
}

// A message far beyond any command (the broker allows 256 MiB) is dropped by the
// broker for the bridge, which told it its largest: the bridge never holds it, and
// runs on.
TEST_F(BridgeProgram, HugeMessageIsNeverHeld) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    EXPECT_TRUE(command(QStringLiteral("uhr1"), "05").value(QStringLiteral("ok")).toBool());
    const qint64 before = bridge.peakKiB();
    ASSERT_GT(before, 0);
    constexpr int HugeBytes = 5 * 1024 * 1024;
    probe->publish(QStringLiteral("glimmora/alle/befehl"), QByteArray(HugeBytes, '0'));
    EXPECT_TRUE(command(QStringLiteral("uhr1"), "06").value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(codes(pty.read(8)), codes(commandFrame(QStringLiteral("05")).bytes +
                                        commandFrame(QStringLiteral("06")).bytes));
    const qint64 after = bridge.peakKiB();
    EXPECT_LT(after - before, HugeBytes / 1024 / 4) << before << " KiB, then " << after << " KiB";
}

// Killed, the bridge leaves nothing retained that says the adapter is open.
TEST_F(BridgeProgram, KilledBridgeLeavesNoOpenAdapter) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    ASSERT_TRUE(probe->waitForOne(adapterTopic(QStringLiteral("uhr1"))));
    bridge.killHard();
    ASSERT_TRUE(probe->waitForOne(statusTopic(QStringLiteral("uhr1")),
                                  [](const Received& r) { return says(r, "offline"); }));
    MqttProbe later(broker.port(), {adapterTopic(QStringLiteral("uhr1"))});
    ASSERT_TRUE(later.ready());
    EXPECT_FALSE(later.waitForOne(adapterTopic(QStringLiteral("uhr1")), {}, 1000));
}

// A goodbye that the broker never confirms (it is frozen): said, and not status 0.
TEST_F(BridgeProgram, UnconfirmedGoodbyeIsSaid) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    broker.freeze();
    bridge.terminate();
    ASSERT_TRUE(bridge.finished(15000));
    broker.thaw();
    EXPECT_EQ(bridge.exitCode(), BridgeNoBroker);
    EXPECT_TRUE(bridge.errors().contains(QStringLiteral("nicht bestätigt")))
        << bridge.errors().toStdString();
}

// "online" only once the command topics are subscribed: a command sent the moment
// it shows is carried out. Killed, the broker says "offline" for it.
TEST_F(BridgeProgram, OnlineWhenSubscribedAndOfflineAsLastWill) {
    BridgeProcess bridge;
    ASSERT_TRUE(bridge.start(arguments(QStringLiteral("uhr1"))));
    ASSERT_TRUE(probe->waitForOne(statusTopic(QStringLiteral("uhr1"))));
    EXPECT_EQ(probe->on(statusTopic(QStringLiteral("uhr1"))).front().payload, "online");
    EXPECT_TRUE(command(QStringLiteral("uhr1"), "05").value(QStringLiteral("ok")).toBool());
    const std::optional<Received> adapter = probe->waitForOne(adapterTopic(QStringLiteral("uhr1")));
    ASSERT_TRUE(adapter);
    EXPECT_TRUE(adapter->json().value(QStringLiteral("open")).toBool());
    EXPECT_TRUE(adapter->retained || probe->on(adapterTopic(QStringLiteral("uhr1"))).size() == 1);

    bridge.killHard();
    EXPECT_TRUE(probe->waitForOne(statusTopic(QStringLiteral("uhr1")),
                                  [](const Received& r) { return says(r, "offline"); }));
    // Retained for whoever comes later.
    MqttProbe later(broker.port(), {statusTopic(QStringLiteral("uhr1"))});
    const std::optional<Received> stored = later.waitForOne(statusTopic(QStringLiteral("uhr1")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->payload, "offline");
    EXPECT_TRUE(stored->retained);
}

// SIGTERM: "offline", the port given up (another program may open it), status 0.
TEST_F(BridgeProgram, EndsCleanlyOnSigterm) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    bridge.terminate();
    ASSERT_TRUE(bridge.finished());
    EXPECT_FALSE(bridge.crashed());
    EXPECT_EQ(bridge.exitCode(), 0) << bridge.errors().toStdString();
    EXPECT_TRUE(probe->waitForOne(statusTopic(QStringLiteral("uhr1")),
                                  [](const Received& r) { return says(r, "offline"); }));
    const std::optional<Received> adapter =
        probe->waitForOne(adapterTopic(QStringLiteral("uhr1")), [](const Received& r) {
            return !r.json().value(QStringLiteral("open")).toBool();
        });
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->json().value(QStringLiteral("reason")).toString(),
              QStringLiteral("stopped"));
}

// A key held when the bridge is told to end goes up before it ends.
TEST_F(BridgeProgram, HeldKeyIsReleasedAtTheEnd) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    probe->publish(commandTopic(QStringLiteral("uhr1")), "taste 60000");
    EXPECT_EQ(codes(pty.read(1)), std::vector<int>{KeyDown});
    bridge.terminate();
    EXPECT_EQ(codes(pty.read(1)), std::vector<int>{KeyUp});
    ASSERT_TRUE(bridge.finished());
    const std::optional<Received> answer = probe->waitForOne(resultTopic(QStringLiteral("uhr1")));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->json().value(QStringLiteral("ok")).toBool(true));
    EXPECT_EQ(codes(bytesOf(answer->json())), (std::vector<int>{KeyDown, KeyUp}));
}

// The broker goes away and comes back empty: the bridge connects again, subscribes
// again and tells everything again.
TEST_F(BridgeProgram, BrokerRestartRestoresSubscriptionsAndDiscovery) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    probe.reset();
    ASSERT_TRUE(broker.restart()) << broker.log().toStdString();
    probe =
        std::make_unique<MqttProbe>(broker.port(), QStringList{QStringLiteral("glimmora/#"),
                                                               QStringLiteral("homeassistant/#")});
    ASSERT_TRUE(probe->ready());
    ASSERT_TRUE(probe->waitForOne(statusTopic(QStringLiteral("uhr1")), [](const Received& r) {
        return says(r, "online");
    })) << bridge.errors().toStdString();
    EXPECT_TRUE(probe->waitForOne(QStringLiteral("homeassistant/button/glimmora_uhr1/uhr/config")));
    EXPECT_TRUE(probe->waitForOne(adapterTopic(QStringLiteral("uhr1"))));
    EXPECT_TRUE(command(QStringLiteral("uhr1"), "05").value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(codes(pty.read(4)), codes(commandFrame(QStringLiteral("05")).bytes));
}

// Home Assistant starting again says "online": the configurations come again.
TEST_F(BridgeProgram, AssistantOnlineRepublishesDiscovery) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const QString config = QStringLiteral("homeassistant/select/glimmora_uhr1/helligkeit/config");
    ASSERT_TRUE(probe->waitForOne(config));
    probe->clear();
    probe->publish(QStringLiteral("homeassistant/status"), "offline");
    probe->publish(QStringLiteral("homeassistant/status"), "online");
    const std::optional<Received> again = probe->waitForOne(config);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->retained == false); // sent now, not the stored copy
    EXPECT_EQ(probe->on(config).size(), 1u);
}

// The adapter's link removed and its terminal gone: the bridge says "lost",
// refuses commands, and takes the adapter again when it is back.
TEST_F(BridgeProgram, AdapterLostAndBack) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const auto adapterOpen = [](bool open) {
        return [open](const Received& r) {
            return r.json().value(QStringLiteral("open")).toBool() == open;
        };
    };
    pty.closeMaster();
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("COM3"))));
    // The first report after the loss says so. The retries after it may find the
    // name on whatever device has it for a moment (another program's new
    // pseudo-terminal under the same number) and say that instead.
    const std::vector<Received> closed =
        probe->waitFor(adapterTopic(QStringLiteral("uhr1")), 1, adapterOpen(false));
    ASSERT_FALSE(closed.empty()) << bridge.errors().toStdString();
    EXPECT_EQ(closed.front().json().value(QStringLiteral("reason")).toString(),
              QStringLiteral("lost"));
    const QJsonObject refused = command(QStringLiteral("uhr1"), "05");
    EXPECT_FALSE(refused.value(QStringLiteral("ok")).toBool(true));
    EXPECT_TRUE(refused.value(QStringLiteral("refusal")).toString().contains(NoPortText.trimmed()));

    pty.reopen();
    ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath(QStringLiteral("COM3"))));
    ASSERT_TRUE(probe->waitFor(adapterTopic(QStringLiteral("uhr1")), 2, adapterOpen(true)).size() >=
                2)
        << bridge.errors().toStdString();
    EXPECT_TRUE(command(QStringLiteral("uhr1"), "05").value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(codes(pty.read(4)), codes(commandFrame(QStringLiteral("05")).bytes));
}

// The adapter's terminal ends and its COM3 link stays (a monitor killed): another
// program's new terminal under the same number is no adapter of this clock.
TEST_F(BridgeProgram, TerminalUnderTheOldNumberIsNotWrittenTo) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    const QString terminal = pty.slavePath();
    pty.closeMaster();
    ASSERT_TRUE(probe->waitForOne(adapterTopic(QStringLiteral("uhr1")), [](const Received& r) {
        return r.json().value(QStringLiteral("reason")).toString() == QLatin1String("lost");
    })) << bridge.errors().toStdString();
    std::vector<std::unique_ptr<Pty>> others;
    Pty* sameNumber = takeTerminalNamed(terminal, others);
    if (sameNumber == nullptr) {
        GTEST_SKIP() << "another program holds " << terminal.toStdString();
    }
    pumpEvents(LostLookIntervalMs + 2 * FirstRetryMs); // every look and retry of the bridge's wait
    const QJsonObject answer = command(QStringLiteral("uhr1"), "05");
    EXPECT_FALSE(answer.value(QStringLiteral("ok")).toBool(true));
    EXPECT_TRUE(answer.value(QStringLiteral("refusal")).toString().startsWith(NoPortText.trimmed()))
        << answer.value(QStringLiteral("refusal")).toString().toStdString();
    EXPECT_EQ(codes(sameNumber->drain(500)), codes(QByteArray()));
}

// The bridge holds the port: glimmora-send names it, its clock and its command
// topic, and ends with its own status; a second bridge finds the port busy.
TEST_F(BridgeProgram, HeldPortIsBusyForOthers) {
    struct Case {
        const char* name;
        QByteArray config; // empty: everything on the command line
        QString id;
        QString prefix;
    };
    const std::vector<Case> cases = {
        {"on the command line", {}, QStringLiteral("uhr3"), QStringLiteral("glimmora")},
        {"in its configuration file", "id = flur\ntopic-prefix = haus\n", QStringLiteral("flur"),
         QStringLiteral("haus")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeProcess bridge;
        if (c.config.isEmpty()) {
            startOnline(bridge, c.id);
        } else {
            const QString file = dir.filePath(QStringLiteral("uhr.conf"));
            QFile conf(file);
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
            conf.write(c.config);
            conf.close();
            MqttProbe haus(broker.port(), {c.prefix + QStringLiteral("/#")});
            ASSERT_TRUE(haus.ready());
            ASSERT_TRUE(bridge.start({QStringLiteral("--config"), file, QStringLiteral("--broker"),
                                      broker.url(), QStringLiteral("--port"), QStringLiteral("3"),
                                      QStringLiteral("--dir"), dir.path()}));
            ASSERT_TRUE(haus.waitForOne(
                c.prefix + u'/' + c.id + QStringLiteral("/adapter"),
                [](const Received& r) { return r.json().value(QStringLiteral("open")).toBool(); }))
                << bridge.errors().toStdString();
        }
        QProcess send;
        send.start(QStringLiteral(GLIMMORA_SEND_PROGRAM),
                   {QStringLiteral("--dir"), dir.path(), QStringLiteral("-p"), QStringLiteral("3"),
                    QStringLiteral("05")});
        ASSERT_TRUE(send.waitForFinished(10000));
        EXPECT_EQ(send.exitCode(), 6);
        const QString said = QString::fromUtf8(send.readAllStandardError());
        const QString topic = c.prefix + u'/' + c.id + QStringLiteral("/befehl");
        for (const QString& part : {QStringLiteral("COM3 hält glimmora-mqtt (Uhr „%1“, PID %2)")
                                        .arg(c.id)
                                        .arg(bridge.pid()),
                                    QStringLiteral("mosquitto_pub -t %1 -m uhr").arg(topic)}) {
            EXPECT_TRUE(said.contains(part)) << said.toStdString();
        }
        bridge.terminate();
        ASSERT_TRUE(bridge.finished());
    }

    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    BridgeProcess second;
    startOnline(second, QStringLiteral("uhr2"));
    const std::optional<Received> adapter = probe->waitForOne(adapterTopic(QStringLiteral("uhr2")));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->json().value(QStringLiteral("reason")).toString(), QStringLiteral("busy"));
    EXPECT_TRUE(adapter->json()
                    .value(QStringLiteral("text"))
                    .toString()
                    .contains(QStringLiteral("belegt")));
    EXPECT_TRUE(pty.drain(100).isEmpty());
}

// Another user's lock file whose writer is gone: the bridge opens the port and
// says so in its journal, in its own words.
TEST_F(BridgeProgram, AnotherUsersStaleLockIsNamedInTheJournal) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two other users";
    }
    ASSERT_EQ(::chmod(QFile::encodeName(pty.slavePath()).constData(), 0666), 0);
    const ForeignStaleLock lock(pty.slavePath());
    ASSERT_TRUE(lock.made()) << lock.path().toStdString();
    QProcess bridge;
    if (!startAsNobody(bridge, QStringLiteral(GLIMMORA_MQTT_PROGRAM),
                       {QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"),
                        QStringLiteral("uhr1"), QStringLiteral("--device"), pty.slavePath()})) {
        GTEST_SKIP() << "setpriv is not installed (Debian package util-linux)";
    }
    const bool opened = probe
                            ->waitForOne(adapterTopic(QStringLiteral("uhr1")),
                                         [](const Received& r) {
                                             return r.json().value(QStringLiteral("open")).toBool();
                                         })
                            .has_value();
    bridge.terminate();
    ASSERT_TRUE(bridge.waitForFinished(10000));
    const QString said = QString::fromUtf8(bridge.readAllStandardError());
    ASSERT_TRUE(opened) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("glimmora-mqtt: ") + pty.slavePath() +
                              QStringLiteral(": verwaiste Sperrdatei ") + lock.path()))
        << said.toStdString();
}

// One command goes out, the next waits for its pause and 64 wait behind it; more
// are refused at once, so memory stays bounded.
TEST_F(BridgeProgram, FullQueueRefuses) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"),
                {QStringLiteral("--pause"), QStringLiteral("60000")});
    constexpr int Sent = 70;
    constexpr int Refused = Sent - 2 - MaxWaiting;
    for (int i = 0; i < Sent; ++i) {
        probe->publish(commandTopic(QStringLiteral("uhr1")), "05");
    }
    const auto refusedWith = [](const char* text) {
        return [text](const Received& r) {
            return r.json()
                .value(QStringLiteral("refusal"))
                .toString()
                .contains(QString::fromUtf8(text));
        };
    };
    EXPECT_EQ(probe
                  ->waitFor(resultTopic(QStringLiteral("uhr1")), Refused,
                            refusedWith("Warteschlange voll"))
                  .size(),
              static_cast<std::size_t>(Refused));
    EXPECT_EQ(codes(pty.read(4)), codes(commandFrame(QStringLiteral("05")).bytes));
    bridge.terminate();
    ASSERT_TRUE(bridge.finished());
    // Every command that waited is answered when the bridge ends, and sends nothing.
    EXPECT_EQ(probe
                  ->waitFor(resultTopic(QStringLiteral("uhr1")), MaxWaiting + 1,
                            refusedWith("Abgebrochen"))
                  .size(),
              static_cast<std::size_t>(MaxWaiting + 1));
    EXPECT_EQ(probe->on(resultTopic(QStringLiteral("uhr1"))).size(),
              static_cast<std::size_t>(Sent));
    EXPECT_TRUE(pty.drain(100).isEmpty());
}

// An adapter that takes nothing (here: no one reads the terminal): the bridge
// refuses once its bound of waiting bytes is reached, and names at the end what
// never went out.
TEST_F(BridgeProgram, AdapterThatTakesNothingIsRefusedAndTheUnsentBytesNamed) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    constexpr int Batch = 60; // fewer than the queue holds
    const auto takesNothing = [](const Received& r) {
        return r.json()
            .value(QStringLiteral("refusal"))
            .toString()
            .contains(QStringLiteral("nimmt nichts an"));
    };
    bool refused = false;
    for (int round = 0; round < 100 && !refused; ++round) {
        const std::size_t before = probe->on(resultTopic(QStringLiteral("uhr1"))).size();
        for (int i = 0; i < Batch; ++i) {
            probe->publish(commandTopic(QStringLiteral("uhr1")), "kdo 1234567");
        }
        const std::vector<Received> answers =
            probe->waitFor(resultTopic(QStringLiteral("uhr1")), before + Batch);
        ASSERT_EQ(answers.size(), before + Batch) << bridge.errors().toStdString();
        refused = std::any_of(answers.begin(), answers.end(), takesNothing);
    }
    ASSERT_TRUE(refused);
    bridge.terminate();
    ASSERT_TRUE(bridge.finished());
    EXPECT_EQ(bridge.exitCode(), 0);
    EXPECT_TRUE(bridge.errors().contains(QStringLiteral("glimmora-mqtt: COM3: ")) &&
                bridge.errors().contains(
                    QStringLiteral(" Byte nicht gesendet, das Gerät nimmt nichts an.")))
        << bridge.errors().toStdString();
}

// Two clocks: each obeys its own topic, both the group topic.
TEST_F(BridgeProgram, TwoBridgesAndTheGroupTopic) {
    Pty second;
    ASSERT_TRUE(QFile::link(second.slavePath(), dir.filePath(QStringLiteral("COM4"))));
    BridgeProcess a;
    BridgeProcess b;
    startOnline(a, QStringLiteral("links"));
    QStringList other = arguments(QStringLiteral("rechts"));
    other[other.indexOf(QStringLiteral("3"))] = QStringLiteral("4");
    ASSERT_TRUE(b.start(other));
    ASSERT_TRUE(probe->waitForOne(statusTopic(QStringLiteral("rechts")),
                                  [](const Received& r) { return says(r, "online"); }));

    probe->publish(QStringLiteral("glimmora/alle/befehl"), "05");
    EXPECT_EQ(codes(pty.read(4)), codes(commandFrame(QStringLiteral("05")).bytes));
    EXPECT_EQ(codes(second.read(4)), codes(commandFrame(QStringLiteral("05")).bytes));
    for (const QString& id : {QStringLiteral("links"), QStringLiteral("rechts")}) {
        const std::optional<Received> answer = probe->waitForOne(resultTopic(id));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->json().value(QStringLiteral("topic")).toString(),
                  QStringLiteral("glimmora/alle/befehl"));
    }
    EXPECT_TRUE(command(QStringLiteral("rechts"), "0").value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(codes(second.read(3)), codes(commandFrame(QStringLiteral("0")).bytes));
    EXPECT_TRUE(pty.drain(100).isEmpty());
}

// The clock is set daily at the chosen time, and right after each switch to summer
// or winter time, with the frames of "uhr".
TEST_F(BridgeProgram, ClockIsSetDailyAndAfterEachSwitch) {
    const struct {
        const char* now;
        const char* expected; // hours and minutes
    } cases[] = {
        {"2031-06-01T11:59:59", "71200"}, // the daily time
        {"2031-03-30T01:59:59", "70300"}, // 02:00 becomes 03:00
        {"2031-10-26T02:59:59", "70200"}, // 03:00 becomes 02:00
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        BridgeProcess bridge;
        startOnline(bridge, QStringLiteral("uhr1"),
                    {QStringLiteral("--uhr-stellen"), QStringLiteral("12:00"),
                     QStringLiteral("--jetzt"), QString::fromLatin1(c.now)},
                    env);
        const QByteArray expected = commandFrame(QString::fromLatin1(c.expected)).bytes;
        EXPECT_EQ(codes(pty.read(static_cast<int>(expected.size()), 5000)), codes(expected));
        bridge.killHard();
        probe->clear();
    }
}

// A schedule under a fixed clock across the spring switch: an entry whose time the
// switch skips runs right after it, is answered as the schedule's, and the next
// runs stand retained on the broker; at the start the scheduled state is caught up.
TEST_F(BridgeProgram, ScheduleRunsAcrossTheSpringSwitchAndIsPublished) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"),
                {QStringLiteral("--jetzt"), QStringLiteral("2031-03-30T01:59:58"),
                 QStringLiteral("--zeitplan"), QStringLiteral("01:00 anzeige datum"),
                 QStringLiteral("--zeitplan"), QStringLiteral("02:30 helligkeit 10"),
                 QStringLiteral("--zeitplan"), QStringLiteral("12:00 Mo-Fr zaehlen 5")},
                env);
    // 01:00 has passed today: the display is brought to the date first.
    const QByteArray expected = commandFrame(QStringLiteral("41")).bytes +
                                commandFrame(QStringLiteral("424")).bytes;
    EXPECT_EQ(codes(pty.read(static_cast<int>(expected.size()), 8000)), codes(expected));
    const std::vector<Received> answers = probe->waitFor(resultTopic(QStringLiteral("uhr1")), 2);
    ASSERT_EQ(answers.size(), 2u);
    for (const Received& r : answers) {
        EXPECT_EQ(r.json().value(QStringLiteral("topic")).toString(), QStringLiteral("zeitplan"));
        EXPECT_TRUE(r.json().value(QStringLiteral("ok")).toBool());
    }
    EXPECT_EQ(answers[1].json().value(QStringLiteral("command")).toString(),
              QStringLiteral("helligkeit 10"));
    // After the run the next ones are Monday's, in summer time.
    const auto runsOf = [](const Received& r) {
        QStringList runs;
        for (const QJsonValue run : QJsonDocument::fromJson(r.payload).array()) {
            runs << run.toObject().value(QStringLiteral("time")).toString() + u' ' +
                        run.toObject().value(QStringLiteral("command")).toString();
        }
        return runs;
    };
    const QStringList monday{QStringLiteral("2031-03-31T01:00:00+02:00 01:00 anzeige datum"),
                             QStringLiteral("2031-03-31T02:30:00+02:00 02:30 helligkeit 10"),
                             QStringLiteral("2031-03-31T12:00:00+02:00 12:00 Mo-Fr zaehlen 5")};
    EXPECT_TRUE(probe->waitForOne(QStringLiteral("glimmora/uhr1/zeitplan"),
                                  [&](const Received& r) { return runsOf(r) == monday; }))
        << bridge.errors().toStdString();
    MqttProbe late(broker.port(), {QStringLiteral("glimmora/uhr1/zeitplan")});
    ASSERT_TRUE(late.ready());
    // A face that comes later finds them stored on the broker.
    const std::optional<Received> stored = late.waitForOne(QStringLiteral("glimmora/uhr1/zeitplan"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->retained);
    bridge.killHard();
}

// --remove-discovery empties every configuration the bridge published.
TEST_F(BridgeProgram, RemoveDiscoveryEmptiesEveryConfiguration) {
    BridgeProcess bridge;
    startOnline(bridge, QStringLiteral("uhr1"));
    ASSERT_TRUE(
        probe->waitForOne(QStringLiteral("homeassistant/sensor/glimmora_uhr1/ergebnis/config")));
    bridge.terminate();
    ASSERT_TRUE(bridge.finished());
    QStringList configs;
    for (const Received& r : probe->all()) {
        if (r.topic.startsWith(QStringLiteral("homeassistant/")) && !r.payload.isEmpty()) {
            configs << r.topic;
        }
    }
    configs.removeDuplicates();
    // What a killed bridge (or an older one) may have left retained.
    probe->publish(adapterTopic(QStringLiteral("uhr1")), R"({"open":true})", true);
    ASSERT_TRUE(probe->waitForOne(adapterTopic(QStringLiteral("uhr1")),
                                  [](const Received& r) { return !r.payload.isEmpty(); }));
    probe->clear();
    const BridgeRun run =
        runBridge({QStringLiteral("--broker"), broker.url(), QStringLiteral("--id"),
                   QStringLiteral("uhr1"), QStringLiteral("--remove-discovery")});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& topic : configs) {
        const std::optional<Received> removed =
            probe->waitForOne(topic, [](const Received& r) { return r.payload.isEmpty(); });
        EXPECT_TRUE(removed) << topic.toStdString();
    }
    const QString schedule = QStringLiteral("glimmora/uhr1/zeitplan");
    MqttProbe later(broker.port(), {statusTopic(QStringLiteral("uhr1")),
                                    adapterTopic(QStringLiteral("uhr1")), schedule});
    ASSERT_TRUE(later.ready());
    EXPECT_FALSE(later.waitForOne(statusTopic(QStringLiteral("uhr1")), {}, 1000));
    EXPECT_FALSE(later.waitForOne(adapterTopic(QStringLiteral("uhr1")), {}, 200));
    EXPECT_FALSE(later.waitForOne(schedule, {}, 200));
}

} // namespace
