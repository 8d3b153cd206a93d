/*
 * Turns the bridge's command line and an optional configuration file into a BridgeLine: an action
 * with its checked options, or an error text. One option table serves the parser, the help and the
 * keys allowed in the file. parseBridgeLine() runs the parser, reads the file into a map of
 * values, lays the command line over it and hands the result to takeValues(), which checks the
 * values against each other and fills BridgeOptions. The checks return the first problem as text,
 * and an empty optional means that all is well. The password file has a reader of its own, called
 * with the path from these options.
 */
#include "mqtt/BridgeOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <sys/stat.h>

#include "Version.h"
#include "base/FileAccess.h"
#include "base/Language.h"
#include "base/ProgramOptions.h"
#include "commands/AdapterOptions.h"
#include "commands/CommandWords.h"
#include "mqtt/BridgeText.h"
#include "mqtt/BridgeTopics.h"

namespace {

const QString Program = QStringLiteral("glimmora-mqtt");

// --zeitplan "ZEIT[ TAGE] BEFEHL", as often as there are entries.
ProgramOption scheduleOption() {
    ProgramOption option{{"zeitplan"},
                         BridgeText::tr("EINTRAG"),
                         BridgeText::tr("„ZEIT [TAGE] BEFEHL“: das Kommando zu dieser Zeit, z. B.\n"
                                        "„22:00 helligkeit 10“, „07:00 Mo-Fr helligkeit auto“;\n"
                                        "mehrmals für mehrere Einträge")};
    // In a configuration file this makes readConfig() collect the values in a list, where any
    // other key given twice is an error.
    option.repeatable = true;
    return option;
}

// The options, in the order of the help. The long name is also the key in the
// configuration file.
std::vector<ProgramOption> optionSpecs() {
    // The last name of an entry is the one that counts elsewhere: readConfig() compares keys with
    // names.constLast(), so a short name added to an entry has to stand before the long one.
    std::vector<ProgramOption> specs{
        {{"broker"},
         "URL",
         BridgeText::tr("der Broker: mqtt://HOST[:PORT] (Vorgabe 1883) oder\n"
                        "mqtts://HOST[:PORT] mit TLS (Vorgabe 8883)")},
        {{"id"},
         "ID",
         BridgeText::tr("Name der Uhr in den Themen glimmora/ID/...: Buchstaben,\n"
                        "Ziffern, _ und -, höchstens 48 Zeichen, nicht „alle“")},
        portsOption(),
        {{"cafile"},
         BridgeText::tr("DATEI"),
         BridgeText::tr("mqtts: die CA-Zertifikate (PEM), denen der Broker\n"
                        "vertrauen muss (Vorgabe: die des Systems)")},
        {{"user"}, BridgeText::tr("NAME"), BridgeText::tr("Benutzername beim Broker")},
        {{"password-file"},
         BridgeText::tr("DATEI"),
         BridgeText::tr("das Passwort steht in der ersten Zeile dieser Datei\n"
                        "(nie auf der Kommandozeile)")},
        {{"topic-prefix"},
         BridgeText::tr("PRÄFIX"),
         BridgeText::tr("statt glimmora am Anfang der Themen, z. B. haus/uhren")},
        {{"discovery-prefix"},
         BridgeText::tr("PRÄFIX"),
         BridgeText::tr("Präfix der Home-Assistant-Erkennung (Vorgabe:\n"
                        "homeassistant)")},
        {{"no-discovery"}, "", BridgeText::tr("keine Home-Assistant-Erkennung veröffentlichen")},
        {{"uhr-stellen"},
         "HH:MM",
         BridgeText::tr("die Uhr täglich um HH:MM nach der Zeit des PCs stellen\n"
                        "(wie „uhr“), und nach jeder Umstellung auf Sommer-\n"
                        "oder Winterzeit")},
        scheduleOption(),
        pauseOption(),
        {{"web"},
         BridgeText::tr("[ADRESSE:]PORT"),
         BridgeText::tr("die Web-Seite und HTTP-API auf PORT; ohne ADRESSE nur\n"
                        "für diese Maschine (127.0.0.1 und ::1). --broker ist\n"
                        "dann nicht nötig")},
        {{"web-password-file"},
         BridgeText::tr("DATEI"),
         BridgeText::tr("Login der Web-Seite: ein crypt(3)-Hash in Zeile 1, z. B.\n"
                        "von „openssl passwd -6“; nötig für jede ADRESSE außer\n"
                        "127.0.0.1 und ::1")},
        {{"web-cert"},
         BridgeText::tr("DATEI"),
         BridgeText::tr("HTTPS: das Zertifikat (PEM) der Web-Seite")},
        {{"web-key"}, BridgeText::tr("DATEI"), BridgeText::tr("HTTPS: sein Schlüssel (PEM)")},
        {{"config"},
         BridgeText::tr("DATEI"),
         BridgeText::tr("die Einstellungen aus DATEI: je Zeile NAME = WERT mit den\n"
                        "langen Namen der Optionen, # für Kommentare; eine Option\n"
                        "der Kommandozeile ersetzt dieselbe Wahl der Datei")},
        {{"remove-discovery"},
         "",
         BridgeText::tr("die Erkennung dieser Uhr aus Home Assistant entfernen\n"
                        "(leere gespeicherte Nachrichten) und enden")},
        clockStartOption(),
        helpOption(),
        versionOption(),
    };
    const std::vector<ProgramOption> adapter = adapterOptions();
    // The offset counts on broker and id being the first two entries above. An entry put before or
    // between them has to change it too.
    specs.insert(specs.begin() + 2, adapter.begin(), adapter.end()); // after --broker and --id
    return specs;
}

// Options of the command line only: one configuration cannot name another, and
// what only calls the program once is no setting.
bool inConfig(const ProgramOption& option) {
    // A new option may be set in the file unless its long name is added here. The names listed are
    // the ones parseBridgeLine() asks the parser for directly, so a value from the file would not
    // reach them.
    static const QStringList commandLineOnly{"config", "remove-discovery", "ports", "jetzt",
                                             "help",   "version"};
    return !commandLineOnly.contains(option.names.constLast());
}

// The options a configuration file may set, by the name of its keys: every option
// of the bridge but those of the command line only, and the language.
std::vector<ProgramOption> configOptions() {
    std::vector<ProgramOption> options;
    for (const ProgramOption& option : optionSpecs()) {
        if (inConfig(option)) {
            options.push_back(option);
        }
    }
    // The language is not part of optionSpecs(), so it is added here, as bridgeHelpText() does for
    // the help.
    options.push_back(languageOption());
    return options;
}

// The bridge's words for what every program's options find.
UsageTexts bridgeUsageTexts() {
    // Starts from the adapter options' texts and replaces just two, so the other messages stay the
    // same as for those options.
    UsageTexts texts = adapterUsageTexts();
    texts.unknownOption = BridgeText::tr("Unbekannte Option: „%1“");
    texts.unexpectedArgument =
        BridgeText::tr("Unerwartetes Argument: „%1“ (Kommandos kommen über MQTT)");
    return texts;
}

ProgramOptions bridgeOptions() {
    return ProgramOptions(Program,
                          BridgeText::tr("--broker URL --id ID (--device PFAD | --port N)"),
                          optionSpecs(), ProgramOptions::Arguments::None, bridgeUsageTexts());
}

// Fills nothing but error; action and options keep their defaults and mean nothing then, so a
// caller has to look at error first.
BridgeLine usage(const QString& error) {
    BridgeLine line;
    line.error = error;
    return line;
}

// The settings of a configuration file, by option name; relative file names are
// taken from the file's own folder. A key given twice is as unclear as an option
// given twice on the command line.
std::optional<QString> readConfig(const QString& path, OptionValues& values,
                                  QStringList& schedule) {
    // On an error, values and schedule may already hold the lines read before it. The caller then
    // drops both and reports the text.
    QString error;
    const std::optional<QByteArray> bytes =
        readSmallFile(path, quotedArgument(path), MaxConfigBytes, &error);
    if (!bytes) {
        return QStringLiteral("--config: ") + error;
    }
    QString text;
    {
        QStringDecoder decoder(QStringDecoder::Utf8);
        // The decoder does its work while the result is assigned to text, so hasError() says
        // something only after this line. Without that check, bad bytes would go on as replacement
        // characters inside names and paths.
        text = decoder.decode(*bytes);
        if (decoder.hasError()) {
            return BridgeText::tr("--config: %1 ist kein UTF-8-Text.").arg(quotedArgument(path));
        }
    }
    const QDir folder = QFileInfo(path).absoluteDir();
    const std::vector<ProgramOption> options = configOptions();
    QMap<QString, qsizetype> lineOf;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also takes off the carriage return of a file with Windows line ends. A # starts
        // a comment only at the beginning of a line: in "user = a#b" the value is a#b.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        // The first equals sign divides the line, so a value may contain more of them:
        // "password-file = a=b" gives the value a=b. A line without one is a key with an empty
        // value, which is enough for a yes-or-no option.
        const qsizetype equals = line.indexOf(u'=');
        const QString key = (equals < 0 ? line : line.left(equals)).trimmed();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        const QString where = BridgeText::tr("%1, Zeile %2: ").arg(path).arg(i + 1);
        // Tested before the search for known keys, which would merely call it unknown. The message
        // leaves out the value, so a password written here is not repeated in the output.
        if (key == QLatin1String("password")) {
            return where +
                   BridgeText::tr("kein Passwort in der Konfiguration; "
                                  "password-file = DATEI nennt die Datei mit dem Passwort.");
        }
        const auto known =
            std::find_if(options.begin(), options.end(), [&key](const ProgramOption& option) {
                return option.names.constLast() == key;
            });
        if (known == options.end()) {
            return where + BridgeText::tr("unbekannte Einstellung %1.").arg(quotedArgument(key));
        }
        // Has to come before the check for duplicates, since several entries are allowed here.
        // They stay in the order of the file.
        if (known->repeatable) {
            schedule << value;
            continue;
        }
        if (lineOf.contains(key)) {
            return where + BridgeText::tr("%1 steht schon in Zeile %2.").arg(key).arg(lineOf[key]);
        }
        lineOf[key] = i + 1;
        if (!known->takesValue()) {
            // The code after this asks only whether such a key is present, not what it holds. A
            // yes, or the bare name, therefore stores 1, and a no stores nothing: "no-discovery =
            // nein" leaves the discovery switched on. Upper and lower case are alike.
            static const QStringList yes{"", "1", "ja", "true", "yes", "on"};
            static const QStringList no{"0", "nein", "false", "no", "off"};
            if (yes.contains(value.toLower())) {
                values[key] = QStringLiteral("1");
            } else if (!no.contains(value.toLower())) {
                return where + BridgeText::tr("%1 ist ja oder nein, nicht %2.")
                                   .arg(key, quotedArgument(value));
            }
            continue;
        }
        // Just the missing equals sign is an error here. "broker =" passes with an empty value,
        // which takeValues() then judges like an empty value from the command line.
        if (equals < 0) {
            return where + BridgeText::tr("%1 = WERT erwartet.").arg(key);
        }
        // Checked while the line number is still known. parseBridgeLine() looks the name up again
        // later and can rely on finding it.
        if (key == QLatin1String("sprache") && !languageNamed(value)) {
            return where + UsageTexts().unknownLanguage.arg(quotedArgument(value));
        }
        // With the configuration /etc/uhr/uhr.conf, "cafile = ca.pem" becomes /etc/uhr/ca.pem,
        // while an absolute path stays as it is. An empty value must stay empty: joined to the
        // folder it would name the folder itself, and the checks for a missing file name would no
        // longer see it. A new option that names a file belongs in this list.
        static const QStringList fileKeys{"cafile",   "password-file", "dir",
                                          "web-cert", "web-key",       "web-password-file"};
        const bool isFile = fileKeys.contains(key);
        values[key] = isFile && !value.isEmpty() ? folder.absoluteFilePath(value) : value;
    }
    return std::nullopt;
}

