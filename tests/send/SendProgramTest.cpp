// The built glimmora-send from outside: exit status, bytes on a real
// pseudo-terminal, timing of the clock's frames, slow and dead devices, files.
// Every run has no display and no Qt platform in its environment.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link/Encoder.h"
#include "send/SendProcess.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"
#include "support/StaleLock.h"

namespace {

class SendProgram : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QStringList onPty(const QStringList& more) const {
        return QStringList{"--device", pty.slavePath()} + more;
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The names and contents of every file in the folder.
    std::map<QString, QByteArray> folder() const {
        std::map<QString, QByteArray> out;
        for (const QFileInfo& info :
             QDir(dir.path())
                 .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            QFile file(info.filePath());
            out[info.fileName()] =
                info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return out;
    }

    QTemporaryDir dir;
    Pty pty;
};

// --- Exit status ---

TEST_F(SendProgram, RefusedCommandEndsWithStatusOneAndSendsNothing) {
    ArrivalRecorder recorder(pty);
    const SendRun run =
        runSendProgram(onPty({"--pause", "0", "05", "kdo", "01234567", "06"}), dir.path());
    recorder.finish(100);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringList{"glimmora-send: Zu viele Parameter (8), maximal 7!"});
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(recorder.bytes().isEmpty());
}

TEST_F(SendProgram, UsageErrorEndsWithStatusTwo) {
    const SendRun run = runSendProgram({"--port", "33", "05"}, dir.path());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, (QStringList{"glimmora-send: --port: eine Portnummer 1...32, nicht „33“.",
                                    "Aufruf: glimmora-send [OPTIONEN] KOMMANDO...; mehr unter "
                                    "„glimmora-send --help“."}));
}

// A port that cannot be opened ends with status 3 and the window's report of it:
// the short text and the whole explanation.
TEST_F(SendProgram, MissingDeviceEndsWithStatusThree) {
    const QString gone = dir.filePath("fehlt");
    const QString link = dir.filePath("COM5");
    ASSERT_TRUE(QFile::link(gone, link)); // a link to an unplugged adapter
    struct Case {
        QStringList arguments;
        QStringList message;
    };
    for (const Case& c : {
             Case{{"--device", gone, "05"},
                  {"glimmora-send: " + gone + " nicht gefunden! Adapter angeschlossen?",
                   "Dieses Gerät gibt es nicht. Adapter anschließen; welche Geräte es gibt, "
                   "zeigt ls -l /dev/serial/by-id/."}},
             Case{{"--port", "5", "05"},
                  {"glimmora-send: COM5 nicht gefunden! Adapter angeschlossen?",
                   "COM5 ist " + link +
                       ". Dieses Gerät gibt es nicht. Adapter anschließen oder einen Link COM5 "
                       "im Ordner der Dateien anlegen (ln -s /dev/ttyUSB0 COM5); welche Geräte "
                       "es gibt, zeigt ls -l /dev/serial/by-id/."}},
         }) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const SendRun run = runSendProgram(c.arguments, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// --device NAME: a name without / is the one in the current folder when it is
// there, else the one under /dev.
TEST_F(SendProgram, DeviceNamesWithoutSlashAreFoundHereElseUnderDev) {
    ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath("uhr")));
    const SendRun here = runSendProgram({"--device", "uhr", "--pause", "0", "05"}, dir.path());
    ASSERT_TRUE(here.finished);
    EXPECT_EQ(here.exitCode, 0) << here.err.join(u'|').toStdString();
    EXPECT_EQ(pty.read(4, 5000), QByteArray("05++"));
    // Not in the folder: /dev/null, which is no serial line.
    const SendRun dev = runSendProgram({"--device", "null", "05"}, dir.path());
    ASSERT_TRUE(dev.finished);
    EXPECT_EQ(dev.exitCode, 3);
    EXPECT_EQ(dev.err.value(0), QStringLiteral("glimmora-send: /dev/null lässt sich nicht öffnen!"));
}

