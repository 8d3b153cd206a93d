// Enter in a box presses the button that sends it, exactly as a click: the same
// bytes reach the adapter (a real pseudo-terminal), for every box that has one.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

#include "support/FormFixture.h"
#include "window/ControlTable.h"

namespace {

// The pulse times' upload with the given durations in ms.
std::vector<int> uploadOf(std::vector<int> times) {
    times.insert(times.begin(), 36);
    times.push_back(255);
    return times;
}

struct EnterCase {
    QString box;    // objectName
    QString text;   // typed into it
    QString button; // the button of the same row in the window
    std::vector<int> bytes;
};

class EnterKey : public FormFixture {
  protected:
    // The bytes that arrive when `text` is in the box and `press` is done.
    std::vector<int> sent(const EnterCase& c, const std::function<void(QLineEdit*)>& press) {
        makeForm();
        switchOn();
        auto* box = form->findChild<QLineEdit*>(c.box);
        if (!box) {
            ADD_FAILURE() << "no box " << c.box.toStdString();
            return {};
        }
        box->setText(c.text);
        press(box);
        return received(static_cast<int>(c.bytes.size()));
    }
};

TEST_F(EnterKey, EnterInABoxSendsWhatItsButtonSends) {
    const std::vector<EnterCase> cases = {
        {"Z_Dat", "5", "Z_Plus", frameOf("05")},
        {"S_Zeit", "230", "S_Set", frameOf("1230")},
        {"T_Zeit", "045", "T_Set", frameOf("2045")},
        {"D_Dat(0)", "123456", "D_Send(0)", frameOf("3123456")},
        {"D_Dat(1)", "654321", "D_Send(1)", frameOf("3654321")},
        {"A_FIDat(1)", "123", "A_FITx(1)", frameOf("431123")},
        {"A_FIDat(2)", "234", "A_FITx(2)", frameOf("432234")},
        {"A_FIDat(3)", "345", "A_FITx(3)", frameOf("433345")},
        {"A_FIDat(4)", "456", "A_FITx(4)", frameOf("434456")},
        {"A_FIDat(5)", "567", "A_FITx(5)", frameOf("435567")},
        {"A_FIDat(6)", "678", "A_FITx(6)", frameOf("436678")},
        {"A_Dat", "0730", "A_Set", frameOf("60730")},
        {"U_Dat", "1200", "U_Set", frameOf("71200")},
        {"R_Dat", "123450", "R_Muster", frameOf("8123450")},
        {"TxDat(0)", "31", "Send(0)", frameOf("31")},
        {"TxDat(1)", "01", "Send(1)", frameOf("01")},
        {"TxDat(2)", "12", "Send(2)", frameOf("12")},
        {"TxDat(3)", "23", "Send(3)", frameOf("23")},
        {"TxDat(4)", "34", "Send(4)", frameOf("34")},
        {"TxDat(5)", "8215", "Send(5)", frameOf("8215")},
        {"TxDat(6)", "45", "Send(6)", frameOf("45")},
        {"TxDat(7)", "56", "Send(7)", frameOf("56")},
        {"TxDat(8)", "67", "Send(8)", frameOf("67")},
        {"TxDat(9)", "78", "Send(9)", frameOf("78")},
        {"ms(0)", "70", "I_Set", uploadOf({70, 50, 30, 50, 80})},
        {"ms(1)", "40", "I_Set", uploadOf({60, 40, 30, 50, 80})},
        {"ms(2)", "20", "I_Set", uploadOf({60, 50, 20, 50, 80})},
        {"ms(3)", "60", "I_Set", uploadOf({60, 50, 30, 60, 80})},
        {"ms(4)", "90", "I_Set", uploadOf({60, 50, 30, 50, 90})},
    };
    // Every box of the window that Enter sends is here, with the button of its row.
    std::set<QString> boxes;
    for (const ControlSpec& row : controlTable()) {
        if (!row.enterPresses.isEmpty()) {
            boxes.insert(row.objectName());
        }
    }
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        EXPECT_EQ(boxes.erase(c.box), 1u);
        EXPECT_EQ(sent(c, [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }), c.bytes);
        EXPECT_TRUE(pty.drain(100).isEmpty()); // one press, one frame
        const QString afterEnter = status();
        EXPECT_EQ(sent(c, [&](QLineEdit*) { click(form->findChild<QPushButton*>(c.button)); }),
                  c.bytes);
        EXPECT_EQ(status(), afterEnter);
    }
    EXPECT_TRUE(boxes.empty()) << "no case for " << boxes.begin()->toStdString();
}

// The keypad's Enter does the same; a box of its own (a colour name) sends nothing.
TEST_F(EnterKey, KeypadEnterTooAndNothingFromABoxWithoutAButton) {
    switchOn();
    form->TxDat[3]->setText(QStringLiteral("915"));
    QTest::keyClick(form->TxDat[3], Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(received(5), frameOf("915"));
    QTest::keyClick(form->A_FIdxDat[2], Qt::Key_Return);
    QTest::keyClick(form->Lampe1, Qt::Key_Return);
    EXPECT_TRUE(pty.drain(150).isEmpty());
}

} // namespace