// Checks in a fixed order and stops at the first problem, with o partly filled. Some steps need
// earlier ones: o.removeDiscovery has to be set by the caller, and the broker has to be read
// before the CA file, which depends on its scheme.
std::optional<QString> takeValues(const OptionValues& v, BridgeOptions& o) {
    QString error;
    // The web face: its values are read by the web face itself.
    o.web = v.value(QStringLiteral("web"));
    o.webPasswordFile = v.value(QStringLiteral("web-password-file"));
    o.webCert = v.value(QStringLiteral("web-cert"));
    o.webKey = v.value(QStringLiteral("web-key"));
    if (v.contains(QStringLiteral("web")) && o.web.isEmpty()) {
        return BridgeText::tr("--web: der Port fehlt, z. B. --web 8080.");
    }
    // Being present is what counts, even with an empty value: a file for the web page without the
    // page itself is reported instead of ignored.
    for (const char* key : {"web-password-file", "web-cert", "web-key"}) {
        if (v.contains(QLatin1String(key)) && o.web.isEmpty()) {
            return BridgeText::tr("--%1 gilt nur mit --web.").arg(QLatin1String(key));
        }
    }
    // With "--web 8080" and no broker the bridge serves just the web page, and broker and ID may
    // be left out. Removing the discovery needs a broker in any case, so there --web does not
    // replace it.
    const bool webOnly = !o.web.isEmpty() && !v.contains(QStringLiteral("broker"));
    if (!v.contains(QStringLiteral("broker")) && (!webOnly || o.removeDiscovery)) {
        return BridgeText::tr("--broker fehlt: z. B. --broker mqtt://localhost");
    }
    if (!webOnly) {
        const std::optional<BrokerAddress> broker =
            parseBrokerUrl(v.value(QStringLiteral("broker")), &error);
        if (!broker) {
            return error;
        }
        o.broker = *broker;
    }
    if (!v.contains(QStringLiteral("id")) && !webOnly) {
        return BridgeText::tr("--id fehlt: der Name dieser Uhr, z. B. --id wohnzimmer");
    }
    o.id = v.value(QStringLiteral("id"));
    // Without a broker a missing ID is accepted, but one that is given has to pass the same check
    // as ever. With a broker an empty ID goes to idProblem() as well.
    if (const std::optional<QString> problem =
            o.id.isEmpty() && webOnly ? std::nullopt : idProblem(o.id)) {
        return *problem;
    }
    // The default stands in for a missing key only. A prefix given as empty stays empty and goes
    // to prefixProblem(). The same holds for the discovery prefix.
    o.topicPrefix = v.value(QStringLiteral("topic-prefix"), DefaultTopicPrefix);
    if (const std::optional<QString> problem =
            prefixProblem(o.topicPrefix, QStringLiteral("--topic-prefix"))) {
        return *problem;
    }
    o.discoveryPrefix = v.value(QStringLiteral("discovery-prefix"), DefaultDiscoveryPrefix);
    if (const std::optional<QString> problem =
            prefixProblem(o.discoveryPrefix, QStringLiteral("--discovery-prefix"))) {
        return *problem;
    }
    o.discovery = !v.contains(QStringLiteral("no-discovery"));
    if (const std::optional<QString> problem = readAdapterChoice(v, o.adapter)) {
        return *problem;
    }
    const AdapterChoice& a = o.adapter;
    // Port 0 stands for no port given. Removing the discovery talks to the broker alone, so it is
    // the one run that needs no adapter.
    if (a.device.isEmpty() && a.port == 0 && a.dir.isEmpty() && !a.userConfig &&
        !o.removeDiscovery) {
        return BridgeText::tr("Der Adapter fehlt: --device PFAD, --port N [--dir ORDNER] oder "
                              "--user-config.");
    }
    o.cafile = v.value(QStringLiteral("cafile"));
    if (v.contains(QStringLiteral("cafile")) && o.cafile.isEmpty()) {
        return BridgeText::tr("--cafile: die Datei fehlt.");
    }
    // Without TLS no certificate is checked, so the file would have no effect; saying so is better
    // than leaving the impression of an encrypted connection.
    if (!o.cafile.isEmpty() && !o.broker.tls) {
        return BridgeText::tr("--cafile gilt nur für mqtts://.");
    }
    // Looked up now, so that a mistyped path is reported as a mistake in the call and not later as
    // a failed TLS connection. Whether the file holds usable certificates is not tested here.
    if (!o.cafile.isEmpty() && !QFileInfo(o.cafile).isFile()) {
        return BridgeText::tr("--cafile: keine Datei %1.").arg(quotedArgument(o.cafile));
    }
    o.user = v.value(QStringLiteral("user"));
    o.passwordFile = v.value(QStringLiteral("password-file"));
    // The reverse is allowed: a user without a password file passes.
    if (!o.passwordFile.isEmpty() && o.user.isEmpty()) {
        return BridgeText::tr("--password-file braucht --user.");
    }
    if (v.contains(QStringLiteral("uhr-stellen"))) {
        const QString text = v.value(QStringLiteral("uhr-stellen"));
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
        // The length is tested besides the time itself, so that hours and minutes need two digits
        // each: 07:05 passes, 7:05 with its four characters does not.
        if (!time.isValid() || text.size() != 5) {
            return BridgeText::tr("--uhr-stellen: eine Uhrzeit HH:MM (00:00...23:59), nicht %1.")
                .arg(quotedArgument(text));
        }
        o.dailySync = time;
    }
    // Without the option o.pauseMs keeps the value it was created with; MaxBridgePauseMs is the
    // bridge's own upper limit.
    if (v.contains(QStringLiteral("pause"))) {
        if (const std::optional<QString> problem =
                readPause(v.value(QStringLiteral("pause")), MaxBridgePauseMs, o.pauseMs)) {
            return *problem;
        }
    }
    return std::nullopt;
}

