/*
 * Describes the clock to Home Assistant as retained MQTT messages, one JSON configuration for each
 * entity, and builds the empty messages that take them away again. Both public functions walk the
 * list from entities(), so announcing and removing cover the same topics. Each entity starts from
 * common(), which fills in identity, device and availability, and then gets the keys of its own
 * component. Controls send command lines to the command topic; the sensors read the JSON on the
 * adapter, result and schedule topics. Nothing is published here: the caller gets topics and
 * payloads.
 */
#include "mqtt/Discovery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "mqtt/BridgeText.h"

namespace {

// object becomes a topic level and part of unique_id, so it must differ from the other buttons'
// objects and stay the same in every language; only name is translated.
struct ButtonEntry {
    QString object;
    QString name;
    QString payload; // a command line of the command topic
};

// The window's buttons that always send the same, and the two that read the PC's clock.
std::vector<ButtonEntry> buttons() {
    struct Named {
        FixedCommand command;
        const char* name;
    };
    // The table is built once, so it holds the untranslated names: QT_TRANSLATE_NOOP only marks
    // them for the translation files, and tr() in the loop below looks them up at each call.
    static const Named named[] = {
        {Fixed::ZaehlerReset, QT_TRANSLATE_NOOP("BridgeText", "Zähler zurücksetzen")},
        {Fixed::ZaehlerAnzeigen, QT_TRANSLATE_NOOP("BridgeText", "Zähler anzeigen")},
        {Fixed::StoppuhrStart, QT_TRANSLATE_NOOP("BridgeText", "Stoppuhr starten")},
        {Fixed::StoppuhrStop, QT_TRANSLATE_NOOP("BridgeText", "Stoppuhr anhalten")},
        {Fixed::StoppuhrReset, QT_TRANSLATE_NOOP("BridgeText", "Stoppuhr zurücksetzen")},
        {Fixed::TimerStart, QT_TRANSLATE_NOOP("BridgeText", "Timer starten")},
        {Fixed::TimerStop, QT_TRANSLATE_NOOP("BridgeText", "Timer anhalten")},
        {Fixed::WeckerAnzeigen, QT_TRANSLATE_NOOP("BridgeText", "Weckzeit anzeigen")},
        {Fixed::WeckerAus, QT_TRANSLATE_NOOP("BridgeText", "Wecker aus")},
        {Fixed::Zeitzeichen, QT_TRANSLATE_NOOP("BridgeText", "Zeitzeichen :00")},
        {Fixed::ZeitAnzeigen, QT_TRANSLATE_NOOP("BridgeText", "Uhrzeit anzeigen")},
        {Fixed::DatumAnzeigen, QT_TRANSLATE_NOOP("BridgeText", "Datum anzeigen")},
        {Fixed::ZufallKurz, QT_TRANSLATE_NOOP("BridgeText", "Zufallszahlen kurz")},
        {Fixed::ZufallLang, QT_TRANSLATE_NOOP("BridgeText", "Zufallszahlen lang")},
        {Fixed::ZufallDauer, QT_TRANSLATE_NOOP("BridgeText", "Zufallszahlen dauernd")},
        {Fixed::ZufallStop, QT_TRANSLATE_NOOP("BridgeText", "Zufallszahlen anhalten")},
        {Fixed::Helligkeitssensor, QT_TRANSLATE_NOOP("BridgeText", "Helligkeitssensor anzeigen")},
    };
    static_assert(std::size(named) == Fixed::All.size(), "every fixed button has a name");
    std::vector<ButtonEntry> out{
        {QStringLiteral("uhr"), BridgeText::tr("Uhr stellen"), QStringLiteral("uhr")},
        {QStringLiteral("datum"), BridgeText::tr("Datum stellen"), QStringLiteral("datum")}};
    for (const Named& entry : named) {
        // The object is the control's name in small letters. Renaming a control therefore changes
        // the topic and unique_id, and discoveryRemovals() no longer reaches the entry announced
        // before.
        out.push_back({QString::fromLatin1(entry.command.control).toLower(),
                       BridgeText::tr(entry.name), entry.command.command()});
    }
    return out;
}

// Where Home Assistant's log sends a user who asks about these entities.
const QString SupportUrl = QStringLiteral("https://glimmora.example.org/");

// Shared by the config topics, every unique_id and the device identifier; with another form Home
// Assistant would see a new device.
QString nodeId(const BridgeTopics& t) {
    return QStringLiteral("glimmora_") + t.id;
}

// For example homeassistant/button/glimmora_uhr1/datum/config with the default prefix and the id
// uhr1.
QString configTopic(const BridgeTopics& t, const char* component, const QString& object) {
    return t.discoveryPrefix + u'/' + QLatin1String(component) + u'/' + nodeId(t) + u'/' + object +
           QStringLiteral("/config");
}

// Home Assistant's entity ids take a-z, 0-9 and single inner underscores only;
// a clock's id may hold capitals, - and runs of _.
QString entityObjectId(const BridgeTopics& t, const QString& object) {
    QString id;
    // Id "Uhr--1" and object "datum": "glimmora_uhr--1_datum" becomes "glimmora_uhr_1_datum", as
    // the second "-" finds an "_" already at the end. Ids "uhr-1" and "uhr_1" give the same result
    // here; unique_id, built from the unchanged id, still tells them apart.
    for (QChar c : (nodeId(t) + u'_' + object).toLower()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (plain) {
            id += c;
        } else if (!id.isEmpty() && !id.endsWith(u'_')) {
            id += u'_';
        }
    }
    while (id.endsWith(u'_')) {
        id.chop(1);
    }
    return id;
}

// Where the bridge's state decides whether a control can act: the bridge online,
// and for the controls also the adapter open (a press would only be refused).
QJsonObject availableWhen(const QString& topic, const QString& valueTemplate = {}) {
    QJsonObject a{{QStringLiteral("topic"), topic},
                  {QStringLiteral("payload_available"), QStringLiteral("online")},
                  {QStringLiteral("payload_not_available"), QStringLiteral("offline")}};
    // Without a template the payload itself is compared with online and offline; with one, the
    // template's result is.
    if (!valueTemplate.isEmpty()) {
        a.insert(QStringLiteral("value_template"), valueTemplate);
    }
    return a;
}

// Bridge is for the sensors that must still report while the adapter is closed: the adapter sensor
// would otherwise turn unavailable instead of showing OFF.
enum class Needs { Bridge, Adapter };

QJsonObject common(const BridgeTopics& t, const char* component, const QString& object,
                   const QString& name, const QString& version, Needs needs) {
    const QJsonObject device{{QStringLiteral("identifiers"), QJsonArray{nodeId(t)}},
                             {QStringLiteral("name"), QStringLiteral("Glimmora ") + t.id},
                             {QStringLiteral("manufacturer"), QStringLiteral("TALU")},
                             {QStringLiteral("model"), QStringLiteral("Glimmora")},
                             {QStringLiteral("sw_version"), version}};
    const QJsonObject origin{{QStringLiteral("name"), QStringLiteral("glimmora-mqtt")},
                             {QStringLiteral("sw_version"), version},
                             {QStringLiteral("support_url"), SupportUrl}};
    QJsonArray availability{availableWhen(t.status())};
    QJsonObject c{
        {QStringLiteral("unique_id"), nodeId(t) + u'_' + object},
        // The entity id from the object, not from the name in the bridge's language.
        {QStringLiteral("default_entity_id"),
         QLatin1String(component) + u'.' + entityObjectId(t, object)},
        {QStringLiteral("name"), name},
        {QStringLiteral("device"), device},
        {QStringLiteral("origin"), origin},
    };
    if (needs == Needs::Adapter) {
        availability.append(availableWhen(
            t.adapter(), QStringLiteral("{{ 'online' if value_json.open else 'offline' }}")));
        // Both topics must say online. Home Assistant's default mode, latest, would let whichever
        // message came last decide, so an open adapter could hide an offline bridge.
        c.insert(QStringLiteral("availability_mode"), QStringLiteral("all"));
    }
    c.insert(QStringLiteral("availability"), availability);
    return c;
}

// The brightness buttons A_Hell(0..9): their captions, and the texts the rule gives them.
QString brightnessTemplate() {
    // Builds a Jinja dictionary indexed by the chosen caption, in the form {{ {'a': 'x', 'b':
    // 'y'}[value] }}. Nothing is escaped, so neither captions nor commands may contain a single
    // quote.
    QStringList pairs;
    for (std::size_t k = 0; k < BrightnessCaptions.size(); ++k) {
        pairs << QStringLiteral("'%1': '%2'")
                     .arg(BrightnessCaptions[k], brightnessCommand(static_cast<int>(k)));
    }
    return QStringLiteral("{{ {") + pairs.join(QStringLiteral(", ")) +
           QStringLiteral("}[value] }}");
}

struct Entity {
    const char* component;
    QString object;
    QJsonObject config;
};

// Component and object are given twice, to common() for the ids and to Entity for the topic, and
// the two must agree.
std::vector<Entity> entities(const BridgeTopics& t, const QString& version) {
    std::vector<Entity> out;
    for (const ButtonEntry& b : buttons()) {
        QJsonObject c = common(t, "button", b.object, b.name, version, Needs::Adapter);
        // No control sets retain, which Home Assistant takes as false; readCommandMessage()
        // refuses retained messages, so a control with retain would not act.
        c.insert(QStringLiteral("command_topic"), t.command());
        c.insert(QStringLiteral("payload_press"), b.payload);
        c.insert(QStringLiteral("qos"), 1);
        out.push_back({"button", b.object, c});
    }
    {
        QJsonObject c =
            common(t, "select", QStringLiteral("helligkeit"), BridgeText::tr("Helligkeit"), version,
                   Needs::Adapter);
        QJsonArray options;
        for (const QString& caption : BrightnessCaptions) {
            options.append(caption);
        }
        c.insert(QStringLiteral("options"), options);
        c.insert(QStringLiteral("command_topic"), t.command());
        c.insert(QStringLiteral("command_template"), brightnessTemplate());
        // The config names no state topic, so Home Assistant shows the last choice as the state.
        c.insert(QStringLiteral("optimistic"), true);
        c.insert(QStringLiteral("qos"), 1);
        c.insert(QStringLiteral("icon"), QStringLiteral("mdi:brightness-6"));
        out.push_back({"select", QStringLiteral("helligkeit"), c});
    }
    {
        QJsonObject c = common(t, "text", QStringLiteral("kommando"), BridgeText::tr("Kommando"),
                               version, Needs::Adapter);
        c.insert(QStringLiteral("command_topic"), t.command());
        // 255 characters take at most 1020 bytes in UTF-8, so a full field still fits into
        // MaxMessageBytes (1024).
        c.insert(QStringLiteral("max"), 255);
        c.insert(QStringLiteral("mode"), QStringLiteral("text"));
        c.insert(QStringLiteral("qos"), 1);
        out.push_back({"text", QStringLiteral("kommando"), c});
    }
    {
        QJsonObject c = common(t, "binary_sensor", QStringLiteral("adapter"),
                               BridgeText::tr("Adapter"), version, Needs::Bridge);
        c.insert(QStringLiteral("state_topic"), t.adapter());
        c.insert(QStringLiteral("value_template"),
                 QStringLiteral("{{ 'ON' if value_json.open else 'OFF' }}"));
        c.insert(QStringLiteral("json_attributes_topic"), t.adapter());
        c.insert(QStringLiteral("device_class"), QStringLiteral("connectivity"));
        c.insert(QStringLiteral("entity_category"), QStringLiteral("diagnostic"));
        out.push_back({"binary_sensor", QStringLiteral("adapter"), c});
    }
    {
        QJsonObject c =
            common(t, "sensor", QStringLiteral("ergebnis"), BridgeText::tr("Letztes Ergebnis"),
                   version, Needs::Bridge);
        c.insert(QStringLiteral("state_topic"), t.result());
        // answerJson() adds refusal only when ok is false, so ok is asked first. A state in Home
        // Assistant holds at most 255 characters; the uncut text stays in the attributes.
        c.insert(QStringLiteral("value_template"),
                 QStringLiteral("{{ 'ok' if value_json.ok else value_json.refusal[:250] }}"));
        c.insert(QStringLiteral("json_attributes_topic"), t.result());
        c.insert(QStringLiteral("entity_category"), QStringLiteral("diagnostic"));
        out.push_back({"sensor", QStringLiteral("ergebnis"), c});
    }
    {
        QJsonObject c = common(t, "sensor", QStringLiteral("zeitplan"),
                               BridgeText::tr("Nächster Zeitplan"), version, Needs::Bridge);
        c.insert(QStringLiteral("state_topic"), t.schedule());
        // The first entry of the list gives the state. For an empty list the text None makes Home
        // Assistant show the state as unknown, where [0] would find nothing.
        c.insert(QStringLiteral("value_template"),
                 QStringLiteral("{{ value_json[0].time if value_json else 'None' }}"));
        c.insert(QStringLiteral("device_class"), QStringLiteral("timestamp"));
        c.insert(QStringLiteral("json_attributes_topic"), t.schedule());
        // Attributes must be a JSON object, so the list is wrapped under runs.
        c.insert(QStringLiteral("json_attributes_template"),
                 QStringLiteral("{{ {'runs': value_json} | tojson }}"));
        c.insert(QStringLiteral("icon"), QStringLiteral("mdi:calendar-clock"));
        out.push_back({"sensor", QStringLiteral("zeitplan"), c});
    }
    return out;
}

} // namespace

std::vector<RetainedMessage> discoveryMessages(const BridgeTopics& topics, const QString& version) {
    std::vector<RetainedMessage> out;
    for (const Entity& e : entities(topics, version)) {
        out.push_back({configTopic(topics, e.component, e.object),
                       QJsonDocument(e.config).toJson(QJsonDocument::Compact)});
    }
    return out;
}

// An empty retained message deletes the stored configuration on the broker, and Home Assistant
// drops the entity. The discovery prefix and id must be those of the announcement. Only the topics
// are used, so the version can be empty.
std::vector<RetainedMessage> discoveryRemovals(const BridgeTopics& topics) {
    std::vector<RetainedMessage> out;
    for (const Entity& e : entities(topics, QString())) {
        out.push_back({configTopic(topics, e.component, e.object), QByteArray()});
    }
    return out;
}
