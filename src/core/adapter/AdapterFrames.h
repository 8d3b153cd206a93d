#pragma once
// The raw frames addressed to the adapter itself: the upload of the pulse
// durations, the single pulses and the key. None goes through the encoder.

#include <QString>
#include <array>

#include "link/Frame.h"

// The upload frame from the five box texts, or the refusal of a box that
// holds no byte value. The port is asked first.
Frame uploadFrame(const std::array<QString, 5>& texts);
// The command word that sends it.
inline constexpr char UploadWord[] = "impulse";

enum class Pulse { Ms1000, Ms200, Start };
inline constexpr std::array<Pulse, 3> AllPulses{Pulse::Ms1000, Pulse::Ms200, Pulse::Start};

// A byte for the adapter with the button that sends it, the command word of the
// command lines and its meaning; the status line shows the meaning and, for a
// pulse, " gesendet.", for the key a point.
struct AdapterByte {
    int code;
    const char* control;
    const char* word; // the key's word also takes the hold time
    const char* meaningUtf8;
    QString commandWord() const { return QString::fromLatin1(word); }
    QString meaning() const { return QString::fromUtf8(meaningUtf8); }
};

// In the order of Pulse.
inline constexpr std::array<AdapterByte, 3> PulseBytes{{
    {125, "i1000", "impuls1000", "Impuls 1000 ms"},
    {123, "i200", "impuls200", "Impuls 200 ms"},
    {94, "iStart", "startimpuls", "Startimpuls 60 ms"},
}};
constexpr const AdapterByte& pulseByte(Pulse pulse) {
    return PulseBytes[static_cast<std::size_t>(pulse)];
}

// One pulse of the clock's button: the pulse byte and one terminator.
Frame pulseFrame(Pulse pulse);
int pulseCode(Pulse pulse); // 125, 123, 94

// The clock's button pressed or released: one byte, no terminator.
inline constexpr AdapterByte KeyPress{62, "Ta", "taste", "Taste gedrückt"};
inline constexpr AdapterByte KeyRelease{60, "Ta", "taste", "Taste losgelassen"};
constexpr const AdapterByte& keyByte(bool pressed) {
    return pressed ? KeyPress : KeyRelease;
}
Frame keyFrame(bool pressed);
inline constexpr int KeyDown = KeyPress.code;
inline constexpr int KeyUp = KeyRelease.code;
