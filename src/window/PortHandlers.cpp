// "Ein", "Aus" and "+": switching the serial link on and off.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Conversions.h"
#include "link/PortNames.h"
#include "link/PortWatch.h"
#include "window/Form1.h"
#include "window/WidgetLook.h"

void Form1::StartKdo_Click() {
    if (COM_Port->currentIndex() <= 0) {
        ctx.warn(ChoosePortText, QStringLiteral("Fehler!"));
        return;
    }
    setFaceColour(StartKdo, menuColour());
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lampe1, Ta, iStart, i200, i1000, A_Zeit, A_Datum, LDR}) {
        w->setVisible(true);
    }
    ComNr = static_cast<quint8>(portNumberOf(COM_Port->currentText()));
    COM_Port->setEnabled(false);
    Lampe1->setText(PlainDigits(ComNr));
    setBackground(Lampe1, QColor(0, 255, 0));
    setHilfeText(QString());
    if (TxPort->PortOpen()) {
        TxPort->setPortOpen(false);
    }
    TxPort->setCommPort(static_cast<qint16>(COM_Port->currentIndex()));
    TxPort->setSettings(QStringLiteral("9600,N,8,1"));
    TxPort->setInputLen(0);
    portWatch->stop();
    TxPort->setPortOpen(true);
    if (TxPort->PortOpen()) {
        portWatch->watchOpen();
    }
    RS5->setVisible(true);
    if (RS5->checkState() != Qt::Unchecked) {
        TxPort->setRTSEnable(true);
    }
}

void Form1::StopKdo_Click() {
    portWatch->stop(); // no reopening after "Aus"
    if (TxPort->PortOpen()) {
        TxPort->setPortOpen(false);
    }
    showPortOff();
}

void Form1::showPortOff() {
    COM_Port->setEnabled(true);
    setBackground(Lampe1, QColor(255, 128, 128));
}

// The port did not open or was lost: say why, and show it as switched off so
// that another port can be chosen and "Ein" pressed again. A lost adapter is
// waited for, and opened again when it is back.
void Form1::TxPort_Failed(const QString& text, const QString& details, PortFailure kind) {
    reportProblem({text, details});
    if (!TxPort->PortOpen()) {
        showPortOff();
    }
    if (kind == PortFailure::Lost) {
        portWatch->awaitReturn();
    }
}

void Form1::reopenReturnedPort() {
    if (!portWatch->awaiting() || TxPort->PortOpen()) {
        return;
    }
    TxPort->setPortOpen(true);
    if (!TxPort->PortOpen()) {
        return; // said by TxPort_Failed; the watch goes on
    }
    portWatch->watchOpen();
    COM_Port->setCurrentIndex(TxPort->CommPort());
    COM_Port->setEnabled(false);
    setBackground(Lampe1, QColor(0, 255, 0));
    const Message m = reconnectedMessage(TxPort->CommPort(), TxPort->device());
    showStatus(m.text, StatusColour::Black);
    Hilfe->setToolTip(m.details + u'\n' + filesNote());
}

void Form1::RS5_Click() {
    if (RS5->checkState() == Qt::PartiallyChecked) {
        RS5->setCheckState(Qt::Checked);
    }
    const bool ticked = RS5->checkState() == Qt::Checked;
    TxPort->setRTSEnable(ticked);
    TxPort->setDTREnable(ticked);
}
