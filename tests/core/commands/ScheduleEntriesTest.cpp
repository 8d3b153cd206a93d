// Schedule entries: reading them, their next run across the switches of summer and
// winter time, and the entries that bring the clock to the schedule's state.
#include <QTimeZone>
#include <gtest/gtest.h>

#include "commands/ScheduleEntries.h"
#include "support/QtPrinters.h"

namespace {

const QTimeZone Berlin("Europe/Berlin");

QDateTime at(const char* localIso) {
    const QDateTime plain = QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate);
    return QDateTime(plain.date(), plain.time(), Berlin);
}

ScheduleEntry entry(const char* text) {
    ScheduleEntry e;
    const std::optional<QString> problem = readScheduleEntry(QString::fromUtf8(text), &e);
    EXPECT_FALSE(problem) << text << ": " << problem.value_or(QString()).toStdString();
    return e;
}

TEST(ScheduleEntries, ReadTimeDaysAndCommand) {
    const struct {
        const char* text;
        const char* shown;
        const char* state;
    } cases[] = {
        {"22:00 helligkeit 10", "22:00 helligkeit 10", "helligkeit"},
        {"07:00 Mo-Fr helligkeit auto", "07:00 Mo-Fr helligkeit auto", "helligkeit"},
        {"06:30 Sa,So wecker 0800", "06:30 Sa,So wecker 0800", "wecker"},
        {"  7:05\tzaehlen   5 ", "07:05 zaehlen 5", ""},
        {"08:00 sa-mo anzeige zeit", "08:00 Mo,Sa,So anzeige zeit", "anzeige"},
        {"08:00 Mon-Wed,Fri farbe zeit gn", "08:00 Mo-Mi,Fr farbe zeit gn", "farbe zeit"},
        {"08:00 farbe datum >", "08:00 farbe datum >", ""},
        {"09:00 wecker anzeigen", "09:00 wecker anzeigen", ""},
        {"09:00 rgb 3 255", "09:00 rgb 3 255", "rgb 3"},
        {"00:00 Mo,Di,Mi,Do,Fr,Sa,So uhr", "00:00 uhr", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ScheduleEntry e = entry(c.text);
        EXPECT_EQ(e.text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(e.state, QString::fromUtf8(c.state));
    }
}

TEST(ScheduleEntries, RefuseWhatIsNoEntry) {
    for (const char* text : {"", "22:00", "22:00 Mo-Fr", "24:00 helligkeit 10", "22:60 uhr",
                             "22:0 uhr", "2200 uhr", "abc helligkeit 10", "22:00 hallo",
                             "22:00 helligkeit 500", "22:00 Mo-Xy helligkeit 10", "-1:00 uhr",
                             "22:00 Mo--Fr uhr", "٢٢:00 uhr"}) {
        SCOPED_TRACE(text);
        ScheduleEntry e;
        const std::optional<QString> problem = readScheduleEntry(QString::fromUtf8(text), &e);
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->startsWith(QStringLiteral("Zeitplan"))) << problem->toStdString();
    }
}

TEST(ScheduleEntries, NextRunKeepsToTheDaysAndTheSwitches) {
    ASSERT_TRUE(Berlin.isValid());
    const struct {
        const char* entry;
        const char* after;
        const char* next; // local time in Berlin
        int offsetHours;  // of the next run
    } cases[] = {
        {"22:00 helligkeit 10", "2031-06-02T21:59:00", "2031-06-02T22:00:00", 2},
        {"22:00 helligkeit 10", "2031-06-02T22:00:00", "2031-06-03T22:00:00", 2}, // not twice
        // 2031-06-06 is a Friday: the next working day is Monday.
        {"07:00 Mo-Fr helligkeit auto", "2031-06-06T07:00:00", "2031-06-09T07:00:00", 2},
        {"06:30 Sa,So wecker 0800", "2031-06-02T12:00:00", "2031-06-07T06:30:00", 2},
        // Spring: 02:00 CET is 03:00 CEST; a time that does not exist runs at the switch.
        {"02:30 helligkeit 10", "2031-03-30T01:00:00", "2031-03-30T03:00:00", 2},
        {"02:30 helligkeit 10", "2031-03-30T03:00:00", "2031-03-31T02:30:00", 2},
        {"03:30 helligkeit 10", "2031-03-30T01:00:00", "2031-03-30T03:30:00", 2},
        // Autumn: 03:00 CEST becomes 02:00 CET; 02:30 comes twice and runs at the first.
        {"02:30 helligkeit 10", "2031-10-26T01:00:00", "2031-10-26T02:30:00", 2},
        {"01:30 helligkeit 10", "2031-10-26T01:00:00", "2031-10-26T01:30:00", 2},
        {"03:30 helligkeit 10", "2031-10-26T01:00:00", "2031-10-26T03:30:00", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " after " + c.after);
        const QDateTime next = nextRun(entry(c.entry), at(c.after), Berlin);
        ASSERT_TRUE(next.isValid());
        EXPECT_EQ(next.toTimeZone(Berlin).toString(Qt::ISODate).left(19),
                  QString::fromLatin1(c.next));
        EXPECT_EQ(next.toTimeZone(Berlin).offsetFromUtc(), c.offsetHours * 3600);
    }
}

// The repeated hour of the autumn switch runs an entry once: after its run at the
// first 02:30, the second 02:30 (an hour later) is not a run of its own.
TEST(ScheduleEntries, TheRepeatedHourRunsOnce) {
    const ScheduleEntry e = entry("02:30 helligkeit 10");
    const QDateTime first = nextRun(e, at("2031-10-26T01:00:00"), Berlin);
    const QDateTime second = nextRun(e, first, Berlin);
    EXPECT_EQ(first.secsTo(second), 25 * 3600); // the next day's 02:30 CET
    EXPECT_EQ(second.toTimeZone(Berlin).toString(Qt::ISODate).left(19),
              QStringLiteral("2031-10-27T02:30:00"));
}

TEST(ScheduleEntries, NextRunsComeEarliestFirst) {
    const std::vector<ScheduleEntry> entries{entry("22:00 helligkeit 10"),
                                             entry("07:00 helligkeit auto"),
                                             entry("12:00 zaehlen 5")};
    const std::vector<ScheduledRun> runs = nextRuns(entries, at("2031-06-02T08:00:00"), Berlin);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].entry, 2u);
    EXPECT_EQ(runs[1].entry, 0u);
    EXPECT_EQ(runs[2].entry, 1u);
}

TEST(ScheduleEntries, CatchUpRunsTheLatestEntryOfEachStateDueToday) {
    const std::vector<ScheduleEntry> entries{
        entry("22:00 helligkeit 10"),         // 0
        entry("07:00 Mo-Fr helligkeit auto"), // 1
        entry("06:30 Sa,So wecker 0800"),     // 2
        entry("12:00 zaehlen 5"),             // 3: an action, never caught up
        entry("05:00 anzeige datum"),         // 4
        entry("05:30 anzeige zeit"),          // 5
    };
    const struct {
        const char* now;
        std::vector<std::size_t> runs;
    } cases[] = {
        // Monday 2031-06-02
        {"2031-06-02T04:00:00", {}},
        {"2031-06-02T05:10:00", {4}},
        {"2031-06-02T08:00:00", {5, 1}},
        {"2031-06-02T13:00:00", {5, 1}},
        {"2031-06-02T23:00:00", {5, 0}},
        // Sunday 2031-06-08: no working-day brightness, the weekend's alarm
        {"2031-06-08T07:00:00", {5, 2}},
        {"2031-06-08T22:00:00", {5, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(stateCatchUp(entries, at(c.now), Berlin), c.runs);
    }
}

} // namespace
