#include <gtest/gtest.h>

#include "functions/CommandRules.h"
#include "link/Conversions.h"

namespace {

struct ClockSetCase {
    const char* text;
    const char* command; // empty: format message
};

TEST(ClockSet, TwoFourOrSixCharacters) {
    const std::vector<ClockSetCase> cases = {
        {"30", "730"},
        {"1405", "71405"},
        {"240331", "7240331"},
        {"24.331", "724.331"},
        {"24a331", "724a331"}, // characters are the encoder's test
        {"", ""},
        {"1", ""},
        {"123", ""},
        {"12345", ""},
        {"1234567", ""},
    };
    for (const ClockSetCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandOrRefusal r = clockSet(QString::fromUtf8(c.text));
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        EXPECT_EQ(r.refusal, *c.command
                                 ? QString()
                                 : QStringLiteral("Format Uhr: [ss], [hhmm] Datum: [ddmmjj]!"));
        EXPECT_EQ(r.colour, MessageColour::Red);
    }
}

struct PcClockCase {
    QDateTime now;
    const char* timeCommand;
    const char* seconds;
    const char* dateCommand;
};

TEST(PcClock, TimeAndDateCommands) {
    const std::vector<PcClockCase> cases = {
        {QDateTime(QDate(2031, 3, 24), QTime(14, 5, 37)), "71405", "37", "7240331"},
        {QDateTime(QDate(2031, 3, 24), QTime(14, 5, 59)), "71405", "59", "7240331"},
        {QDateTime(QDate(2000, 1, 2), QTime(0, 0, 1)), "70000", "01", "7020100"},
        {QDateTime(QDate(2099, 12, 31), QTime(23, 59, 9)), "72359", "09", "7311299"},
    };
    for (const PcClockCase& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(clockTimeCommand(TimeText(c.now)), QString::fromUtf8(c.timeCommand));
        EXPECT_EQ(secondsOf(TimeText(c.now)), QString::fromUtf8(c.seconds));
        EXPECT_EQ(clockDateCommand(DateText(c.now)), QString::fromUtf8(c.dateCommand));
    }
}

} // namespace
