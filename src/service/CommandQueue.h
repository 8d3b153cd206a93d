#pragma once
// Commands run one at a time, in the order they came, with the pauses between
// their steps; a bounded number wait. Nothing here polls: one single-shot
// timer is armed for the next frame only while a command runs.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "commands/CommandSteps.h"
#include "link/Frame.h"

inline constexpr int MaxWaitingCommands = 64;

class CommandQueue : public QObject {
    Q_OBJECT
  public:
    struct Job {
        QString command;
        QString topic; // where it came from
        std::vector<CommandStep> steps;
        // A key pressed by a face: once the steps went out, nothing else runs
        // until release() lets it up (releaseSteps, answered as releaseCommand)
        // or the queue stops.
        bool holdsKey = false;
        std::vector<CommandStep> releaseSteps{};
        QString releaseCommand{};
        bool releasesKey = false; // the key is down before its first step
    };
    struct Done {
        QString command;
        QString topic;
        QString refusal; // empty: every frame went out
        std::vector<Frame> frames;
        StatusColour refusalColour = StatusColour::Red; // as the window shows the refusal
        bool keyHeld = false;                           // a key press whose key is down now
    };
    // Hands a frame's bytes to the adapter; gives why they could not go out.
    using Writer = std::function<std::optional<QString>(const QByteArray& bytes)>;

    CommandQueue(int pauseMs, Writer writer, QObject* parent = nullptr);

    // False when MaxWaitingCommands already wait: the job is not taken.
    bool add(Job job);
    // Lets a key up that a face pressed: at once when it is down, right after its
    // press when that still waits; never refused. False when no key is pressed.
    bool release(const QString& command, const QString& topic);
    // Ends every job now: a key that is down goes up first; every job not done
    // is answered with the reason.
    void stop(const QString& reason);

  signals:
    void done(const CommandQueue::Done& result);

  private:
    void startNext();
    void runStep();
    void finish(const QString& refusal, StatusColour colour = StatusColour::Red);

    int pauseMs;
    bool writeFrames(const std::vector<Frame>& frames, QString* problem,
                     StatusColour* colour = nullptr);

    Writer write;
    std::deque<Job> jobs;
    std::optional<Job> current;
    std::optional<Job> held; // the press whose key is down, with its release
    std::size_t stepIndex = 0;
    std::vector<Frame> sent;
    QTimer timer;
    QElapsedTimer sinceLastFrame; // invalid until the first frame
};
