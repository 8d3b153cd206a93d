// The decoder against every frame builder and against broken streams.
#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseRules.h"
#include "functions/FixedCommands.h"
#include "link/Encoder.h"
#include "monitor/FrameDecoder.h"

namespace {

// The shown form of a run of bytes of the given kind.
std::string run(const std::string& kind, const QByteArray& b) {
    std::string s = kind;
    for (char c : b) {
        // char may be signed, in which case byte 255 would be shown as -1 without the cast.
        s += " " + std::to_string(static_cast<unsigned char>(c));
    }
    return s;
}

// A frame as text for readable comparisons: kind, flaw and byte codes.
std::string shown(const DecodedFrame& f) {
    // Both tables are indexed by the enum's number, so their order must match FrameKind and Flaw.
    // A value added to either enum needs its entry here, or the index runs past the end or picks
    // the wrong name.
    static const char* kinds[] = {"function", "upload", "pulse", "key", "malformed"};
    static const char* flaws[] = {"",          "unknown",         "functionCut", "functionTooLong",
                                  "uploadCut", "uploadNotClosed", "pulseCut"};
    std::string kind = kinds[int(f.kind)];
    // The flaw is shown for malformed pieces only, as in "malformed/pulseCut 125"; the other kinds
    // show just their name and bytes.
    if (f.kind == FrameKind::Malformed) {
        kind += std::string("/") + flaws[int(f.flaw)];
    }
    return run(kind, f.bytes);
}

std::vector<std::string> shown(const std::vector<DecodedFrame>& frames) {
    std::vector<std::string> out;
    for (const DecodedFrame& f : frames) {
        out.push_back(shown(f));
    }
    return out;
}

// One decoder takes all chunks in turn, so a frame may begin in one and end in another. With
// flushAtEnd the bytes still waiting are forced out, as when the line goes quiet; without it an
// unfinished frame is missing from the result.
std::vector<DecodedFrame> decode(const std::vector<QByteArray>& chunks, bool flushAtEnd) {
    FrameDecoder d;
    std::vector<DecodedFrame> out;
    for (const QByteArray& chunk : chunks) {
        for (DecodedFrame& f : d.feed(chunk)) {
            out.push_back(std::move(f));
        }
    }
    if (flushAtEnd) {
        for (DecodedFrame& f : d.flush()) {
            out.push_back(std::move(f));
        }
    }
    return out;
}

// Lets the tables give bytes as the same decimal codes that the shown form prints. Codes must lie
// in 0 to 255; 0 is allowed, which a plain string literal would treat as its end.
QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray b;
    for (int c : codes) {
        b += static_cast<char>(c);
    }
    return b;
}

// Decodes a frame that should stand alone. The flush brings out any leftover bytes too, so a frame
// that was only partly recognised shows up as a wrong count.
DecodedFrame only(const QByteArray& frame) {
    const std::vector<DecodedFrame> out = decode({frame}, true);
    EXPECT_EQ(out.size(), 1u) << frame.toHex().toStdString();
    // The failed count above does not end the test, so an empty result must not reach front(). The
    // default frame lets the caller's comparisons go on.
    return out.empty() ? DecodedFrame{} : out.front();
}

