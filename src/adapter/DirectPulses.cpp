// The service buttons that address the adapter itself: single pulses and the key.
#include <QLabel>

#include "link/Conversions.h"
#include "ui/Form1.h"

namespace {
constexpr int Terminator = 43;

// One pulse of the clock's button: the pulse byte and one terminator.
void sendPulse(Form1& form, int code, const QString& echo, const QString& sent) {
    if (form.TxPort->PortOpen()) {
        form.TxStr = ByteChar(code);
        form.TxKontrolle->setText(echo);
        form.TxPort->setOutput(form.TxStr + ByteChar(Terminator));
        form.setHilfeText(sent);
        return;
    }
    form.setHilfeText(QStringLiteral(" Kein COM-Port aktiviert!"));
}

// The key: one byte, no terminator, and the status line in the given colour.
void sendKey(Form1& form, int code, const QString& echo, const QColor& colour,
             const QString& sent) {
    if (form.TxPort->PortOpen()) {
        form.TxStr = ByteChar(code);
        form.TxKontrolle->setText(echo);
        form.TxPort->setOutput(form.TxStr);
        form.setHilfeFarbe(colour);
        form.setHilfeText(sent);
        return;
    }
    form.FehlerMeldung(QStringLiteral(" Kein COM-Port aktiviert!"));
}
} // namespace

void Form1::i1000_Click() {
    sendPulse(*this, 125, QStringLiteral("[125] [43]"), QStringLiteral("Impuls 1000 ms gesendet."));
}

void Form1::I200_Click() {
    sendPulse(*this, 123, QStringLiteral("[123] [43]"), QStringLiteral("Impuls 200 ms gesendet."));
}

void Form1::IStart_Click() {
    sendPulse(*this, 94, QStringLiteral("[94] [43]"),
              QStringLiteral("Startimpuls 60 ms gesendet."));
}

void Form1::Ta_Mousedown() {
    sendKey(*this, 62, QStringLiteral("[62]"), QColor(0, 128, 0),
            QStringLiteral("Taste gedrückt."));
}

void Form1::Ta_Mouseup() {
    sendKey(*this, 60, QStringLiteral("[60]"), QColor(0, 0, 0),
            QStringLiteral("Taste losgelassen."));
}