// --ports: only the folder counts, whatever else a configuration holds.
BridgeLine portsLine(const OptionValues& values) {
    // readAdapterChoice() gets a reduced copy, so a device or port in the same configuration can
    // neither clash with the folder nor stop the list of ports.
    OptionValues folderValues;
    for (const QString& key : {QStringLiteral("dir"), QStringLiteral("user-config")}) {
        if (values.contains(key)) {
            folderValues[key] = values.value(key);
        }
    }
    BridgeLine line;
    if (const std::optional<QString> problem =
            readAdapterChoice(folderValues, line.options.adapter)) {
        return usage(*problem);
    }
    line.action = BridgeLine::Action::Ports;
    return line;
}

// The address as messages show it, „…“: nothing of what comes before its last @,
// where a user and a password would stand, whatever else is wrong with it.
QString shownBrokerUrl(const QString& text) {
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0) {
        return quotedArgument(text);
    }
    // The scheme is searched for only before the @. If there is none, all of that part is dropped:
    // user:pw@host is shown as …@host.
    const qsizetype scheme = text.left(at).indexOf(QLatin1String("://"));
    return quotedArgument((scheme < 0 ? QString() : text.left(scheme + 3)) + QStringLiteral("…@") +
                          text.mid(at + 1));
}

} // namespace

