// When the bridge sets the clock by itself.
#include <QTimeZone>
#include <gtest/gtest.h>

#include "service/ClockSchedule.h"
#include "support/QtPrinters.h"

namespace {

TEST(ClockSchedule, NextSyncIsTheDailyTimeOrASwitchWhicheverComesFirst) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const auto at = [&berlin](const char* text) {
        return QDateTime(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).date(),
                         QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).time(),
                         berlin);
    };
    const struct {
        const char* now;
        QTime daily;
        const char* next; // local time in Berlin
        bool afterSwitch;
    } cases[] = {
        {"2031-06-01T11:00:00", QTime(12, 0), "2031-06-01T12:00:00", false},
        {"2031-06-01T12:00:00", QTime(12, 0), "2031-06-02T12:00:00", false}, // not twice
        {"2031-06-01T23:59:00", QTime(0, 0), "2031-06-02T00:00:00", false},
        // Spring: 02:00 CET is 03:00 CEST; one second later the clock is set.
        {"2031-03-30T01:00:00", QTime(12, 0), "2031-03-30T03:00:01", true},
        {"2031-03-29T13:00:00", QTime(12, 0), "2031-03-30T03:00:01", true},
        // A daily time that the switch skips is taken an hour later.
        {"2031-03-30T00:30:00", QTime(2, 30), "2031-03-30T03:00:01", true},
        {"2031-03-30T03:00:02", QTime(2, 30), "2031-03-30T03:30:00", false},
        {"2031-03-30T03:30:00", QTime(2, 30), "2031-03-31T02:30:00", false},
        // Autumn: 03:00 CEST becomes 02:00 CET.
        {"2031-10-26T01:00:00", QTime(12, 0), "2031-10-26T02:00:01", true},
        {"2031-10-26T11:00:00", QTime(12, 0), "2031-10-26T12:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        const std::optional<ClockSync> next = nextClockSync(at(c.now), c.daily, berlin);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->afterSwitch, c.afterSwitch);
        if (c.afterSwitch) {
            // After the switch the local time is shown in the new offset.
            EXPECT_EQ(next->when.toTimeZone(berlin).toString(Qt::ISODate).left(19),
                      QString::fromLatin1(c.next));
        } else {
            EXPECT_EQ(next->when, at(c.next));
        }
    }
    EXPECT_FALSE(nextClockSync(at("2031-06-01T11:00:00"), std::nullopt, berlin));
    // A zone without summer time: only the daily time.
    const QTimeZone utc(QByteArrayLiteral("UTC"));
    const std::optional<ClockSync> plain =
        nextClockSync(QDateTime(QDate(2031, 3, 30), QTime(1, 0), utc), QTime(12, 0), utc);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->afterSwitch);
}

} // namespace
