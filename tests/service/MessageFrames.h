#pragma once
// What a command message sends, frame by frame as hex, or its refusal: for the
// tests of the service and of the faces that offer commands.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "service/CommandMessage.h"

inline QDateTime fixedClock() {
    return QDateTime(QDate(2031, 3, 24), QTime(14, 5, 37));
}

inline QString framesOf(const QByteArray& payload) {
    const CommandMessage m = readCommandMessage(payload, false, 0, QString(), fixedClock);
    if (!m.refusal.isEmpty()) {
        return QStringLiteral("refused: ") + m.refusal;
    }
    QStringList texts;
    for (const CommandStep& step : m.steps) {
        for (const Frame& frame : step.take()) {
            texts << QString::fromLatin1(frame.bytes.toHex(' '));
        }
    }
    return texts.join(QStringLiteral(" | "));
}
