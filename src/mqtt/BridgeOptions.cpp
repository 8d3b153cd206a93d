#include "mqtt/BridgeOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Version.h"
#include "base/ErrnoText.h"
#include "base/FileAccess.h"
#include "base/ProgramOptions.h"
#include "commands/CommandWords.h"
#include "link/PortNames.h"
#include "mqtt/BridgeText.h"
#include "mqtt/BridgeTopics.h"

namespace {

const QString Program = QStringLiteral("glimmora-mqtt");

// The options, in the order of the help. The long name is also the key in the
// configuration file.
const std::vector<ProgramOption>& optionSpecs() {
    static const std::vector<ProgramOption> specs{
        {{"broker"},
         "URL",
         BridgeText::tr("der Broker: mqtt://HOST[:PORT] (Vorgabe 1883) oder\n"
                        "mqtts://HOST[:PORT] mit TLS (Vorgabe 8883)")},
        {{"id"},
         "ID",
         BridgeText::tr("Name der Uhr in den Themen glimmora/ID/...: Buchstaben,\n"
                        "Ziffern, _ und -, höchstens 48 Zeichen, nicht „alle“")},
        {{"device"},
         BridgeText::tr("PFAD"),
         BridgeText::tr("das Gerät des Adapters, z. B. /dev/ttyUSB0; ein Name\n"
                        "ohne / im aktuellen Ordner, sonst unter /dev")},
        {{"p", "port"},
         "N",
         BridgeText::tr("serieller Port N (1...32) wie im Fenster: ein Link COM<N>\n"
                        "im Ordner, sonst /dev/ttyUSB<N-1>, /dev/ttyACM<N-1> oder\n"
                        "/dev/ttyS<N-1>. Ohne --port und --device: der Port aus\n"
                        "Zeile 1 von tavello.ini im Ordner")},
        folderOption(),
        userConfigOption(),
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
                        "(wie „uhr“), und nach jeder Umstellung auf Sommer- oder\n"
                        "Winterzeit")},
        {{"pause"}, "MS", BridgeText::tr("Pause zwischen zwei Kommandos in ms (Vorgabe: 2000)")},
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
                        "langen Namen der Optionen, # für Kommentare; Optionen auf\n"
                        "der Kommandozeile gehen vor")},
        {{"remove-discovery"},
         "",
         BridgeText::tr("die Erkennung dieser Uhr aus Home Assistant entfernen\n"
                        "(leere gespeicherte Nachrichten) und enden")},
        {{"jetzt"},
         BridgeText::tr("ZEIT"),
         BridgeText::tr("nur für Tests: die Uhr des PCs beginnt bei ZEIT\n"
                        "(JJJJ-MM-TTThh:mm:ss) und läuft von dort weiter")},
        {{"h", "help"}, "", BridgeText::tr("diese Hilfe zeigen")},
        {{"v", "version"}, "", BridgeText::tr("die Version zeigen")},
    };
    return specs;
}

// Options of the command line only: one configuration cannot name another, and
// what only calls the program once is no setting.
bool inConfig(const ProgramOption& option) {
    static const QStringList commandLineOnly{"config", "remove-discovery", "ports", "jetzt",
                                             "help",   "version"};
    return !commandLineOnly.contains(option.names.constLast());
}

// The bridge's words for what every program's options find.
UsageTexts bridgeUsageTexts() {
    UsageTexts texts;
    texts.unknownOption = BridgeText::tr("Unbekannte Option: „%1“");
    texts.missingValue = BridgeText::tr("Der Wert zu %1 fehlt.");
    texts.unexpectedValue = BridgeText::tr("%1 nimmt keinen Wert.");
    texts.givenTwice = BridgeText::tr("%1 nur einmal angeben.");
    texts.unexpectedArgument =
        BridgeText::tr("Unerwartetes Argument: „%1“ (Kommandos kommen über MQTT)");
    return texts;
}

ProgramOptions bridgeOptions() {
    return ProgramOptions(Program,
                          BridgeText::tr("--broker URL --id ID (--device PFAD | --port N)"),
                          optionSpecs(), ProgramOptions::Arguments::None, bridgeUsageTexts());
}

BridgeLine usage(const QString& error) {
    BridgeLine line;
    line.error = error;
    return line;
}

