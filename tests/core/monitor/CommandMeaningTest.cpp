// The meaning of command texts and frames, as the monitor prints it.
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include "adapter/AdapterFrames.h"
#include "commands/CommandSteps.h"
#include "functions/FixedCommands.h"
#include "link/Encoder.h"
#include "monitor/CommandMeaning.h"
#include "monitor/FrameReport.h"

namespace {

// One row pairs a command text, without its closing "++", with the readings expected for it. Order
// and number both count, because the lists are compared element by element.
struct MeaningCase {
    const char* command;
    // Each reading as "text (control, control) „command words“", in order.
    std::vector<const char*> readings;
};

// gtest prints std::string as readable text when a comparison fails, so QString values are
// converted here first. The result is UTF-8, which keeps umlauts and the German quotes intact.
std::string str(const QString& text) {
    return text.toStdString();
}

// Each reading goes to readingsLine alone, in a list of one. That keeps one string per reading, so
// a failed comparison shows which reading is missing, extra or out of place.
std::vector<std::string> shown(const std::vector<Reading>& readings) {
    std::vector<std::string> out;
    for (const Reading& r : readings) {
        out.push_back(readingsLine({r}).toStdString());
    }
    return out;
}

// The first character picks the function and the rest is its parameter. "211500" is the timer with
// 11500, read both as an expiry time and, split into 1, 15 and 00, as an alarm in 1 h 15 min.
// Several rows sit on a limit: the stopwatch takes 90000 but not 90001, RGB digit positions reach
// 6 but not 7, and seconds 71 are still read but without the Timer1 that 39 gets. Rows without
// words in „“ have no command words that would send them.
const std::vector<MeaningCase>& meaningCases() {
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for both tests that walk the table.
    static const std::vector<MeaningCase> cases = {
        {"05", {"Zähler: zählen, Schritt 5 (Z_Plus) „zaehlen 5“"}},
        {"0-32768", {"Zähler: zählen, Schritt -32768 (Z_Plus) „zaehlen -32768“"}},
        {"0", {"Zähler: wiederholen (Z_Plus) „zaehlen nochmal“"}},
        {"00", {"Zähler: zurücksetzen (Z_Reset) „zaehler reset“"}},
        {"0-", {"Zähler: anzeigen (Z_Anz) „zaehler anzeigen“"}},
        {"005", {"Zähler: unbekannter Parameter „05“"}},
        {"1", {"Stoppuhr: starten/anzeigen (Command2) „stoppuhr start“"}},
        {"10",
         {"Stoppuhr: anhalten (Command1) „stoppuhr stop“",
          "Stoppuhr: Startzeit 0 (S_Set) „stoppuhr 0“"}},
        {"11",
         {"Stoppuhr: zurücksetzen (S_Reset) „stoppuhr reset“",
          "Stoppuhr: Startzeit 1 (S_Set) „stoppuhr 1“"}},
        {"1100", {"Stoppuhr: Startzeit 100 (S_Set) „stoppuhr 100“"}},
        {"190000", {"Stoppuhr: Startzeit 90000 (S_Set) „stoppuhr 90000“"}},
        {"190001", {"Stoppuhr: unbekannter Parameter „90001“"}},
        {"10100", {"Stoppuhr: unbekannter Parameter „0100“"}},
        {"2",
         {"Timer: starten/anzeigen (T_Start) „timer start“", "Timer: Ablaufzeit leer (T_Set)"}},
        {"20", {"Timer: anhalten (T_Stop) „timer stop“", "Timer: Ablaufzeit 0 (T_Set) „timer 0“"}},
        {"2015", {"Timer: Ablaufzeit 015 (T_Set) „timer 015“"}},
        {"211500",
         {"Timer: Ablaufzeit 11500 (T_Set) „timer 11500“",
          "Timer: Alarm in 1 h 15 min (Command3)"}},
        {"20500",
         {"Timer: Ablaufzeit 0500 (T_Set) „timer 0500“", "Timer: Alarm in 5 min (Command3)"}},
        {"210000",
         {"Timer: Ablaufzeit 10000 (T_Set) „timer 10000“", "Timer: Alarm in 1 h (Command3)"}},
        {"285900",
         {"Timer: Ablaufzeit 85900 (T_Set) „timer 85900“",
          "Timer: Alarm in 8 h 59 min (Command3)"}},
        {"290000", {"Timer: Ablaufzeit 90000 (T_Set) „timer 90000“"}},
        {"21500", {"Timer: Ablaufzeit 1500 (T_Set) „timer 1500“"}},
        {"312", {"Daten: 12 (D_Send(0), D_Send(1)) „daten 12“"}},
        {"3000000", {"Daten: 000000 (D_Send(0), D_Send(1)) „daten 000000“"}},
        {"4", {"Anzeige: Uhrzeit (A_Zeit) „anzeige zeit“"}},
        {"41", {"Anzeige: Datum (A_Datum) „anzeige datum“"}},
        {"420", {"Anzeige: Helligkeit Auto (A_Hell(0)) „helligkeit auto“"}},
        {"421", {"Anzeige: Helligkeit °Auto (A_Hell(1)) „helligkeit auto-min“"}},
        {"428", {"Anzeige: Helligkeit 75 % (A_Hell(8)) „helligkeit 75“"}},
        {"4001", {"Anzeige: Farbe Zeitanzeige or (A_FSet(0)) „farbe zeit or“"}},
        {"4114", {"Anzeige: Farbe Datumsanzeige dRGB (A_FSet(1)) „farbe datum drgb“"}},
        {"4015", {"Anzeige: unbekannter Parameter „015“"}},
        {"433777", {"Anzeige: RGB-Farbe Ziffernstelle 3: 777 (A_FITx(3)) „rgb 3 777“"}},
        {"436005", {"Anzeige: RGB-Farbe Ziffernstelle 6: 005 (A_FITx(6)) „rgb 6 005“"}},
        {"437777", {"Anzeige: unbekannter Parameter „37777“"}},
        {"5123456",
         {"Farbindex je Ziffernstelle: or, ge, gn, gnbl, blgn, hlbl (A_FIdxSet(0)) „farbindex or "
          "ge gn gnbl blgn hlbl“"}},
        {"512345", {"Farbindex: unbekannter Parameter „12345“"}},
        {"6", {"Wecker: Weckzeit anzeigen (A_Anz) „wecker anzeigen“"}},
        {"6-", {"Wecker: ausschalten (A_Aus) „wecker aus“"}},
        {"6730", {"Wecker: Weckzeit 7:30 (A_Set) „wecker 730“"}},
        {"60730", {"Wecker: Weckzeit 07:30 (A_Set) „wecker 0730“"}},
        {"67-30", {"Wecker: Weckzeit „7-30“ (A_Set) „wecker 7-30“"}},
        {"7", {"Uhr stellen: Zeitzeichen :00 (U_00) „zeitzeichen“"}},
        {"739", {"Uhr stellen: Sekunden 39 (U_Set, Timer1) „uhr stellen 39“"}},
        {"771", {"Uhr stellen: Sekunden 71 (U_Set) „uhr stellen 71“"}},
        {"71405", {"Uhr stellen: 14:05 (U_Set, U_PCU) „uhr stellen 1405“"}},
        {"72599", {"Uhr stellen: 25:99 (keine gültige Uhrzeit) (U_Set) „uhr stellen 2599“"}},
        {"7240331", {"Uhr stellen: Datum 24.03.31 (U_Set, U_PCD) „uhr stellen 240331“"}},
        {"7310231",
         {"Uhr stellen: Datum 31.02.31 (kein gültiges Datum) (U_Set) „uhr stellen 310231“"}},
        {"7140", {"Uhr stellen: unbekannter Parameter „140“"}},
        {"8", {"Zufallszahlen: Anzeige stoppen (R_Stop) „zufall stop“"}},
        {"81",
         {"Zufallszahlen: automatisch kurz (R_Kurz) „zufall kurz“",
          "Zufallszahlen: Muster 1 (R_Muster) „zufall muster 1“"}},
        {"8-",
         {"Zufallszahlen: Dauerlauf (R_Zuf) „zufall“",
          "Zufallszahlen: Muster - (R_Muster) „zufall muster -“"}},
        {"8543210", {"Zufallszahlen: Muster 543210 (R_Muster) „zufall muster 543210“"}},
        {"9", {"Helligkeitssensor anzeigen (LDR) „sensor“"}},
        {"95", {"Helligkeitssensor: unbekannter Parameter „5“"}},
        {"-", {"Unbekanntes Kommando „-“"}},
    };
    return cases;
}

TEST(CommandMeaning, ReadingsOfCommandTexts) {
    for (const MeaningCase& c : meaningCases()) {
        const QString command = QString::fromUtf8(c.command);
        SCOPED_TRACE(c.command);
        // Copying into std::string gives both sides the same type, so the comparison looks at the
        // characters and not at pointers.
        std::vector<std::string> expected(c.readings.begin(), c.readings.end());
        EXPECT_EQ(shown(commandReadings(command)), expected);
    }
}

// Looks up the readings of each fixed button's own command and demands one that lists the button's
// control. That reading must say more than the bare control name and must not contain "unbekannt",
// the word used for parameters and commands that are not understood.
TEST(CommandMeaning, EveryFixedButtonIsNamedWithWordsOfItsOwn) {
    for (const FixedCommand& fixed : Fixed::All) {
        SCOPED_TRACE(fixed.control);
        const QString control = QString::fromLatin1(fixed.control);
        bool named = false;
        for (const Reading& r : commandReadings(fixed.command())) {
            // A command can have readings that belong to other controls: "10" is both Command1 and
            // S_Set. Only the reading for this button is judged, the others are passed over.
            if (r.controls.contains(control)) {
                named = true;
                EXPECT_NE(r.text, control);
                EXPECT_FALSE(r.text.contains(QStringLiteral("unbekannt")));
            }
        }
        // Without this check a button whose control appears in no reading would pass unnoticed,
        // since the checks in the loop would never run.
        EXPECT_TRUE(named);
    }
}

// The command words a reading names send the very text it was read from.
TEST(CommandMeaning, NamedWordsSendTheirText) {
    // The texts come from the table and from the fixed buttons. A text found in both is simply
    // checked twice.
    std::vector<QString> commands;
    for (const MeaningCase& c : meaningCases()) {
        commands.push_back(QString::fromUtf8(c.command));
    }
    for (const FixedCommand& fixed : Fixed::All) {
        commands.push_back(fixed.command());
    }
    for (const QString& command : commands) {
        for (const Reading& r : commandReadings(command)) {
            // Some readings have no words, such as the empty expiry time of "2" or an unknown
            // parameter, so there is nothing to send back.
            if (r.words.isEmpty()) {
                continue;
            }
            SCOPED_TRACE(str(command + QStringLiteral(" <- ") + r.words));
            std::vector<Command> read;
            // A true result means the words were not understood. The check is fatal because the
            // steps below are built from what was read.
            ASSERT_FALSE(readCommandWords(r.words.split(u' '), read));
            // The two callbacks supply five empty texts and a null date and time. The bytes
            // compared below must therefore follow from the words alone.
            const CommandSteps steps = commandSteps(
                read, 0, [] { return std::array<QString, 5>{}; }, [] { return QDateTime(); });
            // One command has to give exactly one step, and that step one frame. Both sizes are
            // asserted before index 0 is used.
            ASSERT_EQ(steps.steps.size(), 1u);
            const std::vector<Frame> frames = steps.steps[0].take();
            ASSERT_EQ(frames.size(), 1u);
            // Both readings of "10" have to pass here: "stoppuhr stop" and "stoppuhr 0" are
            // different words for the same bytes 49 48 43 43.
            EXPECT_EQ(frames[0].bytes, commandFrame(command).bytes);
        }
    }
}

// One frame object is reused for all kinds. Fields set for an earlier kind stay filled, so the
// texts also show that only the fields of the current kind are used.
TEST(CommandMeaning, AdapterFramesInWords) {
    DecodedFrame f;
    f.kind = FrameKind::Upload;
    // The order is start, base, digit, separator and end, in milliseconds. The words below list
    // the five numbers in the same order.
    f.times = {60, 50, 30, 50, 80};
    EXPECT_EQ(
        str(readingsText(frameReadings(f))),
        str(QStringLiteral("Upload Impulszeiten: Start 60, Basis 50, Ziffer 30, Trenn/Weiter 50, "
                           "Ende 80 ms (I_Set)")));
    EXPECT_EQ(readingsWords(frameReadings(f)), QStringList{"impulse 60 50 30 50 80"});
    f.kind = FrameKind::Pulse;
    // Each row holds the pulse, its full text with the control name, and the single command word
    // that stands for it.
    const std::tuple<Pulse, const char*, const char*> pulses[] = {
        {Pulse::Ms1000, "Impuls 1000 ms (i1000)", "impuls1000"},
        {Pulse::Ms200, "Impuls 200 ms (i200)", "impuls200"},
        {Pulse::Start, "Startimpuls 60 ms (iStart)", "startimpuls"},
    };
    for (const auto& [pulse, text, word] : pulses) {
        f.pulse = pulse;
        EXPECT_EQ(str(readingsText(frameReadings(f))), str(QString::fromUtf8(text)));
        EXPECT_EQ(readingsWords(frameReadings(f)), QStringList{QString::fromLatin1(word)});
    }
    f.kind = FrameKind::Key;
    f.pressed = true;
    EXPECT_EQ(str(readingsText(frameReadings(f))), str(QStringLiteral("Taste gedrückt (Ta)")));
    EXPECT_EQ(readingsWords(frameReadings(f)), QStringList{"taste"});
    f.pressed = false;
    EXPECT_EQ(str(readingsText(frameReadings(f))), str(QStringLiteral("Taste losgelassen (Ta)")));
    f.kind = FrameKind::Malformed;
    // For a malformed frame the flaw decides the text after "Kein Rahmen:", so kind and flaw have
    // to be set together.
    f.flaw = Flaw::UploadNotClosed;
    EXPECT_EQ(str(readingsText(frameReadings(f))),
              str(QStringLiteral("Kein Rahmen: Upload ohne Abschlussbyte 255")));
}

TEST(FrameReport, OneLineAsTextAndAsJson) {
    FrameDecoder decoder;
    // The frame goes through the real encoder and decoder, so the report is tested on what the
    // monitor would receive: "10" becomes the bytes 49 48 43 43.
    const std::vector<DecodedFrame> frames = decoder.feed(commandFrame(QStringLiteral("10")).bytes);
    ASSERT_EQ(frames.size(), 1u);
    // No time zone is given, so this is local time and the ISO text expected below carries no
    // offset. The 123 ms show that both forms keep milliseconds.
    const QDateTime at(QDate(2031, 3, 24), QTime(14, 5, 37, 123));
    // The line holds the time, each byte as a decimal number in brackets, and then the readings
    // with their words, joined by "oder" because the bytes alone cannot tell which was meant.
    EXPECT_EQ(
        str(frameLine(at, frames[0])),
        str(QStringLiteral("14:05:37.123  [49] [48] [43] [43]  Stoppuhr: anhalten (Command1) "
                           "„stoppuhr stop“ oder Stoppuhr: Startzeit 0 (S_Set) „stoppuhr 0“")));
    const QJsonObject o = frameObject(at, frames[0]);
    EXPECT_EQ(o.value(QStringLiteral("time")).toString(),
              QStringLiteral("2031-03-24T14:05:37.123"));
    EXPECT_EQ(o.value(QStringLiteral("kind")).toString(), QStringLiteral("function"));
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(o.value(QStringLiteral("bytes")).toArray(), (QJsonArray{49, 48, 43, 43}));
    const QJsonObject fields = o.value(QStringLiteral("fields")).toObject();
    EXPECT_EQ(fields.value(QStringLiteral("command")).toString(), QStringLiteral("10"));
    const QJsonArray readings = fields.value(QStringLiteral("readings")).toArray();
    // Stops the test before the second reading is accessed if the number is wrong.
    ASSERT_EQ(readings.size(), 2);
    EXPECT_EQ(readings[1].toObject().value(QStringLiteral("controls")).toArray(),
              QJsonArray{QStringLiteral("S_Set")});
    EXPECT_EQ(readings[1].toObject().value(QStringLiteral("words")).toString(),
              QStringLiteral("stoppuhr 0"));
    // The text stays as it was, without the words; they have keys of their own.
    EXPECT_EQ(fields.value(QStringLiteral("text")).toString(),
              QStringLiteral("Stoppuhr: anhalten (Command1) oder Stoppuhr: Startzeit 0 (S_Set)"));
    EXPECT_EQ(fields.value(QStringLiteral("words")).toArray(),
              (QJsonArray{QStringLiteral("stoppuhr stop"), QStringLiteral("stoppuhr 0")}));

    Totals totals;
    // The same decoder can be used again because the frame before was complete and left nothing
    // waiting. "xy" comes out as one malformed piece as soon as ">" arrives, and ">" itself is a
    // key frame, so no flush is needed.
    for (const DecodedFrame& f : decoder.feed(QByteArray("xy>"))) {
        totals.count(f);
    }
    totals.count(frames[0]);
    // Malformed pieces are counted apart from frames, but their bytes are included. The key and
    // the command make 2 frames, "xy" is the 1 faulty piece, and the bytes are 2 + 1 + 4 = 7.
    EXPECT_EQ(str(summaryText(totals)),
              str(QStringLiteral("Zusammenfassung: Rahmen 2, Bytes 7, fehlerhaft 1")));
}

} // namespace
