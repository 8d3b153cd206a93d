// Faults of the adapter seen through the window: nothing crashes or hangs, every
// command afterwards says the port is closed, and "Ein" recovers.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>

#include "support/FormFixture.h"
#include "window/WidgetLook.h"

namespace {

// Breaks the link under a running window by closing the pseudo-terminal's master end, occupying
// the device or leaving its output unread, then checks port state, status line, lamp and port
// list. A test first switches on or tries to, causes the fault, and lets the event loop run where
// the window learns of the loss only through events. Recovery goes through the same "Ein" button
// as a first start, after the device is back or free.
class Faults : public FormFixture {};

TEST_F(Faults, AdapterVanishingInTheMiddleOfASeries) {
    switchOn(3);
    click(form->T_Start);
    // "2" is byte 50, followed by the two bytes 43 that end a command.
    EXPECT_EQ(received(3), (std::vector<int>{50, 43, 43}));
    click(form->i1000);
    EXPECT_EQ(received(2), (std::vector<int>{125, 43}));

    pty.closeMaster(); // unplugged
    click(form->Command2);
    // The loss is noticed in the event loop, so it has to run before the port state is checked.
    pumpEvents(50);
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_TRUE(status().contains(QStringLiteral("verloren"))) << status().toStdString();
    EXPECT_EQ(statusColour(), Red);

    // The closed-port message must replace the one about the lost line, whichever button is
    // clicked next.
    const std::vector<QAbstractButton*> later = {form->T_Stop, form->A_Anz, form->Z_Reset};
    for (QAbstractButton* button : later) {
        SCOPED_TRACE(button->objectName().toStdString());
        click(button);
        EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
        EXPECT_EQ(statusColour(), Red);
    }
    click(form->Ta);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    click(form->I_Set);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));

    pty.reopen(); // plugged in again
    click(form->StartKdo);
    ASSERT_TRUE(form->TxPort->PortOpen()) << status().toStdString();
    click(form->T_Stop);
    // Exactly the frame of "20": nothing clicked while the port was closed is sent late.
    EXPECT_EQ(received(4), (std::vector<int>{50, 48, 43, 43}));
    EXPECT_EQ(status(), QStringLiteral(" Kdo. \"20\" gesendet."));
}

// A lost line looks like "Aus": lamp light red, list usable, "Ein" reopens.
TEST_F(Faults, LostLineShowsTheOffState) {
    switchOn(3);
    ASSERT_EQ(background(form->Lampe1), QColor(0, 255, 0));
    ASSERT_FALSE(form->COM_Port->isEnabled());
    pty.closeMaster();
    click(form->Command2);
    // The loss is reported after the handler; give a loaded machine time.
    for (int i = 0; i < 100 && !form->COM_Port->isEnabled(); ++i) {
        // At most 100 rounds of 20, left as soon as the list is usable again.
        pumpEvents(20);
    }
    ASSERT_FALSE(form->TxPort->PortOpen());
    EXPECT_EQ(background(form->Lampe1), QColor(255, 128, 128));
    EXPECT_TRUE(form->COM_Port->isEnabled());
    EXPECT_EQ(form->Lampe1->text(), QStringLiteral("3"));

    pty.reopen();
    form->COM_Port->setCurrentIndex(4); // another port may be chosen now
    click(form->StartKdo);
    ASSERT_TRUE(form->TxPort->PortOpen()) << status().toStdString();
    EXPECT_EQ(background(form->Lampe1), QColor(0, 255, 0));
    EXPECT_EQ(form->Lampe1->text(), QStringLiteral("4"));
}

TEST_F(Faults, DeviceHeldByAnotherProgram) {
    // QSerialPort opens a device exclusively, so the window's own attempt must fail while this one
    // is open.
    QSerialPort other(pty.slavePath());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    form->COM_Port->setCurrentIndex(4);
    click(form->StartKdo);
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_TRUE(status().contains(QStringLiteral("belegt"))) << status().toStdString();
    EXPECT_TRUE(form->Hilfe->toolTip().contains(pty.slavePath()))
        << form->Hilfe->toolTip().toStdString();
    EXPECT_EQ(statusColour(), Red);
    EXPECT_TRUE(form->COM_Port->isEnabled());
    click(form->Z_Anz);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));

    // Frees the device; the same choice of port then works without touching the list.
    other.close();
    click(form->StartKdo);
    ASSERT_TRUE(form->TxPort->PortOpen());
    click(form->Z_Anz);
    EXPECT_EQ(received(4), (std::vector<int>{48, 45, 43, 43}));
}

TEST_F(Faults, SlowReaderDoesNotDropTheLink) {
    switchOn(3);
    // Nobody reads meanwhile, so output piles up: 3000 commands of 7 characters, each with two end
    // bytes, make 27000 bytes.
    for (int i = 0; i < 3000; ++i) {
        form->TxKdo(QStringLiteral("0123456"));
    }
    pumpEvents(20);
    EXPECT_TRUE(form->TxPort->PortOpen()) << status().toStdString();
    // All 27000 bytes must still come out once reading starts.
    EXPECT_EQ(pty.read(3000 * 9, 20000).size(), 3000 * 9);
}

} // namespace
