// The Interface section through real clicks: port list, "Ein", "Aus", "+", lamp,
// status line and the controls that "Ein" shows; the port is a real pseudo-terminal.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/FormFixture.h"
#include "window/WidgetLook.h"

namespace {
// Face colour of "Ein" on a fresh form. The tests use it as the mark that no port has been opened
// yet: it stays after a failed click and does not come back after "Aus".
const QColor LightGreen(192, 255, 192);
const QString FirstText = QStringLiteral(" Zuerst COM-Port einschalten!");
} // namespace

class InterfaceTest : public FormFixture {
  protected:
    // The eight controls that stay hidden until "Ein" succeeds. The pointers belong to the current
    // form, so the list is built anew on each call instead of being kept across makeForm().
    std::vector<QWidget*> shownByEin() const {
        return {form->Lampe1, form->Ta,     form->iStart,  form->i200,
                form->i1000,  form->A_Zeit, form->A_Datum, form->LDR};
    }
    void expectShown(bool shown) const {
        for (QWidget* w : shownByEin()) {
            // isVisibleTo() asks whether the control would show if the form did, so the result
            // does not depend on the window being on the screen.
            EXPECT_EQ(w->isVisibleTo(form.get()), shown) << w->objectName().toStdString();
        }
    }
    QColor einFace() const { return form->StartKdo->palette().color(QPalette::Button); }
};

TEST_F(InterfaceTest, EinWithoutAPortOnlyWarns) {
    // Entry 0 is the placeholder, not a port. If another entry were chosen, the click below would
    // try to open it and the test would check the wrong path.
    ASSERT_EQ(form->COM_Port->currentIndex(), 0);
    click(form->StartKdo);
    // Comparing the whole list also proves that exactly one warning came up.
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Fehler!|Erst COM-Port auswählen!")});
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_EQ(status(), FirstText);
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(echo(), QString());
    expectShown(false);
    EXPECT_TRUE(form->COM_Port->isEnabled());
    EXPECT_EQ(einFace(), LightGreen);
    EXPECT_EQ(form->ComNr, 0);
}

TEST_F(InterfaceTest, EinOpensTheChosenPortAndShowsTheServiceButtons) {
    switchOn(3);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(form->TxPort->PortOpen());
    // The port number is kept in three places, TxPort, ComNr and the lamp's text, and all three
    // must agree.
    EXPECT_EQ(form->TxPort->CommPort(), 3);
    EXPECT_EQ(form->ComNr, 3);
    EXPECT_EQ(form->Lampe1->text(), QStringLiteral("3"));
    EXPECT_EQ(background(form->Lampe1), QColor(0, 255, 0));
    EXPECT_FALSE(form->COM_Port->isEnabled());
    EXPECT_EQ(status(), QString());
    // Opening empties the status text but leaves its colour red.
    EXPECT_EQ(statusColour(), Red);
    expectShown(true);
    EXPECT_NE(einFace(), LightGreen);

    // A command now goes out through the pseudo-terminal.
    click(form->LDR);
    EXPECT_EQ(received(3), (std::vector<int>{57, 43, 43}));
}

TEST_F(InterfaceTest, AusClosesThePortAndKeepsTheButtons) {
    switchOn(3);
    click(form->StopKdo);
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_TRUE(form->COM_Port->isEnabled());
    // "Aus" changes only the lamp's colour; the number of the last port stays readable.
    EXPECT_EQ(form->Lampe1->text(), QStringLiteral("3"));
    EXPECT_EQ(background(form->Lampe1), QColor(255, 128, 128));
    expectShown(true);
    EXPECT_NE(einFace(), LightGreen);
    EXPECT_EQ(status(), QString());

    // The shown buttons still work and report the closed port.
    click(form->LDR);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    EXPECT_EQ(statusColour(), Red);
}

TEST_F(InterfaceTest, PlusSwitchesRtsAndDtrWithOrWithoutAnOpenPort) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "port open" : "port closed");
        // Each pass needs a fresh form, because the steps leave "+" ticked and the second pass
        // must start from grey again.
        makeForm();
        if (open) {
            switchOn(3);
        }
        ASSERT_EQ(form->RS5->checkState(), Qt::PartiallyChecked);
        struct Step {
            Qt::CheckState state;
            bool lines;
        };
        // grey -> ticked -> clear -> (grey, at once) ticked
        const std::vector<Step> steps = {
            {Qt::Checked, true}, {Qt::Unchecked, false}, {Qt::Checked, true}};
        // A three-state box steps from clear to grey by itself, so the third click reaches ticked
        // only because the program moves it on. A handler that stopped at grey would fail in the
        // last step.
        for (const Step& step : steps) {
            click(form->RS5);
            EXPECT_EQ(form->RS5->checkState(), step.state);
            EXPECT_EQ(form->TxPort->RTSEnable(), step.lines);
            EXPECT_EQ(form->TxPort->DTREnable(), step.lines);
        }
        // Switching the lines must neither open a closed port nor close an open one.
        EXPECT_EQ(form->TxPort->PortOpen(), open);
    }
}

TEST_F(InterfaceTest, EinTurnsRtsOnUnlessPlusIsClear) {
    struct Case {
        int clicksBefore; // on "+", starting grey
        bool rtsAfterEin;
    };
    // Grey counts as on: no click leaves "+" grey and RTS comes on, one click ticks it with the
    // same result, two clicks clear it and RTS stays off.
    const std::vector<Case> cases = {{0, true}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicksBefore);
        makeForm();
        // The clicks come before "Ein" because a click sets RTS itself and would hide what "Ein"
        // does.
        for (int i = 0; i < c.clicksBefore; ++i) {
            click(form->RS5);
        }
        switchOn(3);
        EXPECT_EQ(form->TxPort->RTSEnable(), c.rtsAfterEin);
    }
}

TEST_F(InterfaceTest, APortThatDoesNotOpenKeepsTheProgramRunning) {
    const QString missing = file("no-such-tty");
    // The device is entered before makeForm(), so that the form under test starts with it.
    devices[5] = missing;
    makeForm();
    // Index and port number are equal because the placeholder takes entry 0, hence "COM5" in the
    // status text.
    form->COM_Port->setCurrentIndex(5);
    click(form->StartKdo);
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_EQ(status(), QStringLiteral(" COM5 nicht gefunden! Adapter angeschlossen?"));
    EXPECT_TRUE(form->Hilfe->toolTip().contains(missing)) << form->Hilfe->toolTip().toStdString();
    EXPECT_EQ(statusColour(), Red);
    // A failed opening is told in the status line only, unlike the missing choice of a port, which
    // brings up a warning box.
    EXPECT_TRUE(warnings.isEmpty());

    click(form->LDR);
    EXPECT_EQ(status(), QStringLiteral(" Kein COM-Port aktiviert!"));
    EXPECT_EQ(statusColour(), Red);
    // Nothing may have reached the pseudo-terminal, neither from the failed "Ein" nor from the
    // refused command.
    EXPECT_TRUE(pty.drain(100).isEmpty());
}

// Setting the counter step from code raises its change handler at once.
TEST_F(InterfaceTest, CounterStepChangeFiresForTextSetByTheProgram) {
    // The 5 is there to be overwritten: if the handler did not run on setText(), it would still
    // stand in the check below.
    form->ZaehlSchritt = 5;
    form->Z_Dat->setText(QStringLiteral("7"));
    EXPECT_EQ(form->ZaehlSchritt, 0);
}
