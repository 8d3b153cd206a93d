#pragma once
// The commands that the bridge runs by itself at the times of its schedule
// (--zeitplan). One single-shot timer is armed for the next run at a time; long
// waits are cut into hours, so a clock that was set or a machine that slept is
// caught up with.

#include <QDateTime>
#include <QJsonArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "commands/ScheduleEntries.h"

class CommandSchedule : public QObject {
    Q_OBJECT
  public:
    CommandSchedule(std::vector<ScheduleEntry> entries, std::function<QDateTime()> clock,
                    QObject* parent = nullptr);
    void start();
    bool empty() const { return entries.empty(); }
    const ScheduleEntry& entry(std::size_t i) const { return entries.at(i); }

    // The entries that bring the clock to the schedule's state now (see stateCatchUp).
    std::vector<std::size_t> catchUp() const;
    // The next run of each entry, earliest first: [{"time": ISO 8601, "command": entry}].
    QJsonArray nextRunsJson() const;

  signals:
    void due(std::size_t entry);
    // The next runs moved on.
    void changed();

  private:
    void arm();
    void tick();

    std::vector<ScheduleEntry> entries;
    std::function<QDateTime()> clock;
    QDateTime handledUntil; // every run up to here has been announced
    QTimer timer;
};
