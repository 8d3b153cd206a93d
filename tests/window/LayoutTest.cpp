// The window as it opens: every control of the control table checked on the real
// widgets, plus hand-copied values that catch a wrong table entry.
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include "support/FormFixture.h"
#include "window/ControlTable.h"
#include "window/WidgetLook.h"

namespace {

// Converts twips to pixels at 15 to the pixel. Each value is divided on its own and the remainder
// dropped, so y = 220 gives 14, not 15. Expected positions must go through the same rounding as
// the window's, or they differ by a pixel.
QRect pixelRect(int x, int y, int w, int h) {
    return {x / 15, y / 15, w / 15, h / 15};
}

// Gives the exact class name that metaObject()->className() must return for a kind. There is no
// default branch, so a compiler that warns about unhandled enumerators points here when a kind is
// added.
const char* className(Kind kind) {
    switch (kind) {
    case Kind::Section:
        return "QGroupBox";
    case Kind::Button:
        return "QPushButton";
    case Kind::TextBox:
        return "QLineEdit";
    case Kind::Label:
        return "QLabel";
    case Kind::PortList:
        return "QComboBox";
    case Kind::CheckBox:
        return "QCheckBox";
    case Kind::Line:
        return "QFrame";
    case Kind::Timer:
        return "QTimer";
    }
    // Reached only by a value outside the enumeration; no class has an empty name, so the
    // comparison then fails.
    return "";
}

// Reads the caption through whichever property the widget type has. Types without a branch, such
// as the port list and the line, give an empty string, so their table entries must have an empty
// caption to pass.
QString shownText(const QObject* o) {
    if (const auto* box = qobject_cast<const QGroupBox*>(o)) {
        return box->title();
    }
    // QAbstractButton covers push buttons and check boxes in one branch.
    if (const auto* button = qobject_cast<const QAbstractButton*>(o)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(o)) {
        return edit->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(o)) {
        return label->text();
    }
    return {};
}

// Returns only the horizontal part of the alignment, so that a vertical flag such as AlignVCenter
// does not spoil the comparison. The widget must be a QLineEdit or a QLabel: the last cast is used
// without a null check, and the caller tests the row's kind first.
Qt::Alignment horizontal(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->alignment() & Qt::AlignHorizontal_Mask;
    }
    return qobject_cast<const QLabel*>(w)->alignment() & Qt::AlignHorizontal_Mask;
}

} // namespace

using LayoutTest = FormFixture;