// At most maxBytes of a regular file; never waits on a pipe or a device.
std::optional<QByteArray> readSmallFile(const QString& path, qint64 maxBytes, QString* error) {
    const QByteArray local = pathToBytes(path);
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = BridgeText::tr("%1 lässt sich nicht lesen: %2")
                     .arg(quotedArgument(path), errnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = BridgeText::tr("%1 ist keine gewöhnliche Datei.").arg(quotedArgument(path));
        return std::nullopt;
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        *error = BridgeText::tr("%1 ist zu groß (höchstens %2 Byte).")
                     .arg(quotedArgument(path))
                     .arg(maxBytes);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= maxBytes) {
        bytes.append(buffer, n);
    }
    ::close(fd);
    if (n < 0 || bytes.size() > maxBytes) {
        *error = BridgeText::tr("%1 lässt sich nicht ganz lesen.").arg(quotedArgument(path));
        return std::nullopt;
    }
    return bytes;
}

// The settings of a configuration file, by option name; relative file names are
// taken from the file's own folder.
std::optional<QString> readConfig(const QString& path, QMap<QString, QString>& values) {
    QString error;
    const std::optional<QByteArray> bytes = readSmallFile(path, MaxConfigBytes, &error);
    if (!bytes) {
        return QStringLiteral("--config: ") + error;
    }
    QString text;
    {
        QStringDecoder decoder(QStringDecoder::Utf8);
        text = decoder.decode(*bytes);
        if (decoder.hasError()) {
            return BridgeText::tr("--config: %1 ist kein UTF-8-Text.").arg(quotedArgument(path));
        }
    }
    const QDir folder = QFileInfo(path).absoluteDir();
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QString key = (equals < 0 ? line : line.left(equals)).trimmed();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        const QString where = BridgeText::tr("%1, Zeile %2: ").arg(path).arg(i + 1);
        if (key == QLatin1String("password")) {
            return where +
                   BridgeText::tr("kein Passwort in der Konfiguration; "
                                  "password-file = DATEI nennt die Datei mit dem Passwort.");
        }
        const auto known = std::find_if(
            optionSpecs().begin(), optionSpecs().end(),
            [&key](const ProgramOption& option) { return option.names.constLast() == key; });
        if (known == optionSpecs().end() || !inConfig(*known)) {
            return where + BridgeText::tr("unbekannte Einstellung %1.").arg(quotedArgument(key));
        }
        if (!known->takesValue()) {
            static const QStringList yes{"", "1", "ja", "true", "yes", "on"};
            static const QStringList no{"0", "nein", "false", "no", "off"};
            if (yes.contains(value.toLower())) {
                values[key] = QStringLiteral("1");
            } else if (no.contains(value.toLower())) {
                values.remove(key);
            } else {
                return where + BridgeText::tr("%1 ist ja oder nein, nicht %2.")
                                   .arg(key, quotedArgument(value));
            }
            continue;
        }
        if (equals < 0) {
            return where + BridgeText::tr("%1 = WERT erwartet.").arg(key);
        }
        static const QStringList fileKeys{"cafile",   "password-file", "dir",
                                          "web-cert", "web-key",       "web-password-file"};
        const bool isFile = fileKeys.contains(key);
        values[key] = isFile && !value.isEmpty() ? folder.absoluteFilePath(value) : value;
    }
    return std::nullopt;
}

