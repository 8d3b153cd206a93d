// The clock-function buttons through the real window and a real pseudo-terminal.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/FormFixture.h"

namespace {

// Clicks the clock-function buttons and compares three results: the bytes at the pseudo-terminal,
// the status line with its colour, and the echo line. The fixture's `now` serves as the window's
// clock, so tests move time by assigning it. expectSent takes a whole frame off the line, which
// keeps the next check free of old bytes; refusals are followed by expectNothingSent. Where the
// colour matters, sendSomething or showError first puts the status line into a known black or red
// state.
QString sentStatus(const QString& kdo) {
    return QStringLiteral(" Kdo. \"") + kdo + QStringLiteral("\" gesendet.");
}

class FunctionButtons : public FormFixture {
  protected:
    // The frame of `kdo` arrived and the status line confirms it in black.
    void expectSent(const QString& kdo) {
        // A frame is the command's characters plus two bytes 43, hence the 2.
        EXPECT_EQ(received(static_cast<int>(kdo.size()) + 2), frameOf(kdo));
        EXPECT_EQ(status(), sentStatus(kdo));
        EXPECT_EQ(statusColour(), Black);
    }
    void expectNothingSent() { EXPECT_TRUE(pty.drain(150).isEmpty()); }
    // Leaves a black status line behind, so that an unchanged colour can be told from red.
    void sendSomething() {
        // Needs an open port. It also leaves the echo "[56] [43]", which several tests use to show
        // that a refusal did not touch that line.
        click(form->R_Stop);
        expectSent(QStringLiteral("8"));
    }
    // Leaves a red status line behind.
    void showError() {
        // This button is refused in red whether or not the port is open, and sends nothing.
        click(form->SetTa);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(statusColour(), Red);
    }
    // Keeps the date, so only tests about the date have to set one.
    void setTime(int h, int m, int s) { now = QDateTime(now.date(), QTime(h, m, s)); }
};

struct FixedButton {
    const char* name;
    // Looks the button up in the form when the row runs, so the table itself holds no widget
    // pointers.
    std::function<QPushButton*(Form1&)> button;
    const char* command;
};

TEST_F(FunctionButtons, FixedButtonsSendTheirCommand) {
    switchOn();
    const std::vector<FixedButton> cases = {
        {"Z_Reset", [](Form1& f) { return f.Z_Reset; }, "00"},
        {"Z_Anz", [](Form1& f) { return f.Z_Anz; }, "0-"},
        {"Command2", [](Form1& f) { return f.Command2; }, "1"},
        {"Command1", [](Form1& f) { return f.Command1; }, "10"},
        {"S_Reset", [](Form1& f) { return f.S_Reset; }, "11"},
        {"T_Start", [](Form1& f) { return f.T_Start; }, "2"},
        {"T_Stop", [](Form1& f) { return f.T_Stop; }, "20"},
        {"A_Anz", [](Form1& f) { return f.A_Anz; }, "6"},
        {"A_Aus", [](Form1& f) { return f.A_Aus; }, "6-"},
        {"U_00", [](Form1& f) { return f.U_00; }, "7"},
        {"A_Zeit", [](Form1& f) { return f.A_Zeit; }, "4"},
        {"A_Datum", [](Form1& f) { return f.A_Datum; }, "41"},
        {"A_Hell(0)", [](Form1& f) { return f.A_Hell[0]; }, "420"},
        {"A_Hell(1)", [](Form1& f) { return f.A_Hell[1]; }, "421"},
        {"A_Hell(2)", [](Form1& f) { return f.A_Hell[2]; }, "422"},
        {"A_Hell(9)", [](Form1& f) { return f.A_Hell[9]; }, "429"},
        {"R_Kurz", [](Form1& f) { return f.R_Kurz; }, "81"},
        {"R_Roll", [](Form1& f) { return f.R_Roll; }, "80"},
        {"R_Zuf", [](Form1& f) { return f.R_Zuf; }, "8-"},
        {"R_Stop", [](Form1& f) { return f.R_Stop; }, "8"},
        {"LDR", [](Form1& f) { return f.LDR; }, "9"},
    };
    for (const FixedButton& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.button(*form));
        // Takes the frame off the line before the next click; "2" and "20" would otherwise run
        // together.
        expectSent(QString::fromUtf8(c.command));
    }
}