TEST_F(SendProgram, BusyDeviceEndsWithStatusThree) {
    QSerialPort other(pty.slavePath());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    const SendRun run = runSendProgram(onPty({"05"}), dir.path());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(
        run.err,
        (QStringList{"glimmora-send: " + pty.slavePath() + " ist belegt! Anderes Programm beenden.",
                     "Ein anderes Programm hat das Gerät geöffnet; es zeigt z. B. fuser -v " +
                         pty.slavePath() + "."}));
    other.close();
    ArrivalRecorder recorder(pty);
    EXPECT_EQ(runSendProgram(onPty({"05"}), dir.path()).exitCode, 0); // free again
    recorder.finish();
    EXPECT_EQ(recorder.bytes(), QByteArray("05++"));
}

// Another user's lock file whose writer is gone does not hold the port: the
// frames go out, and the one line about it is glimmora-send's own, on standard error.
TEST_F(SendProgram, AnotherUsersStaleLockIsNamedOnStandardError) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two other users";
    }
    ASSERT_EQ(::chmod(QFile::encodeName(pty.slavePath()).constData(), 0666), 0);
    const ForeignStaleLock lock(pty.slavePath());
    ASSERT_TRUE(lock.made()) << lock.path().toStdString();
    ArrivalRecorder recorder(pty);
    QProcess send;
    if (!startAsNobody(send, QStringLiteral(GLIMMORA_SEND_PROGRAM),
                       {QStringLiteral("--device"), pty.slavePath(), QStringLiteral("05")})) {
        GTEST_SKIP() << "setpriv is not installed (Debian package util-linux)";
    }
    ASSERT_TRUE(send.waitForFinished(10000));
    recorder.finish();
    EXPECT_EQ(send.exitCode(), 0);
    EXPECT_EQ(recorder.bytes(), QByteArray("05++"));
    const QString said = QString::fromUtf8(send.readAllStandardError());
    EXPECT_TRUE(said.startsWith(QStringLiteral("glimmora-send: ") + pty.slavePath() +
                                QStringLiteral(": verwaiste Sperrdatei ") + lock.path()))
        << said.toStdString();
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
}

// --- The clock from the PC ---

// "Uhr" at 14:05:59: hours and minutes at once; 2000 ms later, now in the next
// minute, that minute and then its seconds, in this order.
TEST_F(SendProgram, ClockSendsTheTickFrames2000MsAfterTheMinute) {
    ArrivalRecorder recorder(pty);
    const SendRun run =
        runSendProgram(onPty({"--jetzt", "2031-03-24T14:05:59", "uhr"}), dir.path());
    recorder.finish();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.join(u'|').toStdString();
    EXPECT_EQ(recorder.bytes(), QByteArray("71405++71406++701++"));
    EXPECT_EQ(run.out, (QStringList{"[55] [49] [52] [48] [53] [43]",
                                    "[55] [49] [52] [48] [54] [43]", "[55] [48] [49] [43]"}));
    // The arrival of the first byte of each frame.
    qint64 first = -1;
    qint64 second = -1;
    qsizetype seen = 0;
    for (const ArrivalRecorder::Arrival& a : recorder.arrivals()) {
        if (seen == 0) {
            first = a.ms;
        }
        if (seen <= 7 && seen + a.bytes.size() > 7) {
            second = a.ms;
        }
        seen += a.bytes.size();
    }
    EXPECT_NEAR(static_cast<double>(second - first), 2000.0, 400.0);
}

// --- The port from the settings file; no file is written ---

TEST_F(SendProgram, PortFromTheSettingsFileAndNoFileWritten) {
    write("TAVELLO.INI", " 3 \r\n31\r\n");
    write("tavello.IMP", " 20 , 22 , 24 , 26 , 28 \r\nStart, Basis, Ziffer, Weiter, Ende [ms]\r\n");
    ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath("com3")));
    const auto before = folder();
    ArrivalRecorder recorder(pty);
    const SendRun run = runSendProgram({"--pause", "0", "05", "impulse", "impuls1000", "impuls200",
                                        "startimpuls", "taste", "0", "datum"},
                                       dir.path());
    recorder.finish();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.join(u'|').toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_EQ(codes(recorder.bytes().left(20)),
              (std::vector<int>{48,  53,  43, 43,  36, 20, 22, 24, 26, 28,
                                255, 125, 43, 123, 43, 94, 43, 62, 60, 55}));
    EXPECT_EQ(folder(), before);

    // In a folder with no files at all, none is created.
    QTemporaryDir empty;
    ArrivalRecorder again(pty);
    EXPECT_EQ(runSendProgram(onPty({"impulse"}), empty.path()).exitCode, 0);
    again.finish();
    EXPECT_EQ(codes(again.bytes()), (std::vector<int>{36, 60, 50, 30, 50, 80, 255}));
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