std::optional<QString> takeValues(const QMap<QString, QString>& v, BridgeOptions& o) {
    QString error;
    // The web face: its values are read by the web face itself.
    o.web = v.value(QStringLiteral("web"));
    o.webPasswordFile = v.value(QStringLiteral("web-password-file"));
    o.webCert = v.value(QStringLiteral("web-cert"));
    o.webKey = v.value(QStringLiteral("web-key"));
    if (v.contains(QStringLiteral("web")) && o.web.isEmpty()) {
        return BridgeText::tr("--web: der Port fehlt, z. B. --web 8080.");
    }
    for (const char* key : {"web-password-file", "web-cert", "web-key"}) {
        if (v.contains(QLatin1String(key)) && o.web.isEmpty()) {
            return BridgeText::tr("--%1 gilt nur mit --web.").arg(QLatin1String(key));
        }
    }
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
    if (const std::optional<QString> problem =
            o.id.isEmpty() && webOnly ? std::nullopt : idProblem(o.id)) {
        return *problem;
    }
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
    if (v.contains(QStringLiteral("port"))) {
        const QString text = v.value(QStringLiteral("port"));
        const std::optional<int> port = wholeNumber(text, 1, LastPort);
        if (!port) {
            return BridgeText::tr("--port: eine Portnummer 1...%1, nicht %2.")
                .arg(LastPort)
                .arg(quotedArgument(text));
        }
        o.port = *port;
    }
    if (v.contains(QStringLiteral("device"))) {
        o.device = v.value(QStringLiteral("device"));
        if (o.device.isEmpty()) {
            return BridgeText::tr("--device: der Pfad des Geräts fehlt.");
        }
        if (o.port != 0) {
            return BridgeText::tr("--port und --device schließen einander aus.");
        }
    }
    if (v.contains(QStringLiteral("dir"))) {
        o.dir = v.value(QStringLiteral("dir"));
        if (o.dir.isEmpty()) {
            return BridgeText::tr("--dir: der Ordner fehlt.");
        }
    }
    o.userConfig = v.contains(QStringLiteral("user-config"));
    if (o.userConfig && !o.dir.isEmpty()) {
        return BridgeText::tr("--dir und --user-config schließen einander aus.");
    }
    if (o.device.isEmpty() && o.port == 0 && o.dir.isEmpty() && !o.userConfig &&
        !o.removeDiscovery) {
        return BridgeText::tr("Der Adapter fehlt: --device PFAD, --port N [--dir ORDNER] oder "
                              "--user-config.");
    }
    o.cafile = v.value(QStringLiteral("cafile"));
    if (v.contains(QStringLiteral("cafile")) && o.cafile.isEmpty()) {
        return BridgeText::tr("--cafile: die Datei fehlt.");
    }
    if (!o.cafile.isEmpty() && !o.broker.tls) {
        return BridgeText::tr("--cafile gilt nur für mqtts://.");
    }
    if (!o.cafile.isEmpty() && !QFileInfo(o.cafile).isFile()) {
        return BridgeText::tr("--cafile: keine Datei %1.").arg(quotedArgument(o.cafile));
    }
    o.user = v.value(QStringLiteral("user"));
    o.passwordFile = v.value(QStringLiteral("password-file"));
    if (!o.passwordFile.isEmpty() && o.user.isEmpty()) {
        return BridgeText::tr("--password-file braucht --user.");
    }
    if (v.contains(QStringLiteral("uhr-stellen"))) {
        const QString text = v.value(QStringLiteral("uhr-stellen"));
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
        if (!time.isValid() || text.size() != 5) {
            return BridgeText::tr("--uhr-stellen: eine Uhrzeit HH:MM (00:00...23:59), nicht %1.")
                .arg(quotedArgument(text));
        }
        o.dailySync = time;
    }
    if (v.contains(QStringLiteral("pause"))) {
        const QString text = v.value(QStringLiteral("pause"));
        const std::optional<int> pause = wholeNumber(text, 0, MaxBridgePauseMs);
        if (!pause) {
            return BridgeText::tr("--pause: eine ganze Zahl 0...%1 (ms), nicht %2.")
                .arg(MaxBridgePauseMs)
                .arg(quotedArgument(text));
        }
        o.pauseMs = *pause;
    }
    return std::nullopt;
}

} // namespace

