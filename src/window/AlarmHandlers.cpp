// Alarm buttons (function digit 6) and the timer as an alarm (">Alarm").
#include <QLineEdit>

#include "base/Conversions.h"
#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "window/Form1.h"

void Form1::Command3_Click() {
    apply(frameFor(alarmCountdown(TimeText(context().clock()), T_Zeit->text())));
}

void Form1::A_Set_Click() {
    KdoStr = A_Dat->text();
    apply(frameFor(alarmSet(KdoStr)));
}

void Form1::A_Anz_Click() {
    TxKdo(Fixed::WeckerAnzeigen.command());
}

void Form1::A_Aus_Click() {
    TxKdo(Fixed::WeckerAus.command());
}
