/*
 * Checks the rule that turns a command text into a frame. One table drives buildFunctionFrame with
 * texts that are accepted, too long or hold a refused character, and compares result, codes, echo
 * and message; a last test pins the line that confirms sending.
 */
#include <gtest/gtest.h>

#include "link/Encoder.h"

namespace {

struct FrameCase {
    const char* kdo;
    FunctionFrame::Result result;
    // An accepted text ends with 43, the plus sign: "05" gives 48, 53, 43. A refused character
    // stops the frame there, so "12.5" keeps 49 and 50 and gets no 43.
    std::vector<int> txStr;
    const char* echo;
    const char* message;
};

TEST(BuildFunctionFrame, TextToFrameOrRefusal) {
    using R = FunctionFrame::Result;
    // Length is judged before content: "0123456a" has eight characters and a letter, yet counts as
    // too long.
    const char* tooMany8 = "Zu viele Parameter (8), maximal 7!";
    const char* badChar = " Fehler! Nur Zeichen 0...9 und -  zugelassen!";
    const std::vector<FrameCase> cases = {
        {"05", R::Sent, {48, 53, 43}, "[48] [53] [43]", ""},
        {"0-", R::Sent, {48, 45, 43}, "[48] [45] [43]", ""},
        {"-", R::Sent, {45, 43}, "[45] [43]", ""},
        {"0123456",
         R::Sent,
         {48, 49, 50, 51, 52, 53, 54, 43},
         "[48] [49] [50] [51] [52] [53] [54] [43]",
         ""},
        {"01234567", R::TooLong, {}, "", tooMany8},
        {"0123456a", R::TooLong, {}, "", tooMany8},
        {"5001000010", R::TooLong, {}, "", "Zu viele Parameter (10), maximal 7!"},
        {" 5", R::BadCharacter, {}, "", badChar},
        {"0 0", R::BadCharacter, {48}, "[48] ", badChar},
        {"12.5", R::BadCharacter, {49, 50}, "[49] [50] ", badChar},
        {"31 ", R::BadCharacter, {51, 49}, "[51] [49] ", badChar},
        {"+1", R::BadCharacter, {}, "", badChar},
        {"7:30", R::BadCharacter, {55}, "[55] ", badChar},
        {"3\xc3\xa4", R::BadCharacter, {51}, "[51] ", badChar},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.kdo);
        const FunctionFrame f = buildFunctionFrame(QString::fromUtf8(c.kdo));
        EXPECT_EQ(f.result, c.result);
        std::vector<int> bytes;
        for (QChar ch : f.txStr) {
            bytes.push_back(ch.unicode());
        }
        // Compared as numbers, so that a mismatch prints the codes.
        EXPECT_EQ(bytes, c.txStr);
        EXPECT_EQ(f.echo, QString::fromUtf8(c.echo));
        EXPECT_EQ(f.message, QString::fromUtf8(c.message));
    }
}

TEST(SentText, QuotesTheCommandText) {
    EXPECT_EQ(sentText(QStringLiteral("05")), QStringLiteral(" Kdo. \"05\" gesendet."));
}

} // namespace
