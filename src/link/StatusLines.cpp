// The status line Hilfe (text and colour) and the echo line TxKontrolle.
#include <QLabel>

#include "ui/Form1.h"
#include "ui/WidgetLook.h"

void Form1::FehlerMeldung(const QString& text) {
    setHilfeFarbe(QColor(255, 0, 0));
    setHilfeText(text);
}

void Form1::setHilfeText(const QString& text) {
    Hilfe->setText(text);
}

void Form1::setHilfeFarbe(const QColor& colour) {
    setTextColour(Hilfe, colour);
}

QColor Form1::hilfeFarbe() const {
    return textColour(Hilfe);
}
