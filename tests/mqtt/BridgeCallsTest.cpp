// The built glimmora-mqtt called wrongly, and with an output that takes nothing:
// it says so on standard error as the other programs do, and ends with status 2
// before it ever reaches for a broker.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/Pty.h"
#include "support/RawProcess.h"

namespace {

const QByteArray Program = GLIMMORA_MQTT_PROGRAM;

QStringList lines(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

TEST(BridgeCalls, WrongCallsNameTheProblemAndEndWithStatusTwo) {
    // A broker that is never reached: every call below must end before it.
    const QByteArrayList start{"--broker", "mqtt://127.0.0.1:1", "--id", "a"};
    const struct {
        QByteArrayList arguments;
        const char* problem;
    } cases[] = {
        {start + QByteArrayList{"--port", "1", "--pause", "5", "--pause", "6"},
         "--pause nur einmal angeben."},
        {start + QByteArrayList{"-p", "1", "--port", "2"}, "--port nur einmal angeben."},
        {start + QByteArrayList{"--port", "1", "--no-discovery=ja"},
         "--no-discovery nimmt keinen Wert."},
        {start + QByteArrayList{"--port"}, "Der Wert zu --port fehlt."},
        {start + QByteArrayList{"--port", "1", "--farbe", "rot"}, "Unbekannte Option: „--farbe“"},
        {start + QByteArrayList{"--port", "1", "--password=geheim"},
         "Unbekannte Option: „--password“ (das Passwort steht in --password-file DATEI)"},
        {start + QByteArrayList{"--port", "1", "uhr"},
         "Unerwartetes Argument: „uhr“ (Kommandos kommen über MQTT)"},
        {start + QByteArrayList{"--port", "0"}, "--port: eine Portnummer 1...32, nicht „0“."},
        {start + QByteArrayList{"--port", "1", "--dir", "fehlt"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir dir;
        const RawRun r = runRaw(QByteArrayList{Program} + c.arguments, dir.path().toUtf8());
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 2);
        const QStringList err = lines(r.err);
        ASSERT_EQ(err.size(), 2) << r.err.toStdString();
        if (c.problem != nullptr) {
            EXPECT_EQ(err[0], QStringLiteral("glimmora-mqtt: ") + QString::fromUtf8(c.problem));
        } else {
            EXPECT_TRUE(err[0].startsWith(QStringLiteral("glimmora-mqtt: kein Ordner „")));
        }
        EXPECT_EQ(err[1], QStringLiteral("Aufruf: glimmora-mqtt --broker URL --id ID (--device "
                                         "PFAD | --port N); mehr unter „glimmora-mqtt --help“."));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(BridgeCalls, HelpOrVersionThatCannotBeWrittenEndsWithStatusTwo) {
    QTemporaryDir dir;
    for (const char* option : {"--help", "-h", "--version", "-v"}) {
        for (const auto& [redirect, reason] :
             {std::pair{">/dev/full", "Datenträger voll"}, std::pair{">&-", "nicht geöffnet"}}) {
            SCOPED_TRACE(std::string(option) + " " + redirect);
            const RawRun r = runRaw(
                {"/bin/sh", "-c", QByteArray(R"(exec "$0" "$1" )") + redirect, Program, option},
                dir.path().toUtf8());
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(lines(r.err), QStringList{QStringLiteral("glimmora-mqtt: Schreiben auf die "
                                                               "Standardausgabe fehlgeschlagen: ") +
                                                QString::fromUtf8(reason)});
        }
        const RawRun r = runRaw({Program, option}, dir.path().toUtf8());
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.startsWith("glimmora-mqtt") || r.out.startsWith("Aufruf: glimmora-mqtt"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith('\n'));
        EXPECT_TRUE(r.err.isEmpty());
    }
}

// A password is never shown, whatever else is wrong with the address that holds it
// or wherever it is typed: in a refused broker address, on the command line or in
// the configuration, nor where the name of the password file belongs.
TEST(BridgeCalls, NoSecretInAnyRefusal) {
    const QByteArray secret = "Geheim123";
    const QByteArrayList addresses{
        "http://wz:Geheim123@127.0.0.1",
        "mqtt://wz:Geheim123@127.0.0.1:70000",
        "mqtt://wz:Geheim 123@127.0.0.1",
        "mqtt://wz:Geheim123%zz@127.0.0.1",
        "mqtt://wz:Geheim123@127.0.0.1/pfad",
        "mqtt://wz:Geheim123@127.0.0.1?x=1",
        "mqtt://wz:Ge/heim123@127.0.0.1",
        "wz:Geheim123@127.0.0.1",
        "mqtt://wz:Geheim123@",
    };
    QTemporaryDir dir;
    QFile config(dir.filePath("bridge.conf"));
    for (const QByteArray& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const RawRun given = runRaw({Program, "--broker", address, "--id", "a", "--port", "1"},
                                    dir.path().toUtf8());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("broker = " + address + "\nid = a\nport = 1\n");
        config.close();
        const RawRun fromFile = runRaw({Program, "--config", config.fileName().toUtf8()},
                                       dir.path().toUtf8());
        for (const RawRun& r : {given, fromFile}) {
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.err.startsWith("glimmora-mqtt: --broker: ")) << r.err.toStdString();
            EXPECT_FALSE(r.err.contains(secret) || r.err.contains("heim")) << r.err.toStdString();
        }
    }
    // Typed where the file's name belongs: only that no such file exists is said.
    for (const QByteArray& typed : {QByteArray("Geheim123"), QByteArray("/Geheim123")}) {
        const RawRun r = runRaw({Program, "--broker", "mqtt://127.0.0.1:1", "--id", "a", "--port",
                                 "1", "--user", "wz", "--password-file", typed},
                                dir.path().toUtf8());
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("glimmora-mqtt: --password-file: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("nicht gefunden")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(secret)) << r.err.toStdString();
    }
}

// --ports needs no broker: the bridge lists the ports of its folder as
// glimmora-send does, from the configuration's folder too.
TEST(BridgeCalls, PortsAreListedAsByGlimmoraSend) {
    Pty pty;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath("COM4")));
    ASSERT_TRUE(QFile::link(dir.filePath("weg"), dir.filePath("COM30")));
    QFile config(dir.filePath("bridge.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("broker = mqtt://localhost\nid = uhr\ndir = .\n");
    config.close();

    const QByteArray folder = dir.path().toUtf8();
    const RawRun sent = runRaw({GLIMMORA_SEND_PROGRAM, "--ports", "--dir", folder}, "/");
    ASSERT_TRUE(sent.finished);
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
    const QStringList expected = lines(sent.out);
    EXPECT_TRUE(expected.contains("COM04\tfrei\t" + pty.slavePath() + "\t-\t-"))
        << sent.out.toStdString();
    EXPECT_TRUE(expected.contains("COM30\tfehlt\t" + dir.filePath("weg") + "\t-\t-"))
        << sent.out.toStdString();

    for (const QByteArrayList& call :
         {QByteArrayList{Program, "--ports", "--dir", folder},
          QByteArrayList{Program, "--ports", "--config", folder + "/bridge.conf"}}) {
        SCOPED_TRACE(call.join(' ').toStdString());
        const RawRun bridge = runRaw(call, "/");
        ASSERT_TRUE(bridge.finished);
        EXPECT_EQ(bridge.status, 0) << bridge.err.toStdString();
        EXPECT_EQ(lines(bridge.out), expected);
        EXPECT_TRUE(bridge.err.isEmpty()) << bridge.err.toStdString();
    }
}

} // namespace
