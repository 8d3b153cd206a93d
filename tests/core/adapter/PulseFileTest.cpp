/*
 * Checks the file form of the five pulse times in both directions. pulseFileBytes writes a line of
 * numbers and a line of headings, byte for byte; readPulseTimes takes far looser input and judges
 * each field by itself. The last test joins the two: what is written must read back unchanged.
 */
#include <gtest/gtest.h>

#include "adapter/PulseFile.h"
#include "adapter/PulseRules.h"

namespace {

const QByteArray
    PresetFile(" 60 , 50 , 30 , 50 , 80 \r\nStart, Basis, Ziffer, Weiter, Ende [ms]\r\n");

TEST(PulseFile, PresetsAreWrittenByteForByte) {
    const QByteArray bytes = pulseFileBytes(PulsePresets);
    EXPECT_EQ(bytes, PresetFile);
    // The number line has five fields of 4 characters and four commas, 24 in all, so its line end
    // starts at 24. With that line end, 39 characters of headings and another line end: 24 + 2 +
    // 39 + 2 = 67.
    EXPECT_EQ(bytes.size(), 67);
    EXPECT_EQ(bytes.indexOf("\r\n"), 24);
}

TEST(PulseFile, OddAndLargeValuesAreWrittenAsTheyAre) {
    EXPECT_EQ(
        pulseFileBytes({19, 5, 199, 0, 255}),
        QByteArray(" 19 , 5 , 199 , 0 , 255 \r\nStart, Basis, Ziffer, Weiter, Ende [ms]\r\n"));
}

TEST(PulseFile, ReadsWhatFitsAndLeavesTheRest) {
    using V = std::array<std::optional<int>, 5>;
    const auto none = std::nullopt;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool empty;
        V times;
    };
    // A field that is no number from 0 to 255 stays without a value but keeps its place, so the
    // later ones do not move up. Line ends separate fields as commas do, yet empty lines add none.
    // The binary case needs its length of 13, since its first byte is 0 and would end a plain C
    // string.
    const std::vector<Case> cases = {
        {"written with the presets", PresetFile, false, {60, 50, 30, 50, 80}},
        {"without blanks", "60,50,30,50,80", false, {60, 50, 30, 50, 80}},
        {"five lines", " 60 \r\n 50 \r\n 30 \r\n 50 \r\n 80 \r\n", false, {60, 50, 30, 50, 80}},
        {"odd values", " 19 , 50 , 30 , 50 , 80 \r\n", false, {19, 50, 30, 50, 80}},
        {"leading zeros and empty lines",
         "\r\n\r\n060,050,030,050,080\r\n",
         false,
         {60, 50, 30, 50, 80}},
        {"empty", "", true, {none, none, none, none, none}},
        {"ends after two", " 70 , 40", false, {70, 40, none, none, none}},
        {"ends after a comma", " 70 ,", false, {70, none, none, none, none}},
        {"number above 255", " 300 , 40 , 30 , 50 , 80 ", false, {none, 40, 30, 50, 80}},
        {"not a number", "x, 40 ,y, 50 , 80", false, {none, 40, none, 50, 80}},
        {"empty fields", ",,30,50,80", false, {none, none, 30, 50, 80}},
        {"negative", "-5,40,30,50,80", false, {none, 40, 30, 50, 80}},
        {"binary",
         QByteArray("\x00\x01\xff,\x80,7,\r\r"
                    "8,9",
                    13),
         false,
         {none, none, 7, 8, 9}},
        {"very long line", QByteArray(200000, '1') + ",2,3,4,5", false, {none, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PulseRead read = readPulseTimes(c.bytes);
        EXPECT_EQ(read.empty, c.empty);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read.times[i].has_value(), c.times[i].has_value());
            if (read.times[i] && c.times[i]) {
                EXPECT_EQ(*read.times[i], *c.times[i]);
            }
        }
    }
}

TEST(PulseFile, EveryTableReadsBack) {
    // The last table holds both ends of the byte range: the file keeps values that the step
    // buttons' limits would not reach.
    const std::vector<std::array<quint8, 5>> tables = {
        PulsePresets, {16, 4, 4, 4, 4}, {198, 198, 198, 198, 198}, {0, 1, 2, 254, 255}};
    for (const auto& table : tables) {
        const PulseRead read = readPulseTimes(pulseFileBytes(table));
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(read.times[i], table[i]);
        }
    }
}

} // namespace