// --- Counter, stopwatch, timer ---

TEST_F(FunctionButtons, CountSendsTheStepThenTheRepeat) {
    switchOn();
    form->Z_Dat->setText(QStringLiteral("5"));
    click(form->Z_Plus);
    // "05" is 48 and 53. Both end bytes 43 arrive, but the echo shows just one of them.
    EXPECT_EQ(received(4), (std::vector<int>{48, 53, 43, 43}));
    EXPECT_EQ(echo(), QStringLiteral("[48] [53] [43]"));
    EXPECT_EQ(status(), QStringLiteral(" Kdo. \"05\" gesendet."));
    EXPECT_EQ(statusColour(), Black);
    click(form->Z_Plus);
    // The step is unchanged since the last count, so the bare "0" is enough to repeat it.
    EXPECT_EQ(received(3), (std::vector<int>{48, 43, 43}));
    EXPECT_EQ(echo(), QStringLiteral("[48] [43]"));
}

TEST_F(FunctionButtons, EditingTheStepSendsItInFullAgain) {
    switchOn();
    ASSERT_EQ(form->Z_Dat->text(), QStringLiteral("1"));
    click(form->Z_Plus);
    expectSent(QStringLiteral("01"));
    click(form->Z_Plus);
    expectSent(QStringLiteral("0"));
    click(form->Z_Reset); // does not forget the step
    expectSent(QStringLiteral("00"));
    click(form->Z_Plus);
    expectSent(QStringLiteral("0"));
    // Real key presses delete the 1 and type it again. The value ends up the same, yet the step
    // goes out in full: the edit itself makes the window forget it, not a different number.
    form->Z_Dat->selectAll();
    QTest::keyClick(form->Z_Dat, Qt::Key_Backspace);
    QTest::keyClicks(form->Z_Dat, QStringLiteral("1"));
    click(form->Z_Plus);
    expectSent(QStringLiteral("01"));
}

TEST_F(FunctionButtons, MissingStepBecomesOneAndIsSentInFull) {
    switchOn();
    const std::vector<const char*> texts = {"", "0", "abc"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        form->Z_Dat->setText(QString::fromUtf8(text));
        form->ZaehlSchritt = 1; // as if 1 had just been counted
        click(form->Z_Plus);
        // The box is corrected as well, so the user sees the step that was really sent.
        EXPECT_EQ(form->Z_Dat->text(), QStringLiteral("1"));
        // With 1 already stored, comparing steps alone would give the short "0"; the full form
        // shows that a replaced entry is not treated as a repeat.
        expectSent(QStringLiteral("01"));
        EXPECT_EQ(form->ZaehlSchritt, 1);
    }
}

TEST_F(FunctionButtons, CountOutOfRangeIsRefusedInRed) {
    switchOn();
    sendSomething();
    const std::vector<const char*> texts = {"32767", "-32769"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        form->Z_Dat->setText(QString::fromUtf8(text));
        // A marker that matches neither entry, to show below that a refused count does not store
        // its step.
        form->ZaehlSchritt = 9;
        click(form->Z_Plus);
        EXPECT_EQ(status(), QStringLiteral("Zählbereich -32786  ... +32767!"));
        EXPECT_EQ(statusColour(), Red);
        // Still the echo of the "8" sent before the loop: the range check comes before anything is
        // encoded.
        EXPECT_EQ(echo(), QStringLiteral("[56] [43]"));
        EXPECT_EQ(form->ZaehlSchritt, 9);
        expectNothingSent();
    }
}

TEST_F(FunctionButtons, CountStoresTheStepAlthoughThePortIsClosed) {
    form->Z_Dat->setText(QStringLiteral("7"));
    click(form->Z_Plus);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    // The step is stored before the port is found closed. That is why the first count after
    // switching on sends just "0", although the clock never received the 7.
    EXPECT_EQ(form->ZaehlSchritt, 7);
    switchOn();
    click(form->Z_Plus);
    expectSent(QStringLiteral("0"));
}

TEST_F(FunctionButtons, CountRoundedToZeroIsRefusedByTheEncoder) {
    switchOn();
    form->Z_Dat->setText(QStringLiteral("0.4"));
    click(form->Z_Plus);
    EXPECT_EQ(status(), QStringLiteral(" Fehler! Nur Zeichen 0...9 und -  zugelassen!"));
    // The encoder echoes as it goes and stops at the first character it does not allow, here right
    // after one 48.
    EXPECT_EQ(echo(), QStringLiteral("[48] "));
    // The rounded step is stored even though the command was refused.
    EXPECT_EQ(form->ZaehlSchritt, 0);
    expectNothingSent();
}

