/*
 * Runs commands from faces and from two schedules through one queue to one adapter, and answers
 * them. Commands become jobs that take() queues or refuses; the queue's results and the direct
 * refusals both end in answer(), which writes the journal, keeps the recent answers and emits. A
 * clock setting that meets a closed adapter is held in missed until onAdapterChanged() sees the
 * port open, and lateDue carries its due time on to the answer. The stopped flag shuts the way
 * into the queue at the end.
 */
#include "service/ClockService.h"

#include "base/ControlEscapes.h"
#include "service/CommandMessage.h"
#include "service/ServiceText.h"

namespace {
// The command of the clock setting, as its answers name it; the schedule's other
// entries are answered from the same source.
const QString ClockSetting = QStringLiteral("uhr");
// What answers name the presses of a face's key (its release: KeyReleaseCommand).
const QString KeyDownCommand = QStringLiteral("taste drücken");

// The frames of "taste", down and up, the key let go at once.
std::pair<CommandStep, CommandStep> keySteps() {
    // The Release mark lets CommandQueue::stop() recognise a key release that has not gone out yet
    // and still send it.
    return {CommandStep{0, {keyFrame(true)}, {}, CommandStep::Key::Press},
            CommandStep{0, {keyFrame(false)}, {}, CommandStep::Key::Release}};
}
} // namespace

// Members are built in the order the header declares them: env must come before link and the
// schedules, which read it here. The writer touches link only when a frame goes out.
ClockService::ClockService(const ServiceOptions& options, ServiceEnvironment environment,
                           QObject* parent)
    : QObject(parent), o(options), env(std::move(environment)), link(env.portNumber, env.resolver),
      queue(options.pauseMs, [this](const QByteArray& bytes) { return link.write(bytes); }),
      schedule(options.dailySync, env.clock), commands(options.schedule, env.clock) {
    connect(&link, &AdapterLink::changed, this, &ClockService::onAdapterChanged);
    connect(&link, &AdapterLink::noted, this, &ClockService::say);
    connect(&queue, &CommandQueue::done, this, &ClockService::answer);
    connect(&schedule, &ClockSchedule::due, this, &ClockService::onDue);
    connect(&commands, &CommandSchedule::due, this,
            [this](std::size_t entry) { runScheduled(entry, false); });
    connect(&commands, &CommandSchedule::changed, this,
            [this] { emit scheduleChanged(commands.nextRunsJson()); });
    keyHold.setSingleShot(true);
    keyHold.setTimerType(Qt::PreciseTimer);
    // The timed release is answered to the face whose press started the timer.
    connect(&keyHold, &QTimer::timeout, this, [this] { releaseKey(keyHeldFrom); });
}

void ClockService::start() {
    stopped = false;
    // Started before the link, because an opening port makes onAdapterChanged() ask commands for
    // what to catch up.
    commands.start();
    link.start();
    schedule.start();
}

// The order matters: stopped is set first so that the answers given by queue.stop() note no missed
// setting and new commands are refused. The queue may still write a key release, so the port must
// be open until that is done and the bytes are drained. A second call does nothing.
void ClockService::stop() {
    if (stopped) {
        return;
    }
    stopped = true;
    keyHold.stop();
    queue.stop(ServiceText::tr("Abgebrochen: die Brücke endet."));
    // A copy, so that the message can name the device even if link's state changes during the
    // drain.
    const AdapterState held = link.state();
    if (const qint64 left = link.drain(EndDrainMs); left > 0) {
        say(unsentAtEndText(env.portNumber, left, held.device));
    }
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
    if (s.open && missed) {
        // Emptied before setClock(), since answer() notes a new miss only while missed is empty.
        // The missed setting is also queued ahead of the entries caught up below.
        const MissedSync late = *missed;
        missed.reset();
        setClock(late.due, late.afterSwitch, true);
    }
    // At the start and whenever the adapter is back, the clock is brought to the
    // state the schedule gives it now.
    if (s.open && !adapterWasOpen && !stopped) {
        for (std::size_t entry : commands.catchUp()) {
            runScheduled(entry, true);
        }
    }
    // Only the step from closed to open catches up; another change while the port stays open runs
    // no entry again.
    adapterWasOpen = s.open;
}

void ClockService::runScheduled(std::size_t entry, bool caughtUp) {
    const QString text = commands.entry(entry).text();
    say(caughtUp ? ServiceText::tr("Zeitplan nachgeholt: „%1“.").arg(text)
                 : ServiceText::tr("Zeitplan: „%1“.").arg(text));
    // Takes the same way as a face's command, so it is checked, refused and answered alike.
    submit(commands.entry(entry).command.toUtf8(), ScheduleSource);
}

void ClockService::submit(const QByteArray& payload, const QString& source, bool retained) {
    CommandMessage m = readCommandMessage(
        payload, retained, o.pauseMs, env.folder, env.clock,
        [this](const QString& note) { say(note); }, remembered);
    if (!m.refusal.isEmpty()) {
        refuse(m.command, source, m.refusal);
        return;
    }
    // take() stores this only once the job is in the queue; a refused command leaves the
    // remembered colours as they were.
    const WordMemory after = m.memory;
    take({m.command, source, std::move(m.steps)}, fullRefusal(), &after);
}

void ClockService::onDue(bool afterSwitch) {
    missed.reset(); // a later setting makes an earlier one needless
    setClock(env.clock(), afterSwitch, false);
}