// A settings file too big is read from its start, as the window reads it, and that is said.
TEST_F(SendProgram, SettingsFileTooBigGivesItsStartAndSaysSo) {
    write("tavello.ini", " 3 \r\n" + QByteArray(100 * 1024, 'x') + "\r\n");
    ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath("COM3")));
    ArrivalRecorder recorder(pty);
    const SendRun run = runSendProgram({"05"}, dir.path());
    recorder.finish();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QStringList{"glimmora-send: Datei tavello.ini zu groß, Rest ignoriert!"});
    EXPECT_EQ(recorder.bytes(), QByteArray("05++"));
}

// --user-config: the folder the menu entry gives the window, whatever the current one.
TEST_F(SendProgram, UserConfigFolderAsTheWindowFromTheMenu) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("glimmora"));
    const QString folder = home.filePath("glimmora");
    QFile ini(folder + "/tavello.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(" 4 \r\n");
    ini.close();
    ASSERT_TRUE(QFile::link(pty.slavePath(), folder + "/COM4"));
    QProcessEnvironment env = withoutDisplay();
    env.insert("XDG_CONFIG_HOME", home.path());
    ArrivalRecorder recorder(pty);
    const SendRun run = runSendProgram({"--user-config", "05"}, dir.path(), 60000, env);
    recorder.finish();
    EXPECT_EQ(run.exitCode, 0) << run.err.join(u'|').toStdString();
    EXPECT_EQ(recorder.bytes(), QByteArray("05++"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// --- Devices that take their time, none, or go away ---

QStringList series(int frames) {
    QStringList out{"--quiet", "--pause", "0"};
    for (int i = 0; i < frames; ++i) {
        out << QStringLiteral("0123456");
    }
    return out;
}

// Far more than the pseudo-terminal holds, to a reader that starts late and reads
// in small bites: every byte arrives although the program ends right after.
TEST_F(SendProgram, SlowReaderGetsEveryByteOfALongSeries) {
    constexpr int Frames = 30000;
    ArrivalRecorder recorder(pty, 500, 2);
    const SendRun run = runSendProgram(onPty(series(Frames)), dir.path());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.join(u'|').toStdString();
    recorder.finish();
    const QByteArray bytes = recorder.bytes();
    ASSERT_EQ(bytes.size(), Frames * 9);
    EXPECT_EQ(bytes, QByteArray("0123456++").repeated(Frames));
}

// A device that takes nothing: the wait is bounded, status 3 says how much is left.
TEST_F(SendProgram, DeviceThatNeverReadsEndsWithStatusThree) {
    ArrivalRecorder holder(pty, 600000); // holds the slave, never reads
    const SendRun run = runSendProgram(onPty(series(30000)), dir.path());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    ASSERT_EQ(run.err.size(), 1);
    const QRegularExpression text("^glimmora-send: " + QRegularExpression::escape(pty.slavePath()) +
                                  ": ([0-9]+) Byte nicht gesendet, das Gerät nimmt nichts an\\.$");
    const QRegularExpressionMatch match = text.match(run.err[0]);
    ASSERT_TRUE(match.hasMatch()) << run.err[0].toStdString();
    EXPECT_GT(match.captured(1).toLongLong(), 0);
}

TEST_F(SendProgram, DeviceLostInTheMiddleEndsWithStatusThree) {
    QProcess process;
    startSendProgram(process, onPty({"--pause", "500", "05", "06", "07", "08"}), dir.path());
    EXPECT_EQ(pty.read(4, 5000), QByteArray("05++"));
    pty.closeMaster(); // unplugged
    const SendRun run = resultOf(process);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    ASSERT_EQ(run.err.size(), 2);
    EXPECT_EQ(run.err[0],
              "glimmora-send: Verbindung zu " + pty.slavePath() + " verloren! Adapter prüfen.");
    EXPECT_TRUE(run.err[1].startsWith("Grund: ")) << run.err[1].toStdString();
    EXPECT_LT(run.out.size(), 4);
}

// The system's reason in German, and what to do next on the command line: there
// is no "Ein" to press.
TEST_F(SendProgram, PortFailuresAreExplainedInGermanForTheCommandLine) {
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const SendRun notATerminal = runSendProgram({"--device", fifo, "05"}, dir.path(), 20000);
    EXPECT_EQ(notATerminal.exitCode, 3);
    EXPECT_EQ(notATerminal.err, (QStringList{"glimmora-send: " + fifo + " lässt sich nicht öffnen!",
                                             "Grund: kein Gerät oder keine Gegenstelle dahinter"}));

    QProcess process;
    startSendProgram(process, onPty({"--pause", "500", "05", "06", "07", "08"}), dir.path());
    EXPECT_EQ(pty.read(4, 5000), QByteArray("05++"));
    pty.closeMaster(); // unplugged
    const SendRun lost = resultOf(process);
    EXPECT_EQ(lost.exitCode, 3);
    ASSERT_EQ(lost.err.size(), 2);
    EXPECT_EQ(lost.err[1], "Grund: Ein-/Ausgabefehler. Adapter prüfen, dann das Kommando "
                           "wiederholen.");
}

// --jetzt takes a time the clock can show and the local zone has.
TEST_F(SendProgram, ClockStartMustExistInTheLocalZone) {
    QProcessEnvironment env = withoutDisplay();
    env.insert("TZ", "Europe/Berlin");
    struct Case {
        QString start;
        int status;
        QStringList out;
        QString error; // the first line on standard error
    };
    for (const Case& c : {
             Case{"2031-03-30T02:30:00",
                  2,
                  {},
                  "glimmora-send: --jetzt: „2031-03-30T02:30:00“ gibt es in der Zeitzone "
                  "dieses Rechners nicht (Zeitumstellung)."},
             Case{"2031-03-30T01:59:00", 0, {"[55] [51] [48] [48] [51] [51] [49] [43]"}, ""},
             // Autumn's hour that comes twice exists.
             Case{"2031-10-26T02:30:00", 0, {"[55] [50] [54] [49] [48] [51] [49] [43]"}, ""},
         }) {
        SCOPED_TRACE(c.start.toStdString());
        const SendRun run =
            runSendProgram({"-n", "--jetzt", c.start, "datum"}, dir.path(), 20000, env);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_EQ(run.out.mid(0, 1), c.out);
        EXPECT_EQ(run.err.value(0), c.error);
    }
}

// Stopped while the key is held (SIGTERM, Ctrl+C), the key is released first.
TEST_F(SendProgram, StopWhileTheKeyIsHeldReleasesIt) {
    ArrivalRecorder recorder(pty);
    QProcess process;
    startSendProgram(process, onPty({"taste", "60000"}), dir.path());
    for (int i = 0; i < 500 && recorder.bytes().isEmpty(); ++i) {
        QThread::msleep(10);
    }
    ASSERT_EQ(recorder.bytes(), QByteArray(">"));
    process.terminate();
    const SendRun run = resultOf(process, 10000);
    recorder.finish();
    EXPECT_EQ(run.exitCode, 128 + 15);
    EXPECT_EQ(codes(recorder.bytes()), (std::vector<int>{62, 60}));
    EXPECT_EQ(run.out, (QStringList{"[62]", "[60]"}));
}

// --- Stopped while bytes wait for a slow device ---

// Stopped during the final wait for a slow device, it ends at once with 128 + the
// signal and names the bytes it dropped.
TEST_F(SendProgram, StopDuringTheFinalWaitEndsAtOnceAndNamesWhatWasNotSent) {
    constexpr int Frames = 12000;
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(signal);
        ArrivalRecorder recorder(pty, 0, 200); // a few KiB a fifth of a second
        QProcess process;
        QStringList arguments = series(Frames);
        arguments.removeOne("--quiet");
        startSendProgram(process, onPty(arguments), dir.path());
        // Every frame handed to the port: its echo line is out.
        QByteArray echoed;
        QElapsedTimer timer;
        timer.start();
        while (echoed.count('\n') < Frames && timer.elapsed() < 20000 &&
               process.state() == QProcess::Running) {
            process.waitForReadyRead(50);
            echoed += process.readAllStandardOutput();
        }
        ASSERT_EQ(echoed.count('\n'), Frames);
        ::kill(static_cast<pid_t>(process.processId()), signal);
        const SendRun run = resultOf(process, 10000);
        recorder.finish();
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, status);
        ASSERT_EQ(run.err.size(), 1) << run.err.join(u'|').toStdString();
        const QRegularExpression text(
            "^glimmora-send: " + QRegularExpression::escape(pty.slavePath()) +
            ": ([0-9]+) Byte nicht gesendet \\(abgebrochen\\)\\.$");
        const QRegularExpressionMatch match = text.match(run.err[0]);
        ASSERT_TRUE(match.hasMatch()) << run.err[0].toStdString();
        const QByteArray arrived = recorder.bytes();
        EXPECT_GT(match.captured(1).toLongLong(), 0);
        // What waited in the pseudo-terminal itself is dropped too, and not counted: a
        // pseudo-terminal does not tell how much it holds.
        EXPECT_LE(arrived.size() + match.captured(1).toLongLong(), Frames * 9);
        EXPECT_EQ(arrived, QByteArray("0123456++").repeated(Frames).left(arrived.size()));
    }
}

// Standard output a pipe that is full and never read: the key still goes up, and
// a stop signal still ends the run.
TEST_F(SendProgram, AFullOutputNeverKeepsTheKeyDown) {
    const QString fifo = dir.filePath("out");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int filler = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    const QByteArray block(4096, 'x');
    while (::write(filler, block.constData(), size_t(block.size())) > 0) {
    }
    ::close(filler);
    struct Case {
        QStringList arguments;
        bool stop; // signalled once the key is down
        int status;
    };
    for (const Case& c : {Case{{"taste", "300"}, false, 0}, Case{{"taste", "60000"}, true, 143}}) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        ArrivalRecorder recorder(pty);
        QProcess process;
        process.setStandardOutputFile(fifo);
        startSendProgram(process, onPty(c.arguments), dir.path());
        for (int i = 0; i < 500 && recorder.bytes().isEmpty(); ++i) {
            QThread::msleep(10);
        }
        ASSERT_EQ(recorder.bytes(), QByteArray(">"));
        if (c.stop) {
            process.terminate();
        }
        const SendRun run = resultOf(process, 10000);
        recorder.finish();
        EXPECT_EQ(codes(recorder.bytes()), (std::vector<int>{62, 60}));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.status);
        // The echo lines that found no reader are not lost without a word.
        EXPECT_EQ(run.err, QStringList{"glimmora-send: Nicht ausgegeben: 2 Zeilen; die Ausgabe "
                                       "nahm sie nicht an."});
    }
    ::close(reader);
}