TEST_F(LayoutTest, EveryControlOfTheTableIsBuiltAsGiven) {
    // The loop below finds only controls that are in the table; this count also catches a section
    // box that is not.
    ASSERT_EQ(form->findChildren<QGroupBox*>().size(), SectionCount);
    for (const ControlSpec& row : controlTable()) {
        const QString name = row.objectName();
        SCOPED_TRACE(name.toStdString());
        const QList<QObject*> found = form->findChildren<QObject*>(name);
        // Exactly one match means that the control was built and that no second object has its
        // name. Lookups by name in the other tests rely on this.
        ASSERT_EQ(found.size(), 1);
        QObject* object = found.front();
        if (row.kind == Kind::PortList) {
            // inherits() also accepts a class derived from QComboBox, while the other kinds must
            // match their class name exactly.
            EXPECT_TRUE(object->inherits("QComboBox"));
        } else {
            EXPECT_STREQ(object->metaObject()->className(), className(row.kind));
        }
        // A timer has no parent section, place or font to check, so its row ends here. It must be
        // idle when the window opens and repeat once started.
        if (row.kind == Kind::Timer) {
            const auto* timer = qobject_cast<QTimer*>(object);
            ASSERT_NE(timer, nullptr);
            EXPECT_FALSE(timer->isActive());
            EXPECT_FALSE(timer->isSingleShot());
            continue;
        }
        auto* w = qobject_cast<QWidget*>(object);
        ASSERT_NE(w, nullptr);

        // Section boxes and rows marked OnWindow are children of the form itself; for the others
        // row.section is the index into form->sections. at() throws on an index out of range
        // instead of reading past the end.
        QWidget* parent = row.kind == Kind::Section || row.section == OnWindow
                              ? static_cast<QWidget*>(form.get())
                              : form->sections.at(static_cast<std::size_t>(row.section));
        EXPECT_EQ(w->parentWidget(), parent);
        // geometry() is relative to the parent, so this comparison has meaning only together with
        // the parent check above.
        EXPECT_EQ(w->geometry(), pixelRect(row.x, row.y, row.w, row.h));
        // Start-up replaces "(ms)" with the pulse times.
        if (row.name != QStringLiteral("ms")) {
            EXPECT_EQ(shownText(w), row.caption);
        }
        // The status line's tip tells where the files are.
        EXPECT_EQ(w->toolTip(), w == form->Hilfe ? form->filesNote() : row.toolTip);

        // The row holds only a key for its font; fontSpec() turns it into family, size and weight.
        const FontSpec font = fontSpec(row.font);
        EXPECT_EQ(w->font().family(), font.family);
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), font.pointSize);
        EXPECT_EQ(w->font().bold(), font.bold);

        // Checked in both directions: a row with the Hidden flag must be invisible, and a row
        // without it must be visible.
        EXPECT_EQ(w->isVisibleTo(form.get()), !(row.flags & Hidden));
        EXPECT_TRUE(w->isEnabled());
        if (row.kind == Kind::TextBox || row.kind == Kind::Label) {
            // Centred is the default for text boxes and labels; LeftAligned is the exception that
            // a row must ask for.
            EXPECT_EQ(horizontal(w), row.flags & LeftAligned ? Qt::AlignLeft : Qt::AlignHCenter);
        }
        if (row.flags & MenuBackground) {
            EXPECT_EQ(background(w), menuColour());
        }
    }
}

