/*
 * Checks that data and pattern commands accept one to six characters, put a fixed digit in front
 * and refuse other lengths with a message of their own.
 */
#include <gtest/gtest.h>

#include "functions/CommandRules.h"

namespace {

struct LengthCase {
    const char* text;
    const char* command; // empty: length message
};

// "12" becomes "312": the text follows the 3 as typed, without padding. Lengths 0 and 7 lie just
// outside the range.
TEST(DataCommand, OneToSixCharacters) {
    const std::vector<LengthCase> cases = {
        {"000000", "3000000"},
        {"12", "312"},
        {"1", "31"},
        {"12a", "312a"}, // characters are the encoder's test
        {"", ""},
        {"1234567", ""},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandOrRefusal r = dataCommand(QString::fromUtf8(c.text));
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        EXPECT_EQ(r.refusal,
                  *c.command ? QString() : QStringLiteral("Fehler! 1...6 Ziffern eingeben!"));
        // The colour matters for a refusal only, so accepted cases leave it unchecked.
        if (r.refused()) {
            EXPECT_EQ(r.colour, StatusColour::Unchanged);
        }
    }
}

// The pattern rule puts 8 in front, and a lone "-" is accepted.
TEST(PatternCommand, OneToSixCharacters) {
    const std::vector<LengthCase> cases = {
        {"543210", "8543210"},
        {"-", "8-"},
        {"", ""},
        {"1234567", ""},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandOrRefusal r = patternCommand(QString::fromUtf8(c.text));
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        EXPECT_EQ(r.refusal,
                  *c.command ? QString() : QStringLiteral("Fehler! 1...6 Zeichen eingeben!"));
        if (r.refused()) {
            EXPECT_EQ(r.colour, StatusColour::Unchanged);
        }
    }
}

} // namespace