TEST_F(FunctionButtons, StopwatchSendsDigitsTimerSendsTextAsTyped) {
    switchOn();
    form->S_Zeit->setText(QStringLiteral("015"));
    click(form->S_Set);
    // The stopwatch drops the leading zero of "015", giving "1" and "15"; the timer below keeps
    // the text, giving "2" and "015".
    expectSent(QStringLiteral("115"));
    form->T_Zeit->setText(QStringLiteral("015"));
    click(form->T_Set);
    expectSent(QStringLiteral("2015"));
}

// The stopwatch's range message sets no colour of its own, so the expected colour is whatever the
// status line had before; both starting states are needed to show that.
struct OutOfRangeCase {
    const char* name;
    bool redBefore;
    QColor expectedColour;
};

TEST_F(FunctionButtons, StopwatchOutOfRangeLeavesTheColour) {
    switchOn();
    const std::vector<OutOfRangeCase> cases = {
        {"after a sent command", false, Black},
        {"after an error", true, Red},
    };
    for (const OutOfRangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.redBefore ? showError() : sendSomething();
        const QString echoBefore = echo();
        // Half a second above the limit, so the fraction must not be cut off before the
        // comparison.
        form->S_Zeit->setText(QStringLiteral("90000.5"));
        click(form->S_Set);
        EXPECT_EQ(status(), QStringLiteral("Startzeit 00000...90000!"));
        EXPECT_EQ(statusColour(), c.expectedColour);
        EXPECT_EQ(echo(), echoBefore);
        expectNothingSent();
    }
}

TEST_F(FunctionButtons, TimerOutOfRangeIsRed) {
    switchOn();
    sendSomething();
    // One above the limit. Unlike the stopwatch, the timer turns the status line red, which shows
    // because it was black before.
    form->T_Zeit->setText(QStringLiteral("90001"));
    click(form->T_Set);
    EXPECT_EQ(status(), QStringLiteral("Startzeitbereich 00000...90000!"));
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(echo(), QStringLiteral("[56] [43]"));
    expectNothingSent();
}

// --- Alarm ---

TEST_F(FunctionButtons, AlarmTimeBecomesTimerRunTime) {
    switchOn();
    setTime(10, 15, 42);
    form->T_Zeit->setText(QStringLiteral("1130"));
    click(form->Command3);
    // From 10:15 to 11:30 is 1 h 15 min, sent as "2" and "11500" (hmmss). The 42 seconds of the
    // clock are not subtracted.
    expectSent(QStringLiteral("211500"));
    EXPECT_EQ(form->T_Zeit->text(), QStringLiteral("1130"));
    setTime(23, 50, 0);
    form->T_Zeit->setText(QStringLiteral("10"));
    click(form->Command3);
    // "10" means 00:10, which at 23:50 lies on the next day: 20 minutes, so "2" and "02000".
    expectSent(QStringLiteral("202000"));
}

TEST_F(FunctionButtons, AlarmTimeRefusalsAreRed) {
    switchOn();
    setTime(10, 15, 0);
    // At 10:15 the same minute counts as passed. 10:14 is taken as tomorrow's, 23 h 59 min away,
    // so it gets the other message; exactly nine hours is refused too.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"1015", "Alarmzeit verstrichen!"},
        {"1014", "Alarmzeit max. 9 Stunden später!"},
        {"1915", "Alarmzeit max. 9 Stunden später!"},
    };
    for (const auto& [target, message] : cases) {
        SCOPED_TRACE(target);
        sendSomething();
        form->T_Zeit->setText(QString::fromUtf8(target));
        click(form->Command3);
        EXPECT_EQ(status(), QString::fromUtf8(message));
        EXPECT_EQ(statusColour(), Red);
        expectNothingSent();
    }
}

