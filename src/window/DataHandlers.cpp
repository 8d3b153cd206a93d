// Data (3), random numbers (8), the brightness sensor (9) and the direct commands.
#include <QLineEdit>

#include "base/Language.h"
#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "window/Form1.h"

// The index of the pressed button also picks its box in D_Dat. KdoStr is set first because
// dataCommand reads the text from it.
void Form1::D_Send_Click(int index) {
    KdoStr = D_Dat[index]->text();
    apply(typedCommandFrame(dataCommand(KdoStr)));
}

void Form1::R_Kurz_Click() {
    TxKdo(Fixed::ZufallKurz.command());
}

void Form1::R_Roll_Click() {
    TxKdo(Fixed::ZufallLang.command());
}

void Form1::R_Zuf_Click() {
    TxKdo(Fixed::ZufallDauer.command());
}

void Form1::R_Stop_Click() {
    TxKdo(Fixed::ZufallStop.command());
}

void Form1::R_Muster_Click() {
    KdoStr = R_Dat->text();
    apply(typedCommandFrame(patternCommand(KdoStr)));
}

void Form1::LDR_Click() {
    TxKdo(Fixed::Helligkeitssensor.command());
}

// Unlike D_Send_Click and R_Muster_Click, this applies no command rule first: the text is paired
// with an empty second string.
void Form1::Send_Click(int index) {
    KdoStr = TxDat[index]->text();
    apply(typedCommandFrame({KdoStr, QString()}));
}

// Builds a refusal with red status in place of a command frame.
void Form1::SetTa_Click() {
    apply(refusalFrame(shownText("CommandRules", NotAvailableText), StatusColour::Red));
}