// --- Words as typed ---

// Digits of other scripts are no number for a word that reads one: a wrong call,
// and no byte goes out; text from the command line is quoted with its control
// characters escaped.
TEST_F(SendProgram, ForeignDigitsAndControlCharactersAreAWrongCall) {
    ArrivalRecorder recorder(pty);
    const struct {
        QStringList arguments;
        const char* message; // the first line on standard error
    } cases[] = {
        {{"zaehlen", "٥"},
         "glimmora-send: zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „٥“."},
        {{"zaehlen", "５"},
         "glimmora-send: zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „５“."},
        {{"stoppuhr", "٥"},
         "glimmora-send: stoppuhr: die Startzeit (eine Zahl) fehlt oder passt nicht: „٥“."},
        {{"rgb", "1", "٥٥٥"},
         "glimmora-send: rgb: der RGB-Wert (eine Zahl) fehlt oder passt nicht: „٥٥٥“."},
        {{"zaehlen", "\x1b]0;weg\a\x1b[2J\b"},
         "glimmora-send: zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: "
         "„\\x1b]0;weg\\x07\\x1b[2J\\x08“."},
        {{"hallo\u202e"}, "glimmora-send: Unbekanntes Kommando: „hallo\\u202e“"},
        {{"zaehlen", "5\u2028"},
         "glimmora-send: zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „5\\u2028“."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const SendRun run = runSendProgram(onPty(c.arguments), dir.path(), 20000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        ASSERT_FALSE(run.err.isEmpty());
        EXPECT_EQ(run.err[0], QString::fromUtf8(c.message));
        EXPECT_EQ(run.err.size(), 2); // and the usage line
    }
    recorder.finish(100);
    EXPECT_TRUE(recorder.bytes().isEmpty());
}

// The words as a button is labelled, a word of two parts quoted as one argument and
// the colours of the English window send what the button sends.
TEST_F(SendProgram, WordsAsTypedSendTheButtonsBytes) {
    ArrivalRecorder recorder(pty);
    const SendRun run =
        runSendProgram(onPty({"--pause", "0", "zählen", "5", "zaehler reset", "Zähler Anzeigen",
                              "farbe zeit", "rd", "farbe", "datum", "ye"}),
                       dir.path());
    recorder.finish(200);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.join(u'\n').toStdString();
    QByteArray expected;
    for (const char* text : {"05", "00", "0-", "4000", "4102"}) {
        expected += commandFrame(QString::fromLatin1(text)).bytes;
    }
    EXPECT_EQ(recorder.bytes(), expected);
}

// --- Hostile input ---

TEST_F(SendProgram, HostileInputNeverHangsOrSendsWhatTheWindowRefuses) {
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ArrivalRecorder recorder(pty);
    struct Case {
        QStringList arguments;
        int status;
        QString message; // the first line on standard error
    };
    const QString charRefused =
        QStringLiteral("glimmora-send: Fehler! Nur Zeichen 0...9 und -  zugelassen!");
    for (const Case& c : {
             Case{{"--device", fifo, "05"},
                  3,
                  "glimmora-send: " + fifo + " lässt sich nicht öffnen!"},
             Case{onPty({"kdo", QString(100000, u'1')}), 1,
                  "glimmora-send: Zu viele Parameter (100000), maximal 7!"},
             Case{onPty({"--", "-1e308"}), 1, charRefused},
             Case{onPty({"impulse", "-1e308", "0", "0", "0", "0"}), 2,
                  "glimmora-send: Fehler! Impulszeit Start: nur 0...255 ms!"},
             Case{onPty({"impulse", "0", "0", "0", "0", "1e2"}), 2,
                  "glimmora-send: Fehler! Impulszeit Ende: nur 0...255 ms!"},
             Case{onPty({"impulse", "0", "0", "0", "0", QString(100000, u'9')}), 2,
                  "glimmora-send: Fehler! Impulszeit Ende: nur 0...255 ms!"},
             Case{onPty({"kdo", QString::fromUtf8("7\xc3\xbc")}), 1, charRefused},
         }) {
        SCOPED_TRACE(c.arguments.join(u' ').left(80).toStdString());
        const SendRun run = runSendProgram(c.arguments, dir.path(), 20000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.status);
        ASSERT_FALSE(run.err.isEmpty());
        EXPECT_EQ(run.err[0], c.message);
        // A port failure explains itself in a second line, a usage error shows the
        // usage line; a refusal is one line.
        EXPECT_EQ(run.err.size(), c.status == 1 ? 1 : 2);
    }
    recorder.finish(100);
    EXPECT_TRUE(recorder.bytes().isEmpty());

    // Files that are pipes are not read when nothing needs them.
    for (const char* name : {"tavello.ini", "Tavello.imp"}) {
        ASSERT_EQ(::mkfifo(dir.filePath(name).toLocal8Bit().constData(), 0600), 0);
    }
    ArrivalRecorder second(pty);
    const SendRun run = runSendProgram(onPty({"impulse", "1", "2", "3", "4", "5"}), dir.path());
    second.finish();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(codes(second.bytes()), (std::vector<int>{36, 1, 2, 3, 4, 5, 255}));
    // Where they are needed, a pipe gives nothing and is not waited on: no port
    // from the settings file, the presets for the upload.
    const SendRun noPort = runSendProgram({"05"}, dir.path(), 20000);
    ASSERT_TRUE(noPort.finished);
    EXPECT_EQ(noPort.exitCode, 4);
    ArrivalRecorder third(pty);
    const SendRun presets = runSendProgram(onPty({"impulse"}), dir.path(), 20000);
    third.finish();
    ASSERT_TRUE(presets.finished);
    EXPECT_EQ(presets.exitCode, 0);
    EXPECT_EQ(codes(third.bytes()), (std::vector<int>{36, 60, 50, 30, 50, 80, 255}));
}

} // namespace
