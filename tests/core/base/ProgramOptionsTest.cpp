// The option layer of every program, in-process: which problem it finds in a
// command line and how it names the option; whole numbers; German system reasons.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "base/ErrnoText.h"
#include "base/ProgramOptions.h"
#include "support/QtPrinters.h"

namespace {

// Each test builds its options from this list, and one of them reads entries 0 and 3 by index, so
// the order counts. An option without a value name, as quiet and json, is a switch. The language
// option is not listed here, yet the tests parse it: the layer adds it itself, behind these four.
std::vector<ProgramOption> sampleOptions() {
    ProgramOption dir{{"d", "dir"}, "ORDNER", QString()};
    // Fills the end of the message, "braucht einen Ordner"; port sets no noun and gets "braucht
    // einen Wert".
    dir.valueNoun = QStringLiteral("einen Ordner");
    // Makes "--dir=" and "-d" with an empty word count as a missing value, whereas port, which
    // leaves this unset, accepts an empty one.
    dir.emptyIsMissing = true;
    return {dir,
            {{"p", "port"}, "N", QString()},
            {{"q", "quiet"}, QString(), QString()},
            {{"json"}, QString(), QString()}};
}

struct ParseCase {
    ProgramOptions::Arguments arguments;
    // One entry for each argument after the program name, so an empty entry is an empty argument
    // and not a gap.
    QStringList line;
    QString problem; // empty: read as it is
};

TEST(ProgramOptions, NamesTheFirstProblemOfALine) {
    using A = ProgramOptions::Arguments;
    // Far longer than a message should be: the expected text keeps the two dashes and 38 letters,
    // 40 characters in all, and then three dots.
    const QString Long(100000, u'y');
    // In a cluster each letter is read in turn: "-qx" passes q and fails at x, "-qp" leaves p
    // without a value, and "-p3" gives p the rest of the word. A value missing altogether is
    // reported under the spelling typed, "-p" or "--port"; an empty or repeated one under the long
    // name, even when "-d" was typed.
    const std::vector<ParseCase> cases = {
        {A::None, {}, ""},
        {A::None, {"--dir", "a", "-q", "--json", "-p3"}, ""},
        {A::None, {"--dir", "--json"}, ""}, // a value, even when it looks like an option
        {A::None, {"--bogus"}, "unbekannte Option „--bogus“"},
        {A::None, {"--bogus=1"}, "unbekannte Option „--bogus“"},
        {A::None, {"-qx"}, "unbekannte Option „-x“"},
        {A::None, {"--" + Long}, "unbekannte Option „--" + Long.left(38) + "...“"},
        {A::None, {"--json=1"}, "„--json“ nimmt keinen Wert"},
        {A::None, {"--quiet="}, "„--quiet“ nimmt keinen Wert"},
        {A::None, {"--port"}, "„--port“ braucht einen Wert"},
        {A::None, {"-q", "-p"}, "„-p“ braucht einen Wert"},
        {A::None, {"-qp"}, "„-p“ braucht einen Wert"},
        {A::None, {"--dir"}, "„--dir“ braucht einen Ordner"},
        {A::None, {"--dir="}, "„--dir“ braucht einen Ordner"},
        {A::None, {"-d", ""}, "„--dir“ braucht einen Ordner"},
        {A::None, {"--port", ""}, ""}, // its program decides on an empty value
        {A::None, {"--dir", "a", "--dir", "b"}, "--dir nur einmal angeben"},
        {A::None, {"-d", "a", "--dir=a"}, "--dir nur einmal angeben"},
        {A::None, {"-p1", "--port", "1"}, "--port nur einmal angeben"},
        {A::None, {"-q", "--quiet"}, ""}, // a switch said twice says the same
        {A::None, {"extra"}, "unerwartetes Argument „extra“"},
        {A::None, {"--", "--json"}, "unerwartetes Argument „--json“"},
        {A::None, {"-"}, "unerwartetes Argument „-“"},
        {A::None, {"%1%2"}, "unerwartetes Argument „%1%2“"},
        // The first problem counts, also before help would be shown.
        {A::None, {"--json=1", "--bogus"}, "„--json“ nimmt keinen Wert"},
        {A::Trailing, {"-q", "a", "--bogus", "-x"}, ""}, // arguments from the first one on
        {A::Trailing, {"-x", "a"}, "unbekannte Option „-x“"},
        {A::Trailing, {"-", "--bogus"}, "unbekannte Option „--bogus“"},
        // --language is --sprache by its English name, and named as --sprache.
        {A::None, {"--language", "en"}, ""},
        {A::None, {"--language=de"}, ""},
        {A::None, {"--language", "fr"}, "„--sprache“ nimmt de oder en, nicht „fr“"},
        {A::None, {"--language="}, "„--sprache“ braucht de oder en"},
        {A::None, {"--sprache", "de", "--language", "en"}, "--sprache nur einmal angeben"},
        {A::Trailing, {"--language", "en", "05"}, ""},
    };
    for (const ParseCase& c : cases) {
        // Cut to 60 characters, or a failure in the row with the very long name would print all of
        // it.
        SCOPED_TRACE(c.line.join(u' ').left(60).toStdString());
        // A new object for each row, so that an option given in one line cannot count as given
        // twice in the next.
        ProgramOptions options(QStringLiteral("prog"), QStringLiteral("[OPTIONEN]"),
                               sampleOptions(), c.arguments);
        // No problem becomes the empty string, which is how a row with "" expects the line to be
        // accepted.
        EXPECT_EQ(options.parse(c.line).value_or(QString()), c.problem);
    }
}

TEST(ProgramOptions, TheLanguageIsAskedForByEitherName) {
    EXPECT_EQ(callLanguage({"--language", "en"}), Language::English);
    // The call gets no list of options, so it has to find the language between a switch and an
    // argument it is told nothing about.
    EXPECT_EQ(callLanguage({"-q", "--language=en", "05"}), Language::English);
    EXPECT_EQ(callLanguage({"--language", "de"}), Language::German);
    ProgramOptions options(QStringLiteral("prog"), QStringLiteral("[OPTIONEN]"), sampleOptions(),
                           ProgramOptions::Arguments::None);
    ASSERT_FALSE(options.parse({"--language", "en"}));
    // The value is filed under the German name although the line used the English one, so a
    // program asks for one name only.
    EXPECT_EQ(options.value("sprache"), "en");
    // Shown by its German name only.
    EXPECT_EQ(options.options().back().synopsis(), "--sprache de|en");
}

TEST(ProgramOptions, GivesValuesByEveryNameAndTheArguments) {
    ProgramOptions options(QStringLiteral("prog"), QStringLiteral("[OPTIONEN]"), sampleOptions(),
                           ProgramOptions::Arguments::Trailing);
    // The cluster sets q, and d as its last letter takes the next word, "x". "05" is the first
    // argument and ends the options, so the "-q" behind it is kept as an argument.
    ASSERT_FALSE(options.parse({"-qd", "x", "--port=7", "05", "-q"}));
    EXPECT_TRUE(options.isSet("quiet"));
    EXPECT_TRUE(options.isSet("q"));
    EXPECT_FALSE(options.isSet("json"));
    EXPECT_EQ(options.value("dir"), "x");
    EXPECT_EQ(options.value("p"), "7");
    EXPECT_EQ(options.positionalArguments(), (QStringList{"05", "-q"}));
}

// Each program has its own words for the same problems; the layer fills them in.
TEST(ProgramOptions, UsesTheProgramsWordsAndUsageLine) {
    // Only three texts are replaced; the others keep their defaults.
    UsageTexts texts;
    // Here %1 is the option as the layer read it and %2 the whole word typed. "-1e308" is read as
    // a cluster that fails at its first letter, which gives "-1" and "-1e308".
    texts.unknownOption = QStringLiteral("Unbekannt: %2 (%1)");
    // %2 takes the option's valueNoun, so a program's own wording still says "einen Ordner" for
    // dir.
    texts.missingValue = QStringLiteral("%1 ohne %2.");
    texts.givenTwice = QStringLiteral("%1 doppelt.");
    const auto problem = [&texts](const QStringList& line) {
        ProgramOptions options(QStringLiteral("prog"), QStringLiteral("[OPTIONEN] WORT..."),
                               sampleOptions(), ProgramOptions::Arguments::Trailing, texts);
        return options.parse(line).value_or(QString());
    };
    EXPECT_EQ(problem({"-1e308"}), "Unbekannt: -1e308 (-1)");
    EXPECT_EQ(problem({"--dir"}), "--dir ohne einen Ordner.");
    EXPECT_EQ(problem({"--port", "1", "-p", "2", "w"}), "--port doppelt.");

    ProgramOptions options(QStringLiteral("prog"), QStringLiteral("[OPTIONEN] WORT..."),
                           sampleOptions(), ProgramOptions::Arguments::Trailing, texts);
    // The first line puts the program name before the problem; the second repeats the synopsis
    // given to the constructor unchanged.
    EXPECT_EQ(options.usageLines("Kaputt."),
              (QStringList{"prog: Kaputt.",
                           "Aufruf: prog [OPTIONEN] WORT...; mehr unter „prog --help“."}));
    EXPECT_EQ(options.options()[0].synopsis(), "-d, --dir ORDNER");
    EXPECT_EQ(options.options()[3].synopsis(), "--json");
}

TEST(WholeNumber, TakesDecimalDigitsWithinTheRangeOnly) {
    // An empty optional means refused, which differs from a valid 0. 4294967297 is 2^32 + 1:
    // arithmetic that wrapped at 32 bits would turn it into 1, which is in range, so it shows that
    // overflow is noticed.
    const std::vector<std::pair<QString, std::optional<int>>> cases = {
        {"0", 0},   {"32", 32},        {"007", 7},          {"33", std::nullopt},
        {"", {}},   {" 3", {}},        {"3 ", {}},          {"+3", {}},
        {"-1", {}}, {"3.0", {}},       {"1e2", {}},         {"0x1f", {}},
        {"٣", {}},  {"999999999", {}}, {"99999999999", {}}, {"4294967297", {}},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text.toStdString());
        // Both bounds belong to the range: "0" and "32" are taken, "33" is not.
        EXPECT_EQ(wholeNumber(text, 0, 32), value);
    }
}

