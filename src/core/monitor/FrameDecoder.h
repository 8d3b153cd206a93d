#pragma once
// The byte stream that reaches the adapter, cut back into frames: the inverse
// of the frame builders. Fed with whatever pieces a read gives; every byte ends
// up in exactly one frame or one malformed run, in the order it came.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <type_traits>
#include <vector>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseRules.h"

enum class FrameKind { Function, Upload, Pulse, Key, Malformed };

// Why bytes form no frame.
enum class Flaw {
    None,
    Unknown,         // bytes that start no frame
    FunctionCut,     // a command text not closed by two terminators
    FunctionTooLong, // a command text of more than 7 characters
    UploadCut,       // an upload that ended before its five values
    UploadNotClosed, // five values, then no 255
    PulseCut,        // a pulse byte without its terminator
};

// The five durations of an upload, as the table of pulse times holds them.
using PulseTimes = std::remove_const_t<decltype(PulsePresets)>;

struct DecodedFrame {
    FrameKind kind = FrameKind::Malformed;
    QByteArray bytes;
    QString command;             // Function: the command text
    PulseTimes times{};          // Upload: the five durations in ms
    Pulse pulse = Pulse::Ms1000; // Pulse
    bool pressed = false;        // Key: 62 pressed, 60 released
    Flaw flaw = Flaw::None;      // Malformed
};

class FrameDecoder {
  public:
    // Decodes a piece of the stream; a frame not yet complete waits for the next piece.
    std::vector<DecodedFrame> feed(QByteArrayView chunk);
    // The line went quiet or was lost: whatever waits comes out as a malformed run.
    std::vector<DecodedFrame> flush();
    // Bytes are waiting for the rest of their frame.
    bool pending() const { return !held.isEmpty(); }

    // Malformed runs are cut into lines of at most this many bytes.
    static constexpr qsizetype LongestRun = 32;

  private:
    enum class State { Idle, Unknown, Function, FunctionEnd, Upload, UploadEnd, Pulse };

    void take(char byte, std::vector<DecodedFrame>& out);
    void begin(char byte, std::vector<DecodedFrame>& out);
    Flaw flawOfHeld() const;
    void emitHeld(Flaw flaw, std::vector<DecodedFrame>& out);
    void emitFrame(DecodedFrame frame, std::vector<DecodedFrame>& out);

    State state = State::Idle;
    QByteArray held;
    bool overlong = false; // the command text being read already passed LongestRun
};
