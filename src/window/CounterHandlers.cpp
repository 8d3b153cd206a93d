// Counter, stopwatch and timer buttons (function digits 0, 1 and 2).
#include <QLineEdit>

#include "base/Conversions.h"
#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "window/Form1.h"

void Form1::Z_Reset_Click() {
    TxKdo(Fixed::ZaehlerReset.command());
}

void Form1::Z_Anz_Click() {
    TxKdo(Fixed::ZaehlerAnzeigen.command());
}

void Form1::Z_Plus_Click() {
    const double typed = ValueOf(Z_Dat->text());
    const double v = stepToCount(typed);
    if (v != typed) {
        // Raises Z_Dat_Change at once, so the replaced step is sent in full.
        Z_Dat->setText(PlainDigits(v));
    }
    // Replacing the text has to come before this call: the change handler zeroes ZaehlSchritt, so
    // a later replacement would wipe out the step that the next line stores for the following
    // click.
    const CounterCount count = countStep(v, ZaehlSchritt);
    ZaehlSchritt = count.step;
    apply(frameFor(count));
}

// A changed text makes the remembered step stale, so the next Z_Plus_Click passes 0 to countStep.
void Form1::Z_Dat_Change() {
    ZaehlSchritt = 0;
}

void Form1::Command2_Click() {
    TxKdo(Fixed::StoppuhrStart.command());
}

void Form1::Command1_Click() {
    TxKdo(Fixed::StoppuhrStop.command());
}

void Form1::S_Reset_Click() {
    TxKdo(Fixed::StoppuhrReset.command());
}

// The frame depends on what S_Zeit holds at the click, so it is built here and goes through apply,
// not TxKdo.
void Form1::S_Set_Click() {
    apply(frameFor(stopwatchStart(S_Zeit->text())));
}

void Form1::T_Start_Click() {
    TxKdo(Fixed::TimerStart.command());
}

void Form1::T_Stop_Click() {
    TxKdo(Fixed::TimerStop.command());
}

void Form1::T_Set_Click() {
    apply(frameFor(timerRunTime(T_Zeit->text())));
}
