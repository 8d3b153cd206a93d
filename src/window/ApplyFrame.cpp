// The one step by which anything goes out (apply), the encoder call TxKdo,
// and the status line Hilfe (text and colour) and echo line TxKontrolle.
#include <QLabel>
#include <cstdio>

#include "base/FileAccess.h"
#include "base/Language.h"
#include "link/Encoder.h"
#include "window/Form1.h"
#include "window/WidgetLook.h"

void Form1::FehlerMeldung(const QString& text) {
    showStatus(text, StatusColour::Red);
}

// Resets the tool tip together with the text, so details left there by reportProblem vanish with
// the next status.
void Form1::setHilfeText(const QString& text) {
    Hilfe->setText(text);
    Hilfe->setToolTip(filesNote());
}

void Form1::reportProblem(const Message& message) {
    FehlerMeldung(message.text);
    // Has to follow FehlerMeldung, which runs through setHilfeText and would replace this tool tip
    // with filesNote alone.
    Hilfe->setToolTip(message.details + u'\n' + filesNote());
    std::fprintf(stderr, "glimmora:%s\n%s\n", qPrintable(message.text),
                 qPrintable(message.details));
}

QString Form1::filesNote() const {
    return tr("Dateien tavello.ini und Tavello.imp im Ordner %1")
        .arg(shownPath(absolutePath(ctx.workDir)));
}

void Form1::setHilfeFarbe(const QColor& colour) {
    setTextColour(Hilfe, colour);
}

QColor Form1::hilfeFarbe() const {
    return textColour(Hilfe);
}

void Form1::showStatus(const QString& text, StatusColour colour) {
    switch (colour) {
    case StatusColour::Red:
        setHilfeFarbe(QColor(255, 0, 0));
        break;
    case StatusColour::Black:
        setHilfeFarbe(QColor(0, 0, 0));
        break;
    case StatusColour::Green:
        setHilfeFarbe(QColor(0, 128, 0));
        break;
    // Keeps the colour the label already has; only the text below changes.
    case StatusColour::Unchanged:
        break;
    }
    setHilfeText(text);
}

// A frame that needs a closed port stops after the blank echo: TxStr, the echo and the port stay
// untouched, and the status shows NoPortText in the frame's closedColour. The result is true only
// when the frame's bytes went to TxPort; a frame that merely shows a status gives false.
bool Form1::apply(const Frame& frame) {
    if (frame.blankEchoFirst) {
        TxKontrolle->setText(QStringLiteral(" "));
    }
    if (frame.needsPort && !TxPort->PortOpen()) {
        showStatus(shownText("Frame", NoPortText), frame.closedColour);
        return false;
    }
    if (frame.txStr) {
        TxStr = *frame.txStr;
    }
    if (frame.echo) {
        TxKontrolle->setText(*frame.echo);
    }
    if (frame.sends()) {
        TxPort->write(frame.bytes);
    }
    showStatus(frame.status, frame.colour);
    return frame.sends();
}

void Form1::TxKdo(const QString& kdo) {
    apply(commandFrame(kdo));
}
