#pragma once
// The commands as timed steps of frames, for glimmora-send and glimmora-mqtt
// alike: the pauses between two commands, the seconds of "uhr" after its hours
// and minutes, a key released after its hold time. A frame that does not show
// the clock's time is built once, when the steps are made, and its rule's refusal
// is known before anything goes out; a frame of "uhr", "datum" and ">Alarm" when it
// goes out, since it shows the time of that moment (">Alarm" is also checked when
// the steps are made, as the window checks it at the click).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "commands/CommandWords.h"
#include "link/Frame.h"

struct CommandStep {
    int delayMs = 0; // waited before the frames
    std::vector<Frame> frames;
    // For the clock's frames: builds them at the moment they go out (in place of frames).
    std::function<std::vector<Frame>()> atSendTime;
    enum class Key { None, Press, Release } key = Key::None;

    // The frames to write now.
    std::vector<Frame> take() const { return atSendTime ? atSendTime() : frames; }
};

struct CommandSteps {
    std::vector<CommandStep> steps;
    // The status text of the first frame that its rule refused, as the window
    // shows it; no step is made then, and nothing may go out.
    std::optional<QString> refusal;
};

// The five box texts after the window's start: the presets, then the values of
// the pulse-time file in the folder; notes says what of the file was not read.
struct StoredPulseTimes {
    std::array<QString, 5> texts;
    QStringList notes;
};
StoredPulseTimes storedPulseTimes(const QString& folder);

// pauseMs: between two commands. storedTimes: asked once, only when "impulse"
// comes without values.
CommandSteps commandSteps(const std::vector<Command>& commands, int pauseMs,
                          const std::function<std::array<QString, 5>()>& storedTimes,
                          const std::function<QDateTime()>& clock);
