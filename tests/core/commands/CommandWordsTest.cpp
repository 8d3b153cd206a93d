// The command words read into commands, and the words that make a call wrong.
#include <gtest/gtest.h>

#include "commands/CommandWords.h"
#include "support/QtPrinters.h"

namespace {

QStringList words(const char* line) {
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

TEST(CommandWords, WordsInAnyLetterCaseBecomeTheirCommands) {
    using Kind = Command::Kind;
    std::vector<Command> c;
    ASSERT_FALSE(readCommandWords(
        words("05 KDO -1 Uhr datum impulse 1 2 3 4 5 impulse impuls1000 Impuls200 STARTIMPULS "
              "taste 60000"),
        c));
    const std::vector<Kind> kinds{Kind::Text,   Kind::Text,  Kind::Clock, Kind::Date,  Kind::Upload,
                                  Kind::Upload, Kind::Pulse, Kind::Pulse, Kind::Pulse, Kind::Key};
    ASSERT_EQ(c.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(c[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(c[0].text, QStringLiteral("05"));
    EXPECT_EQ(c[1].text, QStringLiteral("-1")); // after kdo, whatever it looks like
    EXPECT_EQ(c[4].times, (std::array<QString, 5>{"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(c[5].times); // from the file, when it goes out
    EXPECT_EQ(c[6].pulse, Pulse::Ms1000);
    EXPECT_EQ(c[7].pulse, Pulse::Ms200);
    EXPECT_EQ(c[8].pulse, Pulse::Start);
    EXPECT_EQ(c[9].holdMs, MaxHoldMs);
}

TEST(CommandWords, WrongWordsSayWhy) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"hallo", "Unbekanntes Kommando: „hallo“"},
        {"05 kdo", "kdo: der Kommandotext fehlt."},
        {"taste", "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht."},
        {"taste 60001", "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht: „60001“."},
        {"taste -5", "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht: „-5“."},
        {"impulse 1 2 uhr", "impulse: fünf Werte (START BASIS ZIFFER TRENN ENDE) oder keiner, "
                            "nicht 2."},
        {"05 --quiet", "Optionen stehen vor den Kommandos: „--quiet“"},
        // A number the rule would read as another number, a button the window has not,
        // a word cut short: the call is wrong.
        {"zaehlen", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht."},
        {"zaehlen 5a", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „5a“."},
        {"zaehlen uhr", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „uhr“."},
        {"zaehlen .", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „.“."},
        {"zaehlen +", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „+“."},
        {"zaehlen 1.2.3", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „1.2.3“."},
        {"zaehlen +-5", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „+-5“."},
        {"zaehlen 5e2", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „5e2“."},
        {"stoppuhr 1:00", "stoppuhr: die Startzeit (eine Zahl) fehlt oder passt nicht: „1:00“."},
        {"timer", "timer: die Ablaufzeit fehlt."},
        {"timer alarm 7:30", "timer alarm: die Uhrzeit HHMM fehlt oder passt nicht: „7:30“."},
        {"daten", "daten: der Text fehlt."},
        {"helligkeit 100", "helligkeit: die Stufe (auto, auto-min, 1, 5, 10, 20, 33, 50, 75, 99) "
                           "fehlt oder passt nicht: „100“."},
        {"farbe zeit blau",
         "farbe zeit: eine Farbe (Name, 0...14, < oder >) fehlt oder passt nicht: „blau“."},
        {"farbe datum 15",
         "farbe datum: eine Farbe (Name, 0...14, < oder >) fehlt oder passt nicht: „15“."},
        {"farbe blau", "Unbekanntes Kommando: „farbe blau“; gemeint ist: farbe zeit, farbe datum"},
        {"rgb 7 777", "rgb: die Ziffernstelle (1...6) fehlt oder passt nicht: „7“."},
        {"rgb 3", "rgb: der RGB-Wert (eine Zahl) fehlt oder passt nicht."},
        {"farbindex rt or ge",
         "farbindex: eine von sechs Farben (Name oder 0...14) fehlt oder passt nicht."},
        {"wecker", "wecker: die Weckzeit fehlt."},
        {"uhr stellen", "uhr stellen: die Zeit oder das Datum fehlt."},
        {"zufall muster", "zufall muster: das Muster fehlt."},
        {"zaehler", "Unbekanntes Kommando: „zaehler“; gemeint ist: zaehler reset, zaehler "
                    "anzeigen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<Command> commands;
        EXPECT_EQ(readCommandWords(words(c.line), commands), QString::fromUtf8(c.problem));
    }
    // Every form of a number a box takes.
    for (const char* line :
         {"zaehlen 5", "zaehlen -5", "zaehlen +5", "zaehlen 5.", "zaehlen .5", "zaehlen -0.5"}) {
        SCOPED_TRACE(line);
        std::vector<Command> commands;
        EXPECT_EQ(readCommandWords(words(line), commands), std::nullopt);
    }
    // A value that no box of the window could hold: the window's own words.
    std::vector<Command> commands;
    const std::optional<QString> problem =
        readCommandWords(words("impulse 60 50 256 50 80"), commands);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->isEmpty());
}

// Every word the help names is read, in any letter case, with a value for each
// argument it must have; the list for completion holds the same words.
TEST(CommandWords, EveryWordOfTheHelpIsRead) {
    QStringList listed;
    for (const CommandWord& entry : commandWords()) {
        if (entry.word.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(entry.word.toStdString());
        listed << entry.word;
        EXPECT_FALSE(entry.button.isEmpty());
        QStringList line = entry.word.toUpper().split(u' ');
        if (!entry.arguments.startsWith(u'[')) {
            for (qsizetype k = 0; k < entry.arguments.split(u' ', Qt::SkipEmptyParts).size(); ++k) {
                line << QStringLiteral("5");
            }
        }
        std::vector<Command> commands;
        EXPECT_FALSE(readCommandWords(line, commands));
        EXPECT_EQ(commands.size(), 1u);
    }
    EXPECT_EQ(commandWordList(), listed);
}

// The command texts the words become ("" for a command of another kind).
QStringList commandTexts(const std::vector<Command>& commands) {
    QStringList texts;
    for (const Command& command : commands) {
        texts << (command.kind == Command::Kind::Rule ? command.answer.command : command.text);
    }
    return texts;
}

struct LineProblem {
    const char* line;
    const char* problem; // what makes the call wrong
};

void expectProblems(std::initializer_list<LineProblem> cases) {
    for (const LineProblem& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<Command> commands;
        EXPECT_EQ(readCommandWords(words(c.line), commands), QString::fromUtf8(c.problem));
    }
}

// Digits of other scripts are no number: the rule would read them as 0.
TEST(CommandWords, DigitsOfOtherScriptsAreNoNumber) {
    expectProblems({
        {"zaehlen ٥", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „٥“."},
        {"zaehlen ５", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „５“."},
        {"zaehlen -٥.٥", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „-٥.٥“."},
        {"zaehlen 1٥", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „1٥“."},
        {"zaehlen ५", "zaehlen: der Schritt (eine Zahl) fehlt oder passt nicht: „५“."},
        {"stoppuhr ٥", "stoppuhr: die Startzeit (eine Zahl) fehlt oder passt nicht: „٥“."},
        {"rgb 1 ٥٥٥", "rgb: der RGB-Wert (eine Zahl) fehlt oder passt nicht: „٥٥٥“."},
        {"rgb ٣ 555", "rgb: die Ziffernstelle (1...6) fehlt oder passt nicht: „٣“."},
        {"timer alarm ٠٧٣٠", "timer alarm: die Uhrzeit HHMM fehlt oder passt nicht: „٠٧٣٠“."},
        {"taste ٥", "taste: die Haltezeit in ms (0...60000) fehlt oder passt nicht: „٥“."},
        {"farbe zeit ٣", "farbe zeit: eine Farbe (Name, 0...14, < oder >) fehlt oder passt "
                         "nicht: „٣“."},
    });
}

// Words as people type them: the umlauts of the buttons in either spelling, any
// letter case, a word with its parts quoted as one argument, the colours as the
// window names them in either language.
TEST(CommandWords, WordsAsPeopleTypeThem) {
    const struct {
        QStringList arguments;
        QStringList texts;
    } cases[] = {
        {{"zählen", "5"}, {"05"}},
        {{"ZÄHLEN", "5"}, {"05"}},
        {{QString::fromUtf8("za\u0308hlen"), "5"}, {"05"}}, // the umlaut as two characters
        {{"Zähler", "Reset", "zähler", "anzeigen"}, {"00", "0-"}},
        {{"zaehler reset"}, {"00"}},
        {{"  zähler \t reset ", "uhr stellen 1200"}, {"00", "71200"}},
        {{"farbe zeit", "gn"}, {"4003"}},
        {{" 05"}, {" 05"}}, // a command text keeps its blank for the encoder to judge
        {{"helligkeit", "AUTO-MIN"}, {"421"}},
        {{"farbe", "zeit", "rd", "farbe", "datum", "YE"}, {"4000", "4102"}},
        {{"farbe", "zeit", "ltbl", "farbe", "zeit", "hlbl"}, {"4006", "4006"}},
        {{"farbe", "zeit", "pk", "farbe", "zeit", "wh", "farbe", "zeit", "rs"},
         {"4008", "4009", "4008"}},
        {{"farbindex", "rd", "or", "ye", "gn", "pk", "wh"}, {"5012389"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u'|').toStdString());
        std::vector<Command> commands;
        ASSERT_EQ(readCommandWords(c.arguments, commands), std::nullopt);
        EXPECT_EQ(commandTexts(commands), c.texts);
    }
}

// An unknown word is answered with the nearest known one, when one is near.
TEST(CommandWords, UnknownWordsNameTheNearestKnownOne) {
    expectProblems({
        {"zaehln 5", "Unbekanntes Kommando: „zaehln“; meinten Sie „zaehlen“?"},
        {"zählne 5", "Unbekanntes Kommando: „zählne“; meinten Sie „zaehlen“?"},
        {"Helligkiet 50", "Unbekanntes Kommando: „Helligkiet“; meinten Sie „helligkeit“?"},
        {"ur", "Unbekanntes Kommando: „ur“; meinten Sie „uhr“?"},
        {"stopuhr start", "Unbekanntes Kommando: „stopuhr“; meinten Sie „stoppuhr start“?"},
        {"stopuhr 100", "Unbekanntes Kommando: „stopuhr“; meinten Sie „stoppuhr“?"},
        {"zaehlr reset", "Unbekanntes Kommando: „zaehlr“; meinten Sie „zaehler reset“?"},
        {"05 xyz", "Unbekanntes Kommando: „xyz“"},
        {"hallo", "Unbekanntes Kommando: „hallo“"},
        {"zeitzeichenx", "Unbekanntes Kommando: „zeitzeichenx“; meinten Sie „zeitzeichen“?"},
    });
}

// Each value offered for completion is read by its word.
TEST(CommandWords, EveryListedValueIsRead) {
    const std::vector<WordValues> listed = commandWordValues();
    ASSERT_FALSE(listed.empty());
    for (const WordValues& entry : listed) {
        EXPECT_TRUE(commandWordList().contains(entry.word)) << entry.word.toStdString();
        EXPECT_FALSE(entry.values.isEmpty());
        for (const QString& value : entry.values) {
            SCOPED_TRACE((entry.word + u' ' + value).toStdString());
            std::vector<Command> commands;
            EXPECT_EQ(readCommandWords(entry.word.split(u' ') << value, commands), std::nullopt);
            EXPECT_EQ(commands.size(), 1u);
        }
    }
}

// "<" and ">" step from what the face remembers: without a memory from the
// window's start, with one from the colour set last, also across calls.
TEST(CommandWords, ColourStepsFromWhatWasSetLast) {
    const auto commandsOf = [](const char* line, WordMemory* memory) {
        std::vector<Command> c;
        EXPECT_FALSE(readCommandWords(words(line), c, memory)) << line;
        QStringList texts;
        for (const Command& command : c) {
            texts << command.answer.command;
        }
        return texts;
    };
    EXPECT_EQ(commandsOf("farbe zeit > farbe zeit > farbe datum <", nullptr),
              (QStringList{"4001", "4002", "4100"}));
    EXPECT_EQ(commandsOf("farbe zeit >", nullptr), QStringList{"4001"});
    WordMemory memory;
    EXPECT_EQ(commandsOf("farbe zeit drgb farbe zeit >", &memory),
              (QStringList{"4014", "4014"})); // the last colour stays the last
    EXPECT_EQ(commandsOf("farbe zeit < farbe datum 3", &memory), (QStringList{"4013", "4103"}));
    EXPECT_EQ(commandsOf("farbe datum > farbe zeit 0 farbe zeit <", &memory),
              (QStringList{"4104", "4000", "4000"}));
}

} // namespace
