// The options of glimmora-mqtt and the names its topics are made of.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mqtt/BridgeOptions.h"
#include "mqtt/BridgeTopics.h"
#include "support/QtPrinters.h"

namespace {

QStringList words(const char* line) {
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

TEST(BridgeOptions, WrongLinesNameTheOption) {
    const struct {
        const char* line;
        const char* error; // a part of the message
    } cases[] = {
        {"--id a --port 1", "--broker fehlt"},
        {"--broker mqtt://h --port 1", "--id fehlt"},
        {"--broker mqtt://h --id a", "Der Adapter fehlt"},
        {"--broker http://h --id a --port 1", "--broker:"},
        {"--broker mqtt:// --id a --port 1", "--broker:"},
        {"--broker mqtt://u:geheim@h --id a --port 1", "kein Passwort"},
        {"--broker mqtt://u@h --id a --port 1", "--user"},
        {"--broker mqtt://h/pfad --id a --port 1", "Pfad"},
        {"--broker mqtt://h:99999 --id a --port 1", "--broker:"},
        {"--broker mqtt://h --id a/b --port 1", "--id:"},
        {"--broker mqtt://h --id a+b --port 1", "--id:"},
        {"--broker mqtt://h --id # --port 1", "--id:"},
        {"--broker mqtt://h --id alle --port 1", "Gruppe"},
        {"--broker mqtt://h --id aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa --port 1", "48"},
        {"--broker mqtt://h --id a --port 33", "--port:"},
        {"--broker mqtt://h --id a --port 1 --device /dev/ttyS0", "schließen einander aus"},
        {"--broker mqtt://h --id a --dir /tmp --user-config", "schließen einander aus"},
        {"--broker mqtt://h --id a --port 1 --topic-prefix a/+", "--topic-prefix:"},
        {"--broker mqtt://h --id a --port 1 --topic-prefix /a", "leere Ebene"},
        {"--broker mqtt://h --id a --port 1 --topic-prefix a//b", "leere Ebene"},
        {"--broker mqtt://h --id a --port 1 --topic-prefix $SYS", "Broker"},
        {"--broker mqtt://h --id a --port 1 --discovery-prefix ha/#", "--discovery-prefix:"},
        {"--broker mqtt://h --id a --port 1 --cafile /etc/hostname", "nur für mqtts"},
        {"--broker mqtts://h --id a --port 1 --cafile /nicht/da", "--cafile:"},
        {"--broker mqtt://h --id a --port 1 --password-file /x", "--user"},
        {"--broker mqtt://h --id a --port 1 --password geheim", "--password-file"},
        {"--broker mqtt://h --id a --port 1 --uhr-stellen 24:00", "--uhr-stellen:"},
        {"--broker mqtt://h --id a --port 1 --uhr-stellen 7:30", "--uhr-stellen:"},
        {"--broker mqtt://h --id a --port 1 --pause -1", "--pause"},
        {"--broker mqtt://h --id a --port 1 05", "Unerwartetes Argument"},
        {"--broker mqtt://h --id a --port", "fehlt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const BridgeLine line = parseBridgeLine(words(c.line));
        EXPECT_EQ(line.action, BridgeLine::Action::Usage);
        EXPECT_TRUE(line.error.contains(QString::fromUtf8(c.error))) << line.error.toStdString();
    }
}

TEST(BridgeOptions, ValuesAndDefaults) {
    const BridgeLine line = parseBridgeLine(
        words("--broker mqtts://[::1] --id Kueche_2 --device /dev/ttyUSB0 --uhr-stellen 03:30"));
    ASSERT_EQ(line.action, BridgeLine::Action::Run) << line.error.toStdString();
    const BridgeOptions& o = line.options;
    EXPECT_TRUE(o.broker.tls);
    EXPECT_EQ(o.broker.host, QStringLiteral("::1"));
    EXPECT_EQ(o.broker.port, 8883);
    EXPECT_EQ(o.topicPrefix, QStringLiteral("glimmora"));
    EXPECT_EQ(o.discoveryPrefix, QStringLiteral("homeassistant"));
    EXPECT_TRUE(o.discovery);
    EXPECT_EQ(o.dailySync, QTime(3, 30));
    EXPECT_EQ(o.pauseMs, 2000);
    // The adapter is not needed to remove the discovery.
    EXPECT_EQ(parseBridgeLine(words("--broker mqtt://h --id a --remove-discovery")).action,
              BridgeLine::Action::Run);
}

TEST(BridgeOptions, ConfigurationFileWithCommandLineFirst) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("uhr.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Wohnzimmer\n"
               "broker = mqtt://nas:1884\n"
               "id = wohnzimmer\n"
               "port = 2\n"
               "  user = uhr  \n"
               "password-file = passwort\n"
               "topic-prefix = haus/uhren\n"
               "no-discovery\n");
    file.close();
    const BridgeLine line = parseBridgeLine({QStringLiteral("--config"), file.fileName(),
                                             QStringLiteral("--id"), QStringLiteral("flur")});
    ASSERT_EQ(line.action, BridgeLine::Action::Run) << line.error.toStdString();
    EXPECT_EQ(line.options.broker.host, QStringLiteral("nas"));
    EXPECT_EQ(line.options.broker.port, 1884);
    EXPECT_EQ(line.options.id, QStringLiteral("flur"));
    EXPECT_EQ(line.options.adapter.port, 2);
    EXPECT_EQ(line.options.user, QStringLiteral("uhr"));
    EXPECT_EQ(line.options.passwordFile, dir.filePath(QStringLiteral("passwort")));
    EXPECT_EQ(line.options.topicPrefix, QStringLiteral("haus/uhren"));
    EXPECT_FALSE(line.options.discovery);
}

TEST(BridgeOptions, BadConfigurationFiles) {
    QTemporaryDir dir;
    const struct {
        QByteArray text;
        const char* error;
    } cases[] = {
        {"password = geheim\n", "kein Passwort"},
        {"broker = mqtt://h\nfarbe = rot\n", "Zeile 2: unbekannte Einstellung"},
        {"config = x\n", "unbekannte Einstellung"},
        {"no-discovery = vielleicht\n", "ja oder nein"},
        {"id\n", "id = WERT"},
        {"id = \xff\n", "UTF-8"},
        {QByteArray(MaxConfigBytes + 1, '#'), "zu groß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        QFile file(dir.filePath(QStringLiteral("uhr.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        const BridgeLine line = parseBridgeLine({QStringLiteral("--config"), file.fileName()});
        EXPECT_EQ(line.action, BridgeLine::Action::Usage);
        EXPECT_TRUE(line.error.contains(QString::fromUtf8(c.error))) << line.error.toStdString();
    }
    // A folder or a missing file is said, never waited on.
    for (const QString& path : {dir.path(), dir.filePath(QStringLiteral("fehlt"))}) {
        const BridgeLine line = parseBridgeLine({QStringLiteral("--config"), path});
        EXPECT_EQ(line.action, BridgeLine::Action::Usage);
        EXPECT_TRUE(line.error.startsWith(QStringLiteral("--config:"))) << line.error.toStdString();
    }
}

// One rule for a file and the command line: the command line replaces the file's
// choice of the same kind, and a key given twice in the file is as wrong as an
// option given twice on the command line.
TEST(BridgeOptions, TheCommandLineReplacesTheConfigurationsChoice) {
    QTemporaryDir dir;
    const auto parse = [&dir](const QByteArray& text, const QStringList& more) {
        QFile file(dir.filePath(QStringLiteral("uhr.conf")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("broker = mqtt://h\nid = flur\n" + text);
        file.close();
        return parseBridgeLine(QStringList{QStringLiteral("--config"), file.fileName()} + more);
    };
    const BridgeLine device = parse("port = 3\n", {"--device", "/dev/ttyS0"});
    ASSERT_EQ(device.action, BridgeLine::Action::Run) << device.error.toStdString();
    EXPECT_EQ(device.options.adapter.device, QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(device.options.adapter.port, 0);
    const BridgeLine port = parse("device = /dev/ttyS0\n", {"--port", "2"});
    ASSERT_EQ(port.action, BridgeLine::Action::Run) << port.error.toStdString();
    EXPECT_EQ(port.options.adapter.port, 2);
    EXPECT_TRUE(port.options.adapter.device.isEmpty());
    const BridgeLine folder = parse("dir = uhr\nport = 3\n", {"--user-config"});
    ASSERT_EQ(folder.action, BridgeLine::Action::Run) << folder.error.toStdString();
    EXPECT_TRUE(folder.options.adapter.userConfig);
    EXPECT_TRUE(folder.options.adapter.dir.isEmpty());
    EXPECT_EQ(folder.options.adapter.port, 3);

    const BridgeLine twice = parse("port = 3\n\nport = 4\n", {});
    EXPECT_EQ(twice.action, BridgeLine::Action::Usage);
    EXPECT_TRUE(twice.error.endsWith(QStringLiteral(", Zeile 5: port steht schon in Zeile 3.")))
        << twice.error.toStdString();
    const BridgeLine both = parse("port = 3\ndevice = /dev/ttyS0\n", {});
    EXPECT_EQ(both.action, BridgeLine::Action::Usage);
    EXPECT_EQ(both.error, QStringLiteral("--port und --device schließen einander aus."));
}

// Schedule entries: as often as given, from the file or the command line; the
// command line's replace the file's, as for every other choice.
TEST(BridgeOptions, ScheduleEntriesFromTheFileOrTheCommandLine) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("uhr.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("broker = mqtt://h\nid = flur\nport = 1\n"
               "zeitplan = 22:00 helligkeit 10\nzeitplan = 07:00 Mo-Fr helligkeit auto\n");
    file.close();
    const auto texts = [](const BridgeLine& line) {
        QStringList out;
        for (const ScheduleEntry& e : line.options.schedule) {
            out << e.text();
        }
        return out;
    };
    const QStringList config{QStringLiteral("--config"), file.fileName()};
    const BridgeLine fromFile = parseBridgeLine(config);
    ASSERT_EQ(fromFile.action, BridgeLine::Action::Run) << fromFile.error.toStdString();
    EXPECT_EQ(texts(fromFile),
              (QStringList{"22:00 helligkeit 10", "07:00 Mo-Fr helligkeit auto"}));
    const BridgeLine replaced =
        parseBridgeLine(config + QStringList{"--zeitplan", "06:30 Sa,So wecker 0800", "--zeitplan",
                                             "23:00 anzeige zeit"});
    ASSERT_EQ(replaced.action, BridgeLine::Action::Run) << replaced.error.toStdString();
    EXPECT_EQ(texts(replaced), (QStringList{"06:30 Sa,So wecker 0800", "23:00 anzeige zeit"}));
    for (const char* bad : {"22:00", "25:00 uhr", "22:00 hallo", "22:00 Mo-Xy uhr"}) {
        SCOPED_TRACE(bad);
        const BridgeLine line = parseBridgeLine(config + QStringList{"--zeitplan", bad});
        EXPECT_EQ(line.action, BridgeLine::Action::Usage);
        EXPECT_TRUE(line.error.startsWith(QStringLiteral("Zeitplan „"))) << line.error.toStdString();
    }
}

// The file takes the long name of every option it may hold, the language's too.
TEST(BridgeOptions, TheConfigurationNamesTheLanguage) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("uhr.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("broker = mqtt://h\nid = flur\nport = 1\nsprache = en\n");
    file.close();
    const BridgeLine english = parseBridgeLine({QStringLiteral("--config"), file.fileName()});
    ASSERT_EQ(english.action, BridgeLine::Action::Run) << english.error.toStdString();
    EXPECT_EQ(english.language, Language::English);
    // The command line's language goes first.
    const BridgeLine german = parseBridgeLine(
        {QStringLiteral("--config"), file.fileName(), QStringLiteral("--sprache"), "de"});
    ASSERT_EQ(german.action, BridgeLine::Action::Run) << german.error.toStdString();
    EXPECT_FALSE(german.language);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("sprache = fr\n");
    file.close();
    const BridgeLine wrong = parseBridgeLine({QStringLiteral("--config"), file.fileName()});
    EXPECT_EQ(wrong.action, BridgeLine::Action::Usage);
    EXPECT_TRUE(wrong.error.contains(QStringLiteral("Zeile 1: „--sprache“ nimmt de oder en")))
        << wrong.error.toStdString();
}

TEST(BridgeOptions, PasswordFile) {
    QTemporaryDir dir;
    const struct {
        QByteArray text;
        QByteArray password; // empty: refused
    } cases[] = {
        {"geheim\n", "geheim"},
        {"geheim\r\nzweite Zeile\n", "geheim"},
        {"ohne Zeilenende", "ohne Zeilenende"},
        {"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QFile file(dir.filePath(QStringLiteral("pw")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        const PasswordRead read = readPasswordFile(file.fileName());
        EXPECT_EQ(read.password, c.password);
        EXPECT_EQ(read.error.isEmpty(), !c.password.isEmpty()) << read.error.toStdString();
    }
}

TEST(BridgeTopics, IdentifiersAndPrefixes) {
    EXPECT_FALSE(idProblem(QStringLiteral("wohnzimmer")));
    EXPECT_FALSE(idProblem(QStringLiteral("Uhr-2_b")));
    for (const char* bad : {"", "a b", "a/b", "a+", "#", "ä", "alle", "ALLE", "a\nb"}) {
        EXPECT_TRUE(idProblem(QString::fromUtf8(bad))) << bad;
    }
    EXPECT_FALSE(prefixProblem(QStringLiteral("haus/uhren"), QStringLiteral("--topic-prefix")));
    for (const char* bad : {"", "a/", "/a", "a//b", "a/+/b", "#", "a b", "$SYS"}) {
        EXPECT_TRUE(prefixProblem(QString::fromUtf8(bad), QStringLiteral("--topic-prefix"))) << bad;
    }
    const BridgeTopics t{QStringLiteral("haus/uhren"), QStringLiteral("flur"),
                         QStringLiteral("ha")};
    EXPECT_EQ(t.command(), QStringLiteral("haus/uhren/flur/befehl"));
    EXPECT_EQ(t.groupCommand(), QStringLiteral("haus/uhren/alle/befehl"));
    EXPECT_EQ(t.assistantStatus(), QStringLiteral("ha/status"));
}

} // namespace
