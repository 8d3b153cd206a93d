/*
 * Checks the conversions between numbers, texts and byte characters, and the clock texts. ValueOf
 * reads the number at the start of a text; SignedText, PlainDigits and NumberText write numbers in
 * different forms, and RoundToInt16 and WholePart make them whole. Some tests make German the
 * default locale, with its decimal comma, to show that the results do not depend on it. That
 * setting holds for the whole process, so each of them sets a locale again at its end.
 */
#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "base/Conversions.h"

namespace {

struct ValueCase {
    const char* text;
    double expected;
};

TEST(ValueOf, ReadsTheLeadingNumber) {
    // Blanks, tabs and line feeds are skipped, even between digits, so "1 0 1 6" is 1016; a
    // carriage return ends the number. D marks an exponent as E does: "2d-1" is 0.2. An exponent
    // without digits is ignored, and "&o8" is 0 because 8 is no octal digit.
    const std::vector<ValueCase> cases = {
        {"015", 15},   {"12ab", 12},         {"1 2", 12},        {"", 0},       {"-5", -5},
        {"1.5", 1.5},  {"1,5", 1},           {"2E3", 2000},      {"2e3", 2000}, {"2D3", 2000},
        {"2d-1", 0.2}, {"2E+2", 200},        {"&H1F", 31},       {"&h1f", 31},  {"&O17", 15},
        {"&o8", 0},    {"&HFFFF", 65535},    {"&", 0},           {"&X1", 0},    {"x7", 0},
        {"+7", 7},     {"- 5", -5},          {" \t\n42", 42},    {"4\r2", 4},   {".5", 0.5},
        {"1.", 1},     {"1.2.3", 1.2},       {"2E", 2},          {"2Ex", 2},    {"-", 0},
        {"+-3", 0},    {"90000.5", 90000.5}, {"0090000", 90000}, {"7:30", 7},   {"1 0 1 6", 1016},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ValueOf(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(ValueOf, BeyondADoubleTooLargeIsInfiniteTooSmallIsZero) {
    const QString zeros(400, u'0');
    // Digits and exponent have to be taken together before the range is judged. A 1 with 400 zeros
    // is too large for a double by itself, but with e-395 it is 1e5; 0. with 400 zeros and a 1 is
    // 1e-401, and with e500 it is 1e99. One exponent here does not even fit into 64 bits.
    const std::vector<std::pair<QString, double>> cases = {
        {QStringLiteral("1E999"), HUGE_VAL},
        {QStringLiteral("-1E999"), -HUGE_VAL},
        {QStringLiteral("1E99999999999999999999"), HUGE_VAL},
        {QStringLiteral("1E-999"), 0},
        {QStringLiteral("0.") + zeros + QStringLiteral("1"), 0},
        {QStringLiteral("1") + zeros + QStringLiteral("e-10"), HUGE_VAL},
        {QStringLiteral("1") + zeros + QStringLiteral("e-395"), 1e5},
        {QStringLiteral("0.") + zeros + QStringLiteral("1e500"), 1e99},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.left(12).toStdString() + "..." + text.right(8).toStdString());
        EXPECT_DOUBLE_EQ(ValueOf(text), expected);
    }
}

TEST(ValueOf, DoesNotFollowTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(ValueOf(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(ValueOf(QStringLiteral("1,5")), 1);
    // EXPECT does not leave the test, so the locale is restored after a mismatch too.
    QLocale::setDefault(before);
}

struct TextCase {
    double value;
    const char* signedText;
    const char* plainDigits;
};

TEST(SignedText, SignPositionThenDigits) {
    // SignedText keeps the first place for the sign, a blank if there is no minus; PlainDigits
    // gives neither, so -5 becomes "5". Negative zero is written like zero.
    const std::vector<TextCase> cases = {
        {15, " 15", "15"},
        {-5, "-5", "5"},
        {0, " 0", "0"},
        {12.25, " 12.25", "12.25"},
        {48, " 48", "48"},
        {1012.5, " 1012.5", "1012.5"},
        {-32768, "-32768", "32768"},
        {90000, " 90000", "90000"},
        {-0.0, " 0", "0"},
        {1114, " 1114", "1114"},
    };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SignedText(c.value), QString::fromUtf8(c.signedText));
        EXPECT_EQ(PlainDigits(c.value), QString::fromUtf8(c.plainDigits));
    }
    QLocale::setDefault(QLocale::c());
}

TEST(SignedText, FractionsAlwaysHoldANonDigit) {
    // The last value is simply 1e20: doubles lie 16384 apart there and the half is lost. It passes
    // only if its text has something like an exponent.
    for (double v : {0.5, -0.25, 1e-7, 123456.789, 1e20 + 0.5}) {
        SCOPED_TRACE(v);
        const QString digits = PlainDigits(v);
        bool onlyDigits = true;
        for (QChar c : digits) {
            // A minus counts as a digit here, so that a sign alone cannot satisfy the test.
            onlyDigits = onlyDigits && (c.isDigit() || c == u'-');
        }
        EXPECT_FALSE(onlyDigits) << digits.toStdString();
    }
}

TEST(RoundToInt16, HalvesGoToTheEvenNeighbour) {
    // 2.5 and 3.5 go to 2 and 4, not both upwards. Values outside the range end at its nearest
    // limit and NaN becomes 0; this must be settled before a cast, which is undefined for them.
    const std::vector<std::pair<double, int>> cases = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.4, 0},
        {-0.4, 0},
        {0.5, 0},
        {1.5, 2},
        {2.6, 3},
        {-2.6, -3},
        {32766, 32766},
        {-32768.5, -32768},
        {32766.4, 32766},
        {7, 7},
        // No caller passes these; they stay defined all the same.
        {1e9, 32767},
        {-1e300, -32768},
        {std::numeric_limits<double>::infinity(), 32767},
        {std::nan(""), 0},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RoundToInt16(value), expected);
    }
}

