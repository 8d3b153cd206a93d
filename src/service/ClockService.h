#pragma once
// The clock as a service: one adapter, the queue of its commands, the schedule
// that sets it, the colours it remembers and the answers. Widget-free and
// broker-free; its faces (MQTT, the web page) hand it commands and show what
// it answers.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "commands/CommandWords.h"
#include "link/TxPort.h"
#include "service/AdapterLink.h"
#include "service/ClockSchedule.h"
#include "service/CommandSchedule.h"
#include "service/CommandQueue.h"

struct ServiceEnvironment {
    std::function<void(const QString& line)> err; // the journal (standard error)
    std::function<QDateTime()> clock;             // the PC's local clock
    QString folder;                               // of tavello.ini, Tavello.imp, COM<n>
    int portNumber = 0;                           // 0: a device named directly
    TxPort::Resolver resolver;
};

struct ServiceOptions {
    int pauseMs = 2000;             // between two commands
    std::optional<QTime> dailySync; // when the clock is set each day
    std::vector<ScheduleEntry> schedule{}; // --zeitplan
};

inline constexpr int KeyHoldMaxMs = 10000;
// What the answer to a face's key going up names as its command.
inline const QString KeyReleaseCommand = QStringLiteral("taste loslassen");
inline constexpr int RecentAnswers = 50;
// How long the end waits for the bytes still queued for the adapter.
inline constexpr int EndDrainMs = 1000;

// Where the schedule's own commands come from, as answers name it.
inline const QString ScheduleSource = QStringLiteral("zeitplan");

class ClockService : public QObject {
    Q_OBJECT
  public:
    ClockService(const ServiceOptions& options, ServiceEnvironment env, QObject* parent = nullptr);
    // Opens the adapter, starts the schedule.
    void start();
    // A held key released, the queue ended, the bytes drained, the port given up.
    void stop();

    // One command from any face, a command line of glimmora-send's words or its
    // JSON form; source is the answer's "topic". Every command is answered once.
    void submit(const QByteArray& payload, const QString& source, bool retained = false);
    // A key held by a face: down now, up on releaseKey(), on stop(), or by itself
    // after KeyHoldMaxMs. Each press and release is answered.
    void pressKey(const QString& source);
    void releaseKey(const QString& source);

    const AdapterState& adapter() const { return link.state(); }
    QJsonObject adapterJson() const { return link.stateJson(); }
    QList<QJsonObject> recentAnswers() const;
    // The schedule's next runs, earliest first (see CommandSchedule::nextRunsJson).
    QJsonArray scheduleJson() const { return commands.nextRunsJson(); }

  signals:
    void answered(const QJsonObject& answer);
    void adapterChanged(const QJsonObject& adapter);
    void scheduleChanged(const QJsonArray& nextRuns);

  private:
    void onAdapterChanged();
    void onDue(bool afterSwitch);
    void runScheduled(std::size_t entry, bool caughtUp);
    void setClock(const QDateTime& due, bool afterSwitch, bool late);
    void take(CommandQueue::Job job, const QString& fullText, const WordMemory* after = nullptr);
    static QString fullRefusal();
    void answer(const CommandQueue::Done& given);
    void refuse(const QString& command, const QString& source, const QString& refusal,
                StatusColour colour = StatusColour::Red);
    void say(const QString& text);

    ServiceOptions o;
    ServiceEnvironment env;
    AdapterLink link;
    CommandQueue queue;
    ClockSchedule schedule;
    CommandSchedule commands;
    bool adapterWasOpen = false;
    QTimer keyHold;      // lets a face's key up by itself
    QString keyHeldFrom; // the face that holds it
    bool stopped = false;
    // A setting of the clock that found no adapter: made once it is back, unless
    // the next one comes first.
    struct MissedSync {
        QDateTime due;
        bool afterSwitch = false;
    };
    std::optional<MissedSync> missed;
    std::optional<QDateTime> lateDue; // of the caught-up setting that waits in the queue
    WordMemory remembered; // the colour steps of the commands taken, for the service's lifetime
    std::deque<QJsonObject> recent;
};