// On failure error is set and the result is empty; error must not be null, and it stays untouched
// on success. The host comes out of QUrl without the brackets of an IPv6 address, and brokerText()
// puts them back for messages.
std::optional<BrokerAddress> parseBrokerUrl(const QString& text, QString* error) {
    const QUrl url(text, QUrl::StrictMode);
    const QString shown = shownBrokerUrl(text);
    const QString scheme = url.scheme().toLower();
    // Strict parsing refuses a malformed address instead of repairing it. A port above 65535
    // already makes the address invalid and ends here, so the later port check is left with 0.
    if (!url.isValid() || (scheme != QLatin1String("mqtt") && scheme != QLatin1String("mqtts")) ||
        url.host().isEmpty()) {
        *error = BridgeText::tr("--broker: mqtt://HOST[:PORT] oder mqtts://HOST[:PORT], nicht %1.")
                     .arg(shown);
        return std::nullopt;
    }
    // Asked before the user name, because an address with a password usually has both and this
    // message names both options. Neither of the two messages repeats the address.
    if (!url.password().isEmpty()) {
        *error = BridgeText::tr("--broker: kein Passwort in der Adresse; --user NAME und "
                                "--password-file DATEI nennen es.");
        return std::nullopt;
    }
    if (!url.userName().isEmpty()) {
        *error =
            BridgeText::tr("--broker: den Benutzer mit --user NAME angeben, nicht in der Adresse.");
        return std::nullopt;
    }
    if (!url.path().isEmpty() && url.path() != QLatin1String("/")) {
        *error = BridgeText::tr("--broker: die Adresse hat keinen Pfad: %1.").arg(shown);
        return std::nullopt;
    }
    if (url.hasQuery() || url.hasFragment()) {
        *error = BridgeText::tr("--broker: die Adresse hat keine Parameter: %1.").arg(shown);
        return std::nullopt;
    }
    BrokerAddress address;
    address.tls = scheme == QLatin1String("mqtts");
    address.host = url.host();
    address.port = url.port(address.tls ? 8883 : 1883);
    if (address.port < 1) {
        *error = BridgeText::tr("--broker: der Port ist 1...65535.");
        return std::nullopt;
    }
    return address;
}

