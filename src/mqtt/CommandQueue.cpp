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
    const Frame frame = current->steps[stepIndex].frame();
    if (!frame.sends()) {
        finish(frame.status.trimmed());
        return;
    }
    if (const std::optional<QString> problem = write(frame.bytes)) {
        finish(*problem);
        return;
    }
    sinceLastFrame.start();
    sent.push_back(frame);
    ++stepIndex;
    if (stepIndex >= current->steps.size()) {
        finish(QString());
        return;
    }
    timer.start(current->steps[stepIndex].delayMs);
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
            current->steps[stepIndex].evenWhenStopped) {
            const Frame frame = current->steps[stepIndex].frame();
            if (!write(frame.bytes)) {
                sent.push_back(frame);
            }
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
