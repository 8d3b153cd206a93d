/*
 * Checks how the settings are written to a file and read back. The file holds a number field and
 * then 18 text fields, one per line, and reading goes by position, so each field must keep its
 * place whatever the others contain. The tests compare a known file byte for byte, send awkward
 * texts through writing and reading, feed in damaged input, and try the length limits. A field
 * that gives nothing usable comes back without a value and does not stop the rest from being read.
 */
#include <gtest/gtest.h>

#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"

namespace {

// Every box at its initial text: TxDat(0..9), D_Dat(0..1), A_FIDat(1..6).
SettingsValues initialValues(quint8 port) {
    SettingsValues v;
    v.comNr = port;
    // The order is that of the file, 10 + 2 + 6 = 18 texts, and the tests below address single
    // boxes by this index.
    const char* texts[SettingsTexts] = {"31",  "",    "",    "",    "",       "8215",
                                        "",    "",    "",    "",    "000000", "999999",
                                        "999", "888", "777", "666", "555",    "444"};
    for (int k = 0; k < SettingsTexts; ++k) {
        v.texts[static_cast<std::size_t>(k)] = QString::fromLatin1(texts[k]);
    }
    return v;
}

const QByteArray ExampleFile(" 3 \r\n31\r\n\r\n\r\n\r\n\r\n8215\r\n\r\n\r\n\r\n\r\n000000\r\n"
                             "999999\r\n999\r\n888\r\n777\r\n666\r\n555\r\n444\r\n");

TEST(SettingsFile, ExampleIsWrittenByteForByte) {
    EXPECT_EQ(settingsFileBytes(initialValues(3)), ExampleFile);
    // One line for the port number and 18 for the texts, the last one also closed by a line end.
    EXPECT_EQ(ExampleFile.count("\r\n"), 19);
}

TEST(SettingsFile, ExampleReadsBack) {
    const SettingsRead read = readSettings(ExampleFile);
    ASSERT_TRUE(read.comNr.has_value());
    EXPECT_EQ(*read.comNr, 3);
    const SettingsValues initial = initialValues(3);
    for (std::size_t k = 0; k < read.texts.size(); ++k) {
        SCOPED_TRACE(k);
        if (initial.texts[k].isEmpty()) {
            EXPECT_FALSE(read.texts[k].has_value()); // an empty line never empties a box
        } else {
            EXPECT_EQ(read.texts[k], initial.texts[k]);
        }
    }
}

// Characters that would split a field are replaced on writing: a comma becomes a semicolon, and CR
// and LF become one blank each. The file is Latin-1, so "Ö" survives while "€" turns into "?".
TEST(SettingsFile, EveryTextComesBackAsOneField) {
    SettingsValues v = initialValues(32);
    v.texts[0] = QStringLiteral("  lead and trail  ");
    v.texts[1] = QStringLiteral("a,b");
    v.texts[2] = QStringLiteral("x\r\ny");
    v.texts[3] = QStringLiteral("\"quoted\"");
    v.texts[17] = QStringLiteral("Ötzi€");
    const SettingsRead read = readSettings(settingsFileBytes(v));
    EXPECT_EQ(read.comNr, 32);
    EXPECT_EQ(read.texts[0], QStringLiteral("lead and trail  ")); // leading blanks are skipped
    EXPECT_EQ(read.texts[1], QStringLiteral("a;b"));
    EXPECT_EQ(read.texts[2], QStringLiteral("x  y"));
    EXPECT_EQ(read.texts[3], QStringLiteral("\"quoted\""));
    EXPECT_EQ(read.texts[5], QStringLiteral("8215")); // later fields keep their place
    EXPECT_EQ(read.texts[16], QStringLiteral("555"));
    EXPECT_EQ(read.texts[17], QStringLiteral("Ötzi?"));
}

TEST(SettingsFile, DamagedFilesGiveWhatFits) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<int> comNr;
        // A nullptr inside the list also stands for a text without a value, as for the blank line
        // in one of the cases.
        std::vector<const char*> texts; // the first texts; all later ones give no value
    };
    QByteArray junk;
    for (int i = 0; i < 512; ++i) {
        // 37 is odd, so the steps run through all 256 byte values before repeating, and 512 bytes
        // hold each value twice.
        junk += static_cast<char>((i * 37) & 0xFF);
    }
    // Ports from 0 to 32 are accepted and anything else gives no number, yet the texts after it
    // are still read. The binary case states its length of 8 because it begins with a zero byte,
    // where a plain literal would end.
    const std::vector<Case> cases = {
        {"empty", "", std::nullopt, {}},
        {"five lines", " 7 \r\nA\r\nB\r\nC\r\nD\r\n", 7, {"A", "B", "C", "D"}},
        {"ends within a line", " 5 \r\nabc\r\nde", 5, {"abc", "de"}},
        {"number only, no line end", " 1", 1, {}},
        {"port 0", " 0 \r\nx\r\n", 0, {"x"}},
        {"port above 32", " 33 \r\nx\r\n", std::nullopt, {"x"}},
        {"number above 255", " 300 \r\nx\r\n", std::nullopt, {"x"}},
        {"not a number", "COM3\r\nx\r\n", std::nullopt, {"x"}},
        {"digits and letters", "12ab\r\nx\r\n", std::nullopt, {"x"}},
        {"empty number field", ",x\r\ny\r\n", std::nullopt, {"x", "y"}},
        {"line ends of one byte", " 4 \nA\rB\n", 4, {"A", "B"}},
        {"blank line reads as empty", " 2 \r\n   \r\nB\r\n", 2, {nullptr, "B"}},
        {"binary", QByteArray("\x00\xff,\x01\x02\r\n\xfe", 8), std::nullopt, {"\x01\x02", "\xfe"}},
        {"very long number", QByteArray(100000, '7') + "\r\nx", std::nullopt, {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsRead read = readSettings(c.bytes);
        EXPECT_EQ(read.comNr.has_value(), c.comNr.has_value());
        // Whether both have a value is checked just above; this guard keeps an empty optional from
        // being read when they differ.
        if (read.comNr && c.comNr) {
            EXPECT_EQ(*read.comNr, *c.comNr);
        }
        for (std::size_t k = 0; k < read.texts.size(); ++k) {
            SCOPED_TRACE(k);
            const char* want = k < c.texts.size() ? c.texts[k] : nullptr;
            if (want == nullptr) {
                EXPECT_FALSE(read.texts[k].has_value());
            } else {
                EXPECT_EQ(read.texts[k], QString::fromLatin1(want));
            }
        }
    }
    // Junk never crashes, and whatever comes out is bounded by the input.
    const SettingsRead read = readSettings(junk);
    for (const auto& text : read.texts) {
        EXPECT_LE(text.value_or(QString()).size(), junk.size());
    }
}

// The reader returns all 60000 characters and the next line stays the next field; the excess
// length is only reported by a flag.
TEST(SettingsFile, VeryLongTextLineIsOneField) {
    const QByteArray bytes = " 3 \r\n" + QByteArray(60000, 'x') + "\r\nB\r\n";
    const SettingsRead read = readSettings(bytes);
    EXPECT_EQ(read.texts[0].value_or(QString()).size(), 60000);
    EXPECT_EQ(read.texts[1], QStringLiteral("B"));
    EXPECT_TRUE(read.textTooLong); // a box keeps only its start
}

TEST(SettingsFile, FullBoxesFitTheReadingLimit) {
    SettingsValues v;
    // 255 has the most digits a quint8 can have, so together with full boxes this covers the
    // longest number field.
    v.comNr = 255;
    v.texts.fill(QString(MaxBoxText, u'W'));
    const QByteArray bytes = settingsFileBytes(v);
    EXPECT_LE(bytes.size(), MaxFileBytes);
    const SettingsRead read = readSettings(bytes);
    EXPECT_FALSE(read.textTooLong);
    EXPECT_EQ(read.texts[17], QString(MaxBoxText, u'W'));
    // A single character over MaxBoxText in one box is enough to raise the flag.
    v.texts[5] += u'W';
    EXPECT_TRUE(readSettings(settingsFileBytes(v)).textTooLong);
}

} // namespace