TEST(FrameDecoder, EveryBuilderDecodesBackToWhatItWasBuiltFrom) {
    QStringList commands;
    for (const FixedCommand& fixed : Fixed::All) {
        commands << fixed.command();
    }
    commands << QStringLiteral("05") << QStringLiteral("0-32768") << QStringLiteral("1100")
             << QStringLiteral("211500") << QStringLiteral("4001") << QStringLiteral("433777")
             << QStringLiteral("5123456") << QStringLiteral("7240331") << QStringLiteral("-");
    // Collects every frame built below, so that the end of the test can decode them again as one
    // stream.
    QByteArray all;
    for (const QString& kdo : commands) {
        const Frame built = commandFrame(kdo);
        ASSERT_TRUE(built.sends()) << kdo.toStdString();
        const DecodedFrame f = only(built.bytes);
        EXPECT_EQ(f.kind, FrameKind::Function) << kdo.toStdString();
        // The decoded command is the text without its two terminators, exactly as it was given to
        // the encoder.
        EXPECT_EQ(f.command, kdo);
        EXPECT_EQ(f.bytes, built.bytes);
        all += built.bytes;
    }
    // The values include 36, 43 and 255, which are also the upload's first byte, the "+"
    // terminator and the closing byte. Five values have to be counted off, since looking for 255
    // would end the second upload too early.
    const std::array<std::array<quint8, 5>, 4> uploads{{{60, 50, 30, 50, 80},
                                                        {36, 43, 255, 0, 10},
                                                        {255, 255, 255, 255, 255},
                                                        {36, 36, 36, 36, 36}}};
    for (const auto& times : uploads) {
        std::array<QString, 5> texts;
        for (std::size_t i = 0; i < times.size(); ++i) {
            // uploadFrame takes its times as text, so the numbers are turned into strings first.
            texts[i] = QString::number(times[i]);
        }
        const Frame built = uploadFrame(texts);
        const DecodedFrame f = only(built.bytes);
        EXPECT_EQ(f.kind, FrameKind::Upload);
        EXPECT_EQ(f.times, times);
        EXPECT_EQ(f.bytes, built.bytes);
        all += built.bytes;
    }
    for (Pulse p : AllPulses) {
        const DecodedFrame f = only(pulseFrame(p).bytes);
        EXPECT_EQ(f.kind, FrameKind::Pulse);
        EXPECT_EQ(f.pulse, p);
        all += pulseFrame(p).bytes;
    }
    for (bool pressed : {true, false}) {
        const DecodedFrame f = only(keyFrame(pressed).bytes);
        EXPECT_EQ(f.kind, FrameKind::Key);
        EXPECT_EQ(f.pressed, pressed);
        all += keyFrame(pressed).bytes;
    }
    // All of them back to back, in one read and byte by byte.
    const std::vector<DecodedFrame> whole = decode({all}, true);
    std::vector<QByteArray> single;
    for (char c : all) {
        single.push_back(QByteArray(1, c));
    }
    // One frame per command, upload and pulse, plus 2 for the key pressed and released.
    EXPECT_EQ(whole.size(), std::size_t(commands.size()) + uploads.size() + AllPulses.size() + 2);
    // The cut into reads must not matter, so one byte per read has to give the same frames as a
    // single read.
    EXPECT_EQ(shown(decode(single, true)), shown(whole));
    for (const DecodedFrame& f : whole) {
        EXPECT_NE(f.kind, FrameKind::Malformed) << shown(f);
    }
}

struct StreamCase {
    const char* name;
    // Each element is handed to the decoder as one read, so its borders are part of the case.
    std::vector<QByteArray> reads;
    bool quietAtEnd; // the line went quiet or was lost after the last read
    std::vector<std::string> expected;
};

