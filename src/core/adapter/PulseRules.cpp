// The rules of the pulse-time table: steps, box values and the upload frame.
#include "adapter/PulseRules.h"

#include "base/Conversions.h"
#include "base/Language.h"

// The 198 limit only gives a message: refused stays false, so unlike the Start limit in stepDown
// it asks for no beep.
PulseStep stepUp(quint8 value) {
    if (value < 198) {
        return {static_cast<quint8>(value + 2), QString(), false};
    }
    return {value, QCoreApplication::translate("PulseRules", "max. Einzelimpulslänge 198 ms!"),
            false};
}

// Start stops at 17 and not at 16 because a step takes 2: 18 still becomes 16, but 17 would become
// 15. The other columns go down to 4 or 5: 6 becomes 4, 5 stays.
PulseStep stepDown(int index, quint8 value) {
    if (index == 0 && value <= 17) {
        return {value,
                QCoreApplication::translate("PulseRules", "Fehler! Startimpuls mindestens 16 ms!"),
                true};
    }
    return {value > 5 ? static_cast<quint8>(value - 2) : value, QString(), false};
}

// Only the blank U+0020 is trimmed, so a tab, a sign or a point leaves no value; " 060 " gives 60.
std::optional<quint8> pulseValue(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text[last - 1] == QLatin1Char(' ')) {
        --last;
    }
    // An empty or blank box has no value; it is not read as 0.
    if (first == last) {
        return std::nullopt;
    }
    int value = 0;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
        // Testing after each digit keeps the number small: at most 255 goes into the next round,
        // which makes at most 2559, so a long row of digits cannot overflow the int.
        if (value > 255) {
            return std::nullopt;
        }
    }
    return static_cast<quint8>(value);
}

UploadFrame buildUploadFrame(const std::array<QString, 5>& texts) {
    UploadFrame frame;
    std::array<quint8, 5> values{};
    // All five texts are checked before any frame text is built, so a bad one leaves ok false and
    // only error filled, naming the first bad box.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<quint8> value = pulseValue(texts[i]);
        if (!value) {
            frame.error =
                QCoreApplication::translate("PulseRules", "Fehler! Impulszeit %1: nur 0...255 ms!")
                    .arg(shownText("PulseRules", PulseNames[i]));
            return frame;
        }
        values[i] = *value;
    }
    frame.ok = true;
    frame.txStr = ByteChar(UploadOpen);
    frame.status = QCoreApplication::translate("PulseRules", "Upload Impulszeiten ");
    frame.echo = QStringLiteral(" [36] ");
    for (std::size_t i = 0; i < values.size(); ++i) {
        // One character per byte: values above 127 become U+0080 to U+00FF, which UTF-8 would
        // encode as two bytes each.
        frame.txStr += ByteChar(values[i]);
        frame.status += SignedText(values[i]);
        if (i < 4) {
            frame.status += QStringLiteral(", ");
        }
        // The presets 60, 50, 30, 50, 80 give the echo " [36] [60] [50] [30] [50] [80] [255]".
        frame.echo += QStringLiteral("[") + PlainDigits(values[i]) + QStringLiteral("] ");
    }
    frame.echo += QStringLiteral("[255]");
    return frame;
}