// Its name is never shown: a password typed where the name belongs would be.
PasswordRead readPasswordFile(const QString& path) {
    PasswordRead out;
    QString error;
    const std::optional<QByteArray> bytes =
        readSmallFile(path, BridgeText::tr("die Passwortdatei"), 4096, &error);
    if (!bytes) {
        out.error = QStringLiteral("--password-file: ") + error;
        return out;
    }
    // The password is the first line exactly as it stands: spaces at its start or end belong to it
    // and are not trimmed. Further lines are ignored.
    const qsizetype end = bytes->indexOf('\n');
    out.password = end < 0 ? *bytes : bytes->left(end);
    // A file with Windows line ends would otherwise add an invisible character to the password,
    // and the broker would refuse the login.
    if (out.password.endsWith('\r')) {
        out.password.chop(1);
    }
    if (out.password.isEmpty()) {
        out.error = BridgeText::tr("--password-file: in der Datei steht kein Passwort.");
        return out;
    }
    struct stat info {};
    // Readable by everyone gives a warning, not an error, and the password is still returned.
    // Group access is not mentioned, so mode 640 passes without a word. If stat fails, only the
    // warning is left out.
    if (::stat(pathToBytes(path).constData(), &info) == 0 && (info.st_mode & S_IROTH)) {
        out.warning = BridgeText::tr(
            "Achtung: jeder darf die Passwortdatei (--password-file) lesen; besser chmod 600 "
            "oder 640.");
    }
    return out;
}

