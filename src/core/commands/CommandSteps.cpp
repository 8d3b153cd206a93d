#include "commands/CommandSteps.h"

#include <memory>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseFile.h"
#include "adapter/PulseRules.h"
#include "base/Conversions.h"
#include "functions/CommandRules.h"
#include "link/Encoder.h"
#include "settings/WorkFiles.h"

StoredPulseTimes storedPulseTimes(const QString& folder) {
    StoredPulseTimes out;
    std::array<quint8, 5> table = PulsePresets;
    QString whyNotRead;
    if (const std::optional<FileStart> file =
            readFileStart(folder, PulseFileName, MaxFileBytes, &whyNotRead)) {
        if (file->cutOff) {
            out.notes << cutOffText(PulseFileName);
        }
        table = pulseTimesAfterReading(table, readPulseTimes(file->bytes));
    } else if (!whyNotRead.isEmpty()) {
        out.notes << notReadText(PulseFileName, whyNotRead);
    }
    for (std::size_t i = 0; i < out.texts.size(); ++i) {
        out.texts[i] = PlainDigits(table[i]);
    }
    return out;
}

namespace {

// A step whose frames read the clock: built when it goes out.
CommandStep clockStep(int delayMs, std::function<std::vector<Frame>()> build) {
    CommandStep step;
    step.delayMs = delayMs;
    step.atSendTime = std::move(build);
    return step;
}

// The steps of "uhr": hours and minutes at once, the seconds SecondsDelayMs later,
// and before them the new minute's hours and minutes when the minute has turned
// meanwhile (as the window's tick after "Uhr").
void addClock(std::vector<CommandStep>& out, int pause, const std::function<QDateTime()>& clock) {
    auto sent = std::make_shared<QString>(); // the time whose hours and minutes went out
    out.push_back(clockStep(pause, [clock, sent] {
        *sent = TimeText(clock());
        return std::vector{commandFrame(clockTimeCommand(*sent))};
    }));
    out.push_back(clockStep(SecondsDelayMs, [clock, sent] {
        std::vector<Frame> frames;
        for (const QString& command : clockTickCommands(*sent, TimeText(clock()))) {
            frames.push_back(commandFrame(command));
        }
        return frames;
    }));
}

} // namespace

CommandSteps commandSteps(const std::vector<Command>& commands, int pauseMs,
                          const std::function<std::array<QString, 5>()>& storedTimes,
                          const std::function<QDateTime()>& clock) {
    CommandSteps out;
    std::vector<CommandStep>& steps = out.steps;
    const auto built = [&steps](int pause, Frame frame, CommandStep::Key key) {
        steps.push_back({pause, {std::move(frame)}, {}, key});
    };
    for (const Command& c : commands) {
        const int pause = steps.empty() ? 0 : pauseMs;
        const std::size_t first = steps.size();
        switch (c.kind) {
        case Command::Kind::Text:
            built(pause, typedCommandFrame({c.text, QString()}), CommandStep::Key::None);
            break;
        case Command::Kind::Rule:
            built(pause, c.typed ? typedCommandFrame(c.answer) : frameFor(c.answer),
                  CommandStep::Key::None);
            break;
        case Command::Kind::AlarmIn: {
            // Read at once, as the window reads the clock at the click, so that the
            // refusal of a time just passed is known before anything goes out; and
            // again when it goes out, so that a command that waited counts down
            // from then (or is refused then, once the time has passed).
            const Frame now = frameFor(alarmCountdown(TimeText(clock()), c.text));
            if (!now.sends()) {
                built(pause, now, CommandStep::Key::None);
                break;
            }
            steps.push_back(clockStep(pause, [clock, target = c.text] {
                return std::vector{frameFor(alarmCountdown(TimeText(clock()), target))};
            }));
            break;
        }
        case Command::Kind::Clock:
            addClock(steps, pause, clock);
            break;
        case Command::Kind::Date:
            steps.push_back(clockStep(pause, [clock] {
                return std::vector{commandFrame(clockDateCommand(DateText(clock())))};
            }));
            break;
        case Command::Kind::Upload:
            built(pause, uploadFrame(c.times ? *c.times : storedTimes()), CommandStep::Key::None);
            break;
        case Command::Kind::Pulse:
            built(pause, pulseFrame(c.pulse), CommandStep::Key::None);
            break;
        case Command::Kind::Key:
            built(pause, keyFrame(true), CommandStep::Key::Press);
            built(c.holdMs, keyFrame(false), CommandStep::Key::Release);
            break;
        }
        // Checked as built. Every command is still made, so that whatever making
        // them says (a pulse-time file not read) is said before the refusal.
        for (std::size_t i = first; i < steps.size() && !out.refusal; ++i) {
            for (const Frame& frame : steps[i].frames) {
                if (!frame.sends()) {
                    out.refusal = frame.status;
                    break;
                }
            }
        }
    }
    if (out.refusal) {
        steps.clear(); // nothing may go out
    }
    return out;
}
