/*
 * Reads command words into Command values by means of one table. readCommandWords splits quoted
 * arguments, finds the longest entry at the current position and lets its reader take the
 * arguments through a WordArguments cursor; what matches no entry becomes a bare command text or
 * an error, if possible with a hint. Readers push what the command rules answer, refusals
 * included, so a returned problem means a wrong call, not a refused command. The same table
 * supplies the word list and the words for the hints.
 */
#include "commands/CommandWords.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

#include "adapter/PulseRules.h"
#include "base/Conversions.h"
#include "base/Language.h"
#include "base/ProgramOptions.h"
#include "functions/FixedCommands.h"

namespace {
// Context for the messages put together here. The table's own texts are marked with the context
// "CommandWords" instead, so a text moved from one to the other needs its translation moved too.
class CommandWordsText {
    Q_DECLARE_TR_FUNCTIONS(CommandWordsText)
};
} // namespace

// The arguments that follow a word, read one after the other.
struct WordArguments {
    // words, memory and out are references and have to outlive this object. readCommandWords makes
    // a new one for each command word, so a reader may use it during its call but not keep it.
    const QStringList& words;
    qsizetype next = 0; // the first word not yet read
    QString word;       // the command word, for messages
    WordMemory& memory;
    std::vector<Command>& out;

