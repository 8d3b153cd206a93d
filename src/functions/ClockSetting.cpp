// Clock setting (function digit 7): by hand, the full minute, and from the PC.
#include <QLineEdit>
#include <QTimer>

#include "functions/CommandRules.h"
#include "functions/SendOrRefuse.h"
#include "link/Conversions.h"
#include "ui/Form1.h"

namespace {
// The clock takes the seconds this long after hours and minutes.
constexpr int SecondsDelayMs = 2000;
} // namespace

CommandOrRefusal clockSet(const QString& text) {
    const qsizetype n = text.size();
    if (n == 2 || n == 4 || n == 6) {
        return {QStringLiteral("7") + text, QString()};
    }
    return {QString(), QStringLiteral("Format Uhr: [ss], [hhmm] Datum: [ddmmjj]!")};
}

QString clockTimeCommand(const QString& timeText) {
    return QStringLiteral("7") + timeText.mid(0, 2) + timeText.mid(3, 2);
}

QString secondsOf(const QString& timeText) {
    return timeText.right(2);
}

QString clockDateCommand(const QString& dateText) {
    return QStringLiteral("7") + dateText.mid(3, 2) + dateText.mid(0, 2) + dateText.right(2);
}

void Form1::U_00_Click() {
    TxKdo(QStringLiteral("7"));
}

void Form1::U_Set_Click() {
    KdoStr = U_Dat->text();
    sendOrRefuse(*this, clockSet(KdoStr));
}

void Form1::U_PCU_Click() {
    ZeitStr = TimeText(context().clock());
    TxKdo(clockTimeCommand(ZeitStr));
    // Armed whatever the encoder did; a second click restarts the wait.
    Timer1->start(SecondsDelayMs);
}

void Form1::Timer1_Timer() {
    Timer1->stop(); // one seconds command per synchronisation
    ZeitStr = secondsOf(TimeText(context().clock()));
    TxKdo(QStringLiteral("7") + ZeitStr);
}

void Form1::U_PCD_Click() {
    TxKdo(clockDateCommand(DateText(context().clock())));
}
