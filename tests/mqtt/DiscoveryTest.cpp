// Home Assistant's discovery and the reading of command messages.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <deque>

#include "functions/CommandRules.h"
#include "link/Encoder.h"
#include "mqtt/CommandMessage.h"
#include "mqtt/Discovery.h"
#include "support/QtPrinters.h"

namespace {

const BridgeTopics Topics{QStringLiteral("glimmora"), QStringLiteral("flur"),
                          QStringLiteral("homeassistant")};

QDateTime fixedClock() {
    return QDateTime(QDate(2031, 3, 24), QTime(14, 5, 37));
}

// What a message would send, or its refusal.
QString framesOf(const QByteArray& payload) {
    const CommandMessage m = readCommandMessage(payload, false, 0, QString(), fixedClock);
    if (!m.refusal.isEmpty()) {
        return QStringLiteral("refused: ") + m.refusal;
    }
    QStringList texts;
    for (const CommandStep& step : m.steps) {
        for (const Frame& frame : step.take()) {
            texts << QString::fromLatin1(frame.bytes.toHex(' '));
        }
    }
    return texts.join(QStringLiteral(" | "));
}

TEST(Discovery, EveryEntityBelongsToTheClockAndItsStatus) {
    const std::vector<RetainedMessage> configs = discoveryMessages(Topics, QStringLiteral("5.0"));
    ASSERT_FALSE(configs.empty());
    QSet<QString> ids;
    QSet<QString> components;
    static const QRegularExpression topicForm(
        QStringLiteral("^homeassistant/(button|select|text|binary_sensor|sensor)/glimmora_flur/"
                       "[a-z0-9_]+/config$"));
    for (const RetainedMessage& m : configs) {
        SCOPED_TRACE(m.topic.toStdString());
        const QRegularExpressionMatch match = topicForm.match(m.topic);
        ASSERT_TRUE(match.hasMatch());
        components << match.captured(1);
        const QJsonObject c = QJsonDocument::fromJson(m.payload).object();
        const QString id = c.value(QStringLiteral("unique_id")).toString();
        EXPECT_TRUE(id.startsWith(QStringLiteral("glimmora_flur_")));
        EXPECT_FALSE(ids.contains(id));
        ids << id;
        const QJsonObject device = c.value(QStringLiteral("device")).toObject();
        EXPECT_EQ(device.value(QStringLiteral("identifiers")).toArray().at(0).toString(),
                  QStringLiteral("glimmora_flur"));
        EXPECT_EQ(device.value(QStringLiteral("sw_version")).toString(), QStringLiteral("5.0"));
        EXPECT_FALSE(device.value(QStringLiteral("name")).toString().isEmpty());
        EXPECT_FALSE(device.value(QStringLiteral("model")).toString().isEmpty());
        EXPECT_EQ(c.value(QStringLiteral("availability"))
                      .toArray()
                      .at(0)
                      .toObject()
                      .value(QStringLiteral("topic"))
                      .toString(),
                  Topics.status());
        if (c.contains(QStringLiteral("command_topic"))) {
            EXPECT_EQ(c.value(QStringLiteral("command_topic")).toString(), Topics.command());
        }
    }
    EXPECT_EQ(components, (QSet<QString>{"button", "select", "text", "binary_sensor", "sensor"}));
    // Removing them names the same topics with nothing in them.
    const std::vector<RetainedMessage> removals = discoveryRemovals(Topics);
    ASSERT_EQ(removals.size(), configs.size());
    for (std::size_t i = 0; i < removals.size(); ++i) {
        EXPECT_EQ(removals[i].topic, configs[i].topic);
        EXPECT_TRUE(removals[i].payload.isEmpty());
    }
}

// Every button sends a command the bridge carries out, "Uhr stellen" among them.
TEST(Discovery, ButtonsSendCommandsTheBridgeTakes) {
    bool clockButton = false;
    for (const RetainedMessage& m : discoveryMessages(Topics, QStringLiteral("5.0"))) {
        const QJsonObject c = QJsonDocument::fromJson(m.payload).object();
        if (!m.topic.contains(QStringLiteral("/button/"))) {
            continue;
        }
        const QString payload = c.value(QStringLiteral("payload_press")).toString();
        SCOPED_TRACE(payload.toStdString());
        EXPECT_FALSE(framesOf(payload.toUtf8()).startsWith(QStringLiteral("refused")));
        clockButton = clockButton || (c.value(QStringLiteral("name")).toString() ==
                                          QStringLiteral("Uhr stellen") &&
                                      payload == QStringLiteral("uhr"));
    }
    EXPECT_TRUE(clockButton);
}

// The brightness select offers the window's captions and sends what those buttons send.
TEST(Discovery, BrightnessSelectMapsCaptionsToTheRule) {
    const std::vector<RetainedMessage> configs = discoveryMessages(Topics, QStringLiteral("5.0"));
    const auto select = std::find_if(configs.begin(), configs.end(), [](const RetainedMessage& m) {
        return m.topic.contains(QStringLiteral("/select/"));
    });
    ASSERT_NE(select, configs.end());
    const QJsonObject c = QJsonDocument::fromJson(select->payload).object();
    const QJsonArray options = c.value(QStringLiteral("options")).toArray();
    ASSERT_EQ(options.size(), static_cast<qsizetype>(BrightnessCaptions.size()));
    const QString mapping = c.value(QStringLiteral("command_template")).toString();
    for (std::size_t k = 0; k < BrightnessCaptions.size(); ++k) {
        EXPECT_EQ(options.at(static_cast<qsizetype>(k)).toString(), BrightnessCaptions[k]);
        const QString entry =
            QStringLiteral("'%1': '%2'")
                .arg(BrightnessCaptions[k], brightnessCommand(static_cast<int>(k)));
        EXPECT_TRUE(mapping.contains(entry)) << entry.toStdString();
    }
}

TEST(CommandMessages, ReadAsGlimmoraSendReadsItsArguments) {
    const QString seconds =
        QString::fromLatin1(commandFrame(QStringLiteral("737")).bytes.toHex(' '));
    const struct {
        QByteArray payload;
        QString frames;
    } cases[] = {
        {"05", QStringLiteral("30 35 2b 2b")},
        {"\t05\n", QStringLiteral("30 35 2b 2b")},
        {"UHR", QStringLiteral("37 31 34 30 35 2b 2b | ") + seconds},
        {"datum", QStringLiteral("37 32 34 30 33 33 31 2b 2b")},
        {"taste 5", QStringLiteral("3e | 3c")},
        {"  taste\xc2\xa0\t 5 ", QStringLiteral("3e | 3c")}, // no-break space, a tab
        {"-5", QStringLiteral("2d 35 2b 2b")},               // a direct command as the box sends it
        {"5a",
         QStringLiteral("refused: ") + buildFunctionFrame(QStringLiteral("5a")).message.trimmed()},
        {"12345678", QStringLiteral("refused: ") +
                         buildFunctionFrame(QStringLiteral("12345678")).message.trimmed()},
        {"05 --dry-run", QStringLiteral("refused: Optionen gibt es im Befehl nicht: „--dry-run“.")},
        {"-n 05", QStringLiteral("refused: Optionen gibt es im Befehl nicht: „-n“.")},
        {"impulse 1 2",
         QStringLiteral(
             "refused: impulse: fünf Werte (START BASIS ZIFFER TRENN ENDE) oder keiner, nicht 2.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.toStdString());
        EXPECT_EQ(framesOf(c.payload), c.frames);
    }
    // A refused second command keeps the first from going out too.
    EXPECT_TRUE(framesOf("05 12345678").startsWith(QStringLiteral("refused")));
}

// "uhr" when the minute turns before its seconds go out: the new minute goes out
// first, as after the window's "Uhr", so the clock is not a minute slow.
TEST(CommandMessages, UhrAtTheTurnOfTheMinuteSendsTheNewMinuteFirst) {
    std::deque<QDateTime> times{QDateTime(QDate(2031, 3, 24), QTime(14, 5, 59)),
                                QDateTime(QDate(2031, 3, 24), QTime(14, 6, 1))};
    const auto clock = [&times] {
        const QDateTime now = times.front();
        if (times.size() > 1) {
            times.pop_front();
        }
        return now;
    };
    const CommandMessage m = readCommandMessage("uhr", false, 0, QString(), clock);
    ASSERT_TRUE(m.refusal.isEmpty()) << m.refusal.toStdString();
    std::vector<QByteArray> sent;
    for (const CommandStep& step : m.steps) {
        for (const Frame& frame : step.take()) {
            sent.push_back(frame.bytes);
        }
    }
    EXPECT_EQ(sent, (std::vector<QByteArray>{commandFrame(QStringLiteral("71405")).bytes,
                                             commandFrame(QStringLiteral("71406")).bytes,
                                             commandFrame(QStringLiteral("701")).bytes}));
}

TEST(CommandMessages, AnswerCarriesBytesEchoAndRefusal) {
    const Frame frame = commandFrame(QStringLiteral("05"));
    const QJsonObject ok = answerJson(QStringLiteral("05"), Topics.command(), QString(), {frame});
    EXPECT_TRUE(ok.value(QStringLiteral("ok")).toBool());
    EXPECT_FALSE(ok.contains(QStringLiteral("refusal")));
    const QJsonObject sent = ok.value(QStringLiteral("frames")).toArray().at(0).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("bytes")).toArray(), (QJsonArray{48, 53, 43, 43}));
    EXPECT_EQ(sent.value(QStringLiteral("echo")).toString(), *frame.echo);
    const QJsonObject no =
        answerJson(QStringLiteral("x"), Topics.command(), QStringLiteral("nein"), {});
    EXPECT_FALSE(no.value(QStringLiteral("ok")).toBool(true));
    EXPECT_EQ(no.value(QStringLiteral("refusal")).toString(), QStringLiteral("nein"));
}

} // namespace
