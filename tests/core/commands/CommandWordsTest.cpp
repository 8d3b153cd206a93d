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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<Command> commands;
        EXPECT_EQ(readCommandWords(words(c.line), commands), QString::fromUtf8(c.problem));
    }
    // A value that no box of the window could hold: the window's own words.
    std::vector<Command> commands;
    const std::optional<QString> problem =
        readCommandWords(words("impulse 60 50 256 50 80"), commands);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->isEmpty());
}

// Every word the help names is read, in any letter case.
TEST(CommandWords, EveryWordOfTheHelpIsRead) {
    for (const CommandWord& entry : commandWords()) {
        if (entry.word.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(entry.word.toStdString());
        QStringList line{entry.word.toUpper()};
        if (entry.arguments == QLatin1String("TEXT") || entry.arguments == QLatin1String("MS")) {
            line << QStringLiteral("5");
        }
        std::vector<Command> commands;
        EXPECT_FALSE(readCommandWords(line, commands));
        EXPECT_EQ(commands.size(), 1u);
    }
}

} // namespace