void ClockService::setClock(const QDateTime& due, bool afterSwitch, bool late) {
    CommandMessage m =
        readCommandMessage(QByteArrayLiteral("uhr"), false, o.pauseMs, env.folder, env.clock);
    if (late) {
        say(ServiceText::tr("Der Adapter ist wieder da: das Stellen der Uhr von %1 wird "
                            "nachgeholt.")
                .arg(due.toString(QStringLiteral("HH:mm"))));
    } else {
        say(afterSwitch ? ServiceText::tr("Umstellung der Uhrzeit: die Uhr wird gestellt.")
                        : ServiceText::tr("Tägliches Stellen der Uhr."));
    }
    if (!stopped && !link.state().open) {
        // Noted before refuse(): answer() then finds missed filled and does not add the promise to
        // the refusal a second time.
        missed = MissedSync{due, afterSwitch};
        refuse(m.command, ScheduleSource,
               link.closedText() + u' ' +
                   ServiceText::tr("Die Uhr wird gestellt, sobald der Adapter wieder da ist."));
        return;
    }
    if (late) {
        // Set before take(), which may refuse at once; answer() reads the due time and clears it.
        lateDue = due;
    }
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
        // The first frame knows the colour a closed adapter shows in; a job whose first step has
        // no frame ready stays red.
        if (!job.steps.empty() && !job.steps.front().frames.empty()) {
            colour = job.steps.front().frames.front().closedColour;
        }
        refuse(job.command, job.topic, link.closedText(), colour);
        return;
    }
    // Copied because the job is moved away even when the queue turns it down.
    const QString command = job.command;
    const QString topic = job.topic;
    if (!queue.add(std::move(job))) {
        refuse(command, topic, fullText.arg(MaxWaitingCommands));
    } else if (after != nullptr) {
        remembered = *after; // as the window's colour steps, kept once the command is taken
    }
}

void ClockService::pressKey(const QString& source) {
    auto [down, up] = keySteps();
    CommandQueue::Job job{KeyDownCommand, source, {}};
    // Only the press is a step of the job. The release lies apart in releaseSteps, so the queue
    // can hold the job after the press and play the rest on release() or stop().
    job.steps.push_back(std::move(down));
    job.holdsKey = true;
    job.releaseSteps.push_back(std::move(up));
    job.releaseCommand = KeyReleaseCommand;
    take(std::move(job), fullRefusal());
}

void ClockService::releaseKey(const QString& source) {
    // release() finds a press that is held, under way or still waiting, whichever face made it,
    // and puts the key's release right behind it.
    if (stopped || !queue.release(KeyReleaseCommand, source)) {
        // No key down: the key goes up all the same, as the window's button does.
        CommandQueue::Job job{KeyReleaseCommand, source, {}};
        job.steps.push_back(keySteps().second);
        job.releasesKey = true;
        take(std::move(job), fullRefusal());
        return;
    }
    // The release is queued; the timer would only send a second one.
    keyHold.stop();
}

QString ClockService::fullRefusal() {
    return ServiceText::tr("Warteschlange voll: %1 Kommandos warten; abgelehnt.");
}

void ClockService::refuse(const QString& command, const QString& source, const QString& refusal,
                          StatusColour colour) {
    answer({command, source, refusal, {}, colour});
}

void ClockService::answer(const CommandQueue::Done& given) {
    CommandQueue::Done done = given;
    const bool clockSetting = done.topic == ScheduleSource && done.command == ClockSetting;
    // A setting that was already late keeps its first due time: due at 04:00, caught up at 06:00
    // and lost again, it is noted as 04:00 once more.
    if (clockSetting && !done.refusal.isEmpty() && !stopped && !missed && !link.state().open) {
        // The adapter went while the clock was being set: set it again once it is back.
        missed = MissedSync{lateDue.value_or(env.clock()), false};
        done.refusal +=
            u' ' + ServiceText::tr("Die Uhr wird gestellt, sobald der Adapter wieder da ist.");
    }
    // Set only when the press went out and no release was asked for meanwhile, so the time runs
    // from the press itself, not from its queueing.
    if (done.keyHeld) {
        keyHeldFrom = done.topic;
        keyHold.start(KeyHoldMaxMs);
    }
    if (!done.refusal.isEmpty()) {
        // One arg() call fills all three places, so a "%2" inside a command's text is not taken
        // for a place marker.
        say(ServiceText::tr("Kommando „%1“ (%2) abgelehnt: %3")
                .arg(escapedControls(done.command), escapedControls(done.topic),
                     escapedControls(done.refusal)));
    }
    QJsonObject json = answerJson(done.command, done.topic, done.refusal, done.frames,
                                  done.refusalColour, env.clock());
    if (const qint64 waiting = link.waitingBytes(); waiting > 0 && done.refusal.isEmpty()) {
        // Handed to the port, not yet taken by the device (of this and earlier commands).
        json.insert(QStringLiteral("waiting"), waiting);
    }
    if (lateDue && clockSetting) {
        // A setting made late: when it was due.
        json.insert(QStringLiteral("due"), isoTime(*lateDue));
        // Cleared so that the next day's answer does not carry this due time.
        lateDue.reset();
    }
    // Stored before the signal, so a receiver that asks recentAnswers() finds this one too. The
    // 51st answer pushes out the oldest.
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
    env.err(JournalPrefix + text);
}