TEST_F(FunctionButtons, AlarmSetKeepsTheTextInKdoStr) {
    switchOn();
    form->A_Dat->setText(QStringLiteral("0730"));
    click(form->A_Set);
    expectSent(QStringLiteral("60730"));
    // KdoStr holds the text without the leading "6" of the command.
    EXPECT_EQ(form->KdoStr, QStringLiteral("0730"));
    form->A_Dat->setText(QStringLiteral("73"));
    click(form->A_Set);
    EXPECT_EQ(status(), QStringLiteral("Format Weckzeit: [hmm] oder [hhmm]!"));
    EXPECT_EQ(statusColour(), Red);
    // The refused text is stored too, because KdoStr is set before the format is checked.
    EXPECT_EQ(form->KdoStr, QStringLiteral("73"));
    expectNothingSent();
}

// --- Clock setting ---

TEST_F(FunctionButtons, TimeSyncSendsSecondsAtTheTick) {
    switchOn();
    // `click` is the time when the button is pressed, `tick` the time the window reads when its
    // timer fires.
    struct SyncCase {
        QTime click;
        QTime tick;
        const char* minutes;
        QStringList atTick; // in this order
    };
    const std::vector<SyncCase> cases = {
        {QTime(14, 5, 37), QTime(14, 5, 39), "71405", {"739"}},
        // The tick is in the next minute: the clock gets that minute before its seconds.
        {QTime(14, 5, 59), QTime(14, 6, 1), "71405", {"71406", "701"}},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.click.toString().toStdString());
        now = QDateTime(now.date(), c.click);
        click(form->U_PCU);
        expectSent(QString::fromUtf8(c.minutes));
        // The minute goes out at once; the seconds wait for this timer.
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_EQ(form->Timer1->interval(), 2000);
        // Set while the timer is still pending, so the handler must read the clock anew: 14:05:39
        // gives "739".
        now = QDateTime(now.date(), c.tick);
        std::vector<int> frames;
        for (const QString& command : c.atTick) {
            const std::vector<int> frame = frameOf(command);
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
        // The window's own timer fires; received() runs the event loop meanwhile.
        EXPECT_EQ(received(static_cast<int>(frames.size()), 5000), frames);
        EXPECT_EQ(status(), sentStatus(c.atTick.last()));
        EXPECT_FALSE(form->Timer1->isActive());
        // ZeitStr keeps the last seconds without the leading "7", for example "39".
        EXPECT_EQ(form->ZeitStr, c.atTick.last().mid(1));
        expectNothingSent(); // one seconds command per click
    }
}

// "Uhr" two seconds before midnight, then "Dat.": the clock ends on the new day's
// time and date.
TEST_F(FunctionButtons, TimeSyncOverMidnightEndsOnTheNewDay) {
    switchOn();
    now = QDateTime(QDate(2031, 3, 24), QTime(23, 59, 58));
    click(form->U_PCU);
    expectSent(QStringLiteral("72359"));
    now = QDateTime(QDate(2031, 3, 25), QTime(0, 0, 0));
    // Called directly instead of waiting two seconds for the timer.
    form->Timer1_Timer();
    // The new minute 00:00 goes first as "7" and "0000", then the seconds as "7" and "00".
    std::vector<int> frames = frameOf(QStringLiteral("70000"));
    const std::vector<int> seconds = frameOf(QStringLiteral("700"));
    frames.insert(frames.end(), seconds.begin(), seconds.end());
    EXPECT_EQ(received(static_cast<int>(frames.size())), frames);
    EXPECT_EQ(status(), sentStatus(QStringLiteral("700")));
    EXPECT_EQ(form->ZeitStr, QStringLiteral("00"));
    click(form->U_PCD);
    // "7" and the date as ddmmjj: 25 03 31.
    expectSent(QStringLiteral("7250331"));
}

TEST_F(FunctionButtons, TimeSyncOnClosedPortStillArmsTheTimer) {
    setTime(14, 5, 37);
    click(form->U_PCU);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    EXPECT_TRUE(form->Timer1->isActive());
    // Emptied so that the message checked below can only come from the timer's handler.
    form->Hilfe->clear();
    form->Timer1_Timer();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
}

