#include "mqtt/CommandQueue.h"

#include <algorithm>

CommandQueue::CommandQueue(int pauseMs, Writer writer, QObject* parent)
    : QObject(parent), pauseMs(pauseMs), write(std::move(writer)) {
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &CommandQueue::runStep);
}

bool CommandQueue::add(Job job) {
    if (jobs.size() >= static_cast<std::size_t>(MaxWaitingCommands)) {
        return false;
    }
    jobs.push_back(std::move(job));
    if (!current) {
        startNext();
    }
    return true;
}

void CommandQueue::startNext() {
    if (jobs.empty()) {
        return;
    }
    current = std::move(jobs.front());
    jobs.pop_front();
    stepIndex = 0;
    sent.clear();
    // The clock needs the same pause between two commands of two messages as
    // between two commands of one line.
    qint64 wait = 0;
    if (sinceLastFrame.isValid()) {
        wait = std::max<qint64>(0, pauseMs - sinceLastFrame.elapsed());
    }
    if (!current->steps.empty()) {
        wait = std::max<qint64>(wait, current->steps.front().delayMs);
    }
    timer.start(static_cast<int>(wait));
}

void CommandQueue::runStep() {
    if (!current) {
        return;
    }
    if (stepIndex >= current->steps.size()) {
        finish(QString());
        return;
    }
    // The clock's frames are built now, and checked as they are built.
    QString problem;
    if (!writeFrames(current->steps[stepIndex].take(), &problem)) {
        finish(problem);
        return;
    }
    ++stepIndex;
    if (stepIndex >= current->steps.size()) {
        finish(QString());
        return;
    }
    timer.start(current->steps[stepIndex].delayMs);
}

// Every frame in order, until one is refused or cannot go out.
bool CommandQueue::writeFrames(const std::vector<Frame>& frames, QString* problem) {
    for (const Frame& frame : frames) {
        if (!frame.sends()) {
            *problem = frame.status.trimmed();
            return false;
        }
        if (const std::optional<QString> failed = write(frame.bytes)) {
            *problem = *failed;
            return false;
        }
        sinceLastFrame.start();
        sent.push_back(frame);
    }
    return true;
}

void CommandQueue::finish(const QString& refusal) {
    timer.stop();
    Done result{current->command, current->topic, refusal, std::move(sent)};
    sent.clear();
    current.reset();
    emit done(result);
    startNext();
}

void CommandQueue::stop(const QString& reason) {
    timer.stop();
    if (current) {
        // A key that is down must not stay down when the bridge ends.
        if (stepIndex > 0 && stepIndex < current->steps.size() &&
            current->steps[stepIndex].key == CommandStep::Key::Release) {
            QString ignored; // the job is answered with the reason of the stop
            writeFrames(current->steps[stepIndex].take(), &ignored);
        }
        Done result{current->command, current->topic, reason, std::move(sent)};
        sent.clear();
        current.reset();
        emit done(result);
    }
    while (!jobs.empty()) {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        emit done(Done{job.command, job.topic, reason, {}});
    }
}
