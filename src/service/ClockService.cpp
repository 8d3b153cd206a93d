#include "service/ClockService.h"

#include "base/Language.h"
#include "service/CommandMessage.h"
#include "service/ServiceText.h"

namespace {
const QString Program = QStringLiteral("glimmora-mqtt: ");
// What answers name the presses and releases of a face's key.
const QString KeyDownCommand = QStringLiteral("taste drücken");
const QString KeyUpCommand = QStringLiteral("taste loslassen");
} // namespace

ClockService::ClockService(const ServiceOptions& options, ServiceEnvironment environment,
                           QObject* parent)
    : QObject(parent), o(options), env(std::move(environment)), link(env.portNumber, env.resolver),
      queue(options.pauseMs, [this](const QByteArray& bytes) { return link.write(bytes); }),
      schedule(options.dailySync, env.clock) {
    connect(&link, &AdapterLink::changed, this, &ClockService::onAdapterChanged);
    connect(&queue, &CommandQueue::done, this, &ClockService::answer);
    connect(&schedule, &ClockSchedule::due, this, &ClockService::onDue);
    keyHold.setSingleShot(true);
    connect(&keyHold, &QTimer::timeout, this, [this] { releaseKey(keyHeldFrom); });
}

void ClockService::start() {
    stopped = false;
    link.start();
    schedule.start();
}

void ClockService::stop() {
    if (stopped) {
        return;
    }
    stopped = true;
    keyHold.stop();
    queue.stop(ServiceText::tr("Abgebrochen: die Brücke endet."));
    link.drain(EndDrainMs);
    link.stop();
}

void ClockService::onAdapterChanged() {
    const AdapterState& s = link.state();
    if (s.open) {
        say(ServiceText::tr("Adapter %1 offen.").arg(s.device));
    } else if (s.reason != QLatin1String("stopped")) {
        say(s.message.text.trimmed() +
            (s.message.details.isEmpty() ? QString() : u' ' + s.message.details));
    }
    emit adapterChanged(link.stateJson());
}

QString ClockService::noAdapterText() const {
    return (shownText("Frame", NoPortText) + u' ' + link.state().message.text).trimmed();
}

void ClockService::submit(const QByteArray& payload, const QString& source, bool retained) {
    CommandMessage m = readCommandMessage(
        payload, retained, o.pauseMs, env.folder, env.clock,
        [this](const QString& note) { say(note); }, remembered);
    if (!m.refusal.isEmpty()) {
        refuse(m.command, source, m.refusal);
        return;
    }
    const WordMemory after = m.memory;
    take({m.command, source, std::move(m.steps)},
         ServiceText::tr("Warteschlange voll: %1 Kommandos warten; abgelehnt."), &after);
}

void ClockService::onDue(bool afterSwitch) {
    CommandMessage m =
        readCommandMessage(QByteArrayLiteral("uhr"), false, o.pauseMs, env.folder, env.clock);
    say(afterSwitch ? ServiceText::tr("Umstellung der Uhrzeit: die Uhr wird gestellt.")
                    : ServiceText::tr("Tägliches Stellen der Uhr."));
    take({m.command, ScheduleSource, std::move(m.steps)},
         ServiceText::tr("Warteschlange voll: %1 Kommandos warten."));
}

// Into the queue, or refused: no adapter, the service ended, or the queue is full.
void ClockService::take(CommandQueue::Job job, const QString& fullText, const WordMemory* after) {
    if (stopped) {
        refuse(job.command, job.topic, ServiceText::tr("Abgebrochen: die Brücke endet."));
        return;
    }
    if (!link.state().open) {
        StatusColour colour = StatusColour::Red;
        if (!job.steps.empty() && !job.steps.front().frames.empty()) {
            colour = job.steps.front().frames.front().closedColour;
        }
        refuse(job.command, job.topic, noAdapterText(), colour);
        return;
    }
    const QString command = job.command;
    const QString topic = job.topic;
    if (!queue.add(std::move(job))) {
        refuse(command, topic, fullText.arg(MaxWaitingCommands));
    } else if (after != nullptr) {
        remembered = *after; // as the window's colour steps, kept once the command is taken
    }
}

void ClockService::pressKey(const QString& source) {
    Command key;
    key.kind = Command::Kind::Key;
    CommandSteps steps = commandSteps({key}, o.pauseMs, {}, env.clock);
    CommandQueue::Job job{KeyDownCommand, source, {}};
    job.steps.push_back(std::move(steps.steps.front()));
    job.holdsKey = true;
    job.releaseSteps.push_back(std::move(steps.steps.back()));
    job.releaseSteps.back().delayMs = 0;
    job.releaseCommand = KeyUpCommand;
    take(std::move(job), ServiceText::tr("Warteschlange voll: %1 Kommandos warten; abgelehnt."));
}

void ClockService::releaseKey(const QString& source) {
    if (stopped || !queue.release(KeyUpCommand, source)) {
        // No key down: the key goes up all the same, as the window's button does.
        Command key;
        key.kind = Command::Kind::Key;
        CommandSteps steps = commandSteps({key}, o.pauseMs, {}, env.clock);
        CommandQueue::Job job{KeyUpCommand, source, {}};
        job.steps.push_back(std::move(steps.steps.back()));
        job.steps.back().delayMs = 0;
        job.releasesKey = true;
        take(std::move(job),
             ServiceText::tr("Warteschlange voll: %1 Kommandos warten; abgelehnt."));
        return;
    }
    keyHold.stop();
}

void ClockService::refuse(const QString& command, const QString& source, const QString& refusal,
                          StatusColour colour) {
    answer({command, source, refusal, {}, colour});
}

void ClockService::answer(const CommandQueue::Done& done) {
    if (done.keyHeld) {
        keyHeldFrom = done.topic;
        keyHold.start(KeyHoldMaxMs);
    }
    if (!done.refusal.isEmpty()) {
        say(ServiceText::tr("Kommando „%1“ (%2) abgelehnt: %3")
                .arg(done.command, done.topic, done.refusal));
    }
    const QJsonObject json = answerJson(done.command, done.topic, done.refusal, done.frames,
                                        done.refusalColour, env.clock());
    recent.push_back(json);
    while (recent.size() > static_cast<std::size_t>(RecentAnswers)) {
        recent.pop_front();
    }
    emit answered(json);
}

QList<QJsonObject> ClockService::recentAnswers() const {
    return QList<QJsonObject>(recent.begin(), recent.end());
}

void ClockService::say(const QString& text) {
    const QString line = Program + text;
    env.err(line);
    emit said(line);
}
