// The command words and their timed steps of frames, as glimmora-send and
// glimmora-mqtt both send them.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseFile.h"
#include "base/Conversions.h"
#include "commands/CommandSteps.h"
#include "functions/CommandRules.h"
#include "link/Encoder.h"
#include "support/QtPrinters.h"

namespace {

constexpr int PauseMs = 700;

QStringList words(const char* line) {
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

std::vector<Command> commandsOf(const char* line) {
    std::vector<Command> commands;
    const std::optional<QString> problem = readCommandWords(words(line), commands);
    EXPECT_FALSE(problem) << line << ": " << problem.value_or(QString()).toStdString();
    return commands;
}

// A clock that gives the listed times one after the other, and counts the reads.
struct ScriptedClock {
    std::deque<QDateTime> times;
    int reads = 0;
    std::function<QDateTime()> function() {
        return [this] {
            ++reads;
            const QDateTime now = times.empty() ? QDateTime() : times.front();
            if (!times.empty()) {
                times.pop_front();
            }
            return now;
        };
    }
};

QDateTime at(int h, int m, int s) {
    return QDateTime(QDate(2031, 6, 1), QTime(h, m, s));
}

const std::array<QString, 5> FileTimes{"11", "22", "33", "44", "55"};

// One step as the tests compare it: the wait, the bytes of each frame, the key.
struct Shown {
    int delayMs;
    std::vector<QByteArray> frames;
    CommandStep::Key key = CommandStep::Key::None;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    os << "{" << s.delayMs << ":";
    for (const QByteArray& f : s.frames) {
        os << " [" << f.toHex(' ').toStdString() << "]";
    }
    return os << " key " << static_cast<int>(s.key) << "}";
}

std::vector<Shown> shown(const CommandSteps& planned) {
    std::vector<Shown> out;
    for (const CommandStep& step : planned.steps) {
        Shown s{step.delayMs, {}, step.key};
        for (const Frame& frame : step.take()) {
            s.frames.push_back(frame.bytes);
        }
        out.push_back(s);
    }
    return out;
}

QByteArray command(const QString& text) {
    return commandFrame(text).bytes;
}
QByteArray hoursMinutes(const QDateTime& t) {
    return command(clockTimeCommand(TimeText(t)));
}
QByteArray seconds(const QDateTime& t) {
    return command(clockSecondsCommand(secondsOf(TimeText(t))));
}

TEST(CommandSteps, EachCommandBecomesItsFramesWithTheirPauses) {
    using Key = CommandStep::Key;
    const QByteArray down = keyFrame(true).bytes;
    const QByteArray up = keyFrame(false).bytes;
    const struct {
        const char* line;
        std::vector<Shown> expected;
    } cases[] = {
        {"05", {{0, {command("05")}}}},
        {"kdo 6- 0", {{0, {command("6-")}}, {PauseMs, {command("0")}}}},
        {"impuls1000 IMPULS200 startimpuls",
         {{0, {pulseFrame(Pulse::Ms1000).bytes}},
          {PauseMs, {pulseFrame(Pulse::Ms200).bytes}},
          {PauseMs, {pulseFrame(Pulse::Start).bytes}}}},
        {"impulse 60 50 30 50 80", {{0, {uploadFrame({"60", "50", "30", "50", "80"}).bytes}}}},
        {"impulse", {{0, {uploadFrame(FileTimes).bytes}}}},
        {"taste 250 05",
         {{0, {down}, Key::Press}, {250, {up}, Key::Release}, {PauseMs, {command("05")}}}},
        // The clock's steps read the scripted clock: 12:00:00 for each read.
        {"uhr datum",
         {{0, {hoursMinutes(at(12, 0, 0))}},
          {SecondsDelayMs, {seconds(at(12, 0, 0))}},
          {PauseMs, {command(clockDateCommand(DateText(at(12, 0, 0))))}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto clock = [] { return at(12, 0, 0); };
        const CommandSteps planned = commandSteps(
            commandsOf(c.line), PauseMs, [] { return FileTimes; }, clock);
        EXPECT_FALSE(planned.refusal);
        EXPECT_EQ(shown(planned), c.expected);
    }
}

// A frame is built once. Those that do not read the clock are built with the
// steps, so that a refusal is known before anything goes out; the clock is read
// only when its frames go out, once for each.
TEST(CommandSteps, FramesAreBuiltOnceAndTheClockOnlyWhenItsFramesGoOut) {
    ScriptedClock clock{{at(9, 15, 0), at(9, 15, 2)}};
    int fileReads = 0;
    const CommandSteps planned = commandSteps(
        commandsOf("05 uhr impulse impulse 1 2 3 4 5"), PauseMs,
        [&fileReads] {
            ++fileReads;
            return FileTimes;
        },
        clock.function());
    ASSERT_EQ(planned.steps.size(), 5u);
    EXPECT_EQ(clock.reads, 0);
    EXPECT_EQ(fileReads, 1); // only for "impulse" without values
    for (std::size_t i : {0u, 3u, 4u}) {
        EXPECT_FALSE(planned.steps[i].atSendTime) << i;
        EXPECT_EQ(planned.steps[i].frames.size(), 1u) << i;
    }
    EXPECT_EQ(planned.steps[1].take().at(0).bytes, hoursMinutes(at(9, 15, 0)));
    EXPECT_EQ(clock.reads, 1);
    EXPECT_EQ(planned.steps[2].take().at(0).bytes, seconds(at(9, 15, 2)));
    EXPECT_EQ(clock.reads, 2);
}

// A refusal anywhere leaves no step at all: not even the commands before it go
// out. The text is the window's status text.
TEST(CommandSteps, RefusalAnywhereLeavesNothingToSend) {
    const struct {
        const char* line;
        const char* refusal;
    } cases[] = {
        {"05 31x 06", " Fehler! Nur Zeichen 0...9 und -  zugelassen!"},
        {"uhr taste 10 12345678", nullptr},
        {"impulse", nullptr}, // the stored times below hold no byte value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedClock clock;
        const CommandSteps planned = commandSteps(
            commandsOf(c.line), PauseMs,
            [] {
                return std::array<QString, 5>{"60", "50", "300", "50", "80"};
            },
            clock.function());
        ASSERT_TRUE(planned.refusal);
        if (c.refusal != nullptr) {
            EXPECT_EQ(*planned.refusal, QString::fromUtf8(c.refusal));
        }
        EXPECT_FALSE(planned.refusal->trimmed().isEmpty());
        EXPECT_TRUE(planned.steps.empty());
        EXPECT_EQ(clock.reads, 0);
    }
}

// "uhr" as the window's "Uhr" and its tick: when the minute turns between the
// hours and minutes and the seconds, the new minute goes out first, so the clock
// is not a minute slow.
TEST(CommandSteps, ClockTickSendsTheNewMinuteBeforeTheSeconds) {
    const struct {
        QDateTime sent, tick;
        std::vector<QByteArray> tickFrames;
    } cases[] = {
        {at(12, 34, 10), at(12, 34, 12), {seconds(at(12, 34, 12))}},
        {at(12, 34, 59), at(12, 35, 1), {hoursMinutes(at(12, 35, 1)), seconds(at(12, 35, 1))}},
        {at(23, 59, 58), at(0, 0, 0), {hoursMinutes(at(0, 0, 0)), seconds(at(0, 0, 0))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.toString().toStdString());
        ScriptedClock clock{{c.sent, c.tick}};
        const CommandSteps planned = commandSteps(
            commandsOf("uhr"), PauseMs, [] { return FileTimes; }, clock.function());
        ASSERT_EQ(planned.steps.size(), 2u);
        EXPECT_EQ(planned.steps[0].take().at(0).bytes, hoursMinutes(c.sent));
        std::vector<QByteArray> tick;
        for (const Frame& frame : planned.steps[1].take()) {
            tick.push_back(frame.bytes);
        }
        EXPECT_EQ(tick, c.tickFrames);
    }
}

// The box texts of "impulse" without values: the window's presets, then what
// the pulse-time file in the folder holds; a file that cannot be read is said.
TEST(CommandSteps, StoredPulseTimesComeFromTheFolderAsTheWindowReadsThem) {
    QTemporaryDir dir;
    const StoredPulseTimes none = storedPulseTimes(dir.path());
    EXPECT_EQ(none.texts, (std::array<QString, 5>{"60", "50", "30", "50", "80"}));
    EXPECT_TRUE(none.notes.isEmpty());

    QFile file(QDir(dir.path()).filePath(PulseFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pulseFileBytes({11, 22, 33, 44, 55}));
    file.close();
    const StoredPulseTimes read = storedPulseTimes(dir.path());
    EXPECT_EQ(read.texts, FileTimes);
    EXPECT_TRUE(read.notes.isEmpty());

    ASSERT_TRUE(file.remove());
    ASSERT_TRUE(QDir(dir.path()).mkdir(PulseFileName)); // a folder by that name
    const StoredPulseTimes folder = storedPulseTimes(dir.path());
    EXPECT_EQ(folder.texts, none.texts);
    ASSERT_EQ(folder.notes.size(), 1);
    EXPECT_TRUE(folder.notes[0].contains(PulseFileName)) << folder.notes[0].toStdString();
}

} // namespace
