// Each reading below parses the parameter of one layout and then asks the rule
// that builds the layout whether it gives back the same text; only then is the
// reading taken. So a reading never claims a text that its button cannot send.
#include "monitor/CommandMeaning.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include "adapter/PulseRules.h"
#include "base/Conversions.h"
#include "base/Language.h"
#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "link/Encoder.h"

namespace {
// Turns a command or a decoded frame back into what it means: readings that hold a text to show,
// the controls that send it and the words for the command line. commandReadings() asks the fixed
// commands first and then each layout function; all of them append through add(), which merges
// equal texts. Only when none claims the command does its first digit name the function.
// frameReadings() chooses by the kind of frame and hands function commands to commandReadings().
// The functions after it turn the finished readings into text and keep no state.
class CommandMeaningText {
    // Gives the free functions below a tr() whose context is the one named in the
    // QT_TRANSLATE_NOOP entries. Renaming the class without those entries would leave the function
    // names untranslated.
    Q_DECLARE_TR_FUNCTIONS(CommandMeaningText)
};
} // namespace

namespace {

// The function of each digit, for texts that fit none of its layouts.
constexpr const char* FunctionNames[] = {
    QT_TRANSLATE_NOOP("CommandMeaningText", "Zähler"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Stoppuhr"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Timer"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Daten"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Anzeige"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Farbindex"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Wecker"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Uhr stellen"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Zufallszahlen"),
    QT_TRANSLATE_NOOP("CommandMeaningText", "Helligkeitssensor"),
};

// Looks up a text held in a variable. The translation tools cannot see through the pointer, so the
// text has to be marked with QT_TRANSLATE_NOOP where it is written.
QString words(const char* utf8) {
    return CommandMeaningText::tr(utf8);
}

// Accepts ASCII digits only, so callers may use toInt() or subtract '0' from a character. An empty
// text is no number: this ends timer() for a bare "2" before the alarm reading.
bool allDigits(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

QString quoted(const QString& text) {
    return CommandMeaningText::tr("„%1“").arg(text);
}

using Readings = std::vector<Reading>;

// Adds a reading; one text from several controls becomes one reading naming them all.
void add(Readings& out, const QString& text, const QStringList& controls, const QString& words) {
    // The text is the key: two controls that send the same command with the same meaning share one
    // entry, which keeps the place of the first.
    for (Reading& r : out) {
        if (r.text == text) {
            // The first words that are not empty stay; a later reading only fills a gap.
            if (r.words.isEmpty()) {
                r.words = words;
            }
            for (const QString& c : controls) {
                if (!r.controls.contains(c)) {
                    r.controls << c;
                }
            }
            return;
        }
    }
    out.push_back({text, controls, words});
}

// The word is read as Latin-1, so the word constants must stay within it; the argument may hold
// any character.
QString wordsWith(const char* word, const QString& argument) {
    return QString::fromLatin1(word) + u' ' + argument;
}

// --- 0, 1, 2: counter, stopwatch, timer ---

void counter(const QString& command, Readings& out) {
    // The repeated step sends the digit alone, whatever the step is.
    if (command == countStep(1, 1).command) {
        add(out, CommandMeaningText::tr("Zähler: wiederholen"), {QStringLiteral("Z_Plus")},
            QString::fromLatin1(CountAgainWord));
        // Without this return the bare digit would go on to be tested as a step with an empty
        // text.
        return;
    }
    const QString step = command.mid(1);
    // The step is turned into a number and written again by the rule, so a spelling that
    // countStep() would not produce is not claimed. The 0 asks for the step itself, where the test
    // above asked for its repetition.
    if (command.startsWith(u'0') && countStep(ValueOf(step), 0).command == command) {
        add(out, CommandMeaningText::tr("Zähler: zählen, Schritt ") + step,
            {QStringLiteral("Z_Plus")}, wordsWith(CountWord, step));
    }
}

void stopwatch(const QString& command, Readings& out) {
    const QString start = command.mid(1);
    if (command.startsWith(u'1') && stopwatchStart(start).command == command) {
        add(out, CommandMeaningText::tr("Stoppuhr: Startzeit ") + start, {QStringLiteral("S_Set")},
            wordsWith(StopwatchWord, start));
    }
}

void timer(const QString& command, Readings& out) {
    if (!command.startsWith(u'2')) {
        return;
    }
    const QString runTime = command.mid(1);
    // An empty run time can be a reading too; it is shown as "leer" and gets no words. There is no
    // return here, because the same digits may also be an alarm span, which is added below as a
    // second reading.
    if (timerRunTime(runTime).command == command) {
        add(out,
            CommandMeaningText::tr("Timer: Ablaufzeit ") +
                (runTime.isEmpty() ? CommandMeaningText::tr("leer") : runTime),
            {QStringLiteral("T_Set")},
            runTime.isEmpty() ? QString() : wordsWith(RunTimeWord, runTime));
    }
    // ">Alarm": the span to the alarm time as h mm 00. Worked back to minutes and
    // built again from midnight, which gives the same digits for the same span.
    if (!allDigits(runTime) || runTime.size() > 6) {
        // Six digits at most also keep toInt() below from overflowing.
        return;
    }
    // Example "213000": the digits 13000 give 1 hour and 30 minutes, a span of 90 minutes and the
    // target "130". The reading is taken if a countdown from midnight to 1:30 builds "213000"
    // again.
    const int digits = runTime.toInt();
    const int hours = digits / 10000;
    const int minutes = digits / 100 % 100;
    const int span = 60 * hours + minutes;
    // The hours are not padded but the minutes have two digits: a span of 5 minutes becomes "005".
    const QString target =
        QStringLiteral("%1%2").arg(span / 60).arg(span % 60, 2, 10, QLatin1Char('0'));
    // The last two digits are seconds, which this layout leaves at 00. Minutes of 60 or more would
    // be carried into the hours and so come back as other digits.
    if (digits % 100 == 0 && minutes < 60 &&
        alarmCountdown(QStringLiteral("00:00:00"), target).command == command) {
        // A part that is zero is left out: 60 minutes read "1 h", 5 minutes "5 min".
        QString in = hours > 0 ? QStringLiteral("%1 h").arg(hours) : QString();
        if (minutes > 0) {
            in += (in.isEmpty() ? QString() : QStringLiteral(" ")) +
                  QStringLiteral("%1 min").arg(minutes);
        }
        // No words: which clock time gives this span depends on when it is sent.
        add(out, CommandMeaningText::tr("Timer: Alarm in ") + in, {QStringLiteral("Command3")},
            QString());
    }
}

// --- 3, 8: data and random pattern ---

void data(const QString& command, Readings& out) {
    const QString text = command.mid(1);
    // Both buttons are named, since the text alone does not tell which of them sent it.
    if (command.startsWith(u'3') && dataCommand(text).command == command) {
        add(out, CommandMeaningText::tr("Daten: ") + text,
            {QStringLiteral("D_Send(0)"), QStringLiteral("D_Send(1)")}, wordsWith(DataWord, text));
    }
}

void pattern(const QString& command, Readings& out) {
    const QString text = command.mid(1);
    if (command.startsWith(u'8') && patternCommand(text).command == command) {
        add(out, CommandMeaningText::tr("Zufallszahlen: Muster ") + text,
            {QStringLiteral("R_Muster")}, wordsWith(PatternWord, text));
    }
}

// --- 4, 5: display ---

QString colourShown(int index) {
    // The colour names are one text in the context of CommandRules: it is translated as a whole,
    // and only then is the name picked by its index.
    return colourName(QCoreApplication::translate("CommandRules", ColourNamesText), index)
        .trimmed();
}

void display(const QString& command, Readings& out) {
    if (!command.startsWith(u'4')) {
        return;
    }
    // Every level is tried without stopping at the first match, so levels that share a command
    // would each be named.
    for (int k = 0; command.size() == 3 && k < int(BrightnessCaptions.size()); ++k) {
        if (brightnessCommand(k) == command) {
            const QString level = BrightnessCaptions[k];
            add(out,
                CommandMeaningText::tr("Anzeige: Helligkeit ") + level +
                    (allDigits(level) ? QStringLiteral(" %") : QString()),
                {QStringLiteral("A_Hell(%1)").arg(k)},
                wordsWith(BrightnessWord, brightnessWord(k)));
        }
    }
    const QString parameter = command.mid(1);
    const QString displays[] = {CommandMeaningText::tr("Zeitanzeige"),
                                CommandMeaningText::tr("Datumsanzeige")};
    // d is 0 for the time display and 1 for the date display; it picks the name, the control and
    // the command word alike, so the order of these lists must agree.
    for (int d = 0; d < 2 && parameter.size() == 3; ++d) {
        for (int index = 0; index <= LastColour; ++index) {
            if (displayColourParameter(d, index) == parameter) {
                add(out,
                    CommandMeaningText::tr("Anzeige: Farbe ") + displays[d] + QStringLiteral(" ") +
                        colourShown(index),
                    {QStringLiteral("A_FSet(%1)").arg(d)},
                    wordsWith(DisplayColourWords[std::size_t(d)], colourWord(index)));
            }
        }
    }
    // "43", the digit position 1..6 and the RGB value as three digits.
    if (command.size() == 6 && command.startsWith(QStringLiteral("43"))) {
        // A character that is no digit gives 0 and fails the range test below. Example "432255":
        // position 2, value "255".
        const int k = command.mid(2, 1).toInt();
        const QString value = command.mid(3);
        if (k >= 1 && k <= 6 && rgbCommand(k, value).command == command) {
            add(out, CommandMeaningText::tr("Anzeige: RGB-Farbe Ziffernstelle %1: ").arg(k) + value,
                {QStringLiteral("A_FITx(%1)").arg(k)},
                wordsWith(RgbWord, QStringLiteral("%1 ").arg(k) + value));
        }
    }
}

void digitColours(const QString& command, Readings& out) {
    const QString parameter = command.mid(1);
    if (!command.startsWith(u'5') || parameter.size() != 6 || !allDigits(parameter)) {
        return;
    }
    std::array<quint8, 6> indexes{};
    QStringList names;
    QStringList typed;
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        // Stays within 0..9, because allDigits() was asked before.
        indexes[k] = static_cast<quint8>(parameter[qsizetype(k)].unicode() - u'0');
        names << colourShown(indexes[k]);
        typed << colourWord(indexes[k]);
    }
    // The names and words gathered above are dropped if the rule builds another text from these
    // indexes.
    if (digitIndexCommand(indexes) == command) {
        add(out,
            CommandMeaningText::tr("Farbindex je Ziffernstelle: ") +
                names.join(QStringLiteral(", ")),
            {QStringLiteral("A_FIdxSet(0)")}, wordsWith(DigitColoursWord, typed.join(u' ')));
    }
}

// --- 6, 7: alarm and clock setting ---

// hmm or hhmm as h:mm; anything else as it came.
QString clockTime(const QString& hhmm) {
    if (!allDigits(hhmm)) {
        return quoted(hhmm);
    }
    // The last two digits are the minutes: "630" becomes 6:30 and "0630" becomes 06:30.
    return hhmm.left(hhmm.size() - 2) + QStringLiteral(":") + hhmm.right(2);
}

void alarm(const QString& command, Readings& out) {
    const QString time = command.mid(1);
    if (command.startsWith(u'6') && alarmSet(time).command == command) {
        add(out, CommandMeaningText::tr("Wecker: Weckzeit ") + clockTime(time),
            {QStringLiteral("A_Set")}, wordsWith(AlarmWord, time));
    }
}

void clock(const QString& command, Readings& out) {
    const QString p = command.mid(1);
    if (!command.startsWith(u'7') || clockSet(p).command != command) {
        return;
    }
    const QString by = QStringLiteral("U_Set");
    const QString words = wordsWith(ClockSetWord, p);
    // The rule passed a text that is not all digits; it is shown in quotes, as the length says
    // nothing about its meaning then.
    if (!allDigits(p)) {
        add(out, CommandMeaningText::tr("Uhr stellen: ") + quoted(p), {by}, words);
        return;
    }
    // From here the length decides: two digits are seconds, four are hours and minutes, the rest
    // is read as day, month and year.
    if (p.size() == 2) {
        const QString timeText = QStringLiteral("00:00:") + p;
        // Timer1 is named only for seconds that a clock can show: "75" is a command of U_Set
        // alone. The validity is tested first, so secondsOf() gets a proper time only.
        const bool fromPc = QTime::fromString(timeText, QStringLiteral("HH:mm:ss")).isValid() &&
                            QStringLiteral("7") + secondsOf(timeText) == command;
        add(out, CommandMeaningText::tr("Uhr stellen: Sekunden ") + p,
            fromPc ? QStringList{by, QStringLiteral("Timer1")} : QStringList{by}, words);
    } else if (p.size() == 4) {
        const QString timeText =
            p.left(2) + QStringLiteral(":") + p.right(2) + QStringLiteral(":00");
        // "2460" is no time of day, yet the rule of U_Set lets it through. It therefore keeps its
        // reading, with a remark, and U_PCU is not named.
        const bool valid = QTime::fromString(timeText, QStringLiteral("HH:mm:ss")).isValid();
        add(out,
            CommandMeaningText::tr("Uhr stellen: ") + clockTime(p) +
                (valid ? QString() : CommandMeaningText::tr(" (keine gültige Uhrzeit)")),
            valid && clockTimeCommand(timeText) == command
                ? QStringList{by, QStringLiteral("U_PCU")}
                : QStringList{by},
            words);
    } else {
        // Two digits of the year count from 2000: "311224" is 31.12.2024. A day that does not
        // exist, as in "310225", makes the date invalid.
        const QDate date(2000 + p.mid(4, 2).toInt(), p.mid(2, 2).toInt(), p.left(2).toInt());
        const QString dateText =
            date.isValid() ? DateText(QDateTime(date, QTime(0, 0))) : QString();
        // The digits are shown as they were sent, not as QDate holds them, so an invalid date
        // stays readable.
        add(out,
            CommandMeaningText::tr("Uhr stellen: Datum ") + p.left(2) + QStringLiteral(".") +
                p.mid(2, 2) + QStringLiteral(".") + p.mid(4, 2) +
                (date.isValid() ? QString() : CommandMeaningText::tr(" (kein gültiges Datum)")),
            date.isValid() && clockDateCommand(dateText) == command
                ? QStringList{by, QStringLiteral("U_PCD")}
                : QStringList{by},
            words);
    }
}

using Layout = void (*)(const QString&, Readings&);
// The order here is the order of the readings in the result, and so in the texts joined by "oder".
// Every layout is asked, even after one has matched.
constexpr Layout Layouts[] = {
    counter, stopwatch, timer, data, display, digitColours, alarm, clock, pattern,
};

Reading adapterReading(const AdapterByte& byte) {
    return {byte.meaning(), {QString::fromLatin1(byte.control)}, byte.commandWord()};
}

QString uploadCommandWords(const PulseTimes& times) {
    QString words = QString::fromLatin1(UploadWord);
    for (quint8 t : times) {
        words += u' ' + PlainDigits(t);
    }
    return words;
}

QString uploadWords(const PulseTimes& times) {
    QStringList parts;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Names and times are paired by index, so PulseNames must keep the order of PulseTimes.
        parts << shownText("PulseRules", PulseNames[i]) + QStringLiteral(" ") +
                     PlainDigits(times[i]);
    }
    return CommandMeaningText::tr("Upload Impulszeiten: ") + parts.join(QStringLiteral(", ")) +
           QStringLiteral(" ms");
}

} // namespace

