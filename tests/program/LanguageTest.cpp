// The built programs speak English where the user's languages put English before
// German, or when --sprache en asks for it; every other locale reads German.
// Bytes and exit statuses are the same in both.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Programs.h"
#include "support/QtPrinters.h"

namespace {

// Runs the program in a fresh folder, without a display, with only the given
// locale variables ("NAME=value") of the four that choose the language.
Result run(const Program& program, const QStringList& locale, const QStringList& arguments) {
    QTemporaryDir dir;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                             "LC_MESSAGES", "LANG"}) {
        env.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : locale) {
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(QString::fromUtf8(program.path), arguments);
    return waitForEnd(process);
}

enum class Spoken { German, English };

struct LocaleCase {
    QStringList locale;
    QStringList arguments; // before --help
    Spoken spoken;
};

TEST(Language, TheLocaleOrTheOptionChoosesTheHelpOfEveryProgram) {
    const std::vector<LocaleCase> cases = {
        {{}, {}, Spoken::German},
        {{"LANG=C"}, {}, Spoken::German},
        {{"LANG=C.UTF-8"}, {}, Spoken::German},
        {{"LANG=de_DE.UTF-8"}, {}, Spoken::German},
        {{"LANG=fr_FR.UTF-8"}, {}, Spoken::German},
        {{"LANGUAGE=fr"}, {}, Spoken::German},
        {{"LANGUAGE=en"}, {}, Spoken::English},
        {{"LANGUAGE=en_GB:de"}, {}, Spoken::English},
        {{"LANGUAGE=de:en", "LC_ALL=en_US.UTF-8"}, {}, Spoken::German},
        {{"LANGUAGE=fr:en"}, {}, Spoken::English}, // French missing: English before German
        {{"LC_ALL=en_US.UTF-8"}, {}, Spoken::English},
        {{"LC_MESSAGES=en_GB.UTF-8", "LANG=de_DE.UTF-8"}, {}, Spoken::English},
        {{"LANG=en_AU.UTF-8"}, {}, Spoken::English},
        {{"LANG=de_DE.UTF-8"}, {"--sprache", "en"}, Spoken::English},
        {{"LANGUAGE=en"}, {"--sprache=de"}, Spoken::German},
        {{"LANG=de_DE.UTF-8"}, {"--language", "en"}, Spoken::English}, // the English name
        {{"LANGUAGE=en"}, {"--language=de"}, Spoken::German},
    };
    for (const Program& program : {Window, Send, Monitor, Mqtt}) {
        for (const LocaleCase& c : cases) {
            SCOPED_TRACE(std::string(program.name) + " " + c.locale.join(u' ').toStdString() + " " +
                         c.arguments.join(u' ').toStdString());
            const Result r = run(program, c.locale, c.arguments + QStringList{"--help"});
            EXPECT_EQ(r.exitCode, 0);
            const QString usage = c.spoken == Spoken::English ? QStringLiteral("Usage: ")
                                                              : QStringLiteral("Aufruf: ");
            EXPECT_TRUE(
                QString::fromUtf8(r.out).startsWith(usage + QString::fromUtf8(program.name)))
                << r.out.left(80).toStdString();
            EXPECT_TRUE(r.out.contains("--sprache de|en"));
            EXPECT_TRUE(r.err.isEmpty()) << r.err.join(u'|').toStdString();
        }
    }
}

// A terminal of 80 columns, and help2man, take every line of every help.
TEST(Language, EveryHelpFitsEightyColumns) {
    for (const Program& program : {Window, Send, Monitor, Mqtt}) {
        for (const QString language : {"de", "en"}) {
            SCOPED_TRACE(std::string(program.name) + " " + language.toStdString());
            const Result r = run(program, {}, {"--sprache", language, "--help"});
            EXPECT_EQ(r.exitCode, 0);
            for (const QString& line : QString::fromUtf8(r.out).split(u'\n')) {
                EXPECT_LE(line.size(), 79) << line.toStdString();
            }
        }
    }
}

struct MessageCase {
    Program program;
    QStringList arguments;
    int exitCode;
    QString german;  // the first line on standard error
    QString english; // the same with LANGUAGE=en
};