std::optional<BrokerAddress> parseBrokerUrl(const QString& text, QString* error) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("mqtt") && scheme != QLatin1String("mqtts")) ||
        url.host().isEmpty()) {
        *error = BridgeText::tr("--broker: mqtt://HOST[:PORT] oder mqtts://HOST[:PORT], nicht %1.")
                     .arg(quotedArgument(text));
        return std::nullopt;
    }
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
        *error =
            BridgeText::tr("--broker: die Adresse hat keinen Pfad: %1.").arg(quotedArgument(text));
        return std::nullopt;
    }
    if (url.hasQuery() || url.hasFragment()) {
        *error = BridgeText::tr("--broker: die Adresse hat keine Parameter: %1.")
                     .arg(quotedArgument(text));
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

PasswordRead readPasswordFile(const QString& path) {
    PasswordRead out;
    QString error;
    const std::optional<QByteArray> bytes = readSmallFile(path, 4096, &error);
    if (!bytes) {
        out.error = QStringLiteral("--password-file: ") + error;
        return out;
    }
    const qsizetype end = bytes->indexOf('\n');
    out.password = end < 0 ? *bytes : bytes->left(end);
    if (out.password.endsWith('\r')) {
        out.password.chop(1);
    }
    if (out.password.isEmpty()) {
        out.error =
            BridgeText::tr("--password-file: in %1 steht kein Passwort.").arg(quotedArgument(path));
        return out;
    }
    struct stat info {};
    if (::stat(pathToBytes(path).constData(), &info) == 0 && (info.st_mode & S_IROTH)) {
        out.warning = BridgeText::tr("Achtung: jeder darf %1 lesen; besser chmod 600 oder 640.")
                          .arg(quotedArgument(path));
    }
    return out;
}

BridgeLine parseBridgeLine(const QStringList& arguments) {
    ProgramOptions parser = bridgeOptions();
    if (const std::optional<QString> problem = parser.parse(arguments)) {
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
    QMap<QString, QString> values;
    if (parser.isSet(QStringLiteral("config"))) {
        if (const std::optional<QString> error =
                readConfig(parser.value(QStringLiteral("config")), values)) {
            return usage(*error);
        }
    }
    for (const ProgramOption& entry : optionSpecs()) {
        const QString key = entry.names.constLast();
        if (inConfig(entry) && parser.isSet(key)) {
            values[key] = entry.takesValue() ? parser.value(key) : QStringLiteral("1");
        }
    }
    BridgeOptions& o = line.options;
    if (parser.isSet(QStringLiteral("ports"))) {
        // Only the folder counts: the ports there, whatever else a configuration holds.
        o.dir = values.value(QStringLiteral("dir"));
        o.userConfig = values.contains(QStringLiteral("user-config"));
        if (values.contains(QStringLiteral("dir")) && o.dir.isEmpty()) {
            return usage(BridgeText::tr("--dir: der Ordner fehlt."));
        }
        if (o.userConfig && !o.dir.isEmpty()) {
            return usage(BridgeText::tr("--dir und --user-config schließen einander aus."));
        }
        line.action = BridgeLine::Action::Ports;
        return line;
    }
    o.removeDiscovery = parser.isSet(QStringLiteral("remove-discovery"));
    if (const std::optional<QString> error = takeValues(values, o)) {
        return usage(*error);
    }
    if (parser.isSet(QStringLiteral("jetzt"))) {
        const QString text = parser.value(QStringLiteral("jetzt"));
        const QDateTime start = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!start.isValid()) {
            return usage(BridgeText::tr("--jetzt: eine Zeit JJJJ-MM-TTThh:mm:ss, nicht %1.")
                             .arg(quotedArgument(text)));
        }
        o.clockStart = start;
    }
    line.action = BridgeLine::Action::Run;
    return line;
}

QString bridgeHelpText() {
    QString out =
        BridgeText::tr(
            "Aufruf: %1 --broker URL --id ID (--device PFAD | --port N [--dir ORDNER] |\n"
            "                     --user-config) [OPTIONEN]\n"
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
            "  PRÄFIX/ID/befehl      ein Kommando je Nachricht (höchstens 1024 Byte UTF-8)\n"
            "  PRÄFIX/alle/befehl    ein Kommando an alle Uhren\n"
            "  PRÄFIX/ID/ergebnis    je Kommando: command, ok, refusal, frames (bytes, echo)\n"
            "  PRÄFIX/ID/status      online / offline (gespeichert, auch als letzter Wille)\n"
            "  PRÄFIX/ID/adapter     ob der Port offen ist, und warum nicht (gespeichert)\n"
            "\n"
            "Optionen:\n")
            .arg(Program);
    constexpr qsizetype Column = 26;
    std::vector<ProgramOption> shown = optionSpecs();
    shown.push_back(languageOption());
    for (const ProgramOption& entry : shown) {
        const QString left = QStringLiteral("  ") + entry.synopsis();
        out += left;
        out += left.size() + 2 > Column ? u'\n' + QString(Column, u' ')
                                        : QString(Column - left.size(), u' ');
        out += entry.help.split(u'\n').join(u'\n' + QString(Column, u' ')) + u'\n';
    }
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
        "  3  --remove-discovery: Broker nicht erreichbar\n"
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
    return Program + QStringLiteral(" " GLIMMORA_VERSION);
}

QStringList bridgeUsageLines(const QString& problem) {
    return bridgeOptions().usageLines(problem);
}
