/*
 * Describes the window's controls as rows of data: name, index, kind, place, font key, flags,
 * caption, Form1 handler, binder and tool tip. One function per section lists its rows, section()
 * puts the section's own row in front and stamps the section number on them, and makeTable()
 * strings the sections together. controlTable() does this once, on first use, and hands out the
 * same table from then on. The binder in a row leads back to the form: called with the finished
 * control, it stores the pointer in the right Form1 member. fontFor() turns a row's font key into
 * a QFont by way of fontSpec().
 */
#include "ui/ControlTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <iterator>
#include <type_traits>

#include "functions/CommandRules.h"
#include "ui/Form1.h"

using namespace Qt::StringLiterals;

namespace {

// Stores a created control in its Form1 member (an array element by index).
template <auto Member> void bindTo(Form1& form, QObject* control, int index) {
    // Member is a pointer to a data member, so target refers to the field inside this very form
    // and the assignments below write straight into it. Since Member is a template argument, each
    // field gets its own function, yet all of them share one signature and fit the same column of
    // the table.
    auto& target = form.*Member;
    using Target = std::remove_reference_t<decltype(target)>;
    bool fits = false;
    // Decided at compile time. A plain pointer has neither at() nor value_type, so with an
    // ordinary "if" the other branch would not compile for it. The index plays no part for a plain
    // pointer, which is why such rows can carry NoIndex.
    if constexpr (std::is_pointer_v<Target>) {
        target = qobject_cast<Target>(control);
        // qobject_cast gives null if the control is not of the member's class or derived from it,
        // for example a QPushButton offered to a QLabel pointer.
        fits = target != nullptr;
    } else {
        // The index is used as it stands, without an offset. A_FITx has rows 1 to 6, so its array
        // needs at least seven elements, and element 0 gets nothing from this table. at() checks
        // the bound, and a negative index becomes a huge size_t, which it refuses too.
        auto*& element = target.at(static_cast<std::size_t>(index));
        element = qobject_cast<typename Target::value_type>(control);
        fits = element != nullptr;
    }
    // The binder takes any QObject, so a row whose kind does not suit its member still compiles.
    // The mismatch shows only here, when the control is bound, and qFatal ends the program rather
    // than leave a null pointer in the form. The message uses the object name, so the name has to
    // be set before binding for it to be of use.
    if (!fits) {
        qFatal("control %s does not fit its member", qPrintable(control->objectName()));
    }
}

// The table's member column: where a built control is kept.
template <auto Member> constexpr Binder into = &bindTo<Member>;

// Numbers the sections from 0, in the order in which they stand in the window and in which
// makeTable() lists them. These are not the digits in the captions: Display is 4, but its caption
// begins with 3, and the captions go from 7 straight to 9. The enum is unscoped, so its values
// convert to integers by themselves; Timer here and K::Timer are different things and do not
// clash.
enum Section {
    // Two of its rows are out of the ordinary. Timer1 has a place and size of zero, as a timer is
    // not a visible control. Ta is the only button in the table without a handler; it has the
    // MouseKey flag instead, so its presses have to reach the form by another way than the handler
    // column.
    Interface,
    Counter,
    Stoppuhr,
    Timer,
    // Display is the section "3  Daten" with the boxes D_Dat; the brightness and colour controls
    // belong to Anzeige. The two are easily mixed up.
    Display,
    Anzeige,
    Idx,
    Wecker,
    Uhr,
    Random,
    // Ten pairs of box and button share the names TxDat and Send, so name and index together
    // identify a control. The same index joins a box to the button on its right. SetTa stands
    // alone below them and has no index.
    Direkt,
    Konfig,
};

using K = Kind;
using FK = FontKey;
using F = Form1;
using Rows = std::vector<ControlSpec>;

// The rows copy these texts when the table is built. They are set up at program start like other
// objects at namespace scope, so controlTable() must not be called from the initialiser of a
// static object in another source file, where they might not exist yet.
const QString Kommando = u"zu sendendes Kommando"_s;
// Parentheses mark digits that can be left out. The timer's preset 015 fits the form mss: no
// minutes and 15 seconds.
const QString RunTime = u"Ablaufzeit [(m)m], [((h)m)mss] oder Alarmzeit [hhmm]"_s;

// A section's own row, then its controls, which stand in it. Sections span the
// window's width and stand one below the other.
Rows section(Section number, const QString& name, const QString& caption, int y, int h,
             Rows controls) {
    // The rows arrive by value, so this function owns them and can change and move them. One extra
    // place is reserved for the section's row: the counter's four controls make five rows, without
    // a reallocation in between.
    Rows rows;
    rows.reserve(controls.size() + 1);
    // The section's row has to come first, because pulseSection() reads the section's position
    // from rows.front(). The named fields must keep the order of their declaration in ControlSpec,
    // and those not named keep their defaults, so a section has no handler and no binder of its
    // own unless the struct supplies one. The section begins at 120 and ends at 4695; the
    // rightmost controls in it end at 4455, which leaves 120 units at the right as well.
    rows.push_back({.name = name,
                    .kind = K::Section,
                    .x = 120,
                    .y = y,
                    .w = 4575,
                    .h = h,
                    .caption = caption,
                    .section = number});
    // The rows in the lists below have no section column, so the number is filled in here, before
    // the row is moved away. The loop variable is a non-const reference; with a const one,
    // std::move would quietly copy each row. A control's x and y count from the section's top left
    // corner, not from that of the window.
    for (ControlSpec& control : controls) {
        control.section = number;
        rows.push_back(std::move(control));
    }
    return rows;
}

// The port, the status line and the hidden buttons of the pulse test.
Rows interfaceSection() {
    // clang-format off
    return section(Interface, u"F_Interface"_s, u"Interface"_s, 0, 1695, {
      // name              index    kind            x     y     w    h  font   flags                    caption                             handler             member                tool tip
        {u"COM_Port"_s,    NoIndex, K::PortList,  120,  270, 1215, 315, FK::N, NoFlags,                 {},                                 {},                 into<&F::COM_Port>},
        {u"Lampe1"_s,      NoIndex, K::TextBox,  1440,  240,  375, 360, FK::E, Hidden | FaceBackground, {},                                 {},                 into<&F::Lampe1>},
        {u"StartKdo"_s,    NoIndex, K::Button,   1920,  240,  615, 375, FK::A, LightGreenFace,          u"Ein"_s,                           &F::StartKdo_Click, into<&F::StartKdo>},
        {u"StopKdo"_s,     NoIndex, K::Button,   2520,  240,  615, 375, FK::A, NoFlags,                 u"Aus"_s,                           &F::StopKdo_Click,  into<&F::StopKdo>},
        {u"RS5"_s,         NoIndex, K::CheckBox, 3240,  345,  495, 195, FK::B, Grey,                    u"+"_s,                             &F::RS5_Click,      into<&F::RS5>,        u"COM-Port: DTR/RTS ein"_s},
        {u"EndKdo"_s,      NoIndex, K::Button,   3840,  240,  615, 375, FK::A, NoFlags,                 u"Ende"_s,                          &F::EndKdo_Click,   into<&F::EndKdo>},
        {u"Line4"_s,       NoIndex, K::Line,      120,  720, 4320,  15, FK::N, NoFlags,                 {},                                 {},                 into<&F::Line4>},
        {u"Hilfe"_s,       NoIndex, K::Label,     120,  800, 4320, 375, FK::S, RedText,                 u" Zuerst COM-Port einschalten!"_s, {},                 into<&F::Hilfe>},
        {u"TxKontrolle"_s, NoIndex, K::Label,     120, 1080, 4320, 255, FK::T, NoFlags,                 {},                                 {},                 into<&F::TxKontrolle>},
        {u"iStart"_s,      NoIndex, K::Button,    120, 1300,  495, 280, FK::N, Hidden,                  u"Start"_s,                         &F::IStart_Click,   into<&F::iStart>,     u"nur Startimpuls"_s},
        {u"i200"_s,        NoIndex, K::Button,    600, 1300,  495, 280, FK::N, Hidden,                  u"200"_s,                           &F::I200_Click,     into<&F::i200>,       u"Impuls 200 ms"_s},
        {u"i1000"_s,       NoIndex, K::Button,   1080, 1300,  615, 280, FK::N, Hidden,                  u"1000"_s,                          &F::i1000_Click,    into<&F::i1000>,      u"Impuls 1000 ms"_s},
        {u"Ta"_s,          NoIndex, K::Button,   1800, 1300,  495, 280, FK::A, Hidden | MouseKey,       u"Ta"_s,                            {},                 into<&F::Ta>,         u"Glimmora-Taste direkt drücken"_s},
        {u"LDR"_s,         NoIndex, K::Button,   2400, 1300,  495, 280, FK::N, Hidden,                  u"LDR"_s,                           &F::LDR_Click,      into<&F::LDR>,        u"Helligkeitssensor anzeigen"_s},
        {u"A_Datum"_s,     NoIndex, K::Button,   3000, 1300,  735, 280, FK::A, Hidden,                  u"Datum"_s,                         &F::A_Datum_Click,  into<&F::A_Datum>,    u"Datum anzeigen"_s},
        {u"A_Zeit"_s,      NoIndex, K::Button,   3840, 1305,  615, 285, FK::A, Hidden,                  u"Zeit"_s,                          &F::A_Zeit_Click,   into<&F::A_Zeit>,     u"Uhrzeit anzeigen"_s},
        {u"Timer1"_s,      NoIndex, K::Timer,       0,    0,    0,   0, FK::N, NoFlags,                 {},                                 &F::Timer1_Timer,   into<&F::Timer1>},
    });
    // clang-format on
}

// Rows are filled by position. Columns at the end can be dropped, as Z_Plus does with its tool
// tip, but an empty one in the middle needs {} to hold its place. Z_Dat is the only text box in
// the table with a handler, so it is the one whose edits the table connects to the form. The
// section begins at 1680 while the one above ends at 1695: neighbouring sections overlap by 15
// units throughout, so a change of one height means shifting every section below it.
Rows counterSection() {
    // clang-format off
    return section(Counter, u"F_Counter"_s, u"0  Zähler/Counter"_s, 1680, 735, {
      // name          index    kind           x    y     w    h  font   flags    caption        handler            member             tool tip
        {u"Z_Dat"_s,   NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"1"_s,        &F::Z_Dat_Change,  into<&F::Z_Dat>,   u"Zählbetrag [-32786  ... +32767]"_s},
        {u"Z_Plus"_s,  NoIndex, K::Button,  1320, 280,  855, 255, FK::A, NoFlags, u"Zählen"_s,   &F::Z_Plus_Click,  into<&F::Z_Plus>},
        {u"Z_Reset"_s, NoIndex, K::Button,  2400, 280,  855, 255, FK::A, NoFlags, u"Reset"_s,    &F::Z_Reset_Click, into<&F::Z_Reset>, u"zurücksetzen \"0\""_s},
        {u"Z_Anz"_s,   NoIndex, K::Button,  3480, 280,  975, 255, FK::A, NoFlags, u"Anzeigen"_s, &F::Z_Anz_Click,   into<&F::Z_Anz>,   u"nur anzeigen"_s},
    });
    // clang-format on
}

// The preset 100 fits the form mss and reads as one minute and no seconds. Command1 and Command2
// are this section's Stop and Start, while Command3 belongs to the timer. Each name recurs in the
// handler and member columns, so renaming a control means changing all three together with Form1.
Rows stopwatchSection() {
    // clang-format off
    return section(Stoppuhr, u"F_Stoppuhr"_s, u"1  Stoppuhr"_s, 2400, 735, {
      // name           index    kind           x    y     w    h  font   flags    caption     handler             member              tool tip
        {u"S_Zeit"_s,   NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"100"_s,   {},                 into<&F::S_Zeit>,   u"Startzeit Stoppuhr [(h(m))mss] oder [mm]"_s},
        {u"S_Set"_s,    NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, u"Set"_s,   &F::S_Set_Click,    into<&F::S_Set>,    u"Anfangszeit setzen & Start"_s},
        {u"S_Reset"_s,  NoIndex, K::Button,  2040, 280,  735, 255, FK::A, NoFlags, u"Reset"_s, &F::S_Reset_Click,  into<&F::S_Reset>,  u"Rücksetzen 0"_s},
        {u"Command1"_s, NoIndex, K::Button,  2880, 280,  735, 255, FK::A, NoFlags, u"Stop"_s,  &F::Command1_Click, into<&F::Command1>, u"Stop!"_s},
        {u"Command2"_s, NoIndex, K::Button,  3720, 280,  735, 255, FK::A, NoFlags, u"Start"_s, &F::Command2_Click, into<&F::Command2>, u"Stopuhr starten/anzeigen"_s},
    });
    // clang-format on
}

// T_Set and Command3 both go with the one box T_Zeit. Going by their tool tips, the first takes
// its text as a running time and the second as an alarm time in the form hhmm, so the same digits
// mean different things depending on the button pressed.
Rows timerSection() {
    // clang-format off
    return section(Timer, u"F_Timer"_s, u"2  Timer"_s, 3120, 735, {
      // name           index    kind           x    y     w    h  font   flags    caption      handler             member              tool tip
        {u"T_Zeit"_s,   NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"015"_s,    {},                 into<&F::T_Zeit>,   RunTime},
        {u"T_Set"_s,    NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, u"Set"_s,    &F::T_Set_Click,    into<&F::T_Set>,    u"als Ablaufzeit setzen"_s},
        {u"Command3"_s, NoIndex, K::Button,  2040, 280,  735, 255, FK::A, NoFlags, u">Alarm"_s, &F::Command3_Click, into<&F::Command3>, u"als Weckzeit  [hhmm]  setzen"_s},
        {u"T_Stop"_s,   NoIndex, K::Button,  2880, 280,  735, 255, FK::A, NoFlags, u"Stop"_s,   &F::T_Stop_Click,   into<&F::T_Stop>,   u"Stop"_s},
        {u"T_Start"_s,  NoIndex, K::Button,  3720, 280,  735, 255, FK::A, NoFlags, u"Start"_s,  &F::T_Start_Click,  into<&F::T_Start>,  u"Timer starten/anzeigen"_s},
    });
    // clang-format on
}

// Two pairs of box and button, joined by their index; the right pair is the left one shifted by
// 2280 units. Both buttons name the same handler, so only the index tells which of them was
// pressed and which box goes with it.
Rows dataSection() {
    // clang-format off
    return section(Display, u"F_Display"_s, u"3  Daten"_s, 3840, 735, {
      // name         index  kind           x    y     w    h  font   flags    caption      handler           member           tool tip
        {u"D_Dat"_s,  0,     K::TextBox,  120, 280, 1215, 390, FK::C, NoFlags, u"000000"_s, {},               into<&F::D_Dat>, Kommando},
        {u"D_Send"_s, 0,     K::Button,  1320, 280,  855, 280, FK::A, NoFlags, u"Senden"_s, &F::D_Send_Click, into<&F::D_Send>},
        {u"D_Dat"_s,  1,     K::TextBox, 2400, 280, 1215, 390, FK::C, NoFlags, u"999999"_s, {},               into<&F::D_Dat>, Kommando},
        {u"D_Send"_s, 1,     K::Button,  3600, 280,  855, 280, FK::A, NoFlags, u"Senden"_s, &F::D_Send_Click, into<&F::D_Send>},
    });
    // clang-format on
}

// Rows follow the screen from left to right, not the index: A_Hell runs from 2 to 9, then 1 and 0.
// The index of such a button must match the one used on BrightnessCaptions in its row, or the
// button would show the caption of another level. Buttons 2 to 9 are 360 units apart and 375 wide,
// so they overlap by 15. In F_LF, labels 0 and 1 belong to the colours of time and date, 2 to the
// brightness and 3 to the digit colours. A_FIDat and A_FITx count from 1, unlike the colour index
// boxes in the next section.
Rows displaySection() {
    // clang-format off
    return section(Anzeige, u"F_Anzeige"_s, u"4  Anzeige"_s, 4560, 2175, {
      // name          index  kind           x     y     w    h  font   flags    caption                           handler           member             tool tip
        {u"A_Hell"_s,  2,     K::Button,   120,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[2],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  3,     K::Button,   480,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[3],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  4,     K::Button,   840,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[4],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  5,     K::Button,  1200,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[5],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  6,     K::Button,  1560,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[6],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  7,     K::Button,  1920,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[7],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  8,     K::Button,  2280,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[8],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  9,     K::Button,  2640,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[9],            &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  1,     K::Button,  3100,  240,  650, 315, FK::A, NoFlags, BrightnessCaptions[1],            &F::A_Hell_Click, into<&F::A_Hell>,  u"Auto mit Mindesthelligkeit"_s},
        {u"A_Hell"_s,  0,     K::Button,  3840,  240,  615, 315, FK::A, NoFlags, BrightnessCaptions[0],            &F::A_Hell_Click, into<&F::A_Hell>,  u"automatische Regelung nach Umgebungshelligkeit"_s},
        {u"F_LF"_s,    2,     K::Label,    120,  525, 2895, 195, FK::N, NoFlags, u"Helligkeit %"_s,                {},               into<&F::F_LF>},
        {u"A_Fdwn"_s,  0,     K::Button,   120,  720,  375, 280, FK::B, NoFlags, u"<"_s,                           &F::A_Fdwn_Click, into<&F::A_Fdwn>},
        {u"A_FSet"_s,  0,     K::Button,   480,  720, 1335, 280, FK::B, NoFlags, u"Set: rt"_s,                     &F::A_FSet_Click, into<&F::A_FSet>},
        {u"A_Fup"_s,   0,     K::Button,  1800,  720,  375, 280, FK::B, NoFlags, u">"_s,                           &F::A_Fup_Click,  into<&F::A_Fup>},
        {u"A_Fdwn"_s,  1,     K::Button,  2400,  720,  375, 280, FK::B, NoFlags, u"<"_s,                           &F::A_Fdwn_Click, into<&F::A_Fdwn>},
        {u"A_FSet"_s,  1,     K::Button,  2760,  720, 1335, 280, FK::B, NoFlags, u"Set: rt"_s,                     &F::A_FSet_Click, into<&F::A_FSet>},
        {u"A_Fup"_s,   1,     K::Button,  4080,  720,  375, 280, FK::B, NoFlags, u">"_s,                           &F::A_Fup_Click,  into<&F::A_Fup>},
        {u"F_LF"_s,    0,     K::Label,    120, 1005, 1935, 195, FK::N, NoFlags, u"Farbe Zeitanzeige"_s,           {},               into<&F::F_LF>},
        {u"F_LF"_s,    1,     K::Label,   2520, 1005, 1935, 195, FK::N, NoFlags, u"Farbe Datumsanzeige"_s,         {},               into<&F::F_LF>},
        {u"A_FIDat"_s, 1,     K::TextBox,  120, 1320,  735, 285, FK::C, NoFlags, u"999"_s,                         {},               into<&F::A_FIDat>, Kommando},
        {u"A_FIDat"_s, 2,     K::TextBox,  840, 1320,  735, 285, FK::C, NoFlags, u"888"_s,                         {},               into<&F::A_FIDat>, Kommando},
        {u"A_FIDat"_s, 3,     K::TextBox, 1560, 1320,  735, 285, FK::C, NoFlags, u"777"_s,                         {},               into<&F::A_FIDat>, Kommando},
        {u"A_FIDat"_s, 4,     K::TextBox, 2280, 1320,  735, 285, FK::C, NoFlags, u"666"_s,                         {},               into<&F::A_FIDat>, Kommando},
        {u"A_FIDat"_s, 5,     K::TextBox, 3000, 1320,  735, 285, FK::C, NoFlags, u"555"_s,                         {},               into<&F::A_FIDat>, Kommando},
        {u"A_FIDat"_s, 6,     K::TextBox, 3720, 1320,  735, 285, FK::C, NoFlags, u"444"_s,                         {},               into<&F::A_FIDat>, Kommando},
        {u"A_FITx"_s,  1,     K::Button,   120, 1560,  735, 280, FK::A, NoFlags, u"Set 1"_s,                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  2,     K::Button,   840, 1560,  735, 280, FK::A, NoFlags, u"Set 2"_s,                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  3,     K::Button,  1560, 1560,  735, 280, FK::A, NoFlags, u"Set 3"_s,                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  4,     K::Button,  2280, 1560,  735, 280, FK::A, NoFlags, u"Set 4"_s,                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  5,     K::Button,  3000, 1560,  735, 280, FK::A, NoFlags, u"Set 5"_s,                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  6,     K::Button,  3720, 1560,  735, 280, FK::A, NoFlags, u"Set 6"_s,                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"F_LF"_s,    3,     K::Label,    120, 1840, 4335, 195, FK::N, NoFlags, u"RGB-Farbe pro Ziffernstelle"_s, {},               into<&F::F_LF>},
    });
    // clang-format on
}

// Column i begins at 120 + 720 * i, with the box and its "<" button there and the ">" button 360
// further right. For i = 3 that gives 2280 and 2640, and the ">" button ends at 3015, flush with
// the box. The three share the index i, from 0 to 5, which ties a button to its box. A_FIdxSet is
// the only one of its name, yet it is listed with index 0 and not NoIndex.
Rows colourIndexSection() {
    // clang-format off
    return section(Idx, u"F_Idx"_s, u"5  Farbindex"_s, 6720, 1215, {
      // name            index  kind           x    y     w    h  font   flags           caption   handler              member               tool tip
        {u"A_FIdxDat"_s, 0,     K::TextBox,  120, 240,  735, 285, FK::D, MenuBackground, u"rt"_s,  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 1,     K::TextBox,  840, 240,  735, 285, FK::D, MenuBackground, u"rt"_s,  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 2,     K::TextBox, 1560, 240,  735, 285, FK::D, MenuBackground, u"rt"_s,  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 3,     K::TextBox, 2280, 240,  735, 285, FK::D, MenuBackground, u"rt"_s,  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 4,     K::TextBox, 3000, 240,  735, 285, FK::D, MenuBackground, u"rt"_s,  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 5,     K::TextBox, 3720, 240,  735, 285, FK::D, MenuBackground, u"rt"_s,  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxdwn"_s, 0,     K::Button,   120, 480,  375, 280, FK::B, NoFlags,        u"<"_s,   &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  0,     K::Button,   480, 480,  375, 280, FK::B, NoFlags,        u">"_s,   &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 1,     K::Button,   840, 480,  375, 280, FK::B, NoFlags,        u"<"_s,   &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  1,     K::Button,  1200, 480,  375, 280, FK::B, NoFlags,        u">"_s,   &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 2,     K::Button,  1560, 480,  375, 280, FK::B, NoFlags,        u"<"_s,   &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  2,     K::Button,  1920, 480,  375, 280, FK::B, NoFlags,        u">"_s,   &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 3,     K::Button,  2280, 480,  375, 280, FK::B, NoFlags,        u"<"_s,   &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  3,     K::Button,  2640, 480,  375, 280, FK::B, NoFlags,        u">"_s,   &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 4,     K::Button,  3000, 480,  375, 280, FK::B, NoFlags,        u"<"_s,   &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  4,     K::Button,  3360, 480,  375, 280, FK::B, NoFlags,        u">"_s,   &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 5,     K::Button,  3720, 480,  375, 280, FK::B, NoFlags,        u"<"_s,   &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  5,     K::Button,  4080, 480,  375, 280, FK::B, NoFlags,        u">"_s,   &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxSet"_s, 0,     K::Button,  3000, 780, 1455, 280, FK::A, NoFlags,        u"Set"_s, &F::A_FIdxSet_Click, into<&F::A_FIdxSet>},
    });
    // clang-format on
}

// A_Dat starts empty: for a text box, the caption column holds its text, and {} leaves it blank.
// The prefix A_ does not mark this section alone. A_Hell and A_FSet stand in the display section,
// A_Datum and A_Zeit in the interface section, so look for a control by its full name.
Rows alarmSection() {
    // clang-format off
    return section(Wecker, u"F_Wecker"_s, u"6  Alarm/Wecker"_s, 7920, 735, {
      // name        index    kind           x    y     w    h  font   flags    caption        handler          member           tool tip
        {u"A_Dat"_s, NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, {},            {},              into<&F::A_Dat>, u"Weckzeit: [(h)hmm]"_s},
        {u"A_Set"_s, NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, u"Set"_s,      &F::A_Set_Click, into<&F::A_Set>, u"Wecker stellen"_s},
        {u"A_Aus"_s, NoIndex, K::Button,  2040, 280,  615, 255, FK::A, NoFlags, u"Aus"_s,      &F::A_Aus_Click, into<&F::A_Aus>, u"Wecker ausschalten"_s},
        {u"A_Anz"_s, NoIndex, K::Button,  3480, 280,  975, 255, FK::A, NoFlags, u"Anzeigen"_s, &F::A_Anz_Click, into<&F::A_Anz>, u"Weckzeit anzeigen"_s},
    });
    // clang-format on
}

// U_Set goes with the text typed into U_Dat, and its tool tip names three forms for it: ss, hhmm
// followed by 00, and ddmmjj. The buttons U_PCU and U_PCD, by their tool tips, take time and date
// from the computer, so they need nothing in the box.
Rows clockSection() {
    // clang-format off
    return section(Uhr, u"F_Uhr"_s, u"7  Uhr stellen"_s, 8640, 735, {
      // name        index    kind           x    y     w    h  font   flags    caption      handler          member           tool tip
        {u"U_Dat"_s, NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, {},          {},              into<&F::U_Dat>, RunTime},
        {u"U_Set"_s, NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, u"Set"_s,    &F::U_Set_Click, into<&F::U_Set>, u"Uhr stellen: [ss], [hhmm]00, Datum: [ddmmjj]"_s},
        {u"U_PCU"_s, NoIndex, K::Button,  2160, 280,  615, 255, FK::A, NoFlags, u"Uhr"_s,    &F::U_PCU_Click, into<&F::U_PCU>, u"Uhrzeit mit PC synchronisieren"_s},
        {u"U_PCD"_s, NoIndex, K::Button,  2880, 280,  615, 255, FK::A, NoFlags, u"Dat."_s,   &F::U_PCD_Click, into<&F::U_PCD>, u"Datum mit PC synchronisieren"_s},
        {u"U_00"_s,  NoIndex, K::Button,  3720, 280,  735, 255, FK::A, NoFlags, u"-> :00"_s, &F::U_00_Click,  into<&F::U_00>,  u"Zeitzeichen :00"_s},
    });
    // clang-format on
}

// The preset 543210 can be read with the key in the tool tip of R_Muster, digit by digit: 5, 4, 3
// and 2 are running times, 1 appears at once, and 0 stays blank. The other four buttons have
// handlers of their own, so each is told apart without an index.
Rows randomSection() {
    // clang-format off
    return section(Random, u"F_Random"_s, u"9  Zufallszahlen"_s, 9360, 735, {
      // name           index    kind           x    y     w    h  font   flags    caption      handler             member              tool tip
        {u"R_Dat"_s,    NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"543210"_s, {},                 into<&F::R_Dat>,    RunTime},
        {u"R_Muster"_s, NoIndex, K::Button,  1320, 280,  495, 255, FK::A, NoFlags, u"Set"_s,    &F::R_Muster_Click, into<&F::R_Muster>, u"Zufallszahlen nach Muster erzeugen: 0=leer, 1=sofort, , 2...8=Laufzeit, 9=Dauer, -=Chaos"_s},
        {u"R_Kurz"_s,   NoIndex, K::Button,  1920, 280,  495, 255, FK::A, NoFlags, u"@"_s,      &F::R_Kurz_Click,   into<&F::R_Kurz>,   u"automatsich kurz"_s},
        {u"R_Roll"_s,   NoIndex, K::Button,  2400, 280,  615, 255, FK::A, NoFlags, u"@@"_s,     &F::R_Roll_Click,   into<&F::R_Roll>,   u"automatsich lang"_s},
        {u"R_Zuf"_s,    NoIndex, K::Button,  3000, 280,  735, 255, FK::A, NoFlags, u"Zufall"_s, &F::R_Zuf_Click,    into<&F::R_Zuf>,    u"Dauerlauf Zufall"_s},
        {u"R_Stop"_s,   NoIndex, K::Button,  3840, 280,  615, 255, FK::A, NoFlags, u"Stop"_s,   &F::R_Stop_Click,   into<&F::R_Stop>,   u"Anzeige stoppen"_s},
    });
    // clang-format on
}

// Left column 0..4, right column 5, 9, 8, 7, 6, row by row from top to bottom.
Rows directSection() {
    // clang-format off
    return section(Direkt, u"F_Direkt"_s, u"Direktkommandos"_s, 10080, 2415, {
      // name        index    kind           x     y     w    h  font   flags        caption      handler          member           tool tip
        {u"TxDat"_s, 0,       K::TextBox,  120,  240, 1215, 285, FK::C, LeftAligned, u"31"_s,     {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  0,       K::Button,  1320,  240,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 5,       K::TextBox, 2400,  240, 1215, 285, FK::C, LeftAligned, u"8215"_s,   {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  5,       K::Button,  3600,  240,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 1,       K::TextBox,  120,  600, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  1,       K::Button,  1320,  600,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 9,       K::TextBox, 2400,  600, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  9,       K::Button,  3600,  600,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 2,       K::TextBox,  120,  960, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  2,       K::Button,  1320,  960,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 8,       K::TextBox, 2400,  960, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  8,       K::Button,  3600,  960,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 3,       K::TextBox,  120, 1320, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  3,       K::Button,  1320, 1320,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 7,       K::TextBox, 2400, 1320, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  7,       K::Button,  3600, 1320,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 4,       K::TextBox,  120, 1680, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  4,       K::Button,  1320, 1680,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s, 6,       K::TextBox, 2400, 1680, 1215, 285, FK::C, LeftAligned, {},          {},              into<&F::TxDat>, Kommando},
        {u"Send"_s,  6,       K::Button,  3600, 1680,  855, 280, FK::A, NoFlags,     u"Senden"_s, &F::Send_Click,  into<&F::Send>},
        {u"SetTa"_s, NoIndex, K::Button,  3600, 2040,  855, 255, FK::A, NoFlags,     u"Set Ta"_s, &F::SetTa_Click, into<&F::SetTa>, u"Tasten belegen"_s},
    });
    // clang-format on
}

// The index 0 to 4 ties a box to its two buttons and its label. The columns are not evenly spaced:
// the boxes of 1 and 2 adjoin, at 1080 and 1800, while the others stand apart, so there is no
// formula for x as in the colour index section. A double backslash in a caption shows as a single
// one. The list is kept in a variable, not returned at once, because some of its rows are changed
// below.
Rows pulseSection() {
    // clang-format off
    Rows rows = section(Konfig, u"F_Konfig"_s, u"Einstellung Impulszeiten"_s, 12480, 1335, {
      // name         index    kind           x    y    w    h  font   flags           caption        handler           member            tool tip
        {u"ms"_s,     0,       K::TextBox,  120, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,     {},               into<&F::ms>},
        {u"ms"_s,     1,       K::TextBox, 1080, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,     {},               into<&F::ms>},
        {u"ms"_s,     2,       K::TextBox, 1800, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,     {},               into<&F::ms>},
        {u"ms"_s,     3,       K::TextBox, 2760, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,     {},               into<&F::ms>},
        {u"ms"_s,     4,       K::TextBox, 3720, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,     {},               into<&F::ms>},
        {u"msDown"_s, 0,       K::Button,   120, 480, 375, 280, FK::B, NoFlags,        u"<"_s,        &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,   0,       K::Button,   480, 480, 375, 280, FK::B, NoFlags,        u">"_s,        &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s, 1,       K::Button,  1080, 480, 375, 280, FK::B, NoFlags,        u"<"_s,        &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,   1,       K::Button,  1440, 480, 375, 280, FK::B, NoFlags,        u">"_s,        &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s, 2,       K::Button,  1800, 480, 375, 280, FK::B, NoFlags,        u"<"_s,        &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,   2,       K::Button,  2160, 480, 375, 280, FK::B, NoFlags,        u">"_s,        &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s, 3,       K::Button,  2760, 480, 375, 280, FK::B, NoFlags,        u"<"_s,        &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,   3,       K::Button,  3120, 480, 375, 280, FK::B, NoFlags,        u">"_s,        &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s, 4,       K::Button,  3720, 480, 375, 280, FK::B, NoFlags,        u"<"_s,        &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,   4,       K::Button,  4080, 480, 375, 280, FK::B, NoFlags,        u">"_s,        &F::msUp_Click,   into<&F::msUp>},
        {u"K_Lbl"_s,  0,       K::Label,    120, 750, 735, 195, FK::N, NoFlags,        u"/Start"_s,   {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,  1,       K::Label,   1080, 750, 735, 195, FK::N, NoFlags,        u"\\Basis"_s,  {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,  2,       K::Label,   1800, 750, 735, 195, FK::N, NoFlags,        u"@Ziffer/"_s, {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,  3,       K::Label,   2760, 750, 735, 195, FK::N, NoFlags,        u"Trenn\\"_s,  {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,  4,       K::Label,   3720, 750, 735, 195, FK::N, NoFlags,        u"Ende\\"_s,   {},               into<&F::K_Lbl>},
        {u"Preset"_s, NoIndex, K::Button,   120, 960, 735, 255, FK::A, NoFlags,        u"Preset"_s,   &F::Preset_Click, into<&F::Preset>, u"Standardwerte "_s},
        {u"I_Set"_s,  NoIndex, K::Button,  3720, 960, 735, 255, FK::A, NoFlags,        u"Set"_s,      &F::I_Set_Click,  into<&F::I_Set>,  u"Standardwerte "_s},
    });
    // clang-format on
    // The fourth column's box and buttons stand on the window itself, in front of the
    // section, where they would stand in it.
    const int left = rows.front().x;
    // Both values come from the section's own row, here 120 and 12480, so the moved controls
    // follow if the section is shifted.
    const int top = rows.front().y;
    for (ControlSpec& row : rows) {
        // The index alone would also catch the label K_Lbl(3), which stays in the section; hence
        // the test of the kind. What remains is ms(3), msDown(3) and msUp(3). A further control
        // with index 3 in this section would be moved out as well, unless it is a label.
        if (row.index == 3 && row.kind != K::Label) {
            // The new parent and the shift belong together. ms(3) at 2760, 240 becomes 2880, 12720
            // on the window, the same spot on the screen. With the parent changed but no shift, it
            // would land at the top of the window, within the area of the interface section.
            row.section = OnWindow;
            row.x += left;
            row.y += top;
        }
    }
    return rows;
}

// A new section has to be added to this list as well as to the enum, or its controls will not
// reach the table.
std::vector<ControlSpec> makeTable() {
    std::vector<ControlSpec> table;
    // Plain function pointers, called one after the other, so the rows come in the order of the
    // window from top to bottom, with each section's row ahead of its controls. That also holds
    // for the pulse controls placed on the window, which keep their place in the list behind the
    // section's row.
    for (Rows (*part)() : {interfaceSection, counterSection, stopwatchSection, timerSection,
                           dataSection, displaySection, colourIndexSection, alarmSection,
                           clockSection, randomSection, directSection, pulseSection}) {
        Rows rows = part();
        // Move iterators hand the strings over instead of copying them. The rows left behind are
        // in a valid but unspecified state, which does no harm, as the vector ends with this pass
        // of the loop.
        table.insert(table.end(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
    }
    return table;
}

} // namespace

// The reference stays valid until the program ends, and the table is const, so callers can keep
// pointers to its rows.
const std::vector<ControlSpec>& controlTable() {
    // Built on the first call and not at program start; the language guarantees that this happens
    // only once, even if several threads arrive together.
    static const std::vector<ControlSpec> table = makeTable();
    return table;
}

// The window's fonts are "MS Sans Serif", "Courier New", "System" and "Terminal". Each is
// named here by the metric-compatible face of fonts-liberation that stands in for it on
// Linux: a name that is not installed would cost a lookup, a miss and a substitution,
// fontconfig asked twice, for every font at each start.
FontSpec fontSpec(FontKey key) {
    // Four font names come down to three families, since "Courier New" and "Terminal" share one. A
    // change to the mono face therefore affects C, D and T alike.
    const QString sans = u"Liberation Sans"_s;          // "MS Sans Serif"
    const QString mono = u"Liberation Mono"_s;          // "Courier New", "Terminal"
    const QString narrow = u"Liberation Sans Narrow"_s; // "System"
    // There is no default branch, so a compiler with switch warnings turned on can point out a key
    // added to FontKey but forgotten here.
    switch (key) {
    case FontKey::A:
        return {sans, 8.25, true};
    case FontKey::B:
        return {sans, 9.75, true};
    case FontKey::C:
        return {mono, 12, true};
    case FontKey::D:
        // Used for the boxes with MenuBackground, that is the colour index and pulse time boxes;
        // the other boxes of digits mostly use C at 12 points.
        return {mono, 9.75, true};
    case FontKey::E:
        return {sans, 12, true};
    case FontKey::S:
        // Only the hint line Hilfe uses this key, as only TxKontrolle uses T and only Lampe1 uses
        // E. These three can be changed without touching another control.
        return {narrow, 9.75, true};
    case FontKey::T:
        return {mono, 6, true};
    case FontKey::N:
        // Leaves the switch for the return at the end, so that a value outside the enum gets the
        // same font and the function returns something on every path.
        break;
    }
    // The same face and size as A but not bold; the other keys all give a bold font.
    return {sans, 8.25, false};
}

QFont fontFor(FontKey key) {
    const FontSpec face = fontSpec(key);
    QFont font(face.family);
    // The sizes have fractions: 8.25 and 9.75 would be cut to 8 and 9 by setPointSize(), which
    // takes an int.
    font.setPointSizeF(face.pointSize);
    font.setBold(face.bold);
    return font;
}

// The number in this title is fixed text. It does not follow the version handed to
// parseCommandLine(), which --version prints, so the two have to be changed separately.
QString formCaption() {
    return QStringLiteral("TALU Glimmora Fernsteuerung V.5");
}