std::vector<Reading> commandReadings(const QString& command) {
    Readings out;
    // Fixed commands come first, so their text and words lead. The loop goes on after a match, as
    // several controls may send the same command.
    for (const FixedCommand& fixed : Fixed::All) {
        if (fixed.command() == command) {
            add(out, fixed.meaning(), {QString::fromLatin1(fixed.control)}, fixed.commandWord());
        }
    }
    for (Layout layout : Layouts) {
        layout(command, out);
    }
    if (out.empty()) {
        // An empty command has no first character to read and gets -1. Other characters fall
        // outside 0..9 too: "A" gives 17 and is reported as an unknown command.
        const int digit = command.isEmpty() ? -1 : command[0].unicode() - u'0';
        if (digit >= 0 && digit <= 9) {
            out.push_back({words(FunctionNames[digit]) +
                               CommandMeaningText::tr(": unbekannter Parameter ") +
                               quoted(command.mid(1)),
                           {},
                           {}});
        } else {
            out.push_back(
                {CommandMeaningText::tr("Unbekanntes Kommando ") + quoted(command), {}, {}});
        }
    }
    return out;
}

std::vector<Reading> frameReadings(const DecodedFrame& frame) {
    // Without a default the compiler can warn when a new kind of frame is not handled here.
    switch (frame.kind) {
    case FrameKind::Function:
        return commandReadings(frame.command);
    case FrameKind::Upload:
        return {
            {uploadWords(frame.times), {QStringLiteral("I_Set")}, uploadCommandWords(frame.times)}};
    case FrameKind::Pulse:
        return {adapterReading(pulseByte(frame.pulse))};
    case FrameKind::Key:
        return {adapterReading(keyByte(frame.pressed))};
    case FrameKind::Malformed:
        break;
    }
    // A malformed frame has no control that sends it and no words, only the text of its flaw.
    return {{flawText(frame.flaw), {}, {}}};
}

