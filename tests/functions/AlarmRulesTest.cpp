#include <gtest/gtest.h>

#include "functions/CommandRules.h"
#include "link/Conversions.h"
#include "link/Encoder.h"

namespace {

const char* const TooLate = "Alarmzeit max. 9 Stunden später!";
const char* const Passed = "Alarmzeit verstrichen!";

struct CountdownCase {
    QTime pcTime;
    const char* target;  // text of T_Zeit
    const char* command; // empty: refused with `refusal`
    const char* refusal;
};

TEST(AlarmCountdown, ClockTimeToRunTimeOrRefusal) {
    const QTime t1015(10, 15, 0);
    const std::vector<CountdownCase> cases = {
        {t1015, "1130", "211500", ""},
        {t1015, "1045", "203000", ""}, // under one hour: leading 0
        {t1015, "1020", "20500", ""},
        {t1015, "1016", "20100", ""},
        {QTime(10, 15, 59), "1016", "20100", ""}, // seconds are not used
        {t1015, "1115", "210000", ""},            // exactly one hour: no leading 0
        {t1015, "1075", "210000", ""},            // minutes above 59 are not checked
        {t1015, "1914", "285900", ""},            // 539 minutes, the longest span
        {t1015, "1915", "", TooLate},             // 540 minutes
        {t1015, "1015", "", Passed},
        {t1015, "1014", "", TooLate}, // just passed: 1439 minutes ahead
        {QTime(23, 50, 0), "10", "202000", ""},
        {QTime(23, 59, 0), "0", "20100", ""},
        {QTime(20, 0, 0), "", "240000", ""},
        // A typed fraction keeps its point, which the encoder refuses.
        {t1015, "1016.125", "20112.5", ""},
        // Below zero even after the day correction: an elapsed time, not "20-6000".
        {QTime(23, 59, 0), "-101", "", Passed},
        {t1015, "-1e308", "", Passed},
        {t1015, "1e308", "", TooLate},
        {t1015, "-1e999", "", Passed}, // beyond a double: minus infinity
        {t1015, "1e999", "", TooLate},
    };
    for (const CountdownCase& c : cases) {
        const QString timeText = TimeText(QDateTime(QDate(2031, 3, 24), c.pcTime));
        SCOPED_TRACE(testing::Message() << timeText.toStdString() << " " << c.target);
        const CommandOrRefusal r = alarmCountdown(timeText, QString::fromUtf8(c.target));
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal));
        EXPECT_EQ(r.colour, StatusColour::Red);
    }
}

TEST(AlarmCountdown, FractionalRunTimeIsRefusedByTheEncoder) {
    const CommandOrRefusal r =
        alarmCountdown(QStringLiteral("10:15:00"), QStringLiteral("1016.125"));
    EXPECT_EQ(buildFunctionFrame(r.command).result, FunctionFrame::Result::BadCharacter);
}

struct AlarmSetCase {
    const char* text;
    const char* command; // empty: format message
};

TEST(AlarmSet, OnlyTheLengthIsTested) {
    const std::vector<AlarmSetCase> cases = {
        {"730", "6730"}, {"0730", "60730"}, {"7:30", "67:30"}, {"", ""}, {"73", ""}, {"07300", ""},
    };
    for (const AlarmSetCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandOrRefusal r = alarmSet(QString::fromUtf8(c.text));
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        EXPECT_EQ(r.refusal,
                  *c.command ? QString() : QStringLiteral("Format Weckzeit: [hmm] oder [hhmm]!"));
        EXPECT_EQ(r.colour, StatusColour::Red);
    }
}

} // namespace
