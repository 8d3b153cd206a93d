/*
 * Works out when the clock is next to be set and wakes for it with a single timer. nextClockSync()
 * picks the earlier of the daily time and a moment shortly after the zone's next transition.
 * start() and tick() keep that in next, and arm() turns it into a wait that may end early, in
 * which case tick() looks again.
 */
#include "service/ClockSchedule.h"

#include <algorithm>

namespace {
// The local time of day on a date; a time that a spring switch skips is taken
// the same span after the switch.
QDateTime atTime(QDate date, QTime time, const QTimeZone& zone) {
    QDateTime at(date, time, zone);
    if (!at.isValid()) {
        // With 02:30 skipped by a switch from 02:00 to 03:00, this gives 03:30.
        at = QDateTime(date, time.addSecs(3600), zone);
    }
    return at;
}
} // namespace

std::optional<ClockSync> nextClockSync(const QDateTime& now, std::optional<QTime> daily,
                                       const QTimeZone& zone) {
    std::optional<ClockSync> best;
    if (daily) {
        const QDate today = now.toTimeZone(zone).date();
        QDateTime at = atTime(today, *daily, zone);
        // A time equal to now counts as past, so the answer moves to tomorrow.
        if (at <= now) {
            at = atTime(today.addDays(1), *daily, zone);
        }
        best = ClockSync{at, false};
    }
    if (daily && zone.hasDaylightTime()) {
        // Searched from a second back, or a switch at 02:00:00.0 would be overlooked at
        // 02:00:00.4, although its sync at 02:00:01.0 is still to come.
        const QTimeZone::OffsetData change = zone.nextTransition(now.addMSecs(-AfterSwitchMs));
        if (change.atUtc.isValid()) {
            const QDateTime at = change.atUtc.addMSecs(AfterSwitchMs).toTimeZone(zone);
            // On a tie the daily time stays, with afterSwitch false.
            if (at > now && (!best || at < best->when)) {
                best = ClockSync{at, true};
            }
        }
    }
    return best;
}

ClockSchedule::ClockSchedule(std::optional<QTime> daily, std::function<QDateTime()> clock,
                             QObject* parent)
    : QObject(parent), daily(daily), clock(std::move(clock)) {
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &ClockSchedule::tick);
}

void ClockSchedule::start() {
    // Without a daily time nothing is armed, not even for switches.
    if (!daily) {
        return;
    }
    next = nextClockSync(clock(), daily, QTimeZone::systemTimeZone());
    arm();
}

void ClockSchedule::arm() {
    if (!next) {
        return;
    }
    const qint64 wait = clock().msecsTo(next->when);
    // A moment already past gives 0; ten hours give 3600000 ms, which also fits the int.
    timer.start(static_cast<int>(std::clamp<qint64>(wait, 0, LongestScheduleWaitMs)));
}

void ClockSchedule::tick() {
    const QDateTime now = clock();
    // A timer may fire a few ms early, so 10 ms short counts as due. The search then starts 10 ms
    // past the due time: woken at 03:59:59.995 for 04:00, a search from now would find 04:00 again
    // and emit twice.
    if (next && now >= next->when.addMSecs(-10)) {
        const bool afterSwitch = next->afterSwitch;
        next = nextClockSync(next->when.addMSecs(10) > now ? next->when.addMSecs(10) : now, daily,
                             QTimeZone::systemTimeZone());
        emit due(afterSwitch);
    } else {
        // Woken early (cut into hours) or the clock was set: look again from now.
        next = nextClockSync(now.addMSecs(-1), daily, QTimeZone::systemTimeZone());
    }
    arm();
}