TEST(Language, MessagesAndUsageLinesComeInTheLanguage) {
    const std::vector<MessageCase> cases = {
        {Window,
         {"--bogus"},
         2,
         "glimmora: unbekannte Option „--bogus“",
         "glimmora: unknown option “--bogus”"},
        {Window,
         {"--dir"},
         2,
         "glimmora: „--dir“ braucht einen Ordner",
         "glimmora: “--dir” needs a folder"},
        {Monitor,
         {"--port", "40"},
         2,
         "glimmora-monitor: Der Port muss eine Zahl von 1 bis 32 sein, nicht „40“.",
         "glimmora-monitor: The port must be a number from 1 to 32, not “40”."},
        {Send,
         {"frei"},
         2,
         "glimmora-send: Unbekanntes Kommando: „frei“",
         "glimmora-send: Unknown command: “frei”"},
        {Send,
         {"--sprache", "fr", "05"},
         2,
         "glimmora-send: „--sprache“ nimmt de oder en, nicht „fr“",
         "glimmora-send: “--sprache” takes de or en, not “fr”"},
        {Window,
         {"--sprache="},
         2,
         "glimmora: „--sprache“ braucht de oder en",
         "glimmora: “--sprache” needs de or en"},
        {Mqtt,
         {"--broker", "x"},
         2,
         "glimmora-mqtt: --broker: mqtt://HOST[:PORT] oder mqtts://HOST[:PORT], nicht „x“.",
         "glimmora-mqtt: --broker: mqtt://HOST[:PORT] or mqtts://HOST[:PORT], not “x”."},
        // A password on the command line is refused with a pointer to its file.
        {Mqtt,
         {"--password", "geheim"},
         2,
         "glimmora-mqtt: Unbekannte Option: „--password“ (das Passwort steht in "
         "--password-file DATEI)",
         "glimmora-mqtt: Unknown option: “--password” (the password goes in --password-file "
         "FILE)"},
        // A refusal of the window's rules, with the window's words.
        {Send,
         {"-n", "12345678"},
         1,
         "glimmora-send: Zu viele Parameter (8), maximal 7!",
         "glimmora-send: Too many parameters (8), at most 7!"},
    };
    for (const MessageCase& c : cases) {
        for (const Spoken spoken : {Spoken::German, Spoken::English}) {
            SCOPED_TRACE(std::string(c.program.name) + " " + c.arguments.join(u' ').toStdString() +
                         (spoken == Spoken::English ? " (en)" : " (de)"));
            const Result r = run(c.program,
                                 {spoken == Spoken::English ? QStringLiteral("LANGUAGE=en")
                                                            : QStringLiteral("LANGUAGE=de")},
                                 c.arguments);
            EXPECT_EQ(r.exitCode, c.exitCode);
            ASSERT_FALSE(r.err.isEmpty());
            EXPECT_EQ(r.err[0], spoken == Spoken::English ? c.english : c.german);
            if (c.exitCode == 2) {
                ASSERT_EQ(r.err.size(), 2) << r.err.join(u'|').toStdString();
                EXPECT_TRUE(
                    r.err[1].startsWith(spoken == Spoken::English ? "Usage: " : "Aufruf: "));
            }
        }
    }
}

// A timer's first night: the window was never started from the menu, so its folder
// is missing; both lines, the problem and what to do, come in the language.
TEST(Language, TheHintForAFolderNeverMadeComesInTheLanguage) {
    const QStringList call{"--user-config", "uhr"};
    const Result german = run(Send, {"LANGUAGE=de", "XDG_CONFIG_HOME=/nonexistent"}, call);
    const Result english = run(Send, {"LANGUAGE=en", "XDG_CONFIG_HOME=/nonexistent"}, call);
    EXPECT_EQ(german.exitCode, 4);
    EXPECT_EQ(english.exitCode, 4);
    EXPECT_EQ(german.err,
              QStringList({"glimmora-send: kein Ordner „/nonexistent/glimmora“",
                           "Das Fenster legt ihn an, wenn es aus dem Menü startet (glimmora "
                           "--user-config); dort den Port wählen und mit „Ende“ beenden, dann "
                           "kennt glimmora-send den Port."}));
    EXPECT_EQ(english.err,
              QStringList({"glimmora-send: no folder “/nonexistent/glimmora”",
                           "The window makes it when it starts from the menu (glimmora "
                           "--user-config); choose the port there and end with “Exit”, then "
                           "glimmora-send knows the port."}));
}

// What goes to the clock and the echo of its bytes do not depend on the language.
TEST(Language, EchoLinesAreTheSameInBothLanguages) {
    const QStringList call{"-n", "--pause", "0", "05", "6-"};
    const Result german = run(Send, {"LANGUAGE=de"}, call);
    const Result english = run(Send, {"LANGUAGE=en"}, call);
    EXPECT_EQ(german.exitCode, 0);
    EXPECT_EQ(english.exitCode, 0);
    EXPECT_FALSE(german.out.isEmpty());
    EXPECT_EQ(english.out, german.out);
}

} // namespace
