/*
 * Runs tables of inputs through the rules that turn a count step, a stopwatch start or a timer run
 * time into a command text, or into a refusal. The counter rule also carries the last step from
 * call to call, so its cases give the step before and after. The two time rules share one case
 * type but treat the typed text differently: one sends the number read from it, the other the text
 * itself.
 */
#include <gtest/gtest.h>

#include "functions/CommandRules.h"

namespace {

const char* const CountRange = "Zählbereich -32786  ... +32767!";

// lastStep is the stored step handed in, step the one expected back. A refusal returns lastStep
// unchanged.
struct CountCase {
    double v;
    qint16 lastStep;
    const char* command; // empty: refused with the range message
    qint16 step;
};

// A new step is sent as "0" and the number, a repeated one as "0" alone: 5 after 1 gives "05", 1
// after 1 gives "0". Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
TEST(CountStep, StepToCommandOrRefusal) {
    const std::vector<CountCase> cases = {
        {1, 0, "01", 1},
        {1, 1, "0", 1}, // the repeat
        {5, 0, "05", 5},
        {5, 1, "05", 5},
        {32766, 0, "032766", 32766},
        {32767, 7, "", 7}, // refused; the stored step stays
        {-32768, 0, "0-32768", -32768},
        {-32768.5, 0, "0-32768", -32768}, // accepted, halves to the even neighbour
        {-32768.6, 3, "", 3},
        {-32769, 3, "", 3},
        {-5, 0, "0-5", -5},
        {-5, -5, "0", -5},
        {2.5, 2, "02", 2}, // compared unrounded: 2.5 never repeats the stored 2
        {2, 2, "0", 2},
        {3.5, 0, "04", 4},
        {1.5, 0, "02", 2},
        {0.4, 0, "0 0", 0}, // rounds to 0: the blank is refused by the encoder
        {-0.4, 5, "0 0", 0},
        {0.5, 1, "0 0", 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " last " << c.lastStep);
        const CounterCount r = countStep(c.v, c.lastStep);
        const QString expected = QString::fromUtf8(c.command);
        EXPECT_EQ(r.command, expected);
        // Command and refusal exclude each other: exactly one of them is filled.
        EXPECT_EQ(r.refusal, expected.isEmpty() ? QString::fromUtf8(CountRange) : QString());
        EXPECT_EQ(r.step, c.step);
    }
}

struct RunTimeCase {
    const char* text;
    const char* command; // empty: refused
};

// "1" is followed by the number, not by the typed characters: "015" is 15 and gives "115", the
// blank in "1 5" drops out, and "abc" counts as 0 and gives "10".
TEST(StopwatchStart, SendsTheDigitsOfTheValue) {
    const std::vector<RunTimeCase> cases = {
        {"", "10"},       {"0", "10"},     {"abc", "10"},       {"100", "1100"},
        {"0100", "1100"}, {"015", "115"},  {"90000", "190000"}, {"12.5", "112.5"},
        {"1 5", "115"},   {"90000.5", ""}, {"-1", ""},          {"-0.1", ""},
    };
    for (const RunTimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandOrRefusal r = stopwatchStart(QString::fromUtf8(c.text));
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        if (*c.command == '\0') {
            EXPECT_EQ(r.refusal, QStringLiteral("Startzeit 00000...90000!"));
            EXPECT_EQ(r.colour, StatusColour::Unchanged);
        } else {
            EXPECT_FALSE(r.refused());
        }
    }
}

// "2" is followed by the text itself, while the number in it is used for the range test: "015"
// gives "2015", and "12ab" passes as 12 but goes out whole as "212ab".
TEST(TimerRunTime, SendsTheTextAsTyped) {
    const std::vector<RunTimeCase> cases = {
        {"", "2"},
        {"0", "20"},
        {"015", "2015"},
        {"90000", "290000"},
        {"0090000", "20090000"}, // in range; the encoder refuses the length
        {"12ab", "212ab"},
        {" 5", "2 5"},
        {"90001", ""},
        {"90000.5", ""},
        {"-1", ""},
    };
    for (const RunTimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandOrRefusal r = timerRunTime(QString::fromUtf8(c.text));
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        if (*c.command == '\0') {
            EXPECT_EQ(r.refusal, QStringLiteral("Startzeitbereich 00000...90000!"));
            // Red here, while the stopwatch refusal leaves the colour unchanged.
            EXPECT_EQ(r.colour, StatusColour::Red);
        } else {
            EXPECT_FALSE(r.refused());
        }
    }
}

} // namespace
