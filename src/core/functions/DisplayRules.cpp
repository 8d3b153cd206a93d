// Display brightness and colours (function digits 4 and 5).
#include <QCoreApplication>

#include "base/Conversions.h"
#include "base/Language.h"
#include "functions/CommandRules.h"

// SignedText puts a sign place before the digits, so adding 10 fixes the length and mid(2) drops
// that place and the leading 1: k = 3 gives " 13", then "3", and the command "423". This holds for
// k from 0 to 9.
QString brightnessCommand(int k) {
    return QStringLiteral("42") + SignedText(k + 10).mid(2);
}

QString brightnessWord(int k) {
    switch (k) {
    case 0:
        return QStringLiteral("auto");
    case 1:
        return QStringLiteral("auto-min"); // "°Auto": automatic with a least brightness
    default:
        // The caption is looked up unchecked, so k must stay within 0 to 9.
        return BrightnessCaptions[static_cast<std::size_t>(k)];
    }
}

int colourUp(int index) {
    // Stops at the last colour instead of wrapping round: 13 becomes 14, and 14 stays 14.
    return index < LastColour ? index + 1 : index;
}

int colourDown(int index) {
    return index > 0 ? index - 1 : index;
}

QString colourName(const QString& names, int n) {
    return names.mid(4 * n, 4);
}

QString colourCaption(const QString& names, int n) {
    return QStringLiteral("Set: ") + colourName(names, n);
}

// The offset of 100 keeps the leading zero of a small index: display 1 with index 7 gives "1" and,
// from " 107", "07", together "107".
QString displayColourParameter(int display, int index) {
    return PlainDigits(display) + SignedText(index + 100).mid(2);
}

QString displayColourCommand(int display, int index) {
    return QStringLiteral("4") + displayColourParameter(display, index);
}

QString colourWord(int n) {
    // Cut by position first and trimmed afterwards, since the blanks are part of the
    // four-character grid: colour 0 is " rt " and becomes "rt".
    return colourName(QString::fromLatin1(ColourNamesText), n).trimmed().toLower();
}

QString englishColourWord(int n) {
    return colourName(englishText("CommandRules", ColourNamesText), n).trimmed().toLower();
}

CommandOrRefusal rgbCommand(int k, const QString& text) {
    const double v = ValueOf(text);
    if (v < 0 || v > 999) {
        return {QString(),
                QCoreApplication::translate("CommandRules", "Fehler! RGB-Werte 000...999!")};
    }
    // Three digits with leading zeros; a fraction keeps its point and makes the
    // command too long for the encoder.
    return {QStringLiteral("43") + PlainDigits(k) + SignedText(v + 1000).mid(2), QString()};
}

QString digitIndexParameter(const std::array<quint8, 6>& indexes) {
    QString parameter;
    for (quint8 index : indexes) {
        // Joined without padding or separator: six one-digit indexes and the leading "5" just fill
        // the encoder's 7 characters.
        parameter += PlainDigits(index);
    }
    return parameter;
}

QString digitIndexCommand(const std::array<quint8, 6>& indexes) {
    return QStringLiteral("5") + digitIndexParameter(indexes);
}