TEST_F(FunctionButtons, DateSyncAndSettingByHand) {
    switchOn();
    now = QDateTime(QDate(2031, 3, 24), QTime(9, 0, 0));
    click(form->U_PCD);
    expectSent(QStringLiteral("7240331"));
    form->U_Dat->setText(QStringLiteral("1405"));
    click(form->U_Set);
    expectSent(QStringLiteral("71405"));
    // Five digits fit none of the lengths 2, 4 and 6 that tell seconds, time and date apart.
    form->U_Dat->setText(QStringLiteral("12345"));
    click(form->U_Set);
    EXPECT_EQ(status(), QStringLiteral("Format Uhr: [ss], [hhmm] Datum: [ddmmjj]!"));
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(form->KdoStr, QStringLiteral("12345"));
    expectNothingSent();
}

// --- Display brightness and colours ---

TEST_F(FunctionButtons, DisplayColourStepsWithinTheNamesAndSendsTheIndex) {
    switchOn();
    const QString before = echo();
    // One click more than there are steps: the index stops at 14, the last name.
    for (int i = 0; i < 15; ++i) {
        click(form->A_Fup[0]);
    }
    EXPECT_EQ(form->A_FSet[0]->text(), QStringLiteral("Set: dRGB"));
    EXPECT_EQ(form->FarbIdx[0], 14);
    EXPECT_EQ(echo(), before); // stepping touches neither line
    click(form->A_FSet[0]);
    // "4", the number of the colour row and the index in two digits: row 0 and colour 14 give
    // "4014", row 1 and colour 1 give "4101" below.
    expectSent(QStringLiteral("4014"));
    EXPECT_EQ(form->KdoStr, QStringLiteral("014"));

    click(form->A_Fup[1]);
    EXPECT_EQ(form->A_FSet[1]->text(), QStringLiteral("Set:  or "));
    click(form->A_FSet[1]);
    expectSent(QStringLiteral("4101"));
    click(form->A_Fdwn[1]);
    click(form->A_Fdwn[1]); // at 0: stays, caption rewritten all the same
    EXPECT_EQ(form->A_FSet[1]->text(), QStringLiteral("Set:  rt "));
    EXPECT_EQ(form->FarbIdx[1], 0);
}

TEST_F(FunctionButtons, RgbValuePerDigitPosition) {
    switchOn();
    form->A_FIDat[3]->setText(QStringLiteral("5"));
    click(form->A_FITx[3]);
    // The value is filled up to three digits: "43", position 3, then "005".
    expectSent(QStringLiteral("433005"));
    EXPECT_EQ(form->KdoStr, QStringLiteral("3005"));

    form->A_FIDat[3]->setText(QStringLiteral("1000"));
    click(form->A_FITx[3]);
    EXPECT_EQ(status(), QStringLiteral("Fehler! RGB-Werte 000...999!"));
    EXPECT_EQ(statusColour(), Red);
    // The range is checked before KdoStr is set, so the previous command's text remains.
    EXPECT_EQ(form->KdoStr, QStringLiteral("3005"));
    expectNothingSent();

    // Within 0 to 999 as a number, but its decimal point and extra digit make the command 8
    // characters long, one above the limit.
    form->A_FIDat[3]->setText(QStringLiteral("12.5"));
    click(form->A_FITx[3]);
    EXPECT_EQ(status(), QStringLiteral("Zu viele Parameter (8), maximal 7!"));
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(echo(), QString());
    expectNothingSent();
}

TEST_F(FunctionButtons, DigitIndexesOfTwoDigitsCannotBeSent) {
    switchOn();
    click(form->A_FIdxSet[0]);
    // "5" and one digit for each of the six indexes: 7 characters, just at the limit.
    expectSent(QStringLiteral("5000000"));
    // Already at index 0, so stepping down keeps the first name.
    click(form->A_FIdxdwn[2]);
    EXPECT_EQ(form->A_FIdxDat[2]->text(), QStringLiteral(" rt "));
    for (int i = 0; i < 10; ++i) {
        click(form->A_FIdxup[2]);
    }
    EXPECT_EQ(form->A_FIdxDat[2]->text(), QStringLiteral("  @ "));
    click(form->A_FIdxSet[0]);
    EXPECT_EQ(status(), QStringLiteral("Zu viele Parameter (8), maximal 7!"));
    // Index 10 in the third place needs two digits, which makes 7 here and 8 with the leading "5".
    EXPECT_EQ(form->KdoStr, QStringLiteral("0010000"));
    expectNothingSent();
    click(form->A_FIdxdwn[2]);
    EXPECT_EQ(form->A_FIdxDat[2]->text(), QStringLiteral(" ws "));
    click(form->A_FIdxSet[0]);
    // Back at 9 the index fits into one digit again and the command into 7 characters.
    expectSent(QStringLiteral("5009000"));
}

