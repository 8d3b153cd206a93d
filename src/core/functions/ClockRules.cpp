// The rules of clock setting (function digit 7): by hand and from the PC.
#include <QCoreApplication>

#include "base/Conversions.h"
#include "functions/CommandRules.h"

CommandOrRefusal clockSet(const QString& text) {
    const qsizetype n = text.size();
    if (n == 2 || n == 4 || n == 6) {
        return {QStringLiteral("7") + text, QString()};
    }
    return {QString(), QCoreApplication::translate("CommandRules",
                                                   "Format Uhr: [ss], [hhmm] Datum: [ddmmjj]!")};
}

QString clockTimeCommand(const QString& timeText) {
    return QStringLiteral("7") + timeText.mid(0, 2) + timeText.mid(3, 2);
}

QString secondsOf(const QString& timeText) {
    return timeText.right(2);
}

QString clockSecondsCommand(const QString& seconds) {
    return QStringLiteral("7") + seconds;
}

QStringList clockTickCommands(const QString& sentTime, const QString& now) {
    QStringList commands;
    // The seconds belong to the minute of now; were another one sent (the click came
    // late in its minute), the clock would stay a minute behind. No time sent: no
    // minute to mend.
    const bool timeSent = sentTime.size() == 8 && sentTime[2] == u':' && sentTime[5] == u':';
    if (timeSent && clockTimeCommand(now) != clockTimeCommand(sentTime)) {
        commands << clockTimeCommand(now);
    }
    commands << clockSecondsCommand(secondsOf(now));
    return commands;
}

QString clockDateCommand(const QString& dateText) {
    return QStringLiteral("7") + dateText.mid(3, 2) + dateText.mid(0, 2) + dateText.right(2);
}