TEST(FrameDecoder, StreamCases) {
    // Unknown bytes are reported in pieces of at most 32. Two such runs and "xx" therefore give
    // pieces of 32, 32 and 2 bytes.
    const QByteArray x32(32, 'x');
    // With "++" this makes 42 bytes, reported as a piece of 32 and one of 10. The second piece
    // keeps the flaw of the first, because it is still the same overlong command.
    const QByteArray digits40(40, '1');
    // A byte that breaks a frame is not lost but starts the next one. After 36 and five values the
    // decoder expects 255; if "0" comes instead, the upload is reported as not closed and that "0"
    // opens the frame "05++". Commands hold up to seven characters, and the eighth makes them too
    // long.
    const std::vector<StreamCase> cases = {
        {"frame split over several reads", {"0", "5", "+", "+"}, false, {"function 48 53 43 43"}},
        {"upload split over reads",
         {bytes({36, 60}), bytes({50, 30}), bytes({50, 80, 255})},
         false,
         {"upload 36 60 50 30 50 80 255"}},
        {"several frames in one read",
         {QByteArray("05++}+><") + bytes({36, 60, 50, 30, 50, 80, 255}) + "9++"},
         false,
         {"function 48 53 43 43", "pulse 125 43", "key 62", "key 60",
          "upload 36 60 50 30 50 80 255", "function 57 43 43"}},
        {"upload values 36, 43 and 255",
         {bytes({36, 36, 43, 255, 43, 36, 255})},
         false,
         {"upload 36 36 43 255 43 36 255"}},
        {"upload values that look like frames",
         {bytes({36, 48, 62, 125, 60, 94}), bytes({255})},
         false,
         {"upload 36 48 62 125 60 94 255"}},
        {"frame cut by a lost line", {"0", "5"}, true, {"malformed/functionCut 48 53"}},
        {"frame cut after one terminator, next frame follows",
         {"05+", "11++"},
         false,
         {"malformed/functionCut 48 53 43", "function 49 49 43 43"}},
        {"upload cut by a lost line",
         {bytes({36, 60, 50})},
         true,
         {"malformed/uploadCut 36 60 50"}},
        {"upload without its 255, next frame follows",
         {bytes({36, 60, 50, 30, 50, 80}), "05++"},
         false,
         {"malformed/uploadNotClosed 36 60 50 30 50 80", "function 48 53 43 43"}},
        {"junk between frames",
         {"05++xyz}+"},
         false,
         {"function 48 53 43 43", "malformed/unknown 120 121 122", "pulse 125 43"}},
        {"lone terminators and 255 before a frame",
         {bytes({43, 43, 255}) + "9++"},
         false,
         {"malformed/unknown 43 43 255", "function 57 43 43"}},
        {"junk at the end of the line",
         {"05++", "\r\n"},
         true,
         {"function 48 53 43 43", "malformed/unknown 13 10"}},
        {"pulse without terminator",
         {"}0++"},
         false,
         {"malformed/pulseCut 125", "function 48 43 43"}},
        {"key inside a command",
         {"0>5++"},
         false,
         {"malformed/functionCut 48", "key 62", "function 53 43 43"}},
        {"seven characters", {"0123456++"}, false, {"function 48 49 50 51 52 53 54 43 43"}},
        {"eight characters",
         {"01234567++"},
         false,
         {"malformed/functionTooLong 48 49 50 51 52 53 54 55 43 43"}},
        {"long junk in runs of 32",
         {x32 + x32 + "xx"},
         true,
         {run("malformed/unknown", x32), run("malformed/unknown", x32),
          "malformed/unknown 120 120"}},
        {"a long command is one malformed text, not a frame at its end",
         {digits40 + "++"},
         false,
         {run("malformed/functionTooLong", digits40.left(32)),
          "malformed/functionTooLong 49 49 49 49 49 49 49 49 43 43"}},
        {"nothing waits after whole frames",
         {"05++", ">"},
         true,
         {"function 48 53 43 43", "key 62"}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(decode(c.reads, c.quietAtEnd)), c.expected);
        // Every byte once, in order, however the stream is cut into reads.
        QByteArray in;
        std::vector<QByteArray> single;
        for (const QByteArray& r : c.reads) {
            in += r;
            for (char ch : r) {
                single.push_back(QByteArray(1, ch));
            }
        }
        QByteArray outBytes;
        // Always flushed, whatever the case says, because the byte count only works out once
        // nothing is waiting in the decoder.
        const std::vector<DecodedFrame> whole = decode({in}, true);
        for (const DecodedFrame& f : whole) {
            outBytes += f.bytes;
        }
        EXPECT_EQ(outBytes, in);
        // The malformed pieces must also be cut at the same places, not just hold the same bytes
        // in total.
        EXPECT_EQ(shown(decode(single, true)), shown(whole));
    }
}

// pending() tells whether bytes are being held back for a frame that is not finished. It turns
// true with "05+" and false again once the second "+" completes the frame.
TEST(FrameDecoder, WaitsOnlyWhileAFrameIsOpen) {
    FrameDecoder d;
    EXPECT_TRUE(d.feed("05+").empty());
    EXPECT_TRUE(d.pending());
    EXPECT_EQ(d.feed("+").size(), 1u);
    EXPECT_FALSE(d.pending());
    // A whole frame has already been handed out, so flushing must neither repeat it nor report an
    // empty one.
    EXPECT_TRUE(d.flush().empty());
    // After a flush the next frame starts afresh.
    d.feed(bytes({36, 1}));
    EXPECT_EQ(d.flush().size(), 1u);
    // If the flush had left the upload open, "1++" would be taken as three more of its values.
    EXPECT_EQ(shown(d.feed("1++")), std::vector<std::string>{"function 49 43 43"});
}

} // namespace
