#pragma once
// Entries of a schedule: "ZEIT[ TAGE] BEFEHL", a local time of day, the days of the
// week it holds on, and a command line of the command words. Plain functions: when
// an entry runs next, across the switches of summer and winter time, and which
// entries bring the clock to the state the schedule gives it at a moment.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <array>
#include <optional>
#include <vector>

struct ScheduleEntry {
    QTime time;                   // local time of day, to the minute
    std::array<bool, 7> days{};   // Monday first
    QString command;              // the command line, as given
    QString state;                // what it sets (e.g. "helligkeit"); empty: an action
    QString text() const;         // the entry as it is shown: "07:00 Mo-Fr helligkeit auto"
};

// Reads one entry; the reason when it cannot be read (the time, the days, or the
// command words themselves).
std::optional<QString> readScheduleEntry(const QString& text, ScheduleEntry* out);

// The first moment strictly after `after` at which the entry runs. A time that the
// spring switch skips runs at the switch; a time the autumn switch repeats runs
// once, at its first occurrence.
QDateTime nextRun(const ScheduleEntry& entry, const QDateTime& after, const QTimeZone& zone);

struct ScheduledRun {
    QDateTime when;
    std::size_t entry; // index into the schedule
};

// The next run of each entry after `after`, earliest first.
std::vector<ScheduledRun> nextRuns(const std::vector<ScheduleEntry>& entries,
                                   const QDateTime& after, const QTimeZone& zone);

// The entries that bring the clock to the schedule's state at `now`: of every
// state the latest entry that was due today (from midnight to now), each once, in
// the order they were due. Actions are never caught up.
std::vector<std::size_t> stateCatchUp(const std::vector<ScheduleEntry>& entries,
                                      const QDateTime& now, const QTimeZone& zone);
