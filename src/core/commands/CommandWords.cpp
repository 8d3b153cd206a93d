#include "commands/CommandWords.h"

#include <QCoreApplication>

#include "adapter/PulseRules.h"
#include "base/Conversions.h"
#include "base/Language.h"
#include "base/ProgramOptions.h"
#include "functions/FixedCommands.h"

namespace {
class CommandWordsText {
    Q_DECLARE_TR_FUNCTIONS(CommandWordsText)
};
} // namespace

// The arguments that follow a word, read one after the other.
struct WordArguments {
    const QStringList& words;
    qsizetype next = 0; // the first word not yet read
    QString word;       // the command word, for messages
    WordMemory& memory;
    std::vector<Command>& out;

    std::optional<QString> take() {
        return next < words.size() ? std::optional<QString>(words[next++]) : std::nullopt;
    }
    // "word: what fehlt oder passt nicht: „given“."
    QString wrong(const QString& what, const std::optional<QString>& given) const {
        return word + QStringLiteral(": ") + what +
               CommandWordsText::tr(" fehlt oder passt nicht") +
               (given ? QStringLiteral(": ") + quotedArgument(*given) : QString()) +
               QStringLiteral(".");
    }
    void rule(const CommandOrRefusal& answer, bool typed = false) {
        Command c;
        c.kind = Command::Kind::Rule;
        c.answer = answer;
        c.typed = typed;
        out.push_back(c);
    }
    void push(const Command& c) { out.push_back(c); }
};