QString readingsText(const std::vector<Reading>& readings) {
    QStringList parts;
    for (const Reading& r : readings) {
        // Readings without controls, such as unknown commands and flaws, get no empty brackets.
        parts << (r.controls.isEmpty()
                      ? r.text
                      : r.text + QStringLiteral(" (") + r.controls.join(QStringLiteral(", ")) +
                            QStringLiteral(")"));
    }
    return parts.join(CommandMeaningText::tr(" oder "));
}

QString readingsLine(const std::vector<Reading>& readings) {
    QStringList parts;
    for (const Reading& r : readings) {
        // Formatted one at a time, so that the words stand right behind their own reading and not
        // after the whole list.
        QString part = readingsText({r});
        if (!r.words.isEmpty()) {
            part += u' ' + CommandMeaningText::tr("„%1“").arg(r.words);
        }
        parts << part;
    }
    return parts.join(CommandMeaningText::tr(" oder "));
}

QStringList readingsWords(const std::vector<Reading>& readings) {
    QStringList words;
    for (const Reading& r : readings) {
        // Keeps the order of the readings and names equal words once. The list can be empty, as
        // unknown commands and alarm spans have no words.
        if (!r.words.isEmpty() && !words.contains(r.words)) {
            words << r.words;
        }
    }
    return words;
}

QString flawText(Flaw flaw) {
    const QString none = CommandMeaningText::tr("Kein Rahmen: ");
    switch (flaw) {
    // Both leave the switch for the general text at the end.
    case Flaw::None:
    case Flaw::Unknown:
        break;
    case Flaw::FunctionCut:
        // arg() binds before the plus, so the number goes into the right-hand text and the prefix
        // is left alone.
        return none +
               CommandMeaningText::tr("Kommando ohne die zwei Abschlusszeichen %1").arg(Terminator);
    case Flaw::FunctionTooLong:
        return none +
               CommandMeaningText::tr("Kommando mit mehr als %1 Zeichen").arg(LongestCommand);
    case Flaw::UploadCut:
        return none + CommandMeaningText::tr("Upload mit weniger als 5 Werten");
    case Flaw::UploadNotClosed:
        return none + CommandMeaningText::tr("Upload ohne Abschlussbyte %1").arg(UploadClose);
    case Flaw::PulseCut:
        return none + CommandMeaningText::tr("Impuls ohne Abschlusszeichen %1").arg(Terminator);
    }
    return none + CommandMeaningText::tr("unbekannte Bytes");
}