// Negative numbers go down, not towards zero: -2.3 gives -3, where a cast would give -2.
TEST(WholePart, GreatestWholeNumberNotAbove) {
    EXPECT_EQ(WholePart(2.7), 2);
    EXPECT_EQ(WholePart(-2.3), -3);
    EXPECT_EQ(WholePart(11.3), 11);
    EXPECT_EQ(WholePart(-1), -1);
}

TEST(NumberText, DigitsWithoutSignPosition) {
    EXPECT_EQ(NumberText(11500), QStringLiteral("11500"));
    EXPECT_EQ(NumberText(0), QStringLiteral("0"));
    EXPECT_EQ(NumberText(-42), QStringLiteral("-42"));
    // Values no whole-number type holds stay defined and show what they are.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberText(-inf), QStringLiteral("-inf"));
    EXPECT_EQ(NumberText(inf), QStringLiteral("inf"));
    EXPECT_EQ(NumberText(std::nan("")), QStringLiteral("nan"));
    EXPECT_EQ(NumberText(-1e300), QStringLiteral("-1e+300"));
}

TEST(ByteChar, OneCharacterOfThatCode) {
    for (int v : {0, 10, 13, 36, 43, 127, 128, 255}) {
        SCOPED_TRACE(v);
        const QString c = ByteChar(v);
        // ASSERT, because at(0) needs a character to be there.
        ASSERT_EQ(c.size(), 1);
        EXPECT_EQ(c.at(0).unicode(), v);
        // char may be signed, and 255 would then read as -1 without the cast.
        EXPECT_EQ(static_cast<unsigned char>(c.toLatin1().at(0)), v);
    }
}

TEST(ClockTexts, FixedFormsWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Single-digit parts show the leading zeros. The date is month, day, year: 3 April becomes
    // 04-03.
    const QDateTime evening(QDate(2031, 4, 3), QTime(21, 5, 7));
    EXPECT_EQ(TimeText(evening), QStringLiteral("21:05:07"));
    EXPECT_EQ(DateText(evening), QStringLiteral("04-03-2031"));
    const QDateTime midnight(QDate(1999, 12, 31), QTime(0, 0, 0));
    EXPECT_EQ(TimeText(midnight), QStringLiteral("00:00:00"));
    EXPECT_EQ(DateText(midnight), QStringLiteral("12-31-1999"));
    QLocale::setDefault(QLocale::c());
}

} // namespace