namespace {

using Problem = std::optional<QString>;

// A number as a box takes it and the rule reads it (ValueOf), and nothing else:
// a text the rule would read as another number is a wrong call. A sign, digits, at
// most one point, and a digit somewhere; by hand, since a regular expression would
// bring the PCRE library's pages into glimmora-mqtt, which needs it nowhere else.
bool isNumber(const QString& text) {
    qsizetype i = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    bool point = false;
    bool digit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

QString colourList(int first, int last) {
    QStringList names;
    for (int n = first; n <= last; ++n) {
        names << colourWord(n);
    }
    return names.join(QStringLiteral(", "));
}

// A colour by its name (any letter case) or its index.
std::optional<int> colourIndex(const QString& text) {
    for (int n = 0; n <= LastColour; ++n) {
        if (text.compare(colourWord(n), Qt::CaseInsensitive) == 0) {
            return n;
        }
    }
    return wholeNumber(text, 0, LastColour);
}

QString colourWhat() {
    return CommandWordsText::tr("eine Farbe (Name, 0...14, < oder >)");
}

// The help of "farbe zeit": the colour names are words as typed, in no language.
QString colourHelp() {
    return QCoreApplication::translate("CommandWords",
                                       "Farbe der Zeitanzeige senden wie „Set“. FARBE: ein\n"
                                       "Name (%1,\n"
                                       "%2) oder 0...14; < und > gehen\n"
                                       "von der zuletzt gesetzten Farbe einen Schritt\n"
                                       "(glimmora-send: zu Beginn jedes Aufrufs rt, wie das\n"
                                       "Fenster beim Start)")
        .arg(colourList(0, 9), colourList(10, LastColour));
}

// --- The readers of the words ---

CommandWord fixed(const FixedCommand& command, const char* button) {
    return {command.commandWord(), QString(), QString::fromUtf8(button), command.meaning(),
            [command](WordArguments& a) -> Problem {
                a.rule({command.command(), QString()});
                return std::nullopt;
            }};
}

// A word whose argument is a box's text, handed to the box's rule as typed.
// what: the box's text in words, for the message when it is missing.
CommandWord typedText(const char* word, const char* arguments, const char* what, const char* button,
                      const char* help, CommandOrRefusal (*rule)(const QString&),
                      bool typed = false) {
    const QString missing =
        CommandWordsText::tr("%1: %2 fehlt.")
            .arg(QString::fromLatin1(word), shownText("CommandWords", QString::fromUtf8(what)));
    return {word, QString::fromLatin1(arguments), QString::fromUtf8(button),
            QString::fromUtf8(help), [missing, rule, typed](WordArguments& a) -> Problem {
                const std::optional<QString> text = a.take();
                if (!text) {
                    return missing;
                }
                a.rule(rule(*text), typed);
                return std::nullopt;
            }};
}

Problem readCount(WordArguments& a) {
    const std::optional<QString> step = a.take();
    if (!step || !isNumber(*step)) {
        return a.wrong(CommandWordsText::tr("der Schritt (eine Zahl)"), step);
    }
    // Always the whole step, as after the box was edited: no run of the command
    // line knows what the clock counted last.
    a.rule(countStep(stepToCount(ValueOf(*step)), 0));
    return std::nullopt;
}

Problem readCountAgain(WordArguments& a) {
    a.rule(countStep(1, 1)); // the same step again: the digit alone
    return std::nullopt;
}

Problem readStopwatch(WordArguments& a) {
    const std::optional<QString> time = a.take();
    if (!time || !isNumber(*time)) {
        return a.wrong(CommandWordsText::tr("die Startzeit (eine Zahl)"), time);
    }
    a.rule(stopwatchStart(*time));
    return std::nullopt;
}

Problem readAlarmIn(WordArguments& a) {
    const std::optional<QString> time = a.take();
    if (!time || !isNumber(*time)) {
        return a.wrong(CommandWordsText::tr("die Uhrzeit HHMM"), time);
    }
    Command c;
    c.kind = Command::Kind::AlarmIn;
    c.text = *time;
    a.push(c);
    return std::nullopt;
}

Problem readBrightness(WordArguments& a) {
    const std::optional<QString> level = a.take();
    for (int k = 0; level && k < int(BrightnessCaptions.size()); ++k) {
        if (level->compare(brightnessWord(k), Qt::CaseInsensitive) == 0) {
            a.rule({brightnessCommand(k), QString()});
            return std::nullopt;
        }
    }
    QStringList levels;
    for (int k = 0; k < int(BrightnessCaptions.size()); ++k) {
        levels << brightnessWord(k);
    }
    return a.wrong(CommandWordsText::tr("die Stufe (") + levels.join(QStringLiteral(", ")) +
                       QStringLiteral(")"),
                   level);
}

// "<" and ">" step from the colour the face set last, then send it as "Set" does.
std::function<Problem(WordArguments&)> colourReader(int display) {
    return [display](WordArguments& a) -> Problem {
        const std::optional<QString> given = a.take();
        quint8& index = a.memory.colour[static_cast<std::size_t>(display)];
        if (given == QStringLiteral(">")) {
            index = static_cast<quint8>(colourUp(index));
        } else if (given == QStringLiteral("<")) {
            index = static_cast<quint8>(colourDown(index));
        } else if (const std::optional<int> n = given ? colourIndex(*given) : std::nullopt) {
            index = static_cast<quint8>(*n);
        } else {
            return a.wrong(colourWhat(), given);
        }
        a.rule({displayColourCommand(display, index), QString()});
        return std::nullopt;
    };
}

Problem readRgb(WordArguments& a) {
    const std::optional<QString> place = a.take();
    const std::optional<int> k = place ? wholeNumber(*place, 1, 6) : std::nullopt;
    if (!k) {
        return a.wrong(CommandWordsText::tr("die Ziffernstelle (1...6)"), place);
    }
    const std::optional<QString> value = a.take();
    if (!value || !isNumber(*value)) {
        return a.wrong(CommandWordsText::tr("der RGB-Wert (eine Zahl)"), value);
    }
    a.rule(rgbCommand(*k, *value));
    return std::nullopt;
}

Problem readDigitColours(WordArguments& a) {
    std::array<quint8, 6> indexes{};
    for (quint8& index : indexes) {
        const std::optional<QString> given = a.take();
        const std::optional<int> n = given ? colourIndex(*given) : std::nullopt;
        if (!n) {
            return a.wrong(CommandWordsText::tr("eine von sechs Farben (Name oder 0...14)"), given);
        }
        index = static_cast<quint8>(*n);
    }
    a.rule({digitIndexCommand(indexes), QString()});
    return std::nullopt;
}

Problem readDirect(WordArguments& a) {
    const std::optional<QString> text = a.take();
    if (!text) {
        return CommandWordsText::tr("kdo: der Kommandotext fehlt.");
    }
    Command c;
    c.text = *text;
    a.push(c);
    return std::nullopt;
}

Problem readKind(WordArguments& a, Command::Kind kind) {
    Command c;
    c.kind = kind;
    a.push(c);
    return std::nullopt;
}

bool startsAWord(const QString& argument);

Problem readUpload(WordArguments& a) {
    Command c;
    c.kind = Command::Kind::Upload;
    qsizetype given = 0;
    while (given < 5 && a.next + given < a.words.size() && !startsAWord(a.words[a.next + given])) {
        ++given;
    }
    if (given == 5) {
        std::array<QString, 5> times;
        for (QString& time : times) {
            time = *a.take();
        }
        // A value no box could hold makes the call wrong: the window's words.
        if (const UploadFrame built = buildUploadFrame(times); !built.ok) {
            return built.error;
        }
        c.times = times;
    } else if (given != 0) {
        return CommandWordsText::tr("impulse: fünf Werte (START BASIS ZIFFER TRENN ENDE) oder "
                                    "keiner, nicht %1.")
            .arg(given);
    }
    a.push(c);
    return std::nullopt;
}

CommandWord pulse(Pulse p, const char* button, const char* help) {
    return {pulseByte(p).commandWord(), QString(), QString::fromUtf8(button),
            QString::fromUtf8(help), [p](WordArguments& a) -> Problem {
                Command c;
                c.kind = Command::Kind::Pulse;
                c.pulse = p;
                a.push(c);
                return std::nullopt;
            }};
}

Problem readKey(WordArguments& a) {
    const std::optional<QString> given = a.take();
    const std::optional<int> ms = given ? wholeNumber(*given, 0, MaxHoldMs) : std::nullopt;
    if (!ms) {
        return a.wrong(CommandWordsText::tr("die Haltezeit in ms (0...%1)").arg(MaxHoldMs), given);
    }
    Command c;
    c.kind = Command::Kind::Key;
    c.holdMs = *ms;
    a.push(c);
    return std::nullopt;
}

QStringList partsOf(const QString& word) {
    return word.split(u' ');
}

// The argument begins a command word (the first part of one).
bool startsAWord(const QString& argument) {
    for (const CommandWord& entry : commandWords()) {
        if (!entry.word.isEmpty() &&
            argument.compare(partsOf(entry.word).first(), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A word among the commands that looks like an option: one letter after the dash.
bool looksLikeOption(const QString& argument) {
    const QString rest = argument.startsWith(QStringLiteral("--")) ? argument.mid(2)
                         : argument.startsWith(QLatin1Char('-'))   ? argument.mid(1)
                                                                   : QString();
    return !rest.isEmpty() && rest.at(0).isLetter();
}

// The longest word of the table that the words from `at` on begin with.
const CommandWord* longestWordAt(const QStringList& words, qsizetype at, qsizetype& parts) {
    const CommandWord* found = nullptr;
    parts = 0;
    for (const CommandWord& entry : commandWords()) {
        if (entry.word.isEmpty()) {
            continue;
        }
        const QStringList p = partsOf(entry.word);
        if (p.size() <= parts || at + p.size() > words.size()) {
            continue;
        }
        bool same = true;
        for (qsizetype k = 0; k < p.size() && same; ++k) {
            same = words[at + k].compare(p[k], Qt::CaseInsensitive) == 0;
        }
        if (same) {
            found = &entry;
            parts = p.size();
        }
    }
    return found;
}

// An unknown word; when it begins words of several parts, those are named.
QString unknownWord(const QStringList& words, qsizetype at) {
    QStringList known;
    for (const CommandWord& entry : commandWords()) {
        const QStringList p = partsOf(entry.word);
        if (p.size() > 1 && words[at].compare(p.first(), Qt::CaseInsensitive) == 0) {
            known << entry.word;
        }
    }
    if (known.isEmpty()) {
        return CommandWordsText::tr("Unbekanntes Kommando: ") + quotedArgument(words[at]);
    }
    const QString shown = at + 1 < words.size() ? words[at] + u' ' + words[at + 1] : words[at];
    return CommandWordsText::tr("Unbekanntes Kommando: ") + quotedArgument(shown) +
           CommandWordsText::tr("; gemeint ist: ") + known.join(QStringLiteral(", "));
}

} // namespace

const std::vector<CommandWord>& commandWords() {
    using namespace Fixed;
    static const std::vector<CommandWord> words{
        // Direct commands.
        {"",
         QT_TRANSLATE_NOOP("CommandWords", "TEXT"),
         QT_TRANSLATE_NOOP("CommandWords", "„Senden“ (Direktkommandos)"),
         QT_TRANSLATE_NOOP("CommandWords",
                           "ein Kommandotext wie im Feld eines Direktkommandos,\n"
                           "z. B. 05, 1100, 6-: 1 bis 7 Zeichen 0...9 und -. Jedes\n"
                           "Argument, das nicht mit einem Buchstaben beginnt und\n"
                           "nicht zu einem Wort gehört, ist ein Kommandotext;\n"
                           "beginnt der erste mit -, steht -- davor"),
         {}},
        {DirectWord, QT_TRANSLATE_NOOP("CommandWords", "TEXT"),
         QT_TRANSLATE_NOOP("CommandWords", "„Senden“ (Direktkommandos)"),
         QT_TRANSLATE_NOOP("CommandWords", "derselbe Kommandotext, ausdrücklich"), readDirect},
        // 0: counter.
        {CountWord, QT_TRANSLATE_NOOP("CommandWords", "SCHRITT"),
         QT_TRANSLATE_NOOP("CommandWords", "„Zählen“"),
         QT_TRANSLATE_NOOP("CommandWords", "um SCHRITT zählen (-32768...32766; 0 wie im Fenster\n"
                                           "als 1), immer mit dem ganzen Schritt, wie nach einer\n"
                                           "Änderung des Felds"),
         readCount},
        {CountAgainWord, "",
         QT_TRANSLATE_NOOP("CommandWords", "„Zählen“ mit unverändertem Schritt"),
         QT_TRANSLATE_NOOP("CommandWords", "nur die Ziffer 0: noch einmal um den Schritt zählen,\n"
                                           "den die Uhr zuletzt bekam"),
         readCountAgain},
        fixed(ZaehlerReset, QT_TRANSLATE_NOOP("CommandWords", "„Reset“ (Zähler)")),
        fixed(ZaehlerAnzeigen, QT_TRANSLATE_NOOP("CommandWords", "„Anzeigen“ (Zähler)")),
        // 1: stopwatch.
        {StopwatchWord, QT_TRANSLATE_NOOP("CommandWords", "ZEIT"),
         QT_TRANSLATE_NOOP("CommandWords", "„Set“ (Stoppuhr)"),
         QT_TRANSLATE_NOOP("CommandWords", "Startzeit [(h(m))mss] oder [mm] (0...90000) setzen\n"
                                           "und starten"),
         readStopwatch},
        fixed(StoppuhrStart, QT_TRANSLATE_NOOP("CommandWords", "„Start“ (Stoppuhr)")),
        fixed(StoppuhrStop, QT_TRANSLATE_NOOP("CommandWords", "„Stop“ (Stoppuhr)")),
        fixed(StoppuhrReset, QT_TRANSLATE_NOOP("CommandWords", "„Reset“ (Stoppuhr)")),
        // 2: timer.
        typedText(RunTimeWord, QT_TRANSLATE_NOOP("CommandWords", "ZEIT"),
                  QT_TRANSLATE_NOOP("CommandWords", "die Ablaufzeit"),
                  QT_TRANSLATE_NOOP("CommandWords", "„Set“ (Timer)"),
                  QT_TRANSLATE_NOOP("CommandWords",
                                    "Ablaufzeit [(m)m] oder [((h)m)mss] (0...90000),\n"
                                    "gesendet wie getippt"),
                  timerRunTime),
        {AlarmInWord, QT_TRANSLATE_NOOP("CommandWords", "HHMM"),
         QT_TRANSLATE_NOOP("CommandWords", "„>Alarm“"),
         QT_TRANSLATE_NOOP("CommandWords", "der Timer läuft zur Uhrzeit HHMM ab (höchstens\n"
                                           "8 h 59 min später), gerechnet mit der Minute des PCs,\n"
                                           "wenn das Kommando gesendet wird"),
         readAlarmIn},
        fixed(TimerStart, QT_TRANSLATE_NOOP("CommandWords", "„Start“ (Timer)")),
        fixed(TimerStop, QT_TRANSLATE_NOOP("CommandWords", "„Stop“ (Timer)")),
        // 3: data.
        typedText(DataWord, QT_TRANSLATE_NOOP("CommandWords", "TEXT"),
                  QT_TRANSLATE_NOOP("CommandWords", "der Text"),
                  QT_TRANSLATE_NOOP("CommandWords", "„Senden“ (Daten)"),
                  QT_TRANSLATE_NOOP("CommandWords", "1 bis 6 Ziffern anzeigen"), dataCommand, true),
        // 4, 5: display.
        fixed(ZeitAnzeigen, QT_TRANSLATE_NOOP("CommandWords", "„Zeit“")),
        fixed(DatumAnzeigen, QT_TRANSLATE_NOOP("CommandWords", "„Datum“")),
        {BrightnessWord, QT_TRANSLATE_NOOP("CommandWords", "STUFE"),
         QT_TRANSLATE_NOOP("CommandWords", "„Auto“, „°Auto“, „1“ ... „99“"),
         QT_TRANSLATE_NOOP("CommandWords", "Helligkeit: auto, auto-min (°Auto, mit Mindest-\n"
                                           "helligkeit) oder 1, 5, 10, 20, 33, 50, 75, 99 (%)"),
         readBrightness},
        {DisplayColourWords[0], QT_TRANSLATE_NOOP("CommandWords", "FARBE|<|>"),
         QT_TRANSLATE_NOOP("CommandWords", "„<“, „>“, „Set“ (Farbe Zeitanzeige)"), colourHelp(),
         colourReader(0)},
        {DisplayColourWords[1], QT_TRANSLATE_NOOP("CommandWords", "FARBE|<|>"),
         QT_TRANSLATE_NOOP("CommandWords", "„<“, „>“, „Set“ (Farbe Datumsanzeige)"),
         QT_TRANSLATE_NOOP("CommandWords", "dasselbe für die Datumsanzeige"), colourReader(1)},
        {RgbWord, QT_TRANSLATE_NOOP("CommandWords", "STELLE WERT"),
         QT_TRANSLATE_NOOP("CommandWords", "„Set 1“ ... „Set 6“"),
         QT_TRANSLATE_NOOP("CommandWords",
                           "RGB-Wert 000...999 der Ziffernstelle 1...6 (von links)"),
         readRgb},
        {DigitColoursWord, QT_TRANSLATE_NOOP("CommandWords", "F1 F2 F3 F4 F5 F6"),
         QT_TRANSLATE_NOOP("CommandWords", "„<“, „>“, „Set“ (Farbindex)"),
         QT_TRANSLATE_NOOP("CommandWords", "je Ziffernstelle von links eine FARBE wie bei farbe\n"
                                           "zeit; mit einer Farbe 10...14 zu lang wie im Fenster"),
         readDigitColours},
        // 6: alarm.
        typedText(AlarmWord, QT_TRANSLATE_NOOP("CommandWords", "ZEIT"),
                  QT_TRANSLATE_NOOP("CommandWords", "die Weckzeit"),
                  QT_TRANSLATE_NOOP("CommandWords", "„Set“ (Wecker)"),
                  QT_TRANSLATE_NOOP("CommandWords", "Weckzeit [hmm] oder [hhmm] stellen"),
                  alarmSet),
        fixed(WeckerAus, QT_TRANSLATE_NOOP("CommandWords", "„Aus“ (Wecker)")),
        fixed(WeckerAnzeigen, QT_TRANSLATE_NOOP("CommandWords", "„Anzeigen“ (Wecker)")),
        // 7: clock setting.
        {ClockWord, "", QT_TRANSLATE_NOOP("CommandWords", "„Uhr“"),
         QT_TRANSLATE_NOOP("CommandWords", "die Uhrzeit des PCs: Stunden und Minuten sofort,\n"
                                           "2000 ms später die Sekunden dieses Augenblicks (ist\n"
                                           "es dann eine neue Minute, vor ihnen deren Stunden\n"
                                           "und Minuten)"),
         [](WordArguments& a) { return readKind(a, Command::Kind::Clock); }},
        {DateWord, "", QT_TRANSLATE_NOOP("CommandWords", "„Dat.“"),
         QT_TRANSLATE_NOOP("CommandWords", "das Datum des PCs"),
         [](WordArguments& a) { return readKind(a, Command::Kind::Date); }},
        typedText(
            ClockSetWord, QT_TRANSLATE_NOOP("CommandWords", "TEXT"),
            QT_TRANSLATE_NOOP("CommandWords", "die Zeit oder das Datum"),
            QT_TRANSLATE_NOOP("CommandWords", "„Set“ (Uhr stellen)"),
            QT_TRANSLATE_NOOP("CommandWords", "Uhr stellen: [ss], [hhmm] oder Datum [ddmmjj]"),
            clockSet),
        fixed(Zeitzeichen, QT_TRANSLATE_NOOP("CommandWords", "„-> :00“")),
        // 8: random numbers.
        fixed(ZufallDauer, QT_TRANSLATE_NOOP("CommandWords", "„Zufall“")),
        fixed(ZufallKurz, QT_TRANSLATE_NOOP("CommandWords", "„@“")),
        fixed(ZufallLang, QT_TRANSLATE_NOOP("CommandWords", "„@@“")),
        fixed(ZufallStop, QT_TRANSLATE_NOOP("CommandWords", "„Stop“ (Zufallszahlen)")),
        typedText(PatternWord, QT_TRANSLATE_NOOP("CommandWords", "MUSTER"),
                  QT_TRANSLATE_NOOP("CommandWords", "das Muster"),
                  QT_TRANSLATE_NOOP("CommandWords", "„Set“ (Zufallszahlen)"),
                  QT_TRANSLATE_NOOP("CommandWords",
                                    "1 bis 6 Zeichen: 0=leer, 1=sofort, 2...8=Laufzeit,\n"
                                    "9=Dauer, -=Chaos"),
                  patternCommand, true),
        // 9: brightness sensor.
        fixed(Helligkeitssensor, QT_TRANSLATE_NOOP("CommandWords", "„LDR“")),
        // The adapter itself.
        {QString::fromLatin1(UploadWord),
         QT_TRANSLATE_NOOP("CommandWords", "[START BASIS ZIFFER TRENN ENDE]"),
         QT_TRANSLATE_NOOP("CommandWords", "„Set“ (Impulszeiten)"),
         QT_TRANSLATE_NOOP("CommandWords", "die fünf Impulszeiten in ms (je 0...255) in den\n"
                                           "Adapter laden. Ohne Werte: die Zeiten aus Tavello.imp\n"
                                           "im Ordner, wie das Fenster sie beim Start liest (ohne\n"
                                           "Datei: 60 50 30 50 80)"),
         readUpload},
        pulse(Pulse::Ms1000, QT_TRANSLATE_NOOP("CommandWords", "„1000“"),
              QT_TRANSLATE_NOOP("CommandWords", "ein Impuls von 1000 ms")),
        pulse(Pulse::Ms200, QT_TRANSLATE_NOOP("CommandWords", "„200“"),
              QT_TRANSLATE_NOOP("CommandWords", "ein Impuls von 200 ms")),
        pulse(Pulse::Start, QT_TRANSLATE_NOOP("CommandWords", "„Start“ (Impulse)"),
              QT_TRANSLATE_NOOP("CommandWords", "nur der Startimpuls")),
        {KeyPress.commandWord(), QT_TRANSLATE_NOOP("CommandWords", "MS"),
         QT_TRANSLATE_NOOP("CommandWords", "„Ta“"),
         QT_TRANSLATE_NOOP("CommandWords", "die Glimmora-Taste drücken, MS ms (0...60000) halten,\n"
                                           "loslassen"),
         readKey},
        {NotAvailableWord, "", QT_TRANSLATE_NOOP("CommandWords", "„Set Ta“"),
         QT_TRANSLATE_NOOP("CommandWords", "noch nicht verfügbar: stets abgelehnt wie im Fenster"),
         [](WordArguments& a) -> Problem {
             a.rule({QString(), NotAvailableText, StatusColour::Red});
             return std::nullopt;
         }},
    };
    return words;
}

QStringList commandWordList() {
    QStringList list;
    for (const CommandWord& entry : commandWords()) {
        if (!entry.word.isEmpty()) {
            list << entry.word;
        }
    }
    return list;
}

std::optional<QString> readCommandWords(const QStringList& words, std::vector<Command>& out,
                                        WordMemory* memory) {
    WordMemory fresh;
    WordMemory& remembered = memory ? *memory : fresh;
    for (qsizetype i = 0; i < words.size();) {
        qsizetype parts = 0;
        if (const CommandWord* entry = longestWordAt(words, i, parts)) {
            WordArguments a{words, i + parts, entry->word, remembered, out};
            if (const Problem problem = entry->read(a)) {
                return problem;
            }
            i = a.next;
            continue;
        }
        const QString& word = words[i];
        if (looksLikeOption(word)) {
            return CommandWordsText::tr("Optionen stehen vor den Kommandos: ") +
                   quotedArgument(word);
        }
        if (!word.isEmpty() && word.at(0).isLetter()) {
            return unknownWord(words, i);
        }
        Command command;
        command.text = word; // the encoder decides, as for a direct-command box
        out.push_back(command);
        ++i;
    }
    return std::nullopt;
}

ProgramOption folderOption() {
    return {{QStringLiteral("dir")},
            CommandWordsText::tr("ORDNER"),
            CommandWordsText::tr("Ordner von tavello.ini, Tavello.imp und den COM<N>-Links\n"
                                 "(Vorgabe: der aktuelle Ordner); schreibt nichts")};
}

ProgramOption userConfigOption() {
    return {{QStringLiteral("user-config")},
            QString(),
            CommandWordsText::tr("der Ordner der Dateien des Fensters aus dem Menü:\n"
                                 "$XDG_CONFIG_HOME/glimmora, meist ~/.config/glimmora")};
}

ProgramOption portsOption() {
    return {{QStringLiteral("ports")},
            QString(),
            CommandWordsText::tr("die Ports zeigen, die es im Ordner und auf dem Rechner\n"
                                 "gibt, je Zeile: PORT ZUSTAND GERÄT BY-ID ADAPTER\n"
                                 "(mit Tabulatoren; ZUSTAND frei, belegt, verweigert,\n"
                                 "fehlt, fremd oder fehler); öffnet jedes Gerät kurz")};
}