// Reasons a user of a serial line and two small files meets are German; the
// system's English text is only what an unexpected error shows.
TEST(ErrnoText, TheReasonsUsersMeetAreGerman) {
    const std::vector<std::pair<int, QString>> cases = {
        {ENOENT, "nicht gefunden"},
        {EACCES, "Zugriff verweigert"},
        {EIO, "Ein-/Ausgabefehler"},
        {ENOSPC, "Datenträger voll"},
        {ENOTTY, "keine serielle Schnittstelle"},
        {EPIPE, "der Leser hat geschlossen"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(errnoText(error), text);
    }
    // A wider list than the one above, checked only for having a text of its own instead of the
    // fallback; the exact wording is left open.
    for (int error :
         {ENOENT, EACCES, EPERM,  EBUSY,        EIO,    ENXIO,  ENODEV, ENOTDIR, EISDIR,
          ENOSPC, EROFS,  ELOOP,  ENAMETOOLONG, ENOTTY, EAGAIN, EPIPE,  EFBIG,   EDQUOT,
          EEXIST, EBADF,  EMFILE, ENFILE,       ENOMEM, ENOLCK, EINVAL, EINTR,   ETIMEDOUT}) {
        SCOPED_TRACE(std::strerror(error));
        const QString text = errnoText(error);
        EXPECT_FALSE(text.startsWith("Systemfehler")) << text.toStdString();
    }
    // EDOM stands for an error without a German text. The expected string is built from strerror
    // at run time because its wording depends on the system and locale, and it is decoded as local
    // 8-bit text for the same reason.
    EXPECT_EQ(errnoText(EDOM), QStringLiteral("Systemfehler %1 (%2)")
                                   .arg(EDOM)
                                   .arg(QString::fromLocal8Bit(std::strerror(EDOM))));
}

} // namespace
