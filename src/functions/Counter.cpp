// Counter, stopwatch and timer (function digits 0, 1 and 2).
#include <QLineEdit>

#include "functions/CommandRules.h"
#include "functions/SendOrRefuse.h"
#include "link/Conversions.h"
#include "ui/Form1.h"

namespace {

CommandOrRefusal runTimeOutOfRange(const QString& message, MessageColour colour) {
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
        return {QString(), QStringLiteral("Zählbereich -32786  ... +32767!"), lastStep};
    }
    if (v == lastStep) {
        return {QStringLiteral("0"), QString(), lastStep};
    }
    const qint16 step = RoundToInt16(v);
    const QString parameter = step <= 0 ? SignedText(step) : PlainDigits(step);
    return {QStringLiteral("0") + parameter, QString(), step};
}

CommandOrRefusal stopwatchStart(const QString& text) {
    const double v = ValueOf(text);
    if (!inRunTimeRange(v)) {
        return runTimeOutOfRange(QStringLiteral("Startzeit 00000...90000!"),
                                 MessageColour::Unchanged);
    }
    return {QStringLiteral("1") + PlainDigits(v), QString()};
}

CommandOrRefusal timerRunTime(const QString& text) {
    if (!inRunTimeRange(ValueOf(text))) {
        return runTimeOutOfRange(QStringLiteral("Startzeitbereich 00000...90000!"),
                                 MessageColour::Red);
    }
    // The clock reads the digits as typed, leading zeros included.
    return {QStringLiteral("2") + text, QString()};
}

void Form1::Z_Reset_Click() {
    TxKdo(QStringLiteral("00"));
}

void Form1::Z_Anz_Click() {
    TxKdo(QStringLiteral("0-"));
}

void Form1::Z_Plus_Click() {
    double v = ValueOf(Z_Dat->text());
    if (v == 0) {
        v = 1;
        // Raises Z_Dat_Change at once, so the replaced step is sent in full.
        Z_Dat->setText(QStringLiteral("1"));
    }
    const CounterCount count = countStep(v, ZaehlSchritt);
    if (!count.refusal.isEmpty()) {
        FehlerMeldung(count.refusal);
        return;
    }
    ZaehlSchritt = count.step;
    TxKdo(count.command);
}

void Form1::Z_Dat_Change() {
    ZaehlSchritt = 0;
}

void Form1::Command2_Click() {
    TxKdo(QStringLiteral("1"));
}

void Form1::Command1_Click() {
    TxKdo(QStringLiteral("10"));
}

void Form1::S_Reset_Click() {
    TxKdo(QStringLiteral("11"));
}

void Form1::S_Set_Click() {
    sendOrRefuse(*this, stopwatchStart(S_Zeit->text()));
}

void Form1::T_Start_Click() {
    TxKdo(QStringLiteral("2"));
}

void Form1::T_Stop_Click() {
    TxKdo(QStringLiteral("20"));
}

void Form1::T_Set_Click() {
    sendOrRefuse(*this, timerRunTime(T_Zeit->text()));
}
