#pragma once
// When the bridge sets the clock by itself: daily at a chosen time, and right
// after every switch between summer and winter time of the local zone, when
// the clock is an hour off.

#include <QDateTime>
#include <QObject>
#include <QTime>
#include <QTimeZone>
#include <QTimer>
#include <functional>
#include <optional>

struct ClockSync {
    QDateTime when;
    bool afterSwitch = false; // a daylight-saving switch, not the daily time
};

// How long after a switch the clock is set (its own time then shows the old hour).
inline constexpr int AfterSwitchMs = 1000;

// The first sync strictly after now.
std::optional<ClockSync> nextClockSync(const QDateTime& now, std::optional<QTime> daily,
                                       const QTimeZone& zone);

// Arms one single-shot timer for the next sync at a time; long waits are cut
// into hours, so a clock that was set or a machine that slept is caught up with.
class ClockSchedule : public QObject {
    Q_OBJECT
  public:
    ClockSchedule(std::optional<QTime> daily, std::function<QDateTime()> clock,
                  QObject* parent = nullptr);
    void start();

  signals:
    void due(bool afterSwitch);

  private:
    void arm();
    void tick();

    std::optional<QTime> daily;
    std::function<QDateTime()> clock;
    std::optional<ClockSync> next;
    QTimer timer;
};

inline constexpr qint64 LongestScheduleWaitMs = 3600 * 1000;
