// The pulse-time section and the service buttons, through the real window.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/FormFixture.h"

namespace {

// Drives the pulse-time boxes, their arrows, the upload and the service buttons of a built form,
// and compares what the window shows with what reaches the pseudo-terminal. The pulse times live
// in two places: the table ImpZeiten, which the arrows step and the pulse file stores, and the box
// texts, which the upload sends. A pulse file therefore has to be in place before makeForm builds
// the form that reads it, and switchOn has to come before bytes can be expected.
const QByteArray
    PresetFile(" 60 , 50 , 30 , 50 , 80 \r\nStart, Basis, Ziffer, Weiter, Ende [ms]\r\n");

class PulseWindow : public FormFixture {
  protected:
    QByteArray pulseFile() const {
        QFile f(file(QStringLiteral("Tavello.imp")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Opening with WriteOnly cuts off older content, and the destructor of f flushes and closes
    // the file, so a form made afterwards reads all the bytes. A failed assertion leaves this
    // helper only, not the test that called it.
    void writePulseFile(const QByteArray& bytes) {
        QFile f(file(QStringLiteral("Tavello.imp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList boxes() const {
        QStringList out;
        for (QLineEdit* box : form->ms) {
            out << box->text();
        }
        return out;
    }
    // Copies the values as they are at the call, in a type that EXPECT_EQ can compare with a
    // braced list and print.
    std::vector<int> table() const { return {form->ImpZeiten.begin(), form->ImpZeiten.end()}; }
};

// The numbers of PresetFile as the boxes show them, without the blanks that pad them in the file.
const QStringList Presets{"60", "50", "30", "50", "80"};

TEST_F(PulseWindow, ArrowsStepWithinTheirLimits) {
    // The values lie at the limits: 18 is one step of 2 above the lowest start pulse 16, 196 one
    // step below the longest pulse 198, and 4 cannot be stepped down any further.
    writePulseFile(" 18 , 50 , 4 , 50 , 196 \r\n");
    makeForm();
    ASSERT_EQ(table(), (std::vector<int>{18, 50, 4, 50, 196}));
    form->setHilfeFarbe(Black);
    // Holds plain button pointers, so the list is built after makeForm and is good for that one
    // form only.
    struct Step {
        QPushButton* button;
        std::vector<int> table;
        const char* status;
        int beeps;
    };
    // The rows build on each other: each table is the starting point of the next row, and beeps is
    // the running total. Only the refused start step beeps; the refusal at 198 gives a text
    // without a beep, and the third value stays at 4 with neither.
    const std::vector<Step> steps = {
        {form->msDown[0], {16, 50, 4, 50, 196}, "", 0},
        {form->msDown[0], {16, 50, 4, 50, 196}, "Fehler! Startimpuls mindestens 16 ms!", 1},
        {form->msUp[4], {16, 50, 4, 50, 198}, "", 1},
        {form->msUp[4], {16, 50, 4, 50, 198}, "max. Einzelimpulslänge 198 ms!", 1},
        {form->msDown[2], {16, 50, 4, 50, 198}, "", 1},
        {form->msUp[3], {16, 50, 4, 52, 198}, "", 1},
        {form->msDown[1], {16, 48, 4, 52, 198}, "", 1},
    };
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(k);
        // An old text is put in before each click, so an empty status line proves that the click
        // cleared it.
        form->setHilfeText(QStringLiteral("vorher"));
        click(steps[k].button);
        EXPECT_EQ(table(), steps[k].table);
        EXPECT_EQ(status(), QString::fromUtf8(steps[k].status));
        EXPECT_EQ(statusColour(), Black); // the arrows never colour the line
        EXPECT_EQ(beeps, steps[k].beeps);
        QStringList shown;
        for (int v : steps[k].table) {
            shown << QString::number(v);
        }
        EXPECT_EQ(boxes(), shown);
    }
}

TEST_F(PulseWindow, RefusedStartStepLeavesTheBoxesAsTheyAre) {
    // From 17 a step of 2 would give 15, below the limit of 16. The step is refused as a whole:
    // the table keeps 17 and is not pulled to 16.
    writePulseFile(" 17 , 50 , 30 , 50 , 80 \r\n");
    makeForm();
    form->ms[0]->setText(QStringLiteral("typed"));
    click(form->msDown[0]);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(form->ImpZeiten[0], 17);
    EXPECT_EQ(form->ms[0]->text(), QStringLiteral("typed"));
}

TEST_F(PulseWindow, PresetRestoresTheTableAndLeavesTheStatusLine) {
    click(form->msUp[0]);
    click(form->msDown[4]);
    // Typed after the arrow clicks, because an accepted step writes the boxes anew from the table.
    // The preset button thus meets both a changed table and a box that differs from it.
    form->ms[2]->setText(QStringLiteral("7"));
    form->setHilfeText(QStringLiteral("bleibt"));
    click(form->Preset);
    EXPECT_EQ(boxes(), Presets);
    EXPECT_EQ(table(), (std::vector<int>{60, 50, 30, 50, 80}));
    EXPECT_EQ(status(), QStringLiteral("bleibt"));
}

TEST_F(PulseWindow, UploadSendsTheBoxesInOneFrameAndStoresTheTable) {
    switchOn(3);
    click(form->I_Set);
    EXPECT_EQ(received(7), (std::vector<int>{36, 60, 50, 30, 50, 80, 255}));
    EXPECT_EQ(status(), QStringLiteral("Upload Impulszeiten  60,  50,  30,  50,  80 gesetzt."));
    EXPECT_EQ(statusColour(), Black);
    EXPECT_EQ(echo(), QStringLiteral(" [36] [60] [50] [30] [50] [80] [255]"));
    EXPECT_EQ(form->TxStr.size(), 6);
    EXPECT_EQ(pulseFile(), PresetFile);

    // A typed box text goes out but is neither taken into the table nor stored.
    form->ms[0]->setText(QStringLiteral("70"));
    // Blanks around the number and a leading zero are accepted: " 060 " goes out as the byte 60.
    form->ms[4]->setText(QStringLiteral(" 060 "));
    click(form->I_Set);
    EXPECT_EQ(received(7), (std::vector<int>{36, 70, 50, 30, 50, 60, 255}));
    EXPECT_EQ(status(), QStringLiteral("Upload Impulszeiten  70,  50,  30,  50,  60 gesetzt."));
    EXPECT_EQ(echo(), QStringLiteral(" [36] [70] [50] [30] [50] [60] [255]"));
    EXPECT_EQ(pulseFile(), PresetFile);
    // The step starts from the table, not from the typed texts: 50 becomes 52, and the typed 70
    // and 060 give way to the table's 60 and 80.
    click(form->msUp[1]);
    EXPECT_EQ(boxes(), (QStringList{"60", "52", "30", "50", "80"}));
}

TEST_F(PulseWindow, UploadIsRefusedOnAClosedPortOrABadBoxText) {
    struct Case {
        const char* name;
        bool open;
        int box;
        const char* text;
        const char* status;
    };
    // The first row has a valid text, so only the closed port can refuse it. The others have an
    // open port and one bad box each, and together they cover the names of all five boxes.
    const std::vector<Case> cases = {
        {"port closed", false, 0, "60", " Kein COM-Port aktiviert!"},
        {"empty box", true, 0, "", "Fehler! Impulszeit Start: nur 0...255 ms!"},
        {"above 255", true, 4, "256", "Fehler! Impulszeit Ende: nur 0...255 ms!"},
        {"negative", true, 3, "-2", "Fehler! Impulszeit Trenn/Weiter: nur 0...255 ms!"},
        {"fraction", true, 2, "30.5", "Fehler! Impulszeit Ziffer: nur 0...255 ms!"},
        {"caption left", true, 1, "(ms)", "Fehler! Impulszeit Basis: nur 0...255 ms!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeForm();
        if (c.open) {
            switchOn(3);
        }
        // Echo and colour get known values first, so an untouched echo and a change to red can
        // both be seen.
        form->TxKontrolle->setText(QStringLiteral("[1]"));
        form->setHilfeFarbe(Black);
        form->ms[static_cast<std::size_t>(c.box)]->setText(QString::fromLatin1(c.text));
        click(form->I_Set);
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
        EXPECT_EQ(statusColour(), Red);
        EXPECT_EQ(echo(), QStringLiteral("[1]"));
        EXPECT_EQ(pulseFile(), QByteArray()); // still the empty file of the start
        // No byte may go out, even when the bad text is in the last box: the texts are checked
        // before the frame is begun.
        EXPECT_TRUE(pty.drain(100).isEmpty());
    }
}

TEST_F(PulseWindow, UploadWhosePulseFileCannotBeWrittenSaysSo) {
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("Tavello.imp")))); // made by the first start
    // A folder under the file's name makes opening for writing fail for any user, which permission
    // bits would not do for root. The file has to be removed first, as mkdir fails on a name that
    // exists.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Tavello.imp")));
    makeForm();
    EXPECT_EQ(boxes(), Presets);
    switchOn(3);
    click(form->I_Set);
    // The frame is sent in full although storing fails; the status line then speaks of the file
    // instead of the upload.
    EXPECT_EQ(received(7), (std::vector<int>{36, 60, 50, 30, 50, 80, 255}));
    EXPECT_EQ(status(), QStringLiteral(" Datei Tavello.imp nicht gespeichert!"));
    EXPECT_TRUE(form->Hilfe->toolTip().startsWith(QStringLiteral("Tavello.imp: ")))
        << form->Hilfe->toolTip().toStdString();
    EXPECT_EQ(statusColour(), Red);
}

TEST_F(PulseWindow, LostAdapterAtUploadIsReportedInRed) {
    switchOn(3);
    // The upload is the first to meet the loss: the window, which notices a device
    // that goes away by itself as well, gets no turn of its event loop before it.
    pty.closeMaster();
    ASSERT_TRUE(form->TxPort->PortOpen());
    click(form->I_Set);
    // The write fails on the event loop; the loss is said right after.
    EXPECT_TRUE(waitUntil([&] { return status().contains(QStringLiteral("verloren")); }))
        << status().toStdString();
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_EQ(statusColour(), Red);
    // The loss has closed the port, so a further click is refused like one on a port that was
    // never opened.
    click(form->I_Set);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
}

TEST_F(PulseWindow, PulseButtonsSendTheirFrameAndKeepTheColour) {
    struct Case {
        // A pointer to member, since makeForm builds a new form for each row and a plain button
        // pointer would belong to an old one.
        QPushButton* Form1::*button;
        std::vector<int> bytes;
        const char* echo;
        const char* status;
    };
    const std::vector<Case> cases = {
        {&Form1::i1000, {125, 43}, "[125] [43]", "Impuls 1000 ms gesendet."},
        {&Form1::i200, {123, 43}, "[123] [43]", "Impuls 200 ms gesendet."},
        {&Form1::iStart, {94, 43}, "[94] [43]", "Startimpuls 60 ms gesendet."},
    };
    // Both colours are tried, because a button that set one of them itself would pass unnoticed if
    // only that colour were used.
    for (const QColor& before : {Red, Black}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.status);
            makeForm();
            switchOn(3);
            form->setHilfeFarbe(before);
            click(form.get()->*c.button);
            EXPECT_EQ(received(2), c.bytes);
            EXPECT_EQ(echo(), QString::fromLatin1(c.echo));
            EXPECT_EQ(status(), QString::fromUtf8(c.status));
            EXPECT_EQ(statusColour(), before);
            EXPECT_EQ(form->TxStr, QString(QChar(c.bytes[0])));
        }
    }
}

TEST_F(PulseWindow, KeyAnswersToEveryMouseButton) {
    switchOn(3);
    for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(which);
        QTest::mousePress(form->Ta, which);
        EXPECT_EQ(received(1), std::vector<int>{62});
        EXPECT_EQ(echo(), QStringLiteral("[62]"));
        EXPECT_EQ(status(), QStringLiteral("Taste gedrückt."));
        EXPECT_EQ(statusColour(), Green);
        QTest::mouseRelease(form->Ta, which);
        EXPECT_EQ(received(1), std::vector<int>{60});
        EXPECT_EQ(echo(), QStringLiteral("[60]"));
        EXPECT_EQ(status(), QStringLiteral("Taste losgelassen."));
        EXPECT_EQ(statusColour(), Black);
        // Character 60 is "<", so TxStr holds the byte of the release and no longer that of the
        // press.
        EXPECT_EQ(form->TxStr, QStringLiteral("<"));
    }
    EXPECT_TRUE(pty.drain(100).isEmpty()); // nothing repeated while held
}

TEST_F(PulseWindow, ServiceButtonsAfterAusSendNothing) {
    switchOn(3);
    // One pulse is sent while the port is open, so that echo and TxStr hold known values, "}"
    // being character 125, which the refused clicks must leave alone.
    click(form->i1000);
    EXPECT_EQ(received(2), (std::vector<int>{125, 43}));
    form->setHilfeFarbe(Black);
    click(form->StopKdo);
    click(form->i200);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    // The two refusals differ in colour: the pulse button leaves the line black, while the key
    // turns it red.
    EXPECT_EQ(statusColour(), Black);
    EXPECT_EQ(echo(), QStringLiteral("[125] [43]"));
    QTest::mousePress(form->Ta, Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    EXPECT_EQ(statusColour(), Red);
    QTest::mouseRelease(form->Ta, Qt::LeftButton);
    EXPECT_EQ(echo(), QStringLiteral("[125] [43]"));
    EXPECT_EQ(form->TxStr, QStringLiteral("}"));
    EXPECT_TRUE(pty.drain(100).isEmpty());
}

} // namespace
