// Alarm (function digit 6) and the timer as an alarm (">Alarm", function digit 2).
#include <cmath>

#include <QCoreApplication>

#include "base/Conversions.h"
#include "functions/CommandRules.h"

namespace {

constexpr double MinutesPerDay = 1440;
constexpr double LongestSpan = 539; // 8 hours 59 minutes: the timer shows one hour digit

// hhmm read as a number -> minutes since midnight; neither part is checked.
double minutesOfClockNumber(double hhmm) {
    if (std::isinf(hhmm)) {
        return hhmm; // infinitely early or late either way
    }
    const double h = WholePart(hhmm / 100);
    return 60 * h + (hhmm - 100 * h);
}

// The run time h mm 00 as digits. A typed fraction keeps its point, which the
// encoder refuses like every other fractional parameter.
QString runTimeDigits(double span) {
    const double digits = span * 100;
    return digits == WholePart(digits) ? NumberText(digits) : PlainDigits(digits);
}

} // namespace

CommandOrRefusal alarmSet(const QString& text) {
    if (text.size() == 3 || text.size() == 4) {
        return {QStringLiteral("6") + text, QString()};
    }
    return {QString(),
            QCoreApplication::translate("CommandRules", "Format Weckzeit: [hmm] oder [hhmm]!")};
}

CommandOrRefusal alarmCountdown(const QString& timeText, const QString& target) {
    const double now = 60 * ValueOf(timeText.mid(0, 2)) + ValueOf(timeText.mid(3, 2));
    double d = minutesOfClockNumber(ValueOf(target)) - now;
    if (d < 0) {
        d += MinutesPerDay;
    }
    if (d > LongestSpan) {
        return {QString(),
                QCoreApplication::translate("CommandRules", "Alarmzeit max. 9 Stunden später!")};
    }
    // Now, or still below zero after the correction (a negative clock time).
    if (d <= 0) {
        return {QString(), QCoreApplication::translate("CommandRules", "Alarmzeit verstrichen!")};
    }
    const double dh = WholePart(d / 60);
    const double s = 100 * dh + (d - 60 * dh);
    QString p = runTimeDigits(s);
    if (s < 100) {
        p.prepend(u'0');
    }
    return {QStringLiteral("2") + p, QString()};
}
