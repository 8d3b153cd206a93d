// Display brightness and colour buttons (function digits 4 and 5).
#include <QLineEdit>
#include <QPushButton>

#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "window/Form1.h"

// Turns clicks on the time, date, brightness and colour buttons into display commands. The up and
// down buttons only change the numbers in FarbIdx and StellenIdx and the text that shows them;
// nothing goes out until a set button builds a command from those numbers. Most commands leave
// through TxKdo, while the RGB text can be refused and so goes through frameFor and apply.
void Form1::A_Zeit_Click() {
    TxKdo(Fixed::ZeitAnzeigen.command());
}

void Form1::A_Datum_Click() {
    TxKdo(Fixed::DatumAnzeigen.command());
}

void Form1::A_Hell_Click(int index) {
    TxKdo(brightnessCommand(index));
}

void Form1::A_Fup_Click(int index) {
    FarbIdx[index] = static_cast<quint8>(colourUp(FarbIdx[index]));
    A_FSet[index]->setText(colourCaption(FarbNamen[index], FarbIdx[index]));
}

void Form1::A_Fdwn_Click(int index) {
    FarbIdx[index] = static_cast<quint8>(colourDown(FarbIdx[index]));
    A_FSet[index]->setText(colourCaption(FarbNamen[index], FarbIdx[index]));
}

void Form1::A_FSet_Click(int index) {
    const QString command = displayColourCommand(index, FarbIdx[index]);
    KdoStr = command.mid(1); // the parameter after "4"
    TxKdo(command);
}

void Form1::A_FITx_Click(int index) {
    const CommandOrRefusal rgb = rgbCommand(index, A_FIDat[index]->text());
    // A refused text leaves KdoStr as it was, yet apply still runs with the frame made from the
    // refusal.
    if (!rgb.refused()) {
        KdoStr = rgb.command.mid(2); // the parameter after "43"
    }
    apply(frameFor(rgb));
}

void Form1::A_FIdxup_Click(int index) {
    StellenIdx[index] = static_cast<quint8>(colourUp(StellenIdx[index]));
    A_FIdxDat[index]->setText(colourName(FarbNamen[0], StellenIdx[index]));
}

void Form1::A_FIdxdwn_Click(int index) {
    StellenIdx[index] = static_cast<quint8>(colourDown(StellenIdx[index]));
    A_FIdxDat[index]->setText(colourName(FarbNamen[0], StellenIdx[index]));
}

void Form1::A_FIdxSet_Click(int) {
    // The command takes the whole of StellenIdx, so the index is not needed.
    const QString command = digitIndexCommand(StellenIdx);
    KdoStr = command.mid(1); // the parameter after "5"
    TxKdo(command);
}
