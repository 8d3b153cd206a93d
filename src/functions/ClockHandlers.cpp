// Clock-setting buttons (function digit 7) and the delayed seconds.
#include <QLineEdit>
#include <QTimer>

#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "link/Conversions.h"
#include "ui/Form1.h"

void Form1::U_00_Click() {
    TxKdo(Fixed::Zeitzeichen.command());
}

void Form1::U_Set_Click() {
    KdoStr = U_Dat->text();
    apply(frameFor(clockSet(KdoStr)));
}

void Form1::U_PCU_Click() {
    ZeitStr = TimeText(context().clock());
    TxKdo(clockTimeCommand(ZeitStr));
    // Armed whatever the encoder did; a second click restarts the wait.
    Timer1->start(SecondsDelayMs);
}

void Form1::Timer1_Timer() {
    Timer1->stop(); // one seconds command per synchronisation
    const QString now = TimeText(context().clock());
    const QStringList commands = clockTickCommands(ZeitStr, now);
    ZeitStr = secondsOf(now);
    for (const QString& command : commands) {
        TxKdo(command);
    }
}

void Form1::U_PCD_Click() {
    TxKdo(clockDateCommand(DateText(context().clock())));
}
