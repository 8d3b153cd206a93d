/*
 * Checks the rules for the five pulse times, from one step to the finished upload. stepUp and
 * stepDown move a value by 2 within its limits, pulseValue turns a typed text into a byte or into
 * nothing, and buildUploadFrame turns five texts into a frame with its status and echo, or into an
 * error. The order of the five is the same throughout: index 0 is the start pulse, with a lower
 * limit of its own.
 */
#include <gtest/gtest.h>

#include "adapter/PulseRules.h"
#include "base/Conversions.h"

namespace {

struct StepCase {
    int index;
    int before;
    int after;
    const char* message;
    bool refused;
};

TEST(PulseSteps, UpStopsAt198) {
    // The value before the step decides: anything below 198 still goes up by 2, so 197 ends at
    // 199. From 198 on it stays and the message comes, but refused is not set.
    const std::vector<StepCase> cases = {
        {4, 196, 198, "", false}, {4, 198, 198, "max. Einzelimpulslänge 198 ms!", false},
        {0, 197, 199, "", false}, {0, 199, 199, "max. Einzelimpulslänge 198 ms!", false},
        {2, 0, 2, "", false},     {1, 255, 255, "max. Einzelimpulslänge 198 ms!", false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.before);
        const PulseStep step = stepUp(static_cast<quint8>(c.before));
        EXPECT_EQ(step.value, c.after);
        EXPECT_EQ(step.message, QString::fromUtf8(c.message));
        EXPECT_FALSE(step.refused);
    }
}

TEST(PulseSteps, DownKeepsStartAt16AndTheOthersAt4) {
    const char* startMin = "Fehler! Startimpuls mindestens 16 ms!";
    // A step down is made only if its result keeps the minimum. At index 0, 18 goes to 16, while
    // 17 would give 15 and is refused with the message. The others have 4 as minimum and stop
    // there silently: 6 goes to 4, 5 stays. Index 1 going from 16 to 14 shows that the higher
    // minimum is for the start pulse alone.
    const std::vector<StepCase> cases = {
        {0, 18, 16, "", false},   {0, 16, 16, startMin, true}, {0, 17, 17, startMin, true},
        {0, 19, 17, "", false},   {0, 0, 0, startMin, true},   {2, 4, 4, "", false},
        {2, 5, 5, "", false},     {2, 6, 4, "", false},        {3, 7, 5, "", false},
        {4, 255, 253, "", false}, {1, 16, 14, "", false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " at " << c.before);
        const PulseStep step = stepDown(c.index, static_cast<quint8>(c.before));
        EXPECT_EQ(step.value, c.after);
        EXPECT_EQ(step.message, QString::fromUtf8(c.message));
        EXPECT_EQ(step.refused, c.refused);
    }
}

TEST(PulseValue, PlainDecimalDigitsFrom0To255) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks around the number are dropped, but a tab or a blank inside it is not accepted.
    // Leading zeros do not count, however many there are. The Arabic digit 3 is refused, though
    // Unicode counts it as a decimal digit.
    const std::vector<Case> cases = {
        {"60", 60},
        {"060", 60},
        {"0", 0},
        {"255", 255},
        {" 70  ", 70},
        {"000000000255", 255},
        {"256", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"6 0", std::nullopt},
        {"x", std::nullopt},
        {"&H10", std::nullopt},
        {"(ms)", std::nullopt},
        {"99999999999", std::nullopt},
        {"\t5", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<quint8> value = pulseValue(QString::fromUtf8(c.text));
        EXPECT_EQ(value.has_value(), c.value.has_value());
        if (value && c.value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

// The list may hold at most five texts, one for each place in out; places not given stay empty.
std::array<QString, 5> texts(std::initializer_list<const char*> list) {
    std::array<QString, 5> out;
    std::size_t i = 0;
    for (const char* t : list) {
        out[i++] = QString::fromLatin1(t);
    }
    return out;
}

// Numbers instead of characters, so that codes such as 0 and 255 can be read in a failure.
std::vector<int> codesOf(const QString& s) {
    std::vector<int> out;
    for (QChar c : s) {
        out.push_back(c.unicode());
    }
    return out;
}

TEST(UploadFrame, PresetsGiveTheDocumentedFrameAndTexts) {
    const UploadFrame frame = buildUploadFrame(texts({"60", "50", "30", "50", "80"}));
    ASSERT_TRUE(frame.ok);
    // txStr is the leading 36 and the five values. The 255 that ends the echo is not part of it.
    EXPECT_EQ(codesOf(frame.txStr), (std::vector<int>{36, 60, 50, 30, 50, 80}));
    EXPECT_EQ(frame.status, QStringLiteral("Upload Impulszeiten  60,  50,  30,  50,  80"));
    EXPECT_EQ(frame.echo, QStringLiteral(" [36] [60] [50] [30] [50] [80] [255]"));
}

TEST(UploadFrame, ValuesGoOutAsPlainBytes) {
    // A value of 36 is sent like any other, although the frame starts with that code, and a 0 does
    // not end the string. Status and echo show the parsed numbers, so "060" appears as 60.
    const UploadFrame frame = buildUploadFrame(texts({"060", "5", "36", " 255 ", "0"}));
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(codesOf(frame.txStr), (std::vector<int>{36, 60, 5, 36, 255, 0}));
    EXPECT_EQ(frame.status, QStringLiteral("Upload Impulszeiten  60,  5,  36,  255,  0"));
    EXPECT_EQ(frame.echo, QStringLiteral(" [36] [60] [5] [36] [255] [0] [255]"));
}

TEST(UploadFrame, RefusesATextThatIsNoByteAndNamesThePulse) {
    // The texts are judged in order and the first bad one is named: in the last row both Start and
    // Ende are wrong, and Start is reported.
    const std::vector<std::pair<std::array<QString, 5>, const char*>> cases = {
        {texts({"", "50", "30", "50", "80"}), "Fehler! Impulszeit Start: nur 0...255 ms!"},
        {texts({"60", "-1", "30", "50", "80"}), "Fehler! Impulszeit Basis: nur 0...255 ms!"},
        {texts({"60", "50", "3.5", "50", "80"}), "Fehler! Impulszeit Ziffer: nur 0...255 ms!"},
        {texts({"60", "50", "30", "abc", "80"}),
         "Fehler! Impulszeit Trenn/Weiter: nur 0...255 ms!"},
        {texts({"60", "50", "30", "50", "256"}), "Fehler! Impulszeit Ende: nur 0...255 ms!"},
        {texts({"x", "50", "30", "50", "256"}), "Fehler! Impulszeit Start: nur 0...255 ms!"},
    };
    for (const auto& [boxes, message] : cases) {
        SCOPED_TRACE(message);
        const UploadFrame frame = buildUploadFrame(boxes);
        EXPECT_FALSE(frame.ok);
        EXPECT_EQ(frame.error, QString::fromUtf8(message));
        // A refused upload leaves no partial frame that could be sent.
        EXPECT_TRUE(frame.txStr.isEmpty());
    }
}

} // namespace
