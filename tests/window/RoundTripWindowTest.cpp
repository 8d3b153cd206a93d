// Every control of the real window that has a handler, driven once: what arrives
// at the pseudo-terminal behind its port, decoded, names that control's function
// and its values; the controls that send nothing send nothing.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "monitor/CommandMeaning.h"
#include "monitor/FrameDecoder.h"
#include "support/FormFixture.h"
#include "window/ControlTable.h"

namespace {

// Drives the rows of controlTable one after the other on a single form and checks the decoded
// bytes that each action sends. A SendCase, found by the control's object name, says what to set
// up beforehand and which reading must arrive; a control without one must stay silent. The bytes
// go from the pseudo-terminal through arriving, which makes frames of them, to expectOneFrame,
// which compares their readings. Box texts and colours stay from row to row, so a case sets up the
// values it depends on. At the end the cases are checked against the driven names, so a case
// without a control fails too.
struct SendCase {
    std::function<void()> prepare; // box texts and state before the click
    QString reading;               // the decoded frame's reading for this control
    bool namedByControl = true;    // false: a direct command, read by its own text
};

class RoundTrip : public FormFixture {
  protected:
    // findChild gives null for an unknown name; the expectation puts that name into the test
    // output before the caller uses the pointer.
    QAbstractButton* button(const QString& name) const {
        auto* b = form->findChild<QAbstractButton*>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    QLineEdit* box(const QString& name) const {
        auto* e = form->findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name.toStdString();
        return e;
    }
    // Replaces the whole text at once, without key events, so what an earlier row left in the box
    // does not matter.
    void type(const QString& name, const QString& text) { box(name)->setText(text); }
    void clicks(const QString& name, int n) {
        for (int i = 0; i < n; ++i) {
            click(button(name));
        }
    }
    // The frames that arrive after an action, decoded as glimmora-monitor does.
    std::vector<DecodedFrame> arriving(int waitMs) {
        // A new decoder for each call, so the rest of a broken frame cannot run into the bytes of
        // the next control.
        FrameDecoder decoder;
        std::vector<DecodedFrame> frames;
        auto take = [&](const QByteArray& bytes) {
            for (DecodedFrame& f : decoder.feed(bytes)) {
                frames.push_back(std::move(f));
            }
        };
        // waitMs limits the wait for the first bytes only; once a frame has begun, the loop below
        // has its own limit.
        take(pty.read(1, waitMs));
        while (decoder.pending()) {
            const QByteArray more = pty.read(1, 500);
            // Half a second without a byte ends the wait, otherwise a frame that is never
            // completed would keep the loop running for good.
            if (more.isEmpty()) {
                break;
            }
            take(more);
        }
        // A short further look after the complete frame: a second frame sent by the same action is
        // then counted here and not taken for the next control's.
        take(pty.drain(30));
        // Bytes still held in an unfinished frame are handed out as well, so they count in the
        // result instead of vanishing with the decoder.
        for (DecodedFrame& f : decoder.flush()) {
            frames.push_back(std::move(f));
        }
        return frames;
    }
    void expectOneFrame(const QString& control, const SendCase& c) {
        const std::vector<DecodedFrame> frames = arriving(2000);
        // A failed assertion leaves this method only; the loop in the test goes on with the next
        // control.
        ASSERT_EQ(frames.size(), 1u);
        const DecodedFrame& f = frames.front();
        ASSERT_NE(f.kind, FrameKind::Malformed) << flawText(f.flaw).toStdString();
        // One frame can have several readings, as different controls may send the same bytes. It
        // is enough that one of them fits, and the others are printed if none does.
        const std::vector<Reading> readings = frameReadings(f);
        const QString line = readingsText(readings);
        bool found = false;
        for (const Reading& r : readings) {
            // A named control is looked up first and its text compared after that, so a wrong
            // value shows both texts. A direct command has only its text to be found by, and a
            // mismatch shows up as not found.
            if (c.namedByControl ? r.controls.contains(control) : r.text == c.reading) {
                found = true;
                EXPECT_EQ(r.text.toStdString(), c.reading.toStdString());
            }
        }
        EXPECT_TRUE(found) << line.toStdString();
    }
    // Sets the fixture's clock and keeps its date, which the row U_PCD expects as 24.03.31.
    void setTime(int h, int m, int s) { now = QDateTime(now.date(), QTime(h, m, s)); }
};

TEST_F(RoundTrip, EverySendingControlIsNamedWithItsValues) {
    switchOn();
    // For controls that need no setting up. The empty lambda is needed because prepare is called
    // for each case found, and calling an empty std::function throws.
    const auto is = [](const char* reading) { return SendCase{[] {}, QString::fromUtf8(reading)}; };
    std::map<QString, SendCase> sends = {
        {QStringLiteral("iStart"), is("Startimpuls 60 ms")},
        {QStringLiteral("i200"), is("Impuls 200 ms")},
        {QStringLiteral("i1000"), is("Impuls 1000 ms")},
        {QStringLiteral("LDR"), is("Helligkeitssensor anzeigen")},
        {QStringLiteral("A_Datum"), is("Anzeige: Datum")},
        {QStringLiteral("A_Zeit"), is("Anzeige: Uhrzeit")},
        {QStringLiteral("Timer1"),
         {[&] { setTime(10, 15, 37); }, QStringLiteral("Uhr stellen: Sekunden 37")}},
        {QStringLiteral("Z_Plus"),
         {[&] { type(QStringLiteral("Z_Dat"), QStringLiteral("-5")); },
          QStringLiteral("Zähler: zählen, Schritt -5")}},
        {QStringLiteral("Z_Reset"), is("Zähler: zurücksetzen")},
        {QStringLiteral("Z_Anz"), is("Zähler: anzeigen")},
        {QStringLiteral("S_Set"),
         {[&] { type(QStringLiteral("S_Zeit"), QStringLiteral("100")); },
          QStringLiteral("Stoppuhr: Startzeit 100")}},
        {QStringLiteral("S_Reset"), is("Stoppuhr: zurücksetzen")},
        {QStringLiteral("Command1"), is("Stoppuhr: anhalten")},
        {QStringLiteral("Command2"), is("Stoppuhr: starten/anzeigen")},
        {QStringLiteral("T_Set"),
         {[&] { type(QStringLiteral("T_Zeit"), QStringLiteral("015")); },
          QStringLiteral("Timer: Ablaufzeit 015")}},
        {QStringLiteral("Command3"),
         {[&] {
              // From 10:15 to the typed 11:30 it is 75 minutes, which is read as 1 h 15 min.
              setTime(10, 15, 0);
              type(QStringLiteral("T_Zeit"), QStringLiteral("1130"));
          },
          QStringLiteral("Timer: Alarm in 1 h 15 min")}},
        {QStringLiteral("T_Stop"), is("Timer: anhalten")},
        {QStringLiteral("T_Start"), is("Timer: starten/anzeigen")},
        {QStringLiteral("D_Send(0)"),
         {[&] { type(QStringLiteral("D_Dat(0)"), QStringLiteral("123456")); },
          QStringLiteral("Daten: 123456")}},
        {QStringLiteral("D_Send(1)"),
         {[&] { type(QStringLiteral("D_Dat(1)"), QStringLiteral("42")); },
          QStringLiteral("Daten: 42")}},
        {QStringLiteral("A_Hell(0)"), is("Anzeige: Helligkeit Auto")},
        {QStringLiteral("A_Hell(1)"), is("Anzeige: Helligkeit °Auto")},
        {QStringLiteral("A_Hell(2)"), is("Anzeige: Helligkeit 1 %")},
        {QStringLiteral("A_Hell(3)"), is("Anzeige: Helligkeit 5 %")},
        {QStringLiteral("A_Hell(4)"), is("Anzeige: Helligkeit 10 %")},
        {QStringLiteral("A_Hell(5)"), is("Anzeige: Helligkeit 20 %")},
        {QStringLiteral("A_Hell(6)"), is("Anzeige: Helligkeit 33 %")},
        {QStringLiteral("A_Hell(7)"), is("Anzeige: Helligkeit 50 %")},
        {QStringLiteral("A_Hell(8)"), is("Anzeige: Helligkeit 75 %")},
        {QStringLiteral("A_Hell(9)"), is("Anzeige: Helligkeit 99 %")},
        {QStringLiteral("A_FSet(0)"),
         {[&] {
              // Fifteen clicks down bring the colour to the first one, rt, wherever it stood; two
              // clicks up then pass or and end at ge.
              clicks(QStringLiteral("A_Fdwn(0)"), 15);
              clicks(QStringLiteral("A_Fup(0)"), 2);
          },
          QStringLiteral("Anzeige: Farbe Zeitanzeige ge")}},
        {QStringLiteral("A_FSet(1)"),
         {[&] { clicks(QStringLiteral("A_Fup(1)"), 15); },
          QStringLiteral("Anzeige: Farbe Datumsanzeige dRGB")}},
        {QStringLiteral("A_FIdxSet(0)"),
         {[&] {
              // Position k gets k clicks up from rt, so the six colours all differ and two
              // exchanged positions would show in the reading.
              for (int k = 0; k < 6; ++k) {
                  clicks(QStringLiteral("A_FIdxdwn(%1)").arg(k), 15);
                  clicks(QStringLiteral("A_FIdxup(%1)").arg(k), k);
              }
          },
          QStringLiteral("Farbindex je Ziffernstelle: rt, or, ge, gn, gnbl, blgn")}},
        {QStringLiteral("A_Set"),
         {[&] { type(QStringLiteral("A_Dat"), QStringLiteral("0730")); },
          QStringLiteral("Wecker: Weckzeit 07:30")}},
        {QStringLiteral("A_Aus"), is("Wecker: ausschalten")},
        {QStringLiteral("A_Anz"), is("Wecker: Weckzeit anzeigen")},
        {QStringLiteral("U_Set"),
         {[&] { type(QStringLiteral("U_Dat"), QStringLiteral("1405")); },
          QStringLiteral("Uhr stellen: 14:05")}},
        {QStringLiteral("U_PCU"),
         {[&] { setTime(10, 15, 37); }, QStringLiteral("Uhr stellen: 10:15")}},
        {QStringLiteral("U_PCD"), is("Uhr stellen: Datum 24.03.31")},
        {QStringLiteral("U_00"), is("Uhr stellen: Zeitzeichen :00")},
        {QStringLiteral("R_Muster"),
         {[&] { type(QStringLiteral("R_Dat"), QStringLiteral("543210")); },
          QStringLiteral("Zufallszahlen: Muster 543210")}},
        {QStringLiteral("R_Kurz"), is("Zufallszahlen: automatisch kurz")},
        {QStringLiteral("R_Roll"), is("Zufallszahlen: automatisch lang")},
        {QStringLiteral("R_Zuf"), is("Zufallszahlen: Dauerlauf")},
        {QStringLiteral("R_Stop"), is("Zufallszahlen: Anzeige stoppen")},
        {QStringLiteral("I_Set"),
         {[&] {
              // 36 and 255 are also the first and last byte of this frame, and 43 ends other
              // frames. The decoder thus has to take them as times by their place and must not end
              // the frame at them.
              const char* texts[] = {"36", "43", "255", "50", "80"};
              for (int k = 0; k < 5; ++k) {
                  type(QStringLiteral("ms(%1)").arg(k), QString::fromLatin1(texts[k]));
              }
          },
          QStringLiteral("Upload Impulszeiten: Start 36, Basis 43, Ziffer 255, Trenn/Weiter 50, "
                         "Ende 80 ms")}},
    };
    // The RGB value of each digit position, shown with three digits.
    const char* rgb[][2] = {{"5", "005"},   {"222", "222"}, {"777", "777"},
                            {"999", "999"}, {"0", "000"},   {"640", "640"}};
    for (int k = 1; k <= 6; ++k) {
        const QString typed = QString::fromLatin1(rgb[k - 1][0]);
        // The lambda copies k and typed, because it runs in the later loop, when both are gone.
        // The boxes count from 1 and the array from 0, so box 1 gets "5", which must be read as
        // 005.
        sends[QStringLiteral("A_FITx(%1)").arg(k)] = {
            [this, k, typed] { type(QStringLiteral("A_FIDat(%1)").arg(k), typed); },
            QStringLiteral("Anzeige: RGB-Farbe Ziffernstelle %1: ").arg(k) +
                QString::fromLatin1(rgb[k - 1][1])};
    }
    // A direct command is whatever its box holds: read by its own text.
    const char* direct[][2] = {
        {"31", "Daten: 1"},
        {"0-5", "Zähler: zählen, Schritt -5"},
        {"6730", "Wecker: Weckzeit 7:30"},
        {"425", "Anzeige: Helligkeit 20 %"},
        {"4101", "Anzeige: Farbe Datumsanzeige or"},
        {"8215", "Zufallszahlen: Muster 215"},
        {"436777", "Anzeige: RGB-Farbe Ziffernstelle 6: 777"},
        {"5000000", "Farbindex je Ziffernstelle: rt, rt, rt, rt, rt, rt"},
        {"7240331", "Uhr stellen: Datum 24.03.31"},
        {"9", "Helligkeitssensor anzeigen"},
    };
    for (int k = 0; k < 10; ++k) {
        const QString typed = QString::fromLatin1(direct[k][0]);
        // The last value, false, has the frame found by its text: the typed digits choose the
        // function, so the reading need not name the Send button.
        sends[QStringLiteral("Send(%1)").arg(k)] = {
            [this, k, typed] { type(QStringLiteral("TxDat(%1)").arg(k), typed); },
            QString::fromUtf8(direct[k][1]), false};
    }
    // The port's own buttons switch it and end the program; others test them.
    const std::set<QString> notDriven = {QStringLiteral("StartKdo"), QStringLiteral("StopKdo"),
                                         QStringLiteral("EndKdo")};

    std::set<QString> driven;
    int silent = 0;
    // The rows come from the window's own table, so a control added there with a handler is driven
    // without a change here, and fails if it sends but has no case.
    for (const ControlSpec& row : controlTable()) {
        // A mouse key is driven even if its row holds no handler, as it acts on press and release
        // instead of a click.
        const bool mouseKey = (row.flags & MouseKey) != 0;
        if (std::holds_alternative<std::monostate>(row.handler) && !mouseKey) {
            continue;
        }
        const QString name = row.objectName();
        if (notDriven.count(name) != 0) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        driven.insert(name);
        // Bytes that are still under way from the row before would otherwise be counted as this
        // control's.
        pty.drain(10);
        if (mouseKey) {
            QTest::mousePress(button(name), Qt::LeftButton);
            // The frame of the press is collected before the release; taken together they would be
            // two frames, where exactly one is allowed.
            expectOneFrame(name, {[] {}, QStringLiteral("Taste gedrückt")});
            QTest::mouseRelease(button(name), Qt::LeftButton);
            expectOneFrame(name, {[] {}, QStringLiteral("Taste losgelassen")});
            continue;
        }
        const auto it = sends.find(name);
        if (it != sends.end()) {
            // Runs after the drain, so anything the typing or the arrow clicks sent would count as
            // well and break the rule of one frame.
            it->second.prepare();
        }
        // A timer has no button to click, so its handler is called straight through the member
        // pointer. std::get throws if the row holds another kind of handler.
        if (row.kind == Kind::Timer) {
            (form.get()->*std::get<void (Form1::*)()>(row.handler))();
        } else if (row.kind == Kind::TextBox) {
            // For a text box the change of its text is the action itself.
            type(name, QStringLiteral("7"));
        } else {
            click(button(name));
        }
        // Left running, it could add a frame of its own to this row or a later one.
        form->Timer1->stop(); // "Uhr" arms the seconds' tick; it has its own row
        if (it != sends.end()) {
            expectOneFrame(name, it->second);
        } else {
            ++silent;
            // Silence has to be waited for in full on each such row, hence the short 60 ms; the
            // 2000 ms for a sending control are used up only when nothing comes.
            EXPECT_TRUE(arriving(60).empty()) << "sends, but has no case";
        }
    }
    // The check in the other direction: a case whose name is misspelt or no longer in the table is
    // never looked up above and would go unnoticed.
    for (const auto& [name, c] : sends) {
        EXPECT_EQ(driven.count(name), 1u) << name.toStdString() << ": no such control";
    }
    // Makes sure that the branch for silent controls was taken at least once, so that its check
    // did not pass just by never running.
    EXPECT_GT(silent, 0);
}

} // namespace
