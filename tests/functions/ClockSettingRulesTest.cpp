#include <gtest/gtest.h>

#include "functions/CommandRules.h"
#include "link/Conversions.h"
#include "support/QtPrinters.h"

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
        EXPECT_EQ(r.colour, StatusColour::Red);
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

namespace {

struct TickCase {
    const char* click; // hh:mm:ss whose hours and minutes went out at the click
    const char* tick;  // hh:mm:ss at the tick
    QStringList commands;
};

// The clock ends on the PC's time whatever second the click came in: a tick in
// another minute than the one sent sends that minute again before its seconds.
TEST(PcClock, TickSendsTheNewMinuteBeforeTheSeconds) {
    const std::vector<TickCase> cases = {
        {"14:05:37", "14:05:39", {"739"}},
        {"14:05:57", "14:05:59", {"759"}},
        {"14:05:58", "14:06:00", {"71406", "700"}},
        {"14:05:59", "14:06:01", {"71406", "701"}},
        {"14:59:59", "15:00:01", {"71500", "701"}},
        {"23:59:58", "00:00:00", {"70000", "700"}}, // the date changes as well
        {"23:59:59", "00:00:01", {"70000", "701"}},
        {"14:06:01", "14:05:03", {"71405", "703"}}, // the PC's clock was set back meanwhile
        {"", "14:06:00", {"700"}},   // no click before (ZeitStr empty): no minute to mend
        {"37", "14:06:00", {"700"}}, // nor after a tick, which leaves the seconds alone
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.click);
        EXPECT_EQ(clockTickCommands(QString::fromLatin1(c.click), QString::fromLatin1(c.tick)),
                  c.commands);
    }
}

} // namespace
