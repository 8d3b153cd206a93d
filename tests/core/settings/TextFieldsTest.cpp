/*
 * Checks the reading and writing of single fields, which end at a comma, CR, LF or the end of the
 * input. A reader moves forward through its bytes with each call, so the order of number() and
 * text() calls has to follow the order of the fields. The writers replace whatever would end a
 * field early.
 */
#include <gtest/gtest.h>

#include "settings/TextFields.h"

namespace {

TEST(FieldReader, NumberFieldsEndAtCommasAndLineEnds) {
    // Number reading passes over empty lines and the line end after "30,", so seven numbers come
    // out with no gaps between them.
    FieldReader reader(QByteArray(" 60 , 50 ,30,\r\n 7 \r\n\r\n  9\n12\r13"));
    const std::vector<int> expected{60, 50, 30, 7, 9, 12, 13};
    for (int value : expected) {
        SCOPED_TRACE(value);
        ASSERT_FALSE(reader.atEnd());
        const std::optional<quint8> n = reader.number();
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, value);
    }
    EXPECT_TRUE(reader.atEnd());
}

TEST(FieldReader, NumberFieldsThatDoNotFitGiveNoValue) {
    struct Case {
        const char* bytes;
        std::optional<int> value;
        // A bad number still uses up its whole field, so the next call must start behind the comma
        // and read "x".
        const char* rest; // what the next text field reads
    };
    // Leading zeros are fine, signs are not. In "1 2" the blank ends the number, giving 1, and the
    // rest up to the comma is dropped.
    const std::vector<Case> cases = {
        {"255,x", 255, "x"},
        {"256,x", std::nullopt, "x"},
        {"000255,x", 255, "x"},
        {"99999999999999999999,x", std::nullopt, "x"},
        {",x", std::nullopt, "x"},
        {"abc,x", std::nullopt, "x"},
        {"12ab,x", std::nullopt, "x"},
        {"-5,x", std::nullopt, "x"},
        {"+5,x", std::nullopt, "x"},
        {"1 2,x", 1, "x"},
        {"1.5,x", std::nullopt, "x"},
        {"", std::nullopt, ""},
        {"  \r\n \r\n", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        FieldReader reader{QByteArray(c.bytes)};
        const std::optional<quint8> n = reader.number();
        EXPECT_EQ(n.has_value(), c.value.has_value());
        if (n && c.value) {
            EXPECT_EQ(*n, *c.value);
        }
        EXPECT_EQ(reader.text(), QString::fromLatin1(c.rest));
    }
}

TEST(FieldReader, TextFieldsSkipLeadingBlanksOnly) {
    FieldReader reader(QByteArray("  31\r\n\r\na b  ,c\r\n\xe4\xfc\r\n"));
    EXPECT_EQ(reader.text(), QStringLiteral("31"));
    // Unlike number(), text() gives an empty line back as an empty field.
    EXPECT_EQ(reader.text(), QString());
    EXPECT_EQ(reader.text(), QStringLiteral("a b  "));
    EXPECT_EQ(reader.text(), QStringLiteral("c"));
    EXPECT_EQ(reader.text(), QStringLiteral("äü"));
    EXPECT_TRUE(reader.atEnd());
}

TEST(FieldWriter, NumbersAndTexts) {
    EXPECT_EQ(numberField(3), QByteArray(" 3 "));
    EXPECT_EQ(numberField(0), QByteArray(" 0 "));
    EXPECT_EQ(numberField(198), QByteArray(" 198 "));

    struct Case {
        QString text;
        QByteArray bytes;
    };
    // The emoji takes two UTF-16 units in a QString but must become a single "?".
    const std::vector<Case> cases = {
        {QStringLiteral("8215"), "8215"},
        {QString(), ""},
        {QStringLiteral(" a\"b "), " a\"b "},
        {QStringLiteral("1,2"), "1;2"},
        {QStringLiteral("a\r\nb\nc"), "a  b c"},
        {QStringLiteral("Zähler"), "Z\xe4hler"},
        {QStringLiteral("€5"), "?5"},
        {QString::fromUcs4(U"\U0001F600x"), "?x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(textField(c.text), c.bytes);
    }
}

} // namespace