// Mistakes in the command line itself come first, then help and version, which return before the
// configuration is opened and so work even if that file is missing or wrong.
BridgeLine parseBridgeLine(const QStringList& arguments) {
    ProgramOptions parser = bridgeOptions();
    if (const std::optional<QString> problem = parser.parse(arguments)) {
        // The hint about the password file is added only if the problem is about --password
        // itself. Another mistake in a line that also contains --password keeps its plain message.
        const bool password = std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
            return a == QLatin1String("--password") || a.startsWith(QLatin1String("--password="));
        });
        return usage(*problem +
                     (password && problem->contains(quotedArgument(QStringLiteral("--password")))
                          ? BridgeText::tr(" (das Passwort steht in --password-file DATEI)")
                          : QString()));
    }
    BridgeLine line;
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = BridgeLine::Action::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = BridgeLine::Action::Version;
        return line;
    }
    OptionValues file;
    QStringList schedule;
    if (parser.isSet(QStringLiteral("config"))) {
        if (const std::optional<QString> error =
                readConfig(parser.value(QStringLiteral("config")), file, schedule)) {
            return usage(*error);
        }
    }
    // As for every other choice, entries on the command line replace the file's.
    if (parser.isSet(QStringLiteral("zeitplan"))) {
        schedule = parser.values(QStringLiteral("zeitplan"));
    }
    // Values from the command line win over those of the file for each key: with id in both, the
    // one from the command line counts, and a broker named only in the file is kept.
    const OptionValues values = commandLineFirst(file, commandLineValues(parser, configOptions()));
    // Filled only if the language comes from the file alone; a language on the command line leaves
    // this field as it is.
    if (file.contains(QStringLiteral("sprache")) && !parser.isSet(QStringLiteral("sprache"))) {
        line.language = languageNamed(file.value(QStringLiteral("sprache")));
    }
    // Has to come before takeValues(), which would demand a broker, an ID and an adapter that a
    // mere list of ports does not need.
    if (parser.isSet(QStringLiteral("ports"))) {
        BridgeLine ports = portsLine(values);
        ports.language = line.language;
        return ports;
    }
    BridgeOptions& o = line.options;
    // Must be set before takeValues(), which decides by it whether the broker is required and the
    // adapter may be missing.
    o.removeDiscovery = parser.isSet(QStringLiteral("remove-discovery"));
    if (const std::optional<QString> error = takeValues(values, o)) {
        return usage(*error);
    }
    if (parser.isSet(QStringLiteral("jetzt"))) {
        if (const std::optional<QString> problem =
                readClockStart(parser.value(QStringLiteral("jetzt")), o.clockStart)) {
            return usage(*problem);
        }
    }
    // Read only after the command line has had its chance to replace the list, so a wrong entry in
    // the file does no harm when --zeitplan is given as well. One bad entry refuses the whole
    // call.
    for (const QString& text : schedule) {
        ScheduleEntry entry;
        if (const std::optional<QString> problem = readScheduleEntry(text, &entry)) {
            return usage(*problem);
        }
        o.schedule.push_back(entry);
    }
    line.action = BridgeLine::Action::Run;
    return line;
}

