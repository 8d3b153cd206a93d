// Text from outside shown in messages and listings: what would act on a terminal
// or move the text around is escaped, everything else stays as it was.
#include <gtest/gtest.h>

#include "base/ControlEscapes.h"
#include "base/FileAccess.h"
#include "base/ProgramOptions.h"
#include "support/QtPrinters.h"

namespace {

TEST(ControlEscapes, ControlAndInvisibleCharactersAreEscaped) {
    const struct {
        QString text;
        const char* shown;
    } cases[] = {
        {QString(), ""},
        {QStringLiteral("zaehlen 5"), "zaehlen 5"},
        {QString::fromUtf8("zählen ٥ ５ Straße 😀 „x“"), "zählen ٥ ５ Straße 😀 „x“"},
        {QStringLiteral("\x1b[2J\x1b]0;weg\a"), "\\x1b[2J\\x1b]0;weg\\x07"},
        {QStringLiteral("ab\bc"), "ab\\x08c"},
        {QStringLiteral("a\tb\nc\rd"), "a\\tb\\nc\\rd"},
        {QString(QChar(0)) + u'x', "\\x00x"},
        {QStringLiteral("\x7f"), "\\x7f"},
        {QString(QChar(0x85)) + QChar(0x9b) + u'K', "\\x85\\x9bK"},
        {QString(QChar(0x2028)) + QChar(0x2029), "\\u2028\\u2029"},
        {QString(QChar(0x202e)) + QStringLiteral("abc") + QChar(0x2066), "\\u202eabc\\u2066"},
        {QString(QChar(0xfeff)) + QChar(0x200b), "\\ufeff\\u200b"},
        {QString::fromUcs4(U"\U000E0041x"), "\\U000e0041x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(escapedControls(c.text), QString::fromUtf8(c.shown));
    }
    // A lone half of a pair is no control character: left for the path rule.
    const QString lone(QChar(0xdc80));
    EXPECT_EQ(escapedControls(lone), lone);
}

// Every message that quotes an argument or shows a path escapes them alike.
TEST(ControlEscapes, QuotedArgumentsAndShownPathsAreEscaped) {
    EXPECT_EQ(quotedArgument(QStringLiteral("\x1b[31mrot\a")),
              QString::fromUtf8("„\\x1b[31mrot\\x07“"));
    EXPECT_EQ(quotedArgument(QString(QChar(0x2028))), QString::fromUtf8("„\\u2028“"));
    EXPECT_EQ(shownPath(QStringLiteral("/tmp/a\tfrei\nCOM09")),
              QStringLiteral("/tmp/a\\tfrei\\nCOM09"));
    EXPECT_EQ(shownPath(QStringLiteral("/tmp//uhr/./COM3")), QStringLiteral("/tmp/uhr/COM3"));
}

} // namespace
