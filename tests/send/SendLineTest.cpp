// The command line of glimmora-send read in-process: usage errors, help, the
// dry run, and the clock from an injected PC clock on a pseudo-terminal.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "Version.h"
#include "base/ErrnoText.h"
#include "send/SendCommands.h"
#include "send/SendProcess.h"
#include "send/Sender.h"
#include "support/Child.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"

namespace {

struct Captured {
    int status = -1;
    QStringList out;
    QStringList err;
};

Captured runIn(
    const QString& dir, const QStringList& arguments,
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); }) {
    Captured c;
    SendEnvironment env;
    env.out = [&c](const QString& line) { c.out << line; };
    env.err = [&c](const QString& line) { c.err << line; };
    env.clock = std::move(clock);
    env.currentDir = dir;
    c.status = runSend(arguments, env);
    return c;
}

const QString UsageLine = QStringLiteral(
    "Aufruf: glimmora-send [OPTIONEN] KOMMANDO...; mehr unter „glimmora-send --help“.");

struct UsageCase {
    QStringList arguments;
    QString message; // the first line on standard error
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.arguments.join(u' ').left(60).toStdString();
}

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// Every usage error ends with status 2, its reason and the hint, before any port
// or file is asked: the folder is empty and no device is named.
TEST_P(UsageErrors, EndWithStatusTwoAndSayWhy) {
    QTemporaryDir dir;
    const Captured c = runIn(dir.path(), GetParam().arguments);
    EXPECT_EQ(c.status, ExitUsage);
    ASSERT_EQ(c.err.size(), 2) << c.err.join(u'|').toStdString();
    EXPECT_EQ(c.err[0], "glimmora-send: " + GetParam().message);
    EXPECT_EQ(c.err[1], UsageLine);
    EXPECT_TRUE(c.out.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

const QString Long(100000, u'x');

INSTANTIATE_TEST_SUITE_P(
    SendLine, UsageErrors,
    ::testing::Values(
        UsageCase{{}, "Kein Kommando angegeben."}, UsageCase{{"-n"}, "Kein Kommando angegeben."},
        UsageCase{{"--port", "0", "05"}, "--port: eine Portnummer 1...32, nicht „0“."},
        UsageCase{{"--port", "33", "05"}, "--port: eine Portnummer 1...32, nicht „33“."},
        UsageCase{{"--port", "-1e308", "05"}, "--port: eine Portnummer 1...32, nicht „-1e308“."},
        UsageCase{{"--port", "3.0", "05"}, "--port: eine Portnummer 1...32, nicht „3.0“."},
        UsageCase{{"--port", " 3", "05"}, "--port: eine Portnummer 1...32, nicht „ 3“."},
        UsageCase{{"--port", "99999999999999999999", "05"},
                  "--port: eine Portnummer 1...32, nicht „99999999999999999999“."},
        UsageCase{{"--port"}, "Der Wert zu --port fehlt."},
        UsageCase{{"--port", "3", "--device", "/dev/null", "05"},
                  "--port und --device schließen einander aus."},
        UsageCase{{"--device", "", "05"}, "--device: der Pfad des Geräts fehlt."},
        UsageCase{{"--pause", "-1", "05"},
                  "--pause: eine ganze Zahl 0...3600000 (ms), nicht „-1“."},
        UsageCase{{"--pause", "3600001", "05"},
                  "--pause: eine ganze Zahl 0...3600000 (ms), nicht „3600001“."},
        UsageCase{{"--jetzt", "gestern", "uhr"},
                  "--jetzt: eine Zeit JJJJ-MM-TTThh:mm:ss, nicht „gestern“."},
        UsageCase{{"--jetzt", "2031-02-30T10:00:00", "uhr"},
                  "--jetzt: eine Zeit JJJJ-MM-TTThh:mm:ss, nicht „2031-02-30T10:00:00“."},
        UsageCase{{"--dir", "", "05"}, "--dir: der Ordner fehlt."},
        UsageCase{{"--dir", ".", "--user-config", "05"},
                  "--dir und --user-config schließen einander aus."},
        UsageCase{{"-1e308"},
                  "Unbekannte Option: „-1e308“ (ein Kommandotext, der mit - beginnt, braucht "
                  "-- davor)"},
        UsageCase{{"-p", "3", "--laut", "05"},
                  "Unbekannte Option: „--laut“ (ein Kommandotext, der mit - beginnt, braucht "
                  "-- davor)"},
        UsageCase{{"uhr", "--quiet"}, "Optionen stehen vor den Kommandos: „--quiet“"},
        UsageCase{{"zeit"}, "Unbekanntes Kommando: „zeit“"},
        UsageCase{{Long}, "Unbekanntes Kommando: „" + Long.left(40) + "...“"},
        UsageCase{{"05", "kdo"}, "kdo: der Kommandotext fehlt."},
        UsageCase{{"taste"}, "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht."},
        UsageCase{{"taste", "uhr"},
                  "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht: „uhr“."},
        UsageCase{{"taste", "-1e308"},
                  "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht: „-1e308“."},
        UsageCase{{"taste", "60001"},
                  "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht: „60001“."},
        UsageCase{{"impulse", "60", "50"},
                  "impulse: fünf Werte (START BASIS ZIFFER TRENN ENDE) oder keiner, nicht 2."},
        UsageCase{{"impulse", "1", "2", "3", "4", "uhr"},
                  "impulse: fünf Werte (START BASIS ZIFFER TRENN ENDE) oder keiner, nicht 4."},
        // A value that no box of the window could hold is a wrong call, not a refusal.
        UsageCase{{"impulse", "256", "50", "30", "50", "80"},
                  "Fehler! Impulszeit Start: nur 0...255 ms!"},
        UsageCase{{"impulse", "60", "50", "30", "50", "acht"},
                  "Fehler! Impulszeit Ende: nur 0...255 ms!"},
        UsageCase{{"impulse", "60", "-1", "30", "50", "80"},
                  "Fehler! Impulszeit Basis: nur 0...255 ms!"},
        UsageCase{{"--jetzt", "-0001-01-01T00:00:00", "uhr"},
                  "--jetzt: das Jahr -1 liegt nicht in 1...9999."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A missing folder means no port is known (4), and the folder named in the message
// is the absolute one.
TEST(SendLine, MissingFolderIsNamedAbsolutely) {
    QTemporaryDir dir;
    const Captured c = runIn(dir.path(), {"--dir", "fehlt", "05"});
    EXPECT_EQ(c.status, ExitNoPort);
    EXPECT_EQ(c.err, QStringList{"glimmora-send: kein Ordner „" + dir.path() + "/fehlt“"});
}

TEST(SendLine, NoPortAnywhereEndsWithStatusFourAndSaysWhereOneComesFrom) {
    QTemporaryDir dir;
    QFile ini(dir.filePath("tavello.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(" 0 \r\n31\r\n"); // the window leaves the port list on "(COM-Port)"
    ini.close();
    const Captured c = runIn(dir.path(), {"05"});
    EXPECT_EQ(c.status, ExitNoPort);
    ASSERT_EQ(c.err.size(), 1);
    EXPECT_EQ(c.err[0], "glimmora-send: Erst COM-Port auswählen! Port mit --port N oder "
                        "--device PFAD angeben, oder in Zeile 1 von tavello.ini in " +
                            dir.path() + ".");
}

// A settings file that is there but is not read is named with the reason, before
// the program says that it found no port.
TEST(SendLine, SettingsFileNotReadIsNamedWithItsReason) {
    const uid_t other = 54321; // no one's: only its number counts
    struct Case {
        const char* name;
        std::function<void(const QString& dir)> make;
        QString reason;
        bool needsRoot = false;
    };
    const std::vector<Case> cases = {
        {"a pipe",
         [](const QString& dir) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/tavello.ini").constData(), 0644), 0);
         },
         "Ziel ist eine Pipe"},
        {"a folder", [](const QString& dir) { ASSERT_TRUE(QDir(dir).mkdir("Tavello.ini")); },
         "Ziel ist ein Ordner"},
        {"a link to nothing",
         [](const QString& dir) { ASSERT_TRUE(QFile::link("fehlt", dir + "/tavello.ini")); },
         errnoText(ENOENT)},
        {"another user's link in a shared folder",
         [other](const QString& dir) {
             QFile real(dir + "/real");
             ASSERT_TRUE(real.open(QIODevice::WriteOnly));
             real.write(" 3 \r\n");
             real.close();
             const QByteArray link = QFile::encodeName(dir + "/tavello.ini");
             ASSERT_EQ(::symlink("real", link.constData()), 0);
             ASSERT_EQ(::lchown(link.constData(), other, other), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 01777), 0);
         },
         "fremde Verknüpfung", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            continue; // giving a link to another user needs root
        }
        QTemporaryDir dir;
        c.make(dir.path());
        const Captured run = runIn(dir.path(), {"05"});
        EXPECT_EQ(run.status, ExitNoPort);
        ASSERT_EQ(run.err.size(), 2) << run.err.join(u'|').toStdString();
        EXPECT_EQ(run.err[0], "glimmora-send: Datei tavello.ini nicht gelesen: " + c.reason + "!");
        EXPECT_TRUE(run.err[1].startsWith("glimmora-send: Erst COM-Port auswählen!"));
    }

    // A file we may not read: as root, in a child that is another user.
    QTemporaryDir dir;
    QFile ini(dir.filePath("tavello.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(" 3 \r\n");
    ini.close();
    ASSERT_TRUE(ini.setPermissions(QFile::WriteOwner));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const ChildEnd end = runInChild([&] {
        if (::geteuid() == 0 && (::setegid(other) != 0 || ::seteuid(other) != 0)) {
            return 2;
        }
        const Captured run = runIn(dir.path(), {"05"});
        return run.err.value(0) == "glimmora-send: Datei tavello.ini nicht gelesen: " +
                                       errnoText(EACCES) + "!"
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(end.inTime && end.exited);
    EXPECT_EQ(end.code, 0);
}

TEST(SendLine, HelpAndVersionGoToStandardOutput) {
    QTemporaryDir dir;
    const Captured help = runIn(dir.path(), {"--help"});
    EXPECT_EQ(help.status, ExitSent);
    const QString text = help.out.join(u'\n');
    const QStringList lines = text.split(u'\n');
    EXPECT_EQ(lines[0], QStringLiteral("Aufruf: glimmora-send [OPTIONEN] KOMMANDO [KOMMANDO...]"));
    for (const char* word : {"kdo TEXT", "uhr", "datum", "impulse [START BASIS ZIFFER TRENN ENDE]",
                             "impuls1000", "impuls200", "startimpuls", "taste MS", "--port N",
                             "--device PFAD", "--dir ORDNER", "--dry-run", "--pause MS", "--quiet",
                             "--jetzt ZEIT", "--help", "--version", "Exit-Status:",
                             "zaehlen SCHRITT", "farbe zeit FARBE|<|>", "uhr stellen TEXT",
                             "„Set Ta“", "--list-words"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    }
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 79) << line.toStdString(); // a terminal and help2man fit it
    }
    EXPECT_TRUE(help.err.isEmpty());
    const Captured version = runIn(dir.path(), {"--version"});
    EXPECT_EQ(version.status, ExitSent);
    EXPECT_EQ(version.out, QStringList{QStringLiteral("glimmora-send " GLIMMORA_VERSION)});
}

// The options come first; the words follow one a line each, with the pointer to
// where each is explained and to the list of them all.
TEST(SendLine, HelpShowsTheOptionsBeforeAShortListOfWords) {
    QTemporaryDir dir;
    const QString text = runIn(dir.path(), {"--help"}).out.join(u'\n');
    const qsizetype options = text.indexOf(QStringLiteral("\n  -p, --port N"));
    const qsizetype words = text.indexOf(QStringLiteral("\n  kdo TEXT "));
    ASSERT_GT(options, 0);
    ASSERT_GT(words, 0);
    EXPECT_LT(options, words);
    // One line a word: the button beside it, its explanation in the manual.
    EXPECT_TRUE(text.contains(
        QStringLiteral("\n  kdo TEXT            „Senden“ (Direktkommandos)\n  zaehlen")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("man glimmora-send")));
    EXPECT_GT(text.indexOf(QStringLiteral("glimmora-send --list-words")), words);
}

// The words for shell completion: one a line, as typed, on standard output only.
TEST(SendLine, ListWordsGivesEveryWordOnALine) {
    QTemporaryDir dir;
    const SendRun c = runSendProgram({"--list-words"}, dir.path()); // as a shell calls it
    ASSERT_TRUE(c.finished);
    EXPECT_EQ(c.exitCode, ExitSent);
    EXPECT_EQ(c.out, commandWordList());
    for (const char* word : {"kdo", "zaehlen", "zaehler reset", "farbe datum", "tasten belegen",
                             "taste", "uhr stellen"}) {
        EXPECT_TRUE(c.out.contains(QString::fromLatin1(word))) << word;
    }
    EXPECT_TRUE(c.err.isEmpty());
}

// A dry run shows the echo lines and needs neither a port nor a device.
TEST(SendLine, DryRunShowsTheEchoLinesWithoutAnyPort) {
    QTemporaryDir dir;
    const Captured c = runIn(dir.path(), {"-n", "--pause", "0", "05", "impulse", "impuls200",
                                          "taste", "0", "kdo", "0123456"});
    EXPECT_EQ(c.status, ExitSent);
    EXPECT_EQ(c.out,
              (QStringList{"[48] [53] [43]", " [36] [60] [50] [30] [50] [80] [255]", "[123] [43]",
                           "[62]", "[60]", "[48] [49] [50] [51] [52] [53] [54] [43]"}));
    EXPECT_TRUE(c.err.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty()); // no file is created
    const Captured quiet = runIn(dir.path(), {"-n", "-q", "05"});
    EXPECT_EQ(quiet.status, ExitSent);
    EXPECT_TRUE(quiet.out.isEmpty());
}

// Every command is asked first: a refusal anywhere sends nothing, also not the
// commands before it, and says the window's text.
TEST(SendLine, RefusalAnywhereSendsNothing) {
    QTemporaryDir dir;
    Pty pty;
    ArrivalRecorder recorder(pty);
    const Captured c =
        runIn(dir.path(), {"--device", pty.slavePath(), "--pause", "0", "05", "31 ", "06"});
    recorder.finish(100);
    EXPECT_EQ(c.status, ExitRefused);
    EXPECT_EQ(c.err, QStringList{"glimmora-send: Fehler! Nur Zeichen 0...9 und -  zugelassen!"});
    EXPECT_TRUE(c.out.isEmpty());
    EXPECT_TRUE(recorder.bytes().isEmpty());
}

// The clock's frames read the PC clock when they go out: at 23:59:59 on New
// Year's Eve the minute is 2359; 2000 ms later it is the next year, whose minute
// goes out again before the seconds 01.
TEST(SendLine, ClockReadsTheInjectedClockForEachFrame) {
    QTemporaryDir dir;
    Pty pty;
    ArrivalRecorder recorder(pty);
    const QDateTime start(QDate(2031, 12, 31), QTime(23, 59, 59));
    QElapsedTimer since;
    since.start();
    const Captured c =
        runIn(dir.path(), {"--device", pty.slavePath(), "--pause", "0", "uhr", "datum"},
              [&] { return start.addMSecs(since.elapsed()); });
    recorder.finish(100);
    EXPECT_EQ(c.status, ExitSent) << c.err.join(u'|').toStdString();
    EXPECT_EQ(recorder.bytes(), QByteArray("72359++70000++701++7010132++"));
    EXPECT_EQ(c.out,
              (QStringList{"[55] [50] [51] [53] [57] [43]", "[55] [48] [48] [48] [48] [43]",
                           "[55] [48] [49] [43]", "[55] [48] [49] [48] [49] [51] [50] [43]"}));
}

// "uhr" two seconds before the minute turns, as a dry run on the clock of --jetzt:
// the tick sends the new minute, then its seconds, so the clock is not a minute slow.
TEST(SendLine, ClockStartedLateInTheMinuteSendsTheNewMinuteAtTheTick) {
    QTemporaryDir dir;
    const Captured c = runIn(dir.path(), {"-n", "--jetzt", "2026-12-16T14:05:58", "uhr"});
    EXPECT_EQ(c.status, ExitSent) << c.err.join(u'|').toStdString();
    EXPECT_EQ(c.out, (QStringList{"[55] [49] [52] [48] [53] [43]", "[55] [49] [52] [48] [54] [43]",
                                  "[55] [48] [48] [43]"}));
    EXPECT_TRUE(c.err.isEmpty());
}

} // namespace