QString bridgeHelpText() {
    QString out =
        BridgeText::tr(
            "Aufruf: %1 --broker URL --id ID [OPTIONEN]\n"
            "         (--device PFAD | --port N [--dir ORDNER] | --user-config)\n"
            "       %1 --config DATEI [OPTIONEN]\n"
            "       %1 --ports [--dir ORDNER | --user-config]\n"
            "\n"
            "Verbindet eine Glimmora-Uhr mit einem MQTT-Broker: jede Nachricht auf\n"
            "PRÄFIX/ID/befehl (und PRÄFIX/alle/befehl) ist eine Kommandozeile wie für\n"
            "glimmora-send (05, uhr, taste 500, zaehlen 5, helligkeit 75, ...; alle Wörter:\n"
            "glimmora-send --list-words) und geht mit denselben Bytes an den Adapter wie\n"
            "vom Fenster. Die Antwort kommt als JSON auf PRÄFIX/ID/ergebnis.\n"
            "\n"
            "Themen:\n"
            "  PRÄFIX/ID/befehl    ein Kommando je Nachricht (höchstens 1024 Byte UTF-8)\n"
            "  PRÄFIX/alle/befehl  ein Kommando an alle Uhren\n"
            "  PRÄFIX/ID/ergebnis  je Kommando: command, ok, refusal, frames (bytes, echo)\n"
            "  PRÄFIX/ID/status    online / offline (gespeichert, auch als letzter Wille)\n"
            "  PRÄFIX/ID/adapter   ob der Port offen ist, und warum nicht (gespeichert)\n"
            "\n"
            "Optionen:\n")
            .arg(Program);
    // The option part is built from the same table the parser uses, so a new option shows up in
    // the help by itself. The topics and the exit status are plain text and have to be kept in
    // step by hand.
    std::vector<ProgramOption> shown = optionSpecs();
    shown.push_back(languageOption());
    out += optionEntries(shown);
    // The limit of 64 waiting commands is typed into this text, not taken from MaxWaitingCommands,
    // so a change of the constant has to be repeated here and in the translations.
    out += BridgeText::tr(
        "\n"
        "Kommandos laufen einzeln nacheinander, mit den Pausen von glimmora-send;\n"
        "höchstens 64 warten, weitere werden abgelehnt. Ein abgelehntes Kommando\n"
        "sendet kein Byte. Der Port bleibt offen (andere Programme finden ihn belegt)\n"
        "und wird nach einem Verlust von selbst wieder geöffnet; der Broker ebenso.\n"
        "\n"
        "Exit-Status:\n"
        "  0  beendet mit Strg+C oder SIGTERM (vorher „offline“); --ports\n"
        "  2  Aufruf, Konfiguration oder eine dort genannte Datei fehlerhaft (auch\n"
        "     eine Option doppelt); auch wenn Hilfe oder Version nicht auszugeben sind\n"
        "  3  --remove-discovery: Broker nicht erreichbar; oder der Broker hat das\n"
        "     Ende („offline“) nicht bestätigt\n"
        "  4  Anmeldung abgelehnt: Benutzer oder Passwort falsch, oder der Broker\n"
        "     erlaubt die Themen nicht\n"
        "  5  TLS: das Zertifikat des Brokers ist nicht vertrauenswürdig oder TLS\n"
        "     scheitert\n"
        "\n"
        "Beispiel:\n"
        "  glimmora-mqtt --broker mqtt://localhost --id wohnzimmer --device /dev/ttyUSB0\n"
        "  mosquitto_pub -t glimmora/wohnzimmer/befehl -m uhr\n");
    return out;
}

QString bridgeVersionText() {
    // The version is joined to the blank while compiling, so GLIMMORA_VERSION has to be a string
    // literal.
    return Program + QStringLiteral(" " GLIMMORA_VERSION);
}

QStringList bridgeUsageLines(const QString& problem) {
    return bridgeOptions().usageLines(problem);
}
