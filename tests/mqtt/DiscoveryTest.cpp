// Home Assistant's discovery.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "functions/CommandRules.h"
#include "mqtt/Discovery.h"
#include "service/MessageFrames.h"
#include "support/QtPrinters.h"

namespace {

// Shared by the tests below. The base "glimmora" and the id "flur" come back joined as
// "glimmora_flur" in the topics, the unique ids and the device identifier.
const BridgeTopics Topics{QStringLiteral("glimmora"), QStringLiteral("flur"),
                          QStringLiteral("homeassistant")};

TEST(Discovery, EveryEntityBelongsToTheClockAndItsStatus) {
    const std::vector<RetainedMessage> configs = discoveryMessages(Topics, QStringLiteral("5.0"));
    ASSERT_FALSE(configs.empty());
    QSet<QString> ids;
    QSet<QString> components;
    // Anchored at both ends, so nothing may precede the prefix or follow "config". The first group
    // captures the component for the comparison after the loop.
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
        // Checked before the id is added, so a second entity with the same unique_id fails under
        // its own topic in the trace.
        EXPECT_FALSE(ids.contains(id));
        ids << id;
        const QJsonObject device = c.value(QStringLiteral("device")).toObject();
        EXPECT_EQ(device.value(QStringLiteral("identifiers")).toArray().at(0).toString(),
                  QStringLiteral("glimmora_flur"));
        EXPECT_EQ(device.value(QStringLiteral("sw_version")).toString(), QStringLiteral("5.0"));
        EXPECT_FALSE(device.value(QStringLiteral("name")).toString().isEmpty());
        EXPECT_FALSE(device.value(QStringLiteral("model")).toString().isEmpty());
        // The bridge's status has to be the first availability entry. If the array is missing or
        // empty, at(0) gives an undefined value that ends as an empty string, so the check fails
        // without a crash.
        EXPECT_EQ(c.value(QStringLiteral("availability"))
                      .toArray()
                      .at(0)
                      .toObject()
                      .value(QStringLiteral("topic"))
                      .toString(),
                  Topics.status());
        // Sensors have no command topic and are passed over. All controls share the one topic, so
        // it is the payload that tells their commands apart.
        if (c.contains(QStringLiteral("command_topic"))) {
            EXPECT_EQ(c.value(QStringLiteral("command_topic")).toString(), Topics.command());
        }
    }
    // The pattern already keeps other components out; this equality adds that each of the five
    // occurs at least once.
    EXPECT_EQ(components, (QSet<QString>{"button", "select", "text", "binary_sensor", "sensor"}));
    // Removing them names the same topics with nothing in them.
    const std::vector<RetainedMessage> removals = discoveryRemovals(Topics);
    // Equal sizes are asserted first because the loop indexes both lists with one counter. The
    // removals must also come in the order of the configurations. An empty retained payload makes
    // the broker drop the stored message and Home Assistant remove the entity.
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
        // A command counts as taken when the text framesOf returns for it does not begin with
        // "refused".
        EXPECT_FALSE(framesOf(payload.toUtf8()).startsWith(QStringLiteral("refused")));
        // Caption and payload must meet in the same button. The caption is German, so this needs
        // German as the installed language.
        clockButton = clockButton || (c.value(QStringLiteral("name")).toString() ==
                                          QStringLiteral("Uhr stellen") &&
                                      payload == QStringLiteral("uhr"));
    }
    EXPECT_TRUE(clockButton);
}

// The brightness select offers the window's captions and sends what those buttons send.
TEST(Discovery, BrightnessSelectMapsCaptionsToTheRule) {
    const std::vector<RetainedMessage> configs = discoveryMessages(Topics, QStringLiteral("5.0"));
    // Takes the first select among the messages; a further select placed before the brightness one
    // would be picked instead.
    const auto select = std::find_if(configs.begin(), configs.end(), [](const RetainedMessage& m) {
        return m.topic.contains(QStringLiteral("/select/"));
    });
    ASSERT_NE(select, configs.end());
    const QJsonObject c = QJsonDocument::fromJson(select->payload).object();
    const QJsonArray options = c.value(QStringLiteral("options")).toArray();
    // Option k is compared with caption k below, so the counts must agree before the loop indexes
    // both.
    ASSERT_EQ(options.size(), static_cast<qsizetype>(BrightnessCaptions.size()));
    const QString mapping = c.value(QStringLiteral("command_template")).toString();
    for (std::size_t k = 0; k < BrightnessCaptions.size(); ++k) {
        EXPECT_EQ(options.at(static_cast<qsizetype>(k)).toString(), BrightnessCaptions[k]);
        // One entry of the template's mapping: a caption A with the command b gives 'A': 'b',
        // quotes and the space after the colon included. The arg() with two values fills both
        // places in one pass, so a percent sign with a digit inside a caption is not taken for a
        // place.
        const QString entry =
            QStringLiteral("'%1': '%2'")
                .arg(BrightnessCaptions[k], brightnessCommand(static_cast<int>(k)));
        EXPECT_TRUE(mapping.contains(entry)) << entry.toStdString();
    }
}

} // namespace