// --- Data, random pattern, direct commands ---

TEST_F(FunctionButtons, DataAndPatternAreSent) {
    switchOn();
    click(form->D_Send[0]);
    expectSent(QStringLiteral("3000000"));
    form->D_Dat[1]->setText(QStringLiteral("12"));
    click(form->D_Send[1]);
    expectSent(QStringLiteral("312"));
    click(form->R_Muster);
    expectSent(QStringLiteral("8543210"));
    // KdoStr holds the pattern without the leading "8".
    EXPECT_EQ(form->KdoStr, QStringLiteral("543210"));
}

// The length messages leave the colour as it was, so each is tried after a black and after a red
// status line.
struct LengthRefusal {
    const char* name;
    bool redBefore;
    QColor colour;
};

TEST_F(FunctionButtons, DataLengthErrorBlanksTheEchoAndLeavesTheColour) {
    switchOn();
    const std::vector<LengthRefusal> cases = {
        {"after a sent command", false, Black},
        {"after an error", true, Red},
    };
    for (const LengthRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        c.redBefore ? showError() : sendSomething();
        // Seven digits, one too many; the empty pattern below tests the other end of the range.
        form->D_Dat[0]->setText(QStringLiteral("1234567"));
        click(form->D_Send[0]);
        EXPECT_EQ(status(), QStringLiteral("Fehler! 1...6 Ziffern eingeben!"));
        EXPECT_EQ(statusColour(), c.colour);
        // The echo is blanked before the length is checked, whereas the stopwatch's refusal leaves
        // it alone.
        EXPECT_EQ(echo(), QStringLiteral(" "));
        expectNothingSent();

        // Set up again, since the refusal above has already blanked the echo and changed the
        // message.
        c.redBefore ? showError() : sendSomething();
        form->R_Dat->clear();
        click(form->R_Muster);
        EXPECT_EQ(status(), QStringLiteral("Fehler! 1...6 Zeichen eingeben!"));
        EXPECT_EQ(statusColour(), c.colour);
        EXPECT_EQ(echo(), QStringLiteral(" "));
        expectNothingSent();
    }
}

TEST_F(FunctionButtons, DirectCommandsGoOutExactlyAsTyped) {
    switchOn();
    click(form->Send[0]);
    expectSent(QStringLiteral("31"));
    click(form->Send[5]);
    expectSent(QStringLiteral("8215"));
    EXPECT_EQ(form->KdoStr, QStringLiteral("8215"));

    // The trailing space is not trimmed: 51 and 49 are echoed, then the encoder refuses the space
    // and no byte goes out.
    form->TxDat[0]->setText(QStringLiteral("31 "));
    click(form->Send[0]);
    EXPECT_EQ(status(), QStringLiteral(" Fehler! Nur Zeichen 0...9 und -  zugelassen!"));
    EXPECT_EQ(echo(), QStringLiteral("[51] [49] "));
    // KdoStr takes the text as typed, space included, before the encoder sees it.
    EXPECT_EQ(form->KdoStr, QStringLiteral("31 "));
    expectNothingSent();

    click(form->Send[7]); // empty
    EXPECT_EQ(status(), QStringLiteral(" Keine Daten eingegeben!"));
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(echo(), QStringLiteral(" "));
    expectNothingSent();
}

TEST_F(FunctionButtons, ClosedPortLeavesTheBlankedEcho) {
    switchOn();
    click(form->StopKdo);
    // Blanking the echo comes before the port check, so the line is empty even though no command
    // was encoded.
    click(form->D_Send[0]);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    EXPECT_EQ(echo(), QStringLiteral(" "));
}

TEST_F(FunctionButtons, KeyAssignmentIsNotAvailable) {
    // Closed has to come first, because the window stays switched on for the second round.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        if (open) {
            switchOn();
            // Leaves black behind, so that the red below must come from this click.
            sendSomething();
        }
        const QString echoBefore = echo();
        click(form->SetTa);
        EXPECT_EQ(status(), QStringLiteral("Funktion noch nicht verfügbar!"));
        EXPECT_EQ(statusColour(), Red);
        EXPECT_EQ(echo(), echoBefore);
        expectNothingSent();
    }
}

} // namespace