TEST_F(LayoutTest, HandCopiedValuesMatchTheWindow) {
    // The names are object names, so an element of a control array carries its index in brackets.
    // Position and size are in twips relative to the parent, and pixelRect() converts them as for
    // the table.
    struct Case {
        QString name;
        QString parent; // objectName of the parent widget
        QString text;
        QString toolTip;
        int x, y, w, h; // twips
    };
    const QString kommando = QStringLiteral("zu sendendes Kommando");
    // The literals must not be taken from controlTable(), or a wrong entry would agree with
    // itself. The set includes irregular cases: ms(3), msDown(3) and msUp(3) are children of the
    // form although msUp(4) is in F_Konfig, so their y values count from the window's top. For
    // ms(3), 12720 / 15 = 848, which is 16 pixels below the section's top at 832.
    const std::vector<Case> cases = {
        {"F_Counter", "Form1", "0  Zähler/Counter", "", 120, 1680, 4575, 735},
        {"F_Random", "Form1", "9  Zufallszahlen", "", 120, 9360, 4575, 735},
        {"F_Konfig", "Form1", "Einstellung Impulszeiten", "", 120, 12480, 4575, 1335},
        {"RS5", "F_Interface", "+", "COM-Port: DTR/RTS ein", 3240, 345, 495, 195},
        {"A_Zeit", "F_Interface", "Zeit", "Uhrzeit anzeigen", 3840, 1305, 615, 285},
        {"Z_Dat", "F_Counter", "1", "Zählbetrag [-32786  ... +32767]", 120, 220, 1215, 390},
        {"Z_Reset", "F_Counter", "Reset", "zurücksetzen \"0\"", 2400, 280, 855, 255},
        {"Z_Anz", "F_Counter", "Anzeigen", "nur anzeigen", 3480, 280, 975, 255},
        {"Command3", "F_Timer", ">Alarm", "als Weckzeit  [hhmm]  setzen", 2040, 280, 735, 255},
        {"D_Dat(1)", "F_Display", "999999", kommando, 2400, 280, 1215, 390},
        {"A_Hell(5)", "F_Anzeige", "20", "", 120 + 360 * 3, 240, 375, 315},
        {"A_Hell(1)", "F_Anzeige", "°Auto", "Auto mit Mindesthelligkeit", 3100, 240, 650, 315},
        {"A_Fup(1)", "F_Anzeige", ">", "", 4080, 720, 375, 280},
        {"A_FITx(4)", "F_Anzeige", "Set 4", "", 2280, 1560, 735, 280},
        {"A_FIDat(6)", "F_Anzeige", "444", kommando, 3720, 1320, 735, 285},
        {"A_FIdxup(5)", "F_Idx", ">", "", 4080, 480, 375, 280},
        {"A_FIdxSet(0)", "F_Idx", "Set", "", 3000, 780, 1455, 280},
        {"U_00", "F_Uhr", "-> :00", "Zeitzeichen :00", 3720, 280, 735, 255},
        {"R_Muster", "F_Random", "Set",
         "Zufallszahlen nach Muster erzeugen: 0=leer, 1=sofort, , 2...8=Laufzeit, 9=Dauer, "
         "-=Chaos",
         1320, 280, 495, 255},
        {"TxDat(0)", "F_Direkt", "31", kommando, 120, 240, 1215, 285},
        {"TxDat(5)", "F_Direkt", "8215", kommando, 2400, 240, 1215, 285},
        {"TxDat(8)", "F_Direkt", "", kommando, 2400, 960, 1215, 285},
        {"TxDat(7)", "F_Direkt", "", kommando, 2400, 1320, 1215, 285},
        {"Send(9)", "F_Direkt", "Senden", "", 3600, 600, 855, 280},
        {"Send(6)", "F_Direkt", "Senden", "", 3600, 1680, 855, 280},
        {"SetTa", "F_Direkt", "Set Ta", "Tasten belegen", 3600, 2040, 855, 255},
        {"ms(3)", "Form1", "", "", 2880, 12720, 735, 285},
        {"msDown(3)", "Form1", "<", "", 2880, 12960, 375, 280},
        {"msUp(3)", "Form1", ">", "", 3240, 12960, 375, 280},
        {"msUp(4)", "F_Konfig", ">", "", 4080, 480, 375, 280},
        {"K_Lbl(1)", "F_Konfig", "\\Basis", "", 1080, 750, 735, 195},
        {"K_Lbl(3)", "F_Konfig", "Trenn\\", "", 2760, 750, 735, 195},
        {"K_Lbl(4)", "F_Konfig", "Ende\\", "", 3720, 750, 735, 195},
        {"I_Set", "F_Konfig", "Set", "Standardwerte ", 3720, 960, 735, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto* w = form->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), c.parent);
        // Start-up changes the text of the ms boxes. The bracket in the prefix matters: without it
        // msDown and msUp would be skipped as well.
        if (!c.name.startsWith(QStringLiteral("ms("))) {
            EXPECT_EQ(shownText(w), c.text);
        }
        EXPECT_EQ(w->toolTip(), c.toolTip);
        EXPECT_EQ(w->geometry(), pixelRect(c.x, c.y, c.w, c.h));
    }

    struct FontCase {
        QString name;
        QString family;
        double points;
        bool bold;
    };
    // "MS Sans Serif", "Courier New", "System" and "Terminal" as fonts-liberation has them.
    const QString sans = QStringLiteral("Liberation Sans");
    const QString mono = QStringLiteral("Liberation Mono");
    const QString narrow = QStringLiteral("Liberation Sans Narrow");
    // Families, sizes and weights are mixed on purpose of coverage: A_Hell(9) and A_Hell(1) belong
    // to the same array and differ only in weight.
    const std::vector<FontCase> fonts = {
        {"A_Hell(9)", sans, 8.25, false}, {"A_Hell(1)", sans, 8.25, true},
        {"A_Hell(0)", sans, 8.25, true},  {"A_FSet(0)", sans, 9.75, true},
        {"Lampe1", sans, 12, true},       {"Z_Dat", mono, 12, true},
        {"ms(3)", mono, 9.75, true},      {"Hilfe", narrow, 9.75, true},
        {"TxKontrolle", mono, 6, true},   {"F_LF(3)", sans, 8.25, false},
    };
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.name.toStdString());
        const QFont font = form->findChild<QWidget*>(c.name)->font();
        // QFont::family() only repeats the name that was asked for; what the system really uses is
        // checked through QFontInfo below.
        EXPECT_EQ(font.family(), c.family);
        // The face drawn is the one named, not a fallback.
        EXPECT_EQ(QFontInfo(font).family(), c.family);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
        EXPECT_EQ(font.bold(), c.bold);
    }
    // Two text boxes with different alignment, again as literals: one left-aligned exception and
    // one centred default.
    EXPECT_EQ(form->TxDat[7]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(form->D_Dat[0]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// A member bound to the wrong control of the same type still compiles and passes the table test,
// since that one looks controls up by name. Here the lookup starts from the member instead.
TEST_F(LayoutTest, MembersPointAtTheirControls) {
    // Pairs each member with the object name it must have. The list is not const because the
    // control arrays are appended below.
    std::vector<std::pair<QObject*, QString>> members = {
        {form->COM_Port, "COM_Port"},
        {form->Lampe1, "Lampe1"},
        {form->StartKdo, "StartKdo"},
        {form->StopKdo, "StopKdo"},
        {form->RS5, "RS5"},
        {form->EndKdo, "EndKdo"},
        {form->Line4, "Line4"},
        {form->Hilfe, "Hilfe"},
        {form->TxKontrolle, "TxKontrolle"},
        {form->iStart, "iStart"},
        {form->i200, "i200"},
        {form->i1000, "i1000"},
        {form->Ta, "Ta"},
        {form->LDR, "LDR"},
        {form->A_Datum, "A_Datum"},
        {form->A_Zeit, "A_Zeit"},
        {form->Timer1, "Timer1"},
        {form->Z_Dat, "Z_Dat"},
        {form->Z_Plus, "Z_Plus"},
        {form->Z_Reset, "Z_Reset"},
        {form->Z_Anz, "Z_Anz"},
        {form->S_Zeit, "S_Zeit"},
        {form->S_Set, "S_Set"},
        {form->S_Reset, "S_Reset"},
        {form->Command1, "Command1"},
        {form->Command2, "Command2"},
        {form->T_Zeit, "T_Zeit"},
        {form->T_Set, "T_Set"},
        {form->Command3, "Command3"},
        {form->T_Stop, "T_Stop"},
        {form->T_Start, "T_Start"},
        {form->A_Dat, "A_Dat"},
        {form->A_Set, "A_Set"},
        {form->A_Aus, "A_Aus"},
        {form->A_Anz, "A_Anz"},
        {form->U_Dat, "U_Dat"},
        {form->U_Set, "U_Set"},
        {form->U_PCU, "U_PCU"},
        {form->U_PCD, "U_PCD"},
        {form->U_00, "U_00"},
        {form->R_Dat, "R_Dat"},
        {form->R_Muster, "R_Muster"},
        {form->R_Kurz, "R_Kurz"},
        {form->R_Roll, "R_Roll"},
        {form->R_Zuf, "R_Zuf"},
        {form->R_Stop, "R_Stop"},
        {form->SetTa, "SetTa"},
        {form->Preset, "Preset"},
        {form->I_Set, "I_Set"},
    };
    // Appends the elements of one array with the expected names "D_Dat(0)", "D_Dat(1)" and so on.
    // The parameter is generic because the arrays differ in length and element type. With first =
    // 1 element 0 is left out.
    auto addArray = [&](const auto& array, const QString& name, int first = 0) {
        for (int k = first; k < static_cast<int>(array.size()); ++k) {
            members.emplace_back(array[static_cast<std::size_t>(k)],
                                 name + QStringLiteral("(%1)").arg(k));
        }
    };
    addArray(form->D_Dat, "D_Dat");
    addArray(form->D_Send, "D_Send");
    addArray(form->A_Hell, "A_Hell");
    addArray(form->F_LF, "F_LF");
    addArray(form->A_Fdwn, "A_Fdwn");
    addArray(form->A_FSet, "A_FSet");
    addArray(form->A_Fup, "A_Fup");
    // These two arrays count from 1. Their element 0 stays null and would fail the null check in
    // the loop, so it is tested on its own at the end.
    addArray(form->A_FIDat, "A_FIDat", 1);
    addArray(form->A_FITx, "A_FITx", 1);
    addArray(form->A_FIdxDat, "A_FIdxDat");
    addArray(form->A_FIdxdwn, "A_FIdxdwn");
    addArray(form->A_FIdxup, "A_FIdxup");
    addArray(form->A_FIdxSet, "A_FIdxSet");
    addArray(form->TxDat, "TxDat");
    addArray(form->Send, "Send");
    addArray(form->ms, "ms");
    addArray(form->msDown, "msDown");
    addArray(form->msUp, "msUp");
    addArray(form->K_Lbl, "K_Lbl");
    const QStringList sectionNames = {"F_Interface", "F_Counter", "F_Stoppuhr", "F_Timer",
                                      "F_Display",   "F_Anzeige", "F_Idx",      "F_Wecker",
                                      "F_Uhr",       "F_Random",  "F_Direkt",   "F_Konfig"};
    // Section names carry no index, so the names made here are placeholders that the next loop
    // replaces. The sections must stay the last array added, because that loop finds them by
    // counting back from the end.
    addArray(form->sections, "");
    for (int k = 0; k < SectionCount; ++k) {
        // With twelve sections, k = 0 addresses the twelfth entry from the end and k = 11 the last
        // one. The order of sectionNames must therefore be that of form->sections.
        members[members.size() - SectionCount + static_cast<std::size_t>(k)].second =
            sectionNames[k];
    }
    for (const auto& [member, name] : members) {
        SCOPED_TRACE(name.toStdString());
        // A null member ends the test here, before objectName() is called on it.
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->objectName(), name);
    }
    EXPECT_EQ(form->A_FIDat[0], nullptr);
    EXPECT_EQ(form->A_FITx[0], nullptr);
}

TEST_F(LayoutTest, WindowOpensAsGiven) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TALU Glimmora Fernsteuerung V.5"));
    // In pixels this is 318 by 686, lower than the full set of sections, so F_Konfig at y = 832
    // lies below the window's edge at first.
    EXPECT_EQ(form->size(), QSize(4770 / 15, 10290 / 15));
    EXPECT_EQ(form->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(form->font().pointSizeF(), 8.25);
    EXPECT_FALSE(form->font().bold());

    EXPECT_EQ(status(), QStringLiteral(" Zuerst COM-Port einschalten!"));
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(echo(), QString());

    EXPECT_EQ(form->StartKdo->palette().color(QPalette::Button), QColor(192, 255, 192));
    // Only "Ein" is highlighted at the start, which leads the user to the first step.
    EXPECT_NE(form->StopKdo->palette().color(QPalette::Button), QColor(192, 255, 192));
    EXPECT_TRUE(form->RS5->isTristate());
    // The grey state is the starting point on which the click sequences of "+" depend.
    EXPECT_EQ(form->RS5->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(form->Line4->frameShape(), QFrame::HLine);
    // The program writes into these boxes itself, yet they must still accept typing.
    for (QLineEdit* box : {form->Lampe1, form->ms[0], form->A_FIdxDat[0]}) {
        EXPECT_FALSE(box->isReadOnly()) << box->objectName().toStdString();
    }
}

TEST_F(LayoutTest, PortListHoldsThirtyThreeEntries) {
    QComboBox* list = form->COM_Port;
    // One placeholder and 32 ports. The index of an entry is thus its port number, and code that
    // selects a port by index relies on that.
    ASSERT_EQ(list->count(), 33);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->itemText(0), QStringLiteral("(COM-Port)"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("COM01"));
    EXPECT_EQ(list->itemText(12), QStringLiteral("COM12"));
    EXPECT_EQ(list->itemText(13), QStringLiteral("COM13"));
    EXPECT_EQ(list->itemText(32), QStringLiteral("COM32"));
    // Port numbers are padded to two digits: 7 gives "COM07", 12 stays "COM12". The literals above
    // guard against a mistake in this formula.
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(list->itemText(n),
                  QStringLiteral("COM") + QString::number(n).rightJustified(2, '0'));
    }
}

TEST_F(LayoutTest, EnlargingTheWindowMovesNothing) {
    // The geometry is copied before the resize, so the later comparison is with the old place and
    // not with the widget itself.
    const QRect before = form->msUp[3]->geometry();
    const QRect konfig = form->sections[11]->geometry();
    // 13815 / 15 = 921 is just high enough for the last section, which starts at 832 and is 89
    // pixels high.
    form->resize(form->width(), 13815 / 15);
    // Lets the events of the resize run first; otherwise a control that moves in response could be
    // compared before it has moved.
    pumpEvents(20);
    EXPECT_EQ(form->msUp[3]->geometry(), before);
    EXPECT_EQ(form->sections[11]->geometry(), konfig);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge: 920 + 1
    // = 921, which fits exactly.
    EXPECT_LE(konfig.bottom() + 1, form->height());
    EXPECT_TRUE(form->findChildren<QScrollArea*>().isEmpty());
    // Without a layout or a scroll area nothing recomputes the fixed positions when the size
    // changes.
    EXPECT_EQ(form->layout(), nullptr);
    // ms(3) stands in front of the section that it overlaps.
    EXPECT_EQ(form->childAt(form->ms[3]->geometry().center()), form->ms[3]);
}

TEST_F(LayoutTest, TabOrderFollowsTheTable) {
    std::vector<QString> expected;
    for (const ControlSpec& row : controlTable()) {
        auto* w = form->findChild<QWidget*>(row.objectName());
        // Timers are not widgets, so the lookup gives null for them. Labels and other controls
        // that the Tab key does not reach are dropped by their focus policy.
        if (w && (w->focusPolicy() & Qt::TabFocus)) {
            expected.push_back(row.objectName());
        }
    }
    std::vector<QString> chain;
    // The walk must start at the first Tab stop of the table, since the two lists are compared
    // position by position.
    QWidget* first = form->COM_Port;
    QWidget* w = first;
    do {
        // Qt's focus chain also links widgets that do not take the Tab key, so it is filtered in
        // the same way as the expected list.
        if (w->focusPolicy() & Qt::TabFocus) {
            chain.push_back(w->objectName());
        }
        // The chain is a ring, and the walk ends when it is back at the start. The size limit
        // stops it one entry after the expected number, which is enough to make the comparison
        // fail instead of running on.
        w = w->nextInFocusChain();
    } while (w != first && chain.size() <= expected.size());
    EXPECT_EQ(chain, expected);

    // Reading order, independent of the table: the right column of the direct
    // commands interleaves with the left, and ms(3) sits between ms(2) and ms(4).
    auto at = [&](const QString& name) {
        // Gives the position in the chain, or chain.size() for a name that is not there.
        return std::find(chain.begin(), chain.end(), name) - chain.begin();
    };
    // The 1 means directly after, not just somewhere later: Tab goes from Send(0) across to
    // TxDat(5), and from Send(5) back to TxDat(1).
    EXPECT_EQ(at("Send(0)") + 1, at("TxDat(5)"));
    EXPECT_EQ(at("Send(5)") + 1, at("TxDat(1)"));
    EXPECT_EQ(at("ms(2)") + 1, at("ms(3)"));
    EXPECT_EQ(at("ms(3)") + 1, at("ms(4)"));
    EXPECT_LT(at("RS5"), at("EndKdo"));
    // Being less than the size shows that I_Set was found, so the chain reaches into the last
    // section.
    EXPECT_LT(at("I_Set"), static_cast<std::ptrdiff_t>(chain.size()));
}
