// The discovery configurations against Home Assistant's MQTT schemas, key by key.
//
// The keys below are those of Home Assistant 2025.10's MQTT integration
// (homeassistant/components/mqtt: the entity base schema of entity.py and the
// PLATFORM_SCHEMA_MODERN of button.py, select.py, text.py, binary_sensor.py and
// sensor.py), written out in full names (no abbreviations). 2025.10 is the
// release that brought default_entity_id and deprecated object_id.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <map>

#include "base/Language.h"
#include "mqtt/Discovery.h"
#include "support/QtPrinters.h"

namespace {

using Keys = QSet<QString>;

// Every entity takes these (availability, device, origin and the rest of the base).
const Keys BaseKeys{"availability",
                    "availability_mode",
                    "availability_template",
                    "availability_topic",
                    "payload_available",
                    "payload_not_available",
                    "device",
                    "default_entity_id",
                    "enabled_by_default",
                    "encoding",
                    "entity_category",
                    "entity_picture",
                    "icon",
                    "json_attributes_template",
                    "json_attributes_topic",
                    "name",
                    "origin",
                    "qos",
                    "unique_id"};

// What one component may carry on top of BaseKeys and what it must carry. The required keys are
// checked for presence only and are not added to the allowed ones, so a required key has to stand
// in keys as well, or expectSubset would report it as foreign.
struct Component {
    Keys keys;     // beside the base
    Keys required; // beside none of the base's
};

// Looked up by the component part of the discovery topic. An entity of a further kind needs its
// entry here first, because the schema test stops at a component it does not find.
const std::map<QString, Component> Components{
    {"button",
     {{"command_topic", "command_template", "payload_press", "retain", "device_class"},
      {"command_topic"}}},
    {"select",
     {{"command_topic", "command_template", "options", "optimistic", "retain", "state_topic",
       "value_template"},
      {"command_topic", "options"}}},
    {"text",
     {{"command_topic", "command_template", "max", "min", "mode", "pattern", "retain",
       "state_topic", "value_template"},
      {"command_topic"}}},
    {"binary_sensor",
     {{"state_topic", "value_template", "payload_on", "payload_off", "device_class",
       "expire_after", "force_update", "off_delay"},
      {"state_topic"}}},
    {"sensor",
     {{"state_topic", "value_template", "device_class", "unit_of_measurement", "state_class",
       "expire_after", "force_update", "last_reset_value_template",
       "suggested_display_precision", "options"},
      {"state_topic"}}},
};

const Keys AvailabilityKeys{"topic", "payload_available", "payload_not_available",
                            "value_template"};
const Keys DeviceKeys{"identifiers",  "connections",   "manufacturer", "model",
                      "model_id",     "name",          "serial_number", "hw_version",
                      "sw_version",   "suggested_area", "via_device",   "configuration_url"};
const Keys OriginKeys{"name", "sw_version", "support_url"};
const Keys AvailabilityModes{"all", "any", "latest"};

// homeassistant.core.valid_entity_id
const QRegularExpression EntityId(
    QStringLiteral(R"(^(?!.+__)(?!_)[\da-z_]+(?<!_)\.(?!_)[\da-z_]+(?<!_)$)"));

// The list is held in a local because begin and end must come from the same container; two calls
// of o.keys() would give iterators into two different temporaries.
Keys keysOf(const QJsonObject& o) {
    const QStringList k = o.keys();
    return Keys(k.begin(), k.end());
}

// The second level of the topic: "homeassistant/button/glimmora_flur/x/config" gives "button".
// This holds while the discovery prefix is a single level, as it is in configsFor; a slash in the
// prefix would shift the parts.
QString componentOf(const QString& topic) {
    return topic.section(u'/', 1, 1);
}

struct Parsed {
    QString component;
    QJsonObject config;
};

// Runs the real discovery for one bridge id and parses every payload. A payload that is not a JSON
// object becomes an empty config, which then fails at the required keys. The "5.0" given here is
// the version the schema test expects back in origin.
std::vector<Parsed> configsFor(const QString& id) {
    std::vector<Parsed> out;
    const BridgeTopics topics{QStringLiteral("glimmora"), id, QStringLiteral("homeassistant")};
    for (const RetainedMessage& m : discoveryMessages(topics, QStringLiteral("5.0"))) {
        out.push_back({componentOf(m.topic), QJsonDocument::fromJson(m.payload).object()});
    }
    return out;
}

// Looks in one direction only: keys that are allowed but absent are no failure. Each foreign key
// is reported by itself, since EXPECT_TRUE lets the loop go on.
void expectSubset(const Keys& have, const Keys& allowed, const char* what) {
    for (const QString& key : have) {
        EXPECT_TRUE(allowed.contains(key)) << what << " has no key " << key.toStdString();
    }
}

TEST(DiscoverySchema, EveryConfigurationTakesOnlyTheKeysOfItsComponent) {
    // The second id holds a capital, a hyphen and a double underscore, none of which EntityId
    // accepts, so it cannot go into an entity id unchanged.
    for (const QString& id : {QStringLiteral("flur"), QStringLiteral("Uhr-1__x_")}) {
        for (const Parsed& p : configsFor(id)) {
            SCOPED_TRACE((p.component + u' ' + p.config.value("unique_id").toString()).toStdString());
            // The assertion leaves the test here, so at() below is not reached with an unknown
            // component, where it would throw.
            ASSERT_TRUE(Components.count(p.component));
            const Component& c = Components.at(p.component);
            expectSubset(keysOf(p.config), BaseKeys + c.keys, "the configuration");
            for (const QString& key : c.required) {
                EXPECT_TRUE(p.config.contains(key)) << key.toStdString();
            }
            expectSubset(keysOf(p.config.value("device").toObject()), DeviceKeys, "device");
            // A missing origin reads as an empty object and passes the subset check; the values
            // compared below are what prove that it is there.
            const QJsonObject origin = p.config.value("origin").toObject();
            expectSubset(keysOf(origin), OriginKeys, "origin");
            EXPECT_EQ(origin.value("name").toString(), QStringLiteral("glimmora-mqtt"));
            EXPECT_EQ(origin.value("sw_version").toString(), QStringLiteral("5.0"));
            EXPECT_TRUE(origin.value("support_url").toString().startsWith("https://"));
            const QJsonArray availability = p.config.value("availability").toArray();
            // With an empty array the loop below would check nothing and pass.
            ASSERT_FALSE(availability.isEmpty());
            for (const QJsonValue& a : availability) {
                expectSubset(keysOf(a.toObject()), AvailabilityKeys, "availability");
                EXPECT_TRUE(a.toObject().contains("topic"));
            }
            // The mode may be left out here; for controls the next test demands it.
            if (p.config.contains("availability_mode")) {
                EXPECT_TRUE(AvailabilityModes.contains(p.config.value("availability_mode").toString()));
            }
            // The entity id carries the domain, and is one Home Assistant takes.
            const QString entity = p.config.value("default_entity_id").toString();
            // The dot belongs to the prefix, so for "sensor" neither "sensors.x" nor
            // "binary_sensor.x" passes.
            EXPECT_TRUE(entity.startsWith(p.component + u'.')) << entity.toStdString();
            EXPECT_TRUE(EntityId.match(entity).hasMatch()) << entity.toStdString();
        }
    }
}

// A control is usable only while the bridge is online and the adapter open; the
// sensors that tell about the adapter and the answers stay while the bridge is.
TEST(DiscoverySchema, ControlsAreAvailableOnlyWhileTheAdapterIsOpen) {
    // The same three values as in configsFor, so that status() and adapter() can be compared with
    // the topics in the payloads. Change both places together.
    const BridgeTopics topics{QStringLiteral("glimmora"), QStringLiteral("flur"),
                              QStringLiteral("homeassistant")};
    for (const Parsed& p : configsFor(QStringLiteral("flur"))) {
        SCOPED_TRACE(p.config.value("unique_id").toString().toStdString());
        // Keeps the order of the availability entries. The comparison below depends on it, and so
        // does at(1), which takes the second entry as the adapter's.
        QStringList watched;
        for (const QJsonValue& a : p.config.value("availability").toArray()) {
            watched << a.toObject().value("topic").toString();
        }
        // A command topic is what tells a control from a sensor here; in Components only button,
        // select and text have that key.
        const bool control = p.config.contains("command_topic");
        if (control) {
            EXPECT_EQ(watched, (QStringList{topics.status(), topics.adapter()}));
            // With "all", Home Assistant needs every listed topic to report available. Under "any"
            // the bridge's status alone would keep a control usable with the adapter closed.
            EXPECT_EQ(p.config.value("availability_mode").toString(), QStringLiteral("all"));
            const QJsonObject adapter = p.config.value("availability").toArray().at(1).toObject();
            // Only looks for the field the template reads; the template is not evaluated.
            EXPECT_TRUE(adapter.value("value_template").toString().contains("value_json.open"));
        } else {
            EXPECT_EQ(watched, QStringList{topics.status()});
        }
    }
}

// Entity ids come from the configuration, not from the names in the bridge's
// language, so they are the same whichever language the bridge speaks.
TEST(DiscoverySchema, EntityIdsAreTheSameInEveryLanguage) {
    // Builds the configurations anew on each call, so the names come out in the language installed
    // at that moment. The ids are keyed by unique_id and can be compared whatever the order of the
    // messages; the names stay in message order.
    const auto ids = [] {
        std::map<QString, QString> out; // unique_id -> default_entity_id
        QStringList names;
        for (const Parsed& p : configsFor(QStringLiteral("flur"))) {
            out[p.config.value("unique_id").toString()] =
                p.config.value("default_entity_id").toString();
            names << p.config.value("name").toString();
        }
        return std::make_pair(out, names);
    };
    // Nothing is installed before this call: it takes the language in force when the test starts,
    // which has to be other than English for the names to differ.
    const auto german = ids();
    installLanguage(Language::English, QtTexts::Skipped);
    const auto english = ids();
    // The installed language outlasts this test, and others compare German captions such as "Uhr
    // stellen", so it is put back before the results are compared.
    installLanguage(Language::German, QtTexts::Skipped);
    EXPECT_NE(german.second, english.second); // the names did change
    EXPECT_EQ(german.first, english.first);
    QSet<QString> distinct;
    for (const auto& [unique, entity] : german.first) {
        distinct << entity;
    }
    // Two entities with one entity id would fall together in the set: ten unique ids with one such
    // pair leave nine. The cast is there because QSet counts in a signed type and std::map in an
    // unsigned one.
    EXPECT_EQ(static_cast<std::size_t>(distinct.size()), german.first.size());
}

} // namespace
