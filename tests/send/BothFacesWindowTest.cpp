// One table of cases through both faces: what the user does in the window and
// the same on the command line give the same bytes on a pseudo-terminal, or the
// same refusal text. The window runs here on the offscreen platform; the command
// line is the built program, run without any display or platform.
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include "send/SendProcess.h"
#include "settings/SettingsFile.h"
#include "support/FormFixture.h"
#include "support/QtPrinters.h"

namespace {

const QDateTime ClickTime(QDate(2031, 3, 24), QTime(14, 5, 59));

struct FaceCase {
    const char* name;
    std::vector<std::pair<const char*, QString>> boxes; // box -> text typed in the window
    const char* button;                                 // then clicked
    QStringList arguments;                              // the same on the command line
    QByteArray bytes;                                   // what goes out; empty: refused
    QString refusal;                                    // the status text of a refusal
    QByteArray pulseFile;                               // Tavello.imp, if the case needs one
    // The command line's status for a refusal: 1 as a button refuses, 2 for a value
    // that no box could hold (a wrong call, with the usage line after the window's text).
    int refusedStatus = 1;
};

QByteArray raw(std::initializer_list<int> codes) {
    QByteArray out;
    for (int c : codes) {
        out += static_cast<char>(c);
    }
    return out;
}

const QString BadCharacter = QStringLiteral(" Fehler! Nur Zeichen 0...9 und -  zugelassen!");

const std::vector<FaceCase>& faceCases() {
    static const std::vector<FaceCase> cases{
        // Direct commands: the text exactly as typed, tested by the encoder alone.
        {"Counter", {{"TxDat(0)", "05"}}, "Send(0)", {"05"}, "05++", {}, {}},
        {"Explicit", {{"TxDat(1)", "6-"}}, "Send(1)", {"kdo", "6-"}, "6-++", {}, {}},
        {"SevenCharacters", {{"TxDat(9)", "0123456"}}, "Send(9)", {"0123456"}, "0123456++", {}, {}},
        {"DashAlone", {{"TxDat(2)", "-"}}, "Send(2)", {"kdo", "-"}, "-++", {}, {}},
        {"LeadingDash", {{"TxDat(2)", "-5"}}, "Send(2)", {"--", "-5"}, "-5++", {}, {}},
        {"EightCharacters",
         {{"TxDat(0)", "01234567"}},
         "Send(0)",
         {"01234567"},
         {},
         "Zu viele Parameter (8), maximal 7!",
         {}},
        // The longest text a box holds.
        {"HugeText",
         {{"TxDat(0)", QString(MaxBoxText, u'1')}},
         "Send(0)",
         {"kdo", QString(MaxBoxText, u'1')},
         {},
         "Zu viele Parameter (255), maximal 7!",
         {}},
        {"TrailingBlank", {{"TxDat(0)", "31 "}}, "Send(0)", {"31 "}, {}, BadCharacter, {}},
        {"Letter", {{"TxDat(0)", "1a"}}, "Send(0)", {"1a"}, {}, BadCharacter, {}},
        {"Plus", {{"TxDat(0)", "5+"}}, "Send(0)", {"kdo", "5+"}, {}, BadCharacter, {}},
        {"Umlaut", {{"TxDat(0)", "7ü"}}, "Send(0)", {"kdo", "7ü"}, {}, BadCharacter, {}},
        {"Exponent", {{"TxDat(0)", "-1e308"}}, "Send(0)", {"kdo", "-1e308"}, {}, BadCharacter, {}},
        {"Empty", {{"TxDat(3)", ""}}, "Send(3)", {"kdo", ""}, {}, " Keine Daten eingegeben!", {}},
        // The pulse durations: the boxes as typed, or the table read at start.
        {"UploadPresets", {}, "I_Set", {"impulse"}, raw({36, 60, 50, 30, 50, 80, 255}), {}, {}},
        {"UploadTyped",
         {{"ms(0)", "70"}, {"ms(1)", "050"}, {"ms(2)", " 30 "}, {"ms(3)", "0"}, {"ms(4)", "255"}},
         "I_Set",
         {"impulse", "70", "050", " 30 ", "0", "255"},
         raw({36, 70, 50, 30, 0, 255, 255}),
         {},
         {}},
        {"UploadFromFile",
         {},
         "I_Set",
         {"impulse"},
         raw({36, 20, 22, 24, 26, 28, 255}),
         {},
         " 20 , 22 , 24 , 26 , 28 \r\nStart, Basis, Ziffer, Weiter, Ende [ms]\r\n"},
        {"UploadFromShortFile",
         {},
         "I_Set",
         {"impulse"},
         raw({36, 20, 22, 30, 50, 80, 255}),
         {},
         " 20 , 22 \r\n"},
        {"UploadExponent",
         {{"ms(0)", "-1e308"}},
         "I_Set",
         {"impulse", "-1e308", "50", "30", "50", "80"},
         {},
         "Fehler! Impulszeit Start: nur 0...255 ms!",
         {},
         2},
        {"UploadAboveByte",
         {{"ms(4)", "256"}},
         "I_Set",
         {"impulse", "60", "50", "30", "50", "256"},
         {},
         "Fehler! Impulszeit Ende: nur 0...255 ms!",
         {},
         2},
        {"UploadEmptyBox",
         {{"ms(2)", ""}},
         "I_Set",
         {"impulse", "60", "50", "", "50", "80"},
         {},
         "Fehler! Impulszeit Ziffer: nur 0...255 ms!",
         {},
         2},
        // The service buttons.
        {"Pulse1000", {}, "i1000", {"impuls1000"}, raw({125, 43}), {}, {}},
        {"Pulse200", {}, "i200", {"impuls200"}, raw({123, 43}), {}, {}},
        {"StartPulse", {}, "iStart", {"startimpuls"}, raw({94, 43}), {}, {}},
        {"Key", {}, "Ta", {"taste", "0"}, raw({62, 60}), {}, {}},
        // The clock from the PC: at 14:05:59 the tick is in the next minute, which goes
        // out again before its seconds.
        {"Date", {}, "U_PCD", {"datum"}, "7240331++", {}, {}},
        {"Clock", {}, "U_PCU", {"uhr"}, "71405++71406++701++", {}, {}},
    };
    return cases;
}

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class BothFaces : public FormFixture, public ::testing::WithParamInterface<FaceCase> {
  protected:
    struct WindowResult {
        QByteArray bytes;
        QString status;
        QString echo;
    };

    WindowResult throughTheWindow(const FaceCase& c) {
        if (!c.pulseFile.isEmpty()) {
            QFile file(dir.filePath("Tavello.imp"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.pulseFile);
            file.close();
            makeForm(); // reads it at start
        }
        switchOn(3);
        for (const auto& [name, text] : c.boxes) {
            auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(name));
            EXPECT_NE(box, nullptr) << name;
            if (box) {
                box->setText(text);
            }
        }
        auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
        EXPECT_NE(button, nullptr) << c.button;
        now = ClickTime;
        if (button) {
            click(button);
        }
        now = ClickTime.addSecs(2); // what the seconds tick reads
        WindowResult r;
        r.bytes = c.bytes.isEmpty() ? pty.drain(150) : pty.read(int(c.bytes.size()), 5000);
        r.status = status();
        r.echo = echo();
        return r;
    }

    SendRun throughTheCommandLine(const FaceCase& c, QByteArray& bytes) {
        Pty line;
        ArrivalRecorder recorder(line);
        const QStringList options{"--device", line.slavePath(),
                                  "--dir",    dir.path(),
                                  "--pause",  "0",
                                  "--jetzt",  ClickTime.toString(Qt::ISODate)};
        const SendRun run = runSendProgram(options + c.arguments, dir.path());
        recorder.finish(100);
        bytes = recorder.bytes();
        return run;
    }
};

TEST_P(BothFaces, SameBytesOrSameRefusal) {
    const FaceCase& c = GetParam();
    const WindowResult window = throughTheWindow(c);
    QByteArray lineBytes;
    const SendRun line = throughTheCommandLine(c, lineBytes);
    ASSERT_TRUE(line.finished);

    EXPECT_EQ(codes(window.bytes), codes(c.bytes));
    EXPECT_EQ(codes(lineBytes), codes(c.bytes));
    if (c.bytes.isEmpty()) {
        EXPECT_EQ(window.status, c.refusal);
        EXPECT_EQ(line.exitCode, c.refusedStatus);
        // The status text after the program's name, as the window prints its reports.
        const QString separator = window.status.startsWith(u' ') ? ":" : ": ";
        ASSERT_FALSE(line.err.isEmpty());
        EXPECT_EQ(line.err.first(), "glimmora-send" + separator + window.status);
        EXPECT_EQ(line.err.size(), c.refusedStatus == 1 ? 1 : 2)
            << line.err.join(u'|').toStdString();
        EXPECT_TRUE(line.out.isEmpty());
    } else {
        EXPECT_EQ(line.exitCode, 0);
        EXPECT_TRUE(line.err.isEmpty()) << line.err.join(u'|').toStdString();
        ASSERT_FALSE(line.out.isEmpty());
        EXPECT_EQ(line.out.last(), window.echo); // the echo line of the last frame
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BothFaces, ::testing::ValuesIn(faceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// While the window holds the port, the command line finds it busy (status 3), and
// takes it once the window lets it go ("Aus").
class WindowHoldsThePort : public FormFixture {};

TEST_F(WindowHoldsThePort, CommandLineFindsItBusy) {
    ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath("COM3")));
    devices[3] = dir.filePath("COM3"); // the window finds the same link
    makeForm();
    switchOn(3);
    const SendRun busy = runSendProgram({"--port", "3", "05"}, dir.path());
    ASSERT_TRUE(busy.finished);
    EXPECT_EQ(busy.exitCode, 3);
    const QString link = dir.filePath("COM3");
    EXPECT_EQ(busy.err, (QStringList{"glimmora-send: COM3 ist belegt! Anderes Programm beenden.",
                                     "COM3 ist " + link +
                                         ". Ein anderes Programm hat das Gerät geöffnet; es zeigt "
                                         "z. B. fuser -v " +
                                         link + "."}));
    EXPECT_TRUE(pty.drain(100).isEmpty());

    click(form->StopKdo);
    ArrivalRecorder recorder(pty);
    EXPECT_EQ(runSendProgram({"--port", "3", "05"}, dir.path()).exitCode, 0);

    // And the other way round: "Ein" finds the port busy while the program holds it.
    QProcess holding;
    startSendProgram(holding, {"--port", "3", "taste", "3000"}, dir.path());
    for (int i = 0; i < 500 && recorder.bytes().size() < 5; ++i) {
        QThread::msleep(10);
    }
    click(form->StartKdo);
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_EQ(status(), QStringLiteral(" COM3 ist belegt! Anderes Programm beenden."));
    EXPECT_EQ(resultOf(holding).exitCode, 0);
    recorder.finish();
    EXPECT_EQ(recorder.bytes(), QByteArray("05++><"));
}

} // namespace