    // Gives the next word and moves past it. At the end it gives nullopt and leaves next where it
    // is, so a reader can report the gap without reading beyond the list.
    std::optional<QString> take() {
        return next < words.size() ? std::optional<QString>(words[next++]) : std::nullopt;
    }
    // "word: what fehlt oder passt nicht: „given“."
    QString wrong(const QString& what, const std::optional<QString>& given) const {
        // given is what take() returned: without a value the colon and the quotation drop out, and
        // the sentence ends after "passt nicht".
        return word + QStringLiteral(": ") + what +
               CommandWordsText::tr(" fehlt oder passt nicht") +
               (given ? QStringLiteral(": ") + quotedArgument(*given) : QString()) +
               QStringLiteral(".");
    }
    // Stores the answer even when it is a refusal; commandSteps finds that out when it builds the
    // frame. typed decides there between typedCommandFrame and frameFor.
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
// Digits 0...9 only: ValueOf reads those of other scripts as no number at all.
bool isNumber(const QString& text) {
    // A sign counts only in first place. "+1.5", ".5" and "5." pass; an empty text, "-", "1e3",
    // "1.2.3" and a number with a blank in it do not.
    qsizetype i = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    bool point = false;
    bool digit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// A word as it is compared: small letters, and the umlauts and ß written out as
// on a keyboard without them, so that "zählen" is "zaehlen".
QString folded(const QString& word) {
    static constexpr std::array<std::pair<char16_t, const char*>, 4> WrittenOut{
        {{u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"}}};
    QString out;
    // Form C first joins an a and a separate combining diaeresis into the one character ä that the
    // table knows; without it such a word would not match. Lower-casing before the lookup means
    // the table needs small letters only: "ZÄHLEN" becomes "zaehlen".
    for (const QChar c : word.normalized(QString::NormalizationForm_C).toLower()) {
        const auto* spelled = std::find_if(WrittenOut.begin(), WrittenOut.end(),
                                           [c](const auto& entry) { return entry.first == c; });
        if (spelled != WrittenOut.end()) {
            out += QLatin1String(spelled->second);
        } else {
            out += c;
        }
    }
    return out;
}

// The same word in any letter case and either spelling of the umlauts.
bool sameWord(const QString& typed, const QString& word) {
    return folded(typed) == folded(word);
}

// The colour names as the window shows them in the program's language.
QString colourList(int first, int last) {
    const QString shown = shownText("CommandRules", QString::fromLatin1(ColourNamesText));
    QStringList names;
    for (int n = first; n <= last; ++n) {
        names << colourName(shown, n).trimmed().toLower();
    }
    return names.join(QStringLiteral(", "));
}

// A colour by its name as either language's window shows it (any letter case) or
// its index.
std::optional<int> colourIndex(const QString& text) {
    // Names are tried before numbers, each index in both languages, and the lowest index that
    // matches wins. A text that is no name, such as "3", falls through to be read as the index
    // itself.
    for (int n = 0; n <= LastColour; ++n) {
        if (sameWord(text, colourWord(n)) || sameWord(text, englishColourWord(n))) {
            return n;
        }
    }
    return wholeNumber(text, 0, LastColour);
}

// For the places that take < and > as well; readDigitColours takes neither and therefore has a
// wording of its own.
QString colourWhat() {
    return CommandWordsText::tr("eine Farbe (Name, 0...14, < oder >)");
}

// The help of "farbe zeit": the colour names as the window shows them (either
// language's names are taken).
QString colourHelp() {
    // Both lists go in with one call of arg, which fills %1 and %2 in a single pass: nothing
    // inside the first list can be mistaken for the second marker.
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
    // The reader holds a copy of the command, because it lives on in the table after this call has
    // returned. It takes no argument, so the cursor stays right behind the word and whatever
    // follows begins the next command.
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
    // Put together once, while the table is built, and then kept in the reader; it stays in the
    // language set at that moment.
    const QString missing =
        CommandWordsText::tr("%1: %2 fehlt.")
            .arg(QString::fromLatin1(word), shownText("CommandWords", QString::fromUtf8(what)));
    return {word, QString::fromLatin1(arguments), QString::fromUtf8(button),
            QString::fromUtf8(help), [missing, rule, typed](WordArguments& a) -> Problem {
                // Whatever comes next is taken, even if it is a command word itself: here a
                // missing text alone is a wrong call, and the content is left to the rule.
                const std::optional<QString> text = a.take();
                if (!text) {
                    return missing;
                }
                // A refusal by the rule does not end the reading. It is pushed like a command, and
                // the words after it are still read.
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
    // The rule gets the text and not a number, so leading zeros still reach it.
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
    // Only the target time is kept, because the countdown depends on the clock. commandSteps works
    // it out when it makes the steps and again when the frame goes out, so whether the number is a
    // usable time is decided there and not here.
    c.text = *time;
    a.push(c);
    return std::nullopt;
}

Problem readBrightness(WordArguments& a) {
    const std::optional<QString> level = a.take();
    // The test for a missing level sits in the loop's condition: without an argument the loop does
    // not run, and the same message follows as for an unknown level.
    for (int k = 0; level && k < int(BrightnessCaptions.size()); ++k) {
        if (sameWord(*level, brightnessWord(k))) {
            a.rule({brightnessCommand(k), QString()});
            return std::nullopt;
        }
    }
    // The message lists the levels from the same brightnessWord() that the loop compares with, so
    // a new caption shows up in both.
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
    // display is 0 or 1, the two entries that the table makes, and picks the colour this reader
    // remembers. The two displays thus step independently: a colour set for one does not move the
    // other.
    return [display](WordArguments& a) -> Problem {
        const std::optional<QString> given = a.take();
        // A reference, so the new colour is there for the next step: after "3", a ">" goes on from
        // 3. The change stays in the memory even when a later word of the same call turns out
        // wrong.
        quint8& index = a.memory.colour[static_cast<std::size_t>(display)];
        // A missing argument is unequal to either sign and has no index, so it drops through to
        // the message at the end.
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
    // The place is judged before the value is taken, so with both wrong the message names the
    // place. An empty place gives no number and ends in the same message as one outside 1...6.
    const std::optional<int> k = place ? wholeNumber(*place, 1, 6) : std::nullopt;
    if (!k) {
        return a.wrong(CommandWordsText::tr("die Ziffernstelle (1...6)"), place);
    }
    const std::optional<QString> value = a.take();
    if (!value || !isNumber(*value)) {
        return a.wrong(CommandWordsText::tr("der RGB-Wert (eine Zahl)"), value);
    }
    // The value goes on as typed: 007 arrives with its zeros.
    a.rule(rgbCommand(*k, *value));
    return std::nullopt;
}

Problem readDigitColours(WordArguments& a) {
    // All six colours are collected before anything is pushed, so a wrong fourth one leaves no
    // half command behind. The colours remembered for the two displays are neither used nor
    // changed.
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
    // The kind stays at its default, just as for a bare text in readCommandWords, so both are sent
    // the same way. Since the argument is taken unseen, a text that would otherwise be read as a
    // command word can be sent with this word.
    Command c;
    c.text = *text;
    a.push(c);
    return std::nullopt;
}

// For commands that consist of their kind alone. The PC's time is not read here but in
// commandSteps, when the frame goes out.
Problem readKind(WordArguments& a, Command::Kind kind) {
    Command c;
    c.kind = kind;
    a.push(c);
    return std::nullopt;
}

// Declared ahead for readUpload, which has to know where its optional values end.
bool startsAWord(const QString& argument);

Problem readUpload(WordArguments& a) {
    Command c;
    c.kind = Command::Kind::Upload;
    qsizetype given = 0;
    // Counts without taking: up to five arguments, ending early at one that begins a command word.
    // With a command word right behind, the count is 0 and the stored times are meant; three
    // values and then a word give 3, which is refused below. Of seven numbers the first five are
    // the times, and the other two are left to be read as command texts.
    while (given < 5 && a.next + given < a.words.size() && !startsAWord(a.words[a.next + given])) {
        ++given;
    }
    if (given == 5) {
        std::array<QString, 5> times;
        for (QString& time : times) {
            // take() cannot come back empty here: the count has shown that five words are left.
            time = *a.take();
        }
        // A value no box could hold makes the call wrong: the window's words.
        if (const UploadFrame built = buildUploadFrame(times); !built.ok) {
            return built.error;
        }
        // Set only when values were given. Left empty, it makes commandSteps ask its storedTimes.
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
    // The word and the command's pulse both come from p, so the two cannot drift apart.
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
    // One command here becomes two steps in commandSteps: the press, and the release after holdMs.
    // 0 is allowed, and the release then follows without a wait.
    c.holdMs = *ms;
    a.push(c);
    return std::nullopt;
}

QStringList partsOf(const QString& word) {
    // The parts of a table word are separated by a single blank. An empty word gives one empty
    // part, not an empty list, so first() can be called on any result.
    return word.split(u' ');
}

// The argument begins a command word (the first part of one).
bool startsAWord(const QString& argument) {
    // Looser than longestWordAt: the first part alone is enough, even when the rest of the word
    // does not follow. A mistyped second part after the five upload values, or in place of them,
    // is therefore not counted as a value.
    for (const CommandWord& entry : commandWords()) {
        if (!entry.word.isEmpty() && sameWord(argument, partsOf(entry.word).first())) {
            return true;
        }
    }
    return false;
}

// A word among the commands that looks like an option: one letter after the dash.
bool looksLikeOption(const QString& argument) {
    // "--dir" and "-p" look like options. "-5" and "6-" do not and can be command texts; a lone
    // "--" leaves nothing to look at and does not count either.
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
        // Passes over entries that have no more parts than the best so far, so a word of two parts
        // beats its own first part wherever the two stand in the table. The second test keeps
        // words[at + k] within the list when the typed words end early.
        if (p.size() <= parts || at + p.size() > words.size()) {
            continue;
        }
        bool same = true;
        for (qsizetype k = 0; k < p.size() && same; ++k) {
            same = sameWord(words[at + k], p[k]);
        }
        if (same) {
            // Points into the table, which is built once and never changed, so the pointer stays
            // good after the return. Without a match it is null and parts is 0.
            found = &entry;
            parts = p.size();
        }
    }
    return found;
}

// Edits (a letter added, left out, changed, or two swapped) from one word to the
// other.
qsizetype editsBetween(const QString& a, const QString& b) {
    // d[i][j] holds the fewest edits that turn the first i letters of a into the first j of b, and
    // the last corner is the answer. Each cell builds on cells above and to the left, so the rows
    // have to be filled in this order. Time and memory grow with the product of both lengths,
    // which is why nearestWord compares the lengths first.
    std::vector<std::vector<qsizetype>> d(
        static_cast<std::size_t>(a.size() + 1),
        std::vector<qsizetype>(static_cast<std::size_t>(b.size() + 1)));
    const auto at = [&d](qsizetype i, qsizetype j) -> qsizetype& {
        return d[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    for (qsizetype i = 0; i <= a.size(); ++i) {
        for (qsizetype j = 0; j <= b.size(); ++j) {
            if (i == 0 || j == 0) {
                // Against an empty beginning, every letter has to be added or left out: "uhr"
                // against nothing is 3.
                at(i, j) = i + j;
                continue;
            }
            const qsizetype changed = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three ways to get here: leave out a letter of a, add one of b, or put one in
            // place of the other, which costs nothing when they are equal.
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + changed});
            // Two neighbours swapped count as one edit and not two: for "urh" and "uhr" the last
            // cell takes d[1][1] + 1 = 1. Both indexes have to be above 1, or i - 2 and j - 2
            // would leave the words.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(a.size(), b.size());
}

// The known word nearest to an unknown one: the first word of a command, or a whole
// word of two parts when the next argument follows. None when every word is far:
// more than one edit in a word of up to four letters, more than two in a longer one.
std::optional<QString> nearestWord(const QStringList& words, qsizetype at) {
    // Only the typed words are folded. The table's words are compared as they stand, so an entry
    // written with capitals or an umlaut would count extra edits and hardly ever be suggested.
    const QString one = folded(words[at]);
    const QString two = at + 1 < words.size() ? one + u' ' + folded(words[at + 1]) : QString();
    std::optional<QString> nearest;
    qsizetype fewest = 0;
    const auto consider = [&](const QString& typed, const QString& known) {
        // Happens when the unknown word is the last one: there is no second word to join to it,
        // and two stays empty.
        if (typed.isEmpty()) {
            return;
        }
        // The allowance follows the known word, not the typed one: a known word of three letters
        // is suggested for one edit, one of seven letters for up to two.
        const qsizetype allowed = known.size() <= 4 ? 1 : 2;
        if (std::abs(typed.size() - known.size()) > allowed) {
            return; // at least as many edits as the lengths differ; a hostile megabyte too
        }
        const qsizetype edits = editsBetween(typed, known);
        // Of two as near, the longer: the whole word rather than its first part.
        if (edits <= allowed &&
            (!nearest || edits < fewest || (edits == fewest && known.size() > nearest->size()))) {
            nearest = known;
            fewest = edits;
        }
    };
    for (const CommandWord& entry : commandWords()) {
        if (!entry.word.isEmpty()) {
            const QStringList p = partsOf(entry.word);
            consider(one, p.first());
            // two joins exactly two typed words, so only entries of two parts can be compared
            // whole. An entry of three parts would be weighed by its first part alone.
            if (p.size() == 2) {
                consider(two, entry.word);
            }
        }
    }
    return nearest;
}

// An unknown word; when it begins words of several parts, those are named, else the
// nearest known word, if one is near.
QString unknownWord(const QStringList& words, qsizetype at) {
    QStringList known;
    for (const CommandWord& entry : commandWords()) {
        const QStringList p = partsOf(entry.word);
        // longestWordAt has found nothing at this place before this is called. If the first part
        // fits here all the same, it is a later part that is wrong or missing, and the full words
        // are the useful hint.
        if (p.size() > 1 && sameWord(words[at], p.first())) {
            known << entry.word;
        }
    }
    if (known.isEmpty()) {
        const std::optional<QString> nearest = nearestWord(words, at);
        return CommandWordsText::tr("Unbekanntes Kommando: ") + quotedArgument(words[at]) +
               (nearest ? CommandWordsText::tr("; meinten Sie %1?").arg(quotedArgument(*nearest))
                        : QString());
    }
    // Shows the next argument as well, since the mismatch lies there; at the end of the words
    // there is none to show.
    const QString shown = at + 1 < words.size() ? words[at] + u' ' + words[at + 1] : words[at];
    return CommandWordsText::tr("Unbekanntes Kommando: ") + quotedArgument(shown) +
           CommandWordsText::tr("; gemeint ist: ") + known.join(QStringLiteral(", "));
}

} // namespace

const std::vector<CommandWord>& commandWords() {
    using namespace Fixed;
    // Built at the first call and kept for the whole run. colourHelp and the messages of typedText
    // are translated during that call, so the language has to be set before it; texts in
    // QT_TRANSLATE_NOOP are only marked and stay German here. Nothing that runs while the table is
    // built may call commandWords() itself, because a static entered again during its own
    // initialisation is undefined. The readers may, since they run later.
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
             // A refusal with an empty command. For the reader the word is correct, so the words
             // after it are still checked, and the refusal comes out only when the steps are made.
             a.rule({QString(), NotAvailableText, StatusColour::Red});
             return std::nullopt;
         }},
    };
    return words;
}

QStringList commandWordList() {
    QStringList list;
    for (const CommandWord& entry : commandWords()) {
        // The entry without a word describes the bare command text and has nothing to list.
        if (!entry.word.isEmpty()) {
            list << entry.word;
        }
    }
    return list;
}

QStringList wordsBetweenBlanks(const QString& text) {
    QStringList parts;
    qsizetype start = -1;
    // Goes one step beyond the last character: the end counts as a blank and so closes a word that
    // reaches up to it. The comparison with size() has to come first, because at() must not be
    // called there. start is -1 between words, so several blanks in a row add nothing; " a  b"
    // gives "a" and "b", and blanks alone give an empty list.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text.at(i).isSpace();
        if (!blank && start < 0) {
            start = i;
        } else if (blank && start >= 0) {
            parts << text.mid(start, i - start);
            start = -1;
        }
    }
    return parts;
}

namespace {

// An argument that holds words, "zaehler reset" quoted as one, is read as those
// words, as a message of the bridge is. A command text keeps its blanks for the
// encoder to judge, as a direct-command box does.
QStringList wordsOfArguments(const QStringList& arguments) {
    QStringList words;
    for (const QString& argument : arguments) {
        const QStringList parts = wordsBetweenBlanks(argument);
        // "zaehler reset" becomes two words, while "11 00" stays one argument with its blank
        // because it begins with a digit. An empty argument, or one of blanks only, has no parts
        // and is also passed on unchanged. The parts are never empty, so at(0) has a character to
        // look at. The rule holds for an argument after a command word too: a quoted text that
        // begins with a letter is split there as well.
        if (!parts.isEmpty() && parts.first().at(0).isLetter()) {
            words << parts;
        } else {
            words << argument;
        }
    }
    return words;
}

} // namespace

std::vector<WordValues> commandWordValues() {
    QStringList levels;
    for (int k = 0; k < int(BrightnessCaptions.size()); ++k) {
        levels << brightnessWord(k);
    }
    QStringList colours;
    for (int n = 0; n <= LastColour; ++n) {
        colours << colourWord(n);
    }
    // The names of the second list follow, each only if it is not there yet, so a name that both
    // lists share appears once. The indexes that colourReader also takes are not listed.
    for (int n = 0; n <= LastColour; ++n) {
        if (!colours.contains(englishColourWord(n))) {
            colours << englishColourWord(n);
        }
    }
    colours << QStringLiteral("<") << QStringLiteral(">");
    return {{QString::fromLatin1(BrightnessWord), levels},
            {QString::fromLatin1(DisplayColourWords[0]), colours},
            {QString::fromLatin1(DisplayColourWords[1]), colours}};
}

// Goes through the words once from left to right and stops at the first problem. The commands
// before the faulty word are already in out by then, so a caller that gets a message cannot take
// out as the whole call.
std::optional<QString> readCommandWords(const QStringList& arguments, std::vector<Command>& out,
                                        WordMemory* memory) {
    const QStringList words = wordsOfArguments(arguments);
    WordMemory fresh;
    // Without a memory from the caller, < and > start from a fresh one that ends with this call. A
    // caller that passes its own keeps the colours from one call to the next.
    WordMemory& remembered = memory ? *memory : fresh;
    for (qsizetype i = 0; i < words.size();) {
        qsizetype parts = 0;
        if (const CommandWord* entry = longestWordAt(words, i, parts)) {
            // The cursor starts behind the word itself: at i + 2 for a word of two parts.
            WordArguments a{words, i + parts, entry->word, remembered, out};
            if (const Problem problem = entry->read(a)) {
                return problem;
            }
            // The reader has moved next beyond its arguments. Even without any it lies at least
            // one past i, since a match has one part or more, so the loop moves on each time.
            i = a.next;
            continue;
        }
        const QString& word = words[i];
        // Has to come before the tests below: "-p" does not begin with a letter and would
        // otherwise be pushed as a command text. An argument that a reader has taken does not get
        // here, so ">", "<" or a negative step is not affected.
        if (looksLikeOption(word)) {
            return CommandWordsText::tr("Optionen stehen vor den Kommandos: ") +
                   quotedArgument(word);
        }
        if (!word.isEmpty() && word.at(0).isLetter()) {
            return unknownWord(words, i);
        }
        // Left over are texts that begin with something other than a letter, and the empty
        // argument. They are not checked here.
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

// A switch: readAdapterChoice looks only at whether it is set, and refuses it together with a
// folder from --dir.
ProgramOption userConfigOption() {
    return {{QStringLiteral("user-config")},
            QString(),
            CommandWordsText::tr("der Ordner der Dateien des Fensters aus dem Menü:\n"
                                 "$XDG_CONFIG_HOME/glimmora, meist ~/.config/glimmora")};
}

// Not among adapterOptions(), so a program that offers it has to add it to its own list.
ProgramOption portsOption() {
    return {{QStringLiteral("ports")},
            QString(),
            CommandWordsText::tr("die Ports zeigen, die es im Ordner und auf dem Rechner\n"
                                 "gibt, je Zeile: PORT ZUSTAND GERÄT BY-ID ADAPTER\n"
                                 "(mit Tabulatoren; ZUSTAND frei, belegt, verweigert,\n"
                                 "fehlt, fremd oder fehler); öffnet jedes Gerät kurz")};
}
