// The rules of the counter, stopwatch and timer (function digits 0, 1 and 2).
#include "base/Conversions.h"
#include "functions/CommandRules.h"

namespace {

CommandOrRefusal runTimeOutOfRange(const QString& message, StatusColour colour) {
    return {QString(), message, colour};
}

// Start and run times share one range; both ends are allowed.
bool inRunTimeRange(double v) {
    return !(v < 0 || v > 90000);
}

} // namespace

CounterCount countStep(double v, qint16 lastStep) {
    // The limits keep every rounded step within signed 16 bits; 32767 is refused.
    if (v > 32766 || v < -32768.5) {
        return {{QString(), QStringLiteral("Zählbereich -32786  ... +32767!")}, lastStep};
    }
    if (v == lastStep) {
        return {{QStringLiteral("0"), QString()}, lastStep};
    }
    const qint16 step = RoundToInt16(v);
    const QString parameter = step <= 0 ? SignedText(step) : PlainDigits(step);
    return {{QStringLiteral("0") + parameter, QString()}, step};
}

double stepToCount(double typed) {
    return typed == 0 ? 1 : typed;
}

CommandOrRefusal stopwatchStart(const QString& text) {
    const double v = ValueOf(text);
    if (!inRunTimeRange(v)) {
        return runTimeOutOfRange(QStringLiteral("Startzeit 00000...90000!"),
                                 StatusColour::Unchanged);
    }
    return {QStringLiteral("1") + PlainDigits(v), QString()};
}

CommandOrRefusal timerRunTime(const QString& text) {
    if (!inRunTimeRange(ValueOf(text))) {
        return runTimeOutOfRange(QStringLiteral("Startzeitbereich 00000...90000!"),
                                 StatusColour::Red);
    }
    // The clock reads the digits as typed, leading zeros included.
    return {QStringLiteral("2") + text, QString()};
}
