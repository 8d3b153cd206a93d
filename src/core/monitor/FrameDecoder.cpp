#include "monitor/FrameDecoder.h"

#include "adapter/PulseRules.h"
#include "link/Encoder.h"

namespace {

enum class Opens : quint8 { Nothing, Command, Upload, Pulse, Key };

// What each byte opens, asked of the builders themselves so that the two sides
// cannot drift apart: a command character is one the encoder sends as itself.
const std::array<Opens, 256>& opens() {
    static const std::array<Opens, 256> table = [] {
        std::array<Opens, 256> t{};
        t.fill(Opens::Nothing);
        for (int b = 0; b < 256; ++b) {
            const FunctionFrame f = buildFunctionFrame(QString(QChar(b)));
            if (f.result == FunctionFrame::Result::Sent) {
                t[b] = Opens::Command;
            }
        }
        t[UploadOpen] = Opens::Upload;
        for (Pulse p : AllPulses) {
            t[pulseCode(p)] = Opens::Pulse;
        }
        t[KeyDown] = Opens::Key;
        t[KeyUp] = Opens::Key;
        return t;
    }();
    return table;
}

Opens opensOf(char byte) {
    return opens()[static_cast<unsigned char>(byte)];
}

bool is(char byte, int code) {
    return static_cast<unsigned char>(byte) == code;
}

} // namespace

std::vector<DecodedFrame> FrameDecoder::feed(QByteArrayView chunk) {
    std::vector<DecodedFrame> out;
    for (char byte : chunk) {
        take(byte, out);
    }
    return out;
}

std::vector<DecodedFrame> FrameDecoder::flush() {
    std::vector<DecodedFrame> out;
    emitHeld(flawOfHeld(), out);
    return out;
}

Flaw FrameDecoder::flawOfHeld() const {
    switch (state) {
    case State::Idle:
        break;
    case State::Unknown:
        return Flaw::Unknown;
    case State::Function:
    case State::FunctionEnd:
        return overlong ? Flaw::FunctionTooLong : Flaw::FunctionCut;
    case State::Upload:
        return Flaw::UploadCut;
    case State::UploadEnd:
        return Flaw::UploadNotClosed;
    case State::Pulse:
        return Flaw::PulseCut;
    }
    return Flaw::None;
}

void FrameDecoder::take(char byte, std::vector<DecodedFrame>& out) {
    switch (state) {
    case State::Idle:
    case State::Unknown:
        if (opensOf(byte) != Opens::Nothing) {
            if (state == State::Unknown) {
                emitHeld(Flaw::Unknown, out);
            }
            begin(byte, out);
            return;
        }
        held += byte;
        state = State::Unknown;
        if (held.size() >= LongestRun) {
            emitHeld(Flaw::Unknown, out);
        }
        return;
    case State::Function:
        if (opensOf(byte) == Opens::Command) {
            held += byte;
            if (held.size() >= LongestRun) {
                // Far too long for a command text: show it in pieces and keep
                // counting it as one text, so its end is not taken for a frame.
                emitHeld(Flaw::FunctionTooLong, out);
                state = State::Function;
                overlong = true;
            }
            return;
        }
        if (is(byte, Terminator)) {
            held += byte;
            state = State::FunctionEnd;
            return;
        }
        break;
    case State::FunctionEnd:
        if (is(byte, Terminator)) {
            held += byte;
            const qsizetype length = held.size() - 2;
            if (overlong || length > LongestCommand) {
                emitHeld(Flaw::FunctionTooLong, out);
                return;
            }
            DecodedFrame f;
            f.kind = FrameKind::Function;
            f.command = QString::fromLatin1(held.first(length));
            emitFrame(std::move(f), out);
            return;
        }
        break;
    case State::Upload:
        // The five values are plain bytes: any of them may look like a frame byte.
        held += byte;
        if (held.size() == 1 + qsizetype(PulsePresets.size())) {
            state = State::UploadEnd;
        }
        return;
    case State::UploadEnd:
        if (is(byte, UploadClose)) {
            held += byte;
            DecodedFrame f;
            f.kind = FrameKind::Upload;
            for (std::size_t i = 0; i < f.times.size(); ++i) {
                f.times[i] = static_cast<quint8>(held[static_cast<qsizetype>(i) + 1]);
            }
            emitFrame(std::move(f), out);
            return;
        }
        break;
    case State::Pulse:
        if (is(byte, Terminator)) {
            held += byte;
            DecodedFrame f;
            f.kind = FrameKind::Pulse;
            for (Pulse p : AllPulses) {
                if (is(held[0], pulseCode(p))) {
                    f.pulse = p;
                }
            }
            emitFrame(std::move(f), out);
            return;
        }
        break;
    }
    // The byte does not continue the frame begun: that frame is broken off and
    // the byte is read afresh, so the next frame is not lost with it.
    emitHeld(flawOfHeld(), out);
    take(byte, out);
}

void FrameDecoder::begin(char byte, std::vector<DecodedFrame>& out) {
    held.resize(0);
    held += byte;
    switch (opensOf(byte)) {
    case Opens::Command:
        state = State::Function;
        return;
    case Opens::Upload:
        state = State::Upload;
        return;
    case Opens::Pulse:
        state = State::Pulse;
        return;
    case Opens::Key: {
        DecodedFrame f;
        f.kind = FrameKind::Key;
        f.pressed = is(byte, KeyDown);
        emitFrame(std::move(f), out);
        return;
    }
    case Opens::Nothing:
        break;
    }
}

void FrameDecoder::emitHeld(Flaw flaw, std::vector<DecodedFrame>& out) {
    if (held.isEmpty()) {
        // Only after a piece of an overlong text: nothing is left to show.
        state = State::Idle;
        overlong = false;
        return;
    }
    DecodedFrame f;
    f.kind = FrameKind::Malformed;
    f.flaw = flaw;
    emitFrame(std::move(f), out);
}

void FrameDecoder::emitFrame(DecodedFrame frame, std::vector<DecodedFrame>& out) {
    // A copy of its own; the buffer keeps its room for the next frame.
    frame.bytes = QByteArray(held.constData(), held.size());
    held.resize(0);
    state = State::Idle;
    overlong = false;
    out.push_back(std::move(frame));
}
