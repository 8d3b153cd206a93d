/*
 * Holds the window as data: a row gives a control's place in twips, font, flags, texts, event
 * handler, Form1 member and the button that Enter presses. The section functions list the controls
 * of one frame each; section() puts the frame's own row in front, and makeTable joins the parts.
 * buildControls walks controlTable() from front to back, so the position of a row decides whether
 * its parent exists yet and where Tab stops. Rows keep their texts in the source language;
 * shownCaption and shownToolTip translate them on request.
 */
#include "window/ControlTable.h"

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

#include "base/Language.h"
#include "functions/CommandRules.h"
#include "window/Form1.h"

using namespace Qt::StringLiterals;

namespace {

// Stores a created control in its Form1 member (an array element by index).
template <auto Member> void bindTo(Form1& form, QObject* control, int index) {
    // Member is a template argument, so into<...> is an ordinary function pointer that already
    // knows which member it fills. That lets one table column serve members of different types.
    // decltype(target) is a reference, which has to be stripped before the pointer test below can
    // succeed.
    auto& target = form.*Member;
    using Target = std::remove_reference_t<decltype(target)>;
    bool fits = false;
    // A member that is itself a pointer holds one control and ignores index; any other member is
    // treated as an array of pointers. The choice must be made at compile time, because a plain
    // pointer has neither at() nor value_type and the other branch would not compile for it.
    if constexpr (std::is_pointer_v<Target>) {
        // qobject_cast gives null unless the control is of the member's class or derived from it.
        // makeWidget picks the class from the row's kind, so changing K::Label to K::Button in a
        // row without changing the member's type in Form1 yields null here.
        target = qobject_cast<Target>(control);
        fits = target != nullptr;
    } else {
        // at() checks the range, so an index beyond the array throws instead of writing past its
        // end. The rows set the sizes needed: A_Hell runs from 0 to 9 and needs ten elements,
        // A_FIDat runs from 1 to 6 and needs seven, although no row fills element 0.
        auto*& element = target.at(static_cast<std::size_t>(index));
        element = qobject_cast<typename Target::value_type>(control);
        fits = element != nullptr;
    }
    // The member holds null by now, and going on would only move the failure to the code that uses
    // it, so the program ends during start-up. buildControls sets the object name before it calls
    // bind, which is what lets the message name the control.
    if (!fits) {
        qFatal("control %s does not fit its member", qPrintable(control->objectName()));
    }
}

// The table's member column: where a built control is kept.
template <auto Member> constexpr Binder into = &bindTo<Member>;

// The values are indexes: buildControls uses them with sections.at() to store a frame and to find
// the parent of a control. They run from 0 for Interface to 11 for Konfig, so Form1's array needs
// twelve places, and OnWindow must differ from all of them. They are not the digits in the
// captions: Counter is 1 here while its caption begins with 0. A new section needs an enumerator,
// a function with its rows and an entry in makeTable.
enum Section {
    Interface,
    Counter,
    Stoppuhr,
    // Unscoped, so plain Timer means this section; the kind of row that becomes a QTimer is
    // K::Timer.
    Timer,
    Display,
    Anzeige,
    Idx,
    Wecker,
    Uhr,
    Random,
    Direkt,
    Konfig,
};

using K = Kind;
using FK = FontKey;
using F = Form1;
using Rows = std::vector<ControlSpec>;

// QT_TRANSLATE_NOOP only marks the text for the translation tools and yields it unchanged, so rows
// carry the German text as the lookup key. D_Dat, A_FIDat, A_FIdxDat and TxDat share this one.
// Both strings are initialised with this file's other globals, so controlTable() must not be
// called first from another file's static initialiser.
const QString Kommando = QStringLiteral(QT_TRANSLATE_NOOP("Form1", "zu sendendes Kommando"));
// Shared by T_Zeit, U_Dat and R_Dat; a change meant for one of them needs a text of its own in
// that row.
const QString RunTime = QStringLiteral(
    QT_TRANSLATE_NOOP("Form1", "Ablaufzeit [(m)m], [((h)m)mss] oder Alarmzeit [hhmm]"));

// A section's own row, then its controls, which stand in it. Sections span the
// window's width and stand one below the other.
Rows section(Section number, const QString& name, const QString& caption, int y, int h,
             Rows controls) {
    // The control rows arrive by value, so they can be altered and moved from freely. Their x and
    // y count from the section's corner, because the section becomes their parent widget, while
    // the section's own y counts from the top of the window.
    Rows rows;
    rows.reserve(controls.size() + 1);
    // Goes in first, because buildControls needs the finished group box as parent when it reaches
    // the controls. The designators must follow the order in which ControlSpec declares its
    // fields. No member binding is given: buildControls keeps a section in its sections array and
    // calls neither bind nor wire for it.
    rows.push_back({.name = name,
                    .kind = K::Section,
                    .x = 120,
                    .y = y,
                    .w = 4575,
                    .h = h,
                    .caption = caption,
                    .section = number});
    for (ControlSpec& control : controls) {
        // Overwrites whatever the row carried, so the tables need not repeat the number. For the
        // same reason pulseSection can set OnWindow only after this function has returned.
        control.section = number;
        rows.push_back(std::move(control));
    }
    return rows;
}

// The port, the status line and the hidden buttons of the pulse test.
Rows interfaceSection() {
    // clang-format off
    return section(Interface, u"F_Interface"_s, QT_TRANSLATE_NOOP("Form1", "Interface"), 0, 1695, {
      // name                index  kind            x     y     w    h  font   flags                    caption                                                      handler             member                tool tip           Enter presses
        {u"COM_Port"_s,    NoIndex, K::PortList,  120,  270, 1215, 315, FK::N, NoFlags,                 {},                                                          {},                 into<&F::COM_Port>},
        {u"Lampe1"_s,      NoIndex, K::TextBox,  1440,  240,  375, 360, FK::E, Hidden | FaceBackground, {},                                                          {},                 into<&F::Lampe1>},
        {u"StartKdo"_s,    NoIndex, K::Button,   1920,  240,  615, 375, FK::A, LightGreenFace,          QT_TRANSLATE_NOOP("Form1", "Ein"),                           &F::StartKdo_Click, into<&F::StartKdo>},
        {u"StopKdo"_s,     NoIndex, K::Button,   2520,  240,  615, 375, FK::A, NoFlags,                 QT_TRANSLATE_NOOP("Form1", "Aus"),                           &F::StopKdo_Click,  into<&F::StopKdo>},
        {u"RS5"_s,         NoIndex, K::CheckBox, 3240,  345,  495, 195, FK::B, Grey,                    u"+"_s,                                                      &F::RS5_Click,      into<&F::RS5>,        QT_TRANSLATE_NOOP("Form1", "COM-Port: DTR/RTS ein")},
        {u"EndKdo"_s,      NoIndex, K::Button,   3840,  240,  615, 375, FK::A, NoFlags,                 QT_TRANSLATE_NOOP("Form1", "Ende"),                          &F::EndKdo_Click,   into<&F::EndKdo>},
        {u"Line4"_s,       NoIndex, K::Line,      120,  720, 4320,  15, FK::N, NoFlags,                 {},                                                          {},                 into<&F::Line4>},
        {u"Hilfe"_s,       NoIndex, K::Label,     120,  800, 4320, 375, FK::S, RedText,                 QT_TRANSLATE_NOOP("Form1", " Zuerst COM-Port einschalten!"), {},                 into<&F::Hilfe>},
        {u"TxKontrolle"_s, NoIndex, K::Label,     120, 1080, 4320, 255, FK::T, NoFlags,                 {},                                                          {},                 into<&F::TxKontrolle>},
        {u"iStart"_s,      NoIndex, K::Button,    120, 1300,  495, 280, FK::N, Hidden,                  QT_TRANSLATE_NOOP("Form1", "Start"),                         &F::IStart_Click,   into<&F::iStart>,     QT_TRANSLATE_NOOP("Form1", "nur Startimpuls")},
        {u"i200"_s,        NoIndex, K::Button,    600, 1300,  495, 280, FK::N, Hidden,                  u"200"_s,                                                    &F::I200_Click,     into<&F::i200>,       QT_TRANSLATE_NOOP("Form1", "Impuls 200 ms")},
        {u"i1000"_s,       NoIndex, K::Button,   1080, 1300,  615, 280, FK::N, Hidden,                  u"1000"_s,                                                   &F::i1000_Click,    into<&F::i1000>,      QT_TRANSLATE_NOOP("Form1", "Impuls 1000 ms")},
        {u"Ta"_s,          NoIndex, K::Button,   1800, 1300,  495, 280, FK::A, Hidden | MouseKey,       QT_TRANSLATE_NOOP("Form1", "Ta"),                            {},                 into<&F::Ta>,         QT_TRANSLATE_NOOP("Form1", "Glimmora-Taste direkt drücken")},
        {u"LDR"_s,         NoIndex, K::Button,   2400, 1300,  495, 280, FK::N, Hidden,                  QT_TRANSLATE_NOOP("Form1", "LDR"),                           &F::LDR_Click,      into<&F::LDR>,        QT_TRANSLATE_NOOP("Form1", "Helligkeitssensor anzeigen")},
        {u"A_Datum"_s,     NoIndex, K::Button,   3000, 1300,  735, 280, FK::A, Hidden,                  QT_TRANSLATE_NOOP("Form1", "Datum"),                         &F::A_Datum_Click,  into<&F::A_Datum>,    QT_TRANSLATE_NOOP("Form1", "Datum anzeigen")},
        {u"A_Zeit"_s,      NoIndex, K::Button,   3840, 1305,  615, 285, FK::A, Hidden,                  QT_TRANSLATE_NOOP("Form1", "Zeit"),                          &F::A_Zeit_Click,   into<&F::A_Zeit>,     QT_TRANSLATE_NOOP("Form1", "Uhrzeit anzeigen")},
        {u"Timer1"_s,      NoIndex, K::Timer,       0,    0,    0,   0, FK::N, NoFlags,                 {},                                                          &F::Timer1_Timer,   into<&F::Timer1>},
    });
    // clang-format on
}

// Sections overlap by 15 twips, one pixel at 96 dpi: Interface ends at 0 + 1695 = 1695 and this
// one starts at 1680. A changed height therefore means moving every section below it. Z_Dat is the
// only text box with a handler. It is wired to textChanged, so it runs on typing and also when the
// program sets the text; the initial "1" does not trigger it, because buildControls sets captions
// before it wires events.
Rows counterSection() {
    // clang-format off
    return section(Counter, u"F_Counter"_s, QT_TRANSLATE_NOOP("Form1", "0  Zähler/Counter"), 1680, 735, {
      // name            index  kind           x    y     w    h  font   flags    caption                                 handler            member             tool tip           Enter presses
        {u"Z_Dat"_s,   NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"1"_s,                                 &F::Z_Dat_Change,  into<&F::Z_Dat>,   QT_TRANSLATE_NOOP("Form1", "Zählbetrag [-32786  ... +32767]"), u"Z_Plus"_s},
        {u"Z_Plus"_s,  NoIndex, K::Button,  1320, 280,  855, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Zählen"),   &F::Z_Plus_Click,  into<&F::Z_Plus>},
        {u"Z_Reset"_s, NoIndex, K::Button,  2400, 280,  855, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Reset"),    &F::Z_Reset_Click, into<&F::Z_Reset>, QT_TRANSLATE_NOOP("Form1", "zurücksetzen \"0\"")},
        {u"Z_Anz"_s,   NoIndex, K::Button,  3480, 280,  975, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Anzeigen"), &F::Z_Anz_Click,   into<&F::Z_Anz>,   QT_TRANSLATE_NOOP("Form1", "nur anzeigen")},
    });
    // clang-format on
}

// The caption of a text box is its initial content, here "100". S_Zeit has no handler, so typing
// alone starts nothing; Enter clicks S_Set, named in the last column. wireEnter looks that name up
// among the finished controls, which is why the button may stand later in the table than its box.
// The name must equal the button's object name, or the program ends at start.
Rows stopwatchSection() {
    // clang-format off
    return section(Stoppuhr, u"F_Stoppuhr"_s, QT_TRANSLATE_NOOP("Form1", "1  Stoppuhr"), 2400, 735, {
      // name             index  kind           x    y     w    h  font   flags    caption                              handler             member              tool tip           Enter presses
        {u"S_Zeit"_s,   NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"100"_s,                            {},                 into<&F::S_Zeit>,   QT_TRANSLATE_NOOP("Form1", "Startzeit Stoppuhr [(h(m))mss] oder [mm]"), u"S_Set"_s},
        {u"S_Set"_s,    NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set"),   &F::S_Set_Click,    into<&F::S_Set>,    QT_TRANSLATE_NOOP("Form1", "Anfangszeit setzen & Start")},
        {u"S_Reset"_s,  NoIndex, K::Button,  2040, 280,  735, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Reset"), &F::S_Reset_Click,  into<&F::S_Reset>,  QT_TRANSLATE_NOOP("Form1", "Rücksetzen 0")},
        {u"Command1"_s, NoIndex, K::Button,  2880, 280,  735, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Stop"),  &F::Command1_Click, into<&F::Command1>, QT_TRANSLATE_NOOP("Form1", "Stop!")},
        {u"Command2"_s, NoIndex, K::Button,  3720, 280,  735, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Start"), &F::Command2_Click, into<&F::Command2>, QT_TRANSLATE_NOOP("Form1", "Stopuhr starten/anzeigen")},
    });
    // clang-format on
}

// T_Zeit feeds two paths: Enter clicks T_Set, while Command3 hands the same text, together with
// the clock's time, to alarmCountdown. A change to what the box may hold has to suit both.
Rows timerSection() {
    // clang-format off
    return section(Timer, u"F_Timer"_s, QT_TRANSLATE_NOOP("Form1", "2  Timer"), 3120, 735, {
      // name             index  kind           x    y     w    h  font   flags    caption                               handler             member              tool tip           Enter presses
        {u"T_Zeit"_s,   NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"015"_s,                             {},                 into<&F::T_Zeit>,   RunTime, u"T_Set"_s},
        {u"T_Set"_s,    NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set"),    &F::T_Set_Click,    into<&F::T_Set>,    QT_TRANSLATE_NOOP("Form1", "als Ablaufzeit setzen")},
        {u"Command3"_s, NoIndex, K::Button,  2040, 280,  735, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", ">Alarm"), &F::Command3_Click, into<&F::Command3>, QT_TRANSLATE_NOOP("Form1", "als Weckzeit  [hhmm]  setzen")},
        {u"T_Stop"_s,   NoIndex, K::Button,  2880, 280,  735, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Stop"),   &F::T_Stop_Click,   into<&F::T_Stop>,   QT_TRANSLATE_NOOP("Form1", "Stop")},
        {u"T_Start"_s,  NoIndex, K::Button,  3720, 280,  735, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Start"),  &F::T_Start_Click,  into<&F::T_Start>,  QT_TRANSLATE_NOOP("Form1", "Timer starten/anzeigen")},
    });
    // clang-format on
}

// D_Dat and D_Send stand here twice and differ by index. It picks the array element in bindTo,
// appears in the object name, as in D_Send(1), and is passed by wire to a handler that takes an
// int. A copied row with its index unchanged would replace the first control's pointer in the
// array and give two widgets the same name, so that Enter could press the wrong button.
Rows dataSection() {
    // clang-format off
    return section(Display, u"F_Display"_s, QT_TRANSLATE_NOOP("Form1", "3  Daten"), 3840, 735, {
      // name     index  kind           x    y     w    h  font   flags    caption                               handler           member           tool tip           Enter presses
        {u"D_Dat"_s,  0, K::TextBox,  120, 280, 1215, 390, FK::C, NoFlags, u"000000"_s,                          {},               into<&F::D_Dat>, Kommando, u"D_Send(0)"_s},
        {u"D_Send"_s, 0, K::Button,  1320, 280,  855, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Senden"), &F::D_Send_Click, into<&F::D_Send>},
        {u"D_Dat"_s,  1, K::TextBox, 2400, 280, 1215, 390, FK::C, NoFlags, u"999999"_s,                          {},               into<&F::D_Dat>, Kommando, u"D_Send(1)"_s},
        {u"D_Send"_s, 1, K::Button,  3600, 280,  855, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Senden"), &F::D_Send_Click, into<&F::D_Send>},
    });
    // clang-format on
}

// Row order is focus order, so the A_Hell buttons stand from left to right: 2 to 9, then 1, then
// 0. The index column and BrightnessCaptions[...] must carry the same number, otherwise a button
// shows one level and passes on another. A_FIDat and A_FITx count from 1, so loops over them must
// leave out element 0, which no row fills. A_Fdwn, A_FSet and A_Fup form two groups, index 0 on
// the left and 1 on the right.
Rows displaySection() {
    // clang-format off
    return section(Anzeige, u"F_Anzeige"_s, QT_TRANSLATE_NOOP("Form1", "4  Anzeige"), 4560, 2175, {
      // name      index  kind           x     y     w    h  font   flags    caption                                                    handler           member             tool tip           Enter presses
        {u"A_Hell"_s,  2, K::Button,   120,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[2],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  3, K::Button,   480,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[3],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  4, K::Button,   840,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[4],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  5, K::Button,  1200,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[5],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  6, K::Button,  1560,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[6],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  7, K::Button,  1920,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[7],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  8, K::Button,  2280,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[8],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  9, K::Button,  2640,  240,  375, 315, FK::N, NoFlags, BrightnessCaptions[9],                                     &F::A_Hell_Click, into<&F::A_Hell>},
        {u"A_Hell"_s,  1, K::Button,  3100,  240,  650, 315, FK::A, NoFlags, BrightnessCaptions[1],                                     &F::A_Hell_Click, into<&F::A_Hell>,  QT_TRANSLATE_NOOP("Form1", "Auto mit Mindesthelligkeit")},
        {u"A_Hell"_s,  0, K::Button,  3840,  240,  615, 315, FK::A, NoFlags, BrightnessCaptions[0],                                     &F::A_Hell_Click, into<&F::A_Hell>,  QT_TRANSLATE_NOOP("Form1", "automatische Regelung nach Umgebungshelligkeit")},
        {u"F_LF"_s,    2, K::Label,    120,  525, 2895, 195, FK::N, NoFlags, QT_TRANSLATE_NOOP("Form1", "Helligkeit %"),                {},               into<&F::F_LF>},
        {u"A_Fdwn"_s,  0, K::Button,   120,  720,  375, 280, FK::B, NoFlags, u"<"_s,                                                    &F::A_Fdwn_Click, into<&F::A_Fdwn>},
        {u"A_FSet"_s,  0, K::Button,   480,  720, 1335, 280, FK::B, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set: rt"),                     &F::A_FSet_Click, into<&F::A_FSet>},
        {u"A_Fup"_s,   0, K::Button,  1800,  720,  375, 280, FK::B, NoFlags, u">"_s,                                                    &F::A_Fup_Click,  into<&F::A_Fup>},
        {u"A_Fdwn"_s,  1, K::Button,  2400,  720,  375, 280, FK::B, NoFlags, u"<"_s,                                                    &F::A_Fdwn_Click, into<&F::A_Fdwn>},
        {u"A_FSet"_s,  1, K::Button,  2760,  720, 1335, 280, FK::B, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set: rt"),                     &F::A_FSet_Click, into<&F::A_FSet>},
        {u"A_Fup"_s,   1, K::Button,  4080,  720,  375, 280, FK::B, NoFlags, u">"_s,                                                    &F::A_Fup_Click,  into<&F::A_Fup>},
        {u"F_LF"_s,    0, K::Label,    120, 1005, 1935, 195, FK::N, NoFlags, QT_TRANSLATE_NOOP("Form1", "Farbe Zeitanzeige"),           {},               into<&F::F_LF>},
        {u"F_LF"_s,    1, K::Label,   2520, 1005, 1935, 195, FK::N, NoFlags, QT_TRANSLATE_NOOP("Form1", "Farbe Datumsanzeige"),         {},               into<&F::F_LF>},
        {u"A_FIDat"_s, 1, K::TextBox,  120, 1320,  735, 285, FK::C, NoFlags, u"999"_s,                                                  {},               into<&F::A_FIDat>, Kommando, u"A_FITx(1)"_s},
        {u"A_FIDat"_s, 2, K::TextBox,  840, 1320,  735, 285, FK::C, NoFlags, u"888"_s,                                                  {},               into<&F::A_FIDat>, Kommando, u"A_FITx(2)"_s},
        {u"A_FIDat"_s, 3, K::TextBox, 1560, 1320,  735, 285, FK::C, NoFlags, u"777"_s,                                                  {},               into<&F::A_FIDat>, Kommando, u"A_FITx(3)"_s},
        {u"A_FIDat"_s, 4, K::TextBox, 2280, 1320,  735, 285, FK::C, NoFlags, u"666"_s,                                                  {},               into<&F::A_FIDat>, Kommando, u"A_FITx(4)"_s},
        {u"A_FIDat"_s, 5, K::TextBox, 3000, 1320,  735, 285, FK::C, NoFlags, u"555"_s,                                                  {},               into<&F::A_FIDat>, Kommando, u"A_FITx(5)"_s},
        {u"A_FIDat"_s, 6, K::TextBox, 3720, 1320,  735, 285, FK::C, NoFlags, u"444"_s,                                                  {},               into<&F::A_FIDat>, Kommando, u"A_FITx(6)"_s},
        {u"A_FITx"_s,  1, K::Button,   120, 1560,  735, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set 1"),                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  2, K::Button,   840, 1560,  735, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set 2"),                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  3, K::Button,  1560, 1560,  735, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set 3"),                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  4, K::Button,  2280, 1560,  735, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set 4"),                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  5, K::Button,  3000, 1560,  735, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set 5"),                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"A_FITx"_s,  6, K::Button,  3720, 1560,  735, 280, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set 6"),                       &F::A_FITx_Click, into<&F::A_FITx>},
        {u"F_LF"_s,    3, K::Label,    120, 1840, 4335, 195, FK::N, NoFlags, QT_TRANSLATE_NOOP("Form1", "RGB-Farbe pro Ziffernstelle"), {},               into<&F::F_LF>},
    });
    // clang-format on
}

// Six columns, 720 twips apart, count from 0, unlike the 1 to 6 of A_FITx. In column 3 the box and
// its "<" button start at 120 + 3 * 720 = 2280, the ">" button 360 further at 2640. MenuBackground
// does more than colour the boxes: shownCaption takes it as the sign of a text that is only shown,
// and so translates "rt". The boxes come before the buttons, so Tab visits all six first.
Rows colourIndexSection() {
    // clang-format off
    return section(Idx, u"F_Idx"_s, QT_TRANSLATE_NOOP("Form1", "5  Farbindex"), 6720, 1215, {
      // name        index  kind           x    y     w    h  font   flags           caption                            handler              member               tool tip           Enter presses
        {u"A_FIdxDat"_s, 0, K::TextBox,  120, 240,  735, 285, FK::D, MenuBackground, QT_TRANSLATE_NOOP("Form1", "rt"),  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 1, K::TextBox,  840, 240,  735, 285, FK::D, MenuBackground, QT_TRANSLATE_NOOP("Form1", "rt"),  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 2, K::TextBox, 1560, 240,  735, 285, FK::D, MenuBackground, QT_TRANSLATE_NOOP("Form1", "rt"),  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 3, K::TextBox, 2280, 240,  735, 285, FK::D, MenuBackground, QT_TRANSLATE_NOOP("Form1", "rt"),  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 4, K::TextBox, 3000, 240,  735, 285, FK::D, MenuBackground, QT_TRANSLATE_NOOP("Form1", "rt"),  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxDat"_s, 5, K::TextBox, 3720, 240,  735, 285, FK::D, MenuBackground, QT_TRANSLATE_NOOP("Form1", "rt"),  {},                  into<&F::A_FIdxDat>, Kommando},
        {u"A_FIdxdwn"_s, 0, K::Button,   120, 480,  375, 280, FK::B, NoFlags,        u"<"_s,                            &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  0, K::Button,   480, 480,  375, 280, FK::B, NoFlags,        u">"_s,                            &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 1, K::Button,   840, 480,  375, 280, FK::B, NoFlags,        u"<"_s,                            &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  1, K::Button,  1200, 480,  375, 280, FK::B, NoFlags,        u">"_s,                            &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 2, K::Button,  1560, 480,  375, 280, FK::B, NoFlags,        u"<"_s,                            &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  2, K::Button,  1920, 480,  375, 280, FK::B, NoFlags,        u">"_s,                            &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 3, K::Button,  2280, 480,  375, 280, FK::B, NoFlags,        u"<"_s,                            &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  3, K::Button,  2640, 480,  375, 280, FK::B, NoFlags,        u">"_s,                            &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 4, K::Button,  3000, 480,  375, 280, FK::B, NoFlags,        u"<"_s,                            &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  4, K::Button,  3360, 480,  375, 280, FK::B, NoFlags,        u">"_s,                            &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxdwn"_s, 5, K::Button,  3720, 480,  375, 280, FK::B, NoFlags,        u"<"_s,                            &F::A_FIdxdwn_Click, into<&F::A_FIdxdwn>},
        {u"A_FIdxup"_s,  5, K::Button,  4080, 480,  375, 280, FK::B, NoFlags,        u">"_s,                            &F::A_FIdxup_Click,  into<&F::A_FIdxup>},
        {u"A_FIdxSet"_s, 0, K::Button,  3000, 780, 1455, 280, FK::A, NoFlags,        QT_TRANSLATE_NOOP("Form1", "Set"), &F::A_FIdxSet_Click, into<&F::A_FIdxSet>},
    });
    // clang-format on
}

// A_Dat starts empty. Enter there clicks A_Set, whose handler copies the text to KdoStr and
// applies the frame made from it by alarmSet; A_Aus and A_Anz send fixed commands through TxKdo
// and do not read the box.
Rows alarmSection() {
    // clang-format off
    return section(Wecker, u"F_Wecker"_s, QT_TRANSLATE_NOOP("Form1", "6  Alarm/Wecker"), 7920, 735, {
      // name          index  kind           x    y     w    h  font   flags    caption                                 handler          member           tool tip           Enter presses
        {u"A_Dat"_s, NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, {},                                     {},              into<&F::A_Dat>, QT_TRANSLATE_NOOP("Form1", "Weckzeit: [(h)hmm]"), u"A_Set"_s},
        {u"A_Set"_s, NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set"),      &F::A_Set_Click, into<&F::A_Set>, QT_TRANSLATE_NOOP("Form1", "Wecker stellen")},
        {u"A_Aus"_s, NoIndex, K::Button,  2040, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Aus"),      &F::A_Aus_Click, into<&F::A_Aus>, QT_TRANSLATE_NOOP("Form1", "Wecker ausschalten")},
        {u"A_Anz"_s, NoIndex, K::Button,  3480, 280,  975, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Anzeigen"), &F::A_Anz_Click, into<&F::A_Anz>, QT_TRANSLATE_NOOP("Form1", "Weckzeit anzeigen")},
    });
    // clang-format on
}

// The fields of a row are given by position, so an unused one in the middle needs {} and only
// trailing ones can be left off. In the U_Dat row the first {} is an empty caption and the second
// means no event handler. "-> :00" has no QT_TRANSLATE_NOOP, so the translation tools do not
// collect it here, though shownCaption still passes it through shownText.
Rows clockSection() {
    // clang-format off
    return section(Uhr, u"F_Uhr"_s, QT_TRANSLATE_NOOP("Form1", "7  Uhr stellen"), 8640, 735, {
      // name          index  kind           x    y     w    h  font   flags    caption                             handler          member           tool tip           Enter presses
        {u"U_Dat"_s, NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, {},                                 {},              into<&F::U_Dat>, RunTime, u"U_Set"_s},
        {u"U_Set"_s, NoIndex, K::Button,  1320, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set"),  &F::U_Set_Click, into<&F::U_Set>, QT_TRANSLATE_NOOP("Form1", "Uhr stellen: [ss], [hhmm]00, Datum: [ddmmjj]")},
        {u"U_PCU"_s, NoIndex, K::Button,  2160, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Uhr"),  &F::U_PCU_Click, into<&F::U_PCU>, QT_TRANSLATE_NOOP("Form1", "Uhrzeit mit PC synchronisieren")},
        {u"U_PCD"_s, NoIndex, K::Button,  2880, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Dat."), &F::U_PCD_Click, into<&F::U_PCD>, QT_TRANSLATE_NOOP("Form1", "Datum mit PC synchronisieren")},
        {u"U_00"_s,  NoIndex, K::Button,  3720, 280,  735, 255, FK::A, NoFlags, u"-> :00"_s,                        &F::U_00_Click,  into<&F::U_00>,  QT_TRANSLATE_NOOP("Form1", "Zeitzeichen :00")},
    });
    // clang-format on
}

// Neighbouring buttons share an edge by overlapping 15 twips: R_Kurz runs from 1920 to 2415 and
// R_Roll begins at 2400. The marked texts are also the keys of their translations, so changing
// even one letter of a tool tip means renewing its entry there, or the translation is no longer
// found.
Rows randomSection() {
    // clang-format off
    return section(Random, u"F_Random"_s, QT_TRANSLATE_NOOP("Form1", "9  Zufallszahlen"), 9360, 735, {
      // name             index  kind           x    y     w    h  font   flags    caption                               handler             member              tool tip           Enter presses
        {u"R_Dat"_s,    NoIndex, K::TextBox,  120, 220, 1215, 390, FK::C, NoFlags, u"543210"_s,                          {},                 into<&F::R_Dat>,    RunTime, u"R_Muster"_s},
        {u"R_Muster"_s, NoIndex, K::Button,  1320, 280,  495, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Set"),    &F::R_Muster_Click, into<&F::R_Muster>, QT_TRANSLATE_NOOP("Form1", "Zufallszahlen nach Muster erzeugen: 0=leer, 1=sofort, , 2...8=Laufzeit, 9=Dauer, -=Chaos")},
        {u"R_Kurz"_s,   NoIndex, K::Button,  1920, 280,  495, 255, FK::A, NoFlags, u"@"_s,                               &F::R_Kurz_Click,   into<&F::R_Kurz>,   QT_TRANSLATE_NOOP("Form1", "automatsich kurz")},
        {u"R_Roll"_s,   NoIndex, K::Button,  2400, 280,  615, 255, FK::A, NoFlags, u"@@"_s,                              &F::R_Roll_Click,   into<&F::R_Roll>,   QT_TRANSLATE_NOOP("Form1", "automatsich lang")},
        {u"R_Zuf"_s,    NoIndex, K::Button,  3000, 280,  735, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Zufall"), &F::R_Zuf_Click,    into<&F::R_Zuf>,    QT_TRANSLATE_NOOP("Form1", "Dauerlauf Zufall")},
        {u"R_Stop"_s,   NoIndex, K::Button,  3840, 280,  615, 255, FK::A, NoFlags, QT_TRANSLATE_NOOP("Form1", "Stop"),   &F::R_Stop_Click,   into<&F::R_Stop>,   QT_TRANSLATE_NOOP("Form1", "Anzeige stoppen")},
    });
    // clang-format on
}

// Left column 0..4, right column 5, 9, 8, 7, 6, row by row from top to bottom.
Rows directSection() {
    // clang-format off
    return section(Direkt, u"F_Direkt"_s, QT_TRANSLATE_NOOP("Form1", "Direktkommandos"), 10080, 2415, {
      // name          index  kind           x     y     w    h  font   flags        caption                               handler          member           tool tip           Enter presses
        {u"TxDat"_s,       0, K::TextBox,  120,  240, 1215, 285, FK::C, LeftAligned, u"31"_s,                              {},              into<&F::TxDat>, Kommando, u"Send(0)"_s},
        {u"Send"_s,        0, K::Button,  1320,  240,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       5, K::TextBox, 2400,  240, 1215, 285, FK::C, LeftAligned, u"8215"_s,                            {},              into<&F::TxDat>, Kommando, u"Send(5)"_s},
        {u"Send"_s,        5, K::Button,  3600,  240,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       1, K::TextBox,  120,  600, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(1)"_s},
        {u"Send"_s,        1, K::Button,  1320,  600,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       9, K::TextBox, 2400,  600, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(9)"_s},
        {u"Send"_s,        9, K::Button,  3600,  600,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       2, K::TextBox,  120,  960, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(2)"_s},
        {u"Send"_s,        2, K::Button,  1320,  960,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       8, K::TextBox, 2400,  960, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(8)"_s},
        {u"Send"_s,        8, K::Button,  3600,  960,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       3, K::TextBox,  120, 1320, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(3)"_s},
        {u"Send"_s,        3, K::Button,  1320, 1320,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       7, K::TextBox, 2400, 1320, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(7)"_s},
        {u"Send"_s,        7, K::Button,  3600, 1320,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       4, K::TextBox,  120, 1680, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(4)"_s},
        {u"Send"_s,        4, K::Button,  1320, 1680,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"TxDat"_s,       6, K::TextBox, 2400, 1680, 1215, 285, FK::C, LeftAligned, {},                                   {},              into<&F::TxDat>, Kommando, u"Send(6)"_s},
        {u"Send"_s,        6, K::Button,  3600, 1680,  855, 280, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Senden"), &F::Send_Click,  into<&F::Send>},
        {u"SetTa"_s, NoIndex, K::Button,  3600, 2040,  855, 255, FK::A, NoFlags,     QT_TRANSLATE_NOOP("Form1", "Set Ta"), &F::SetTa_Click, into<&F::SetTa>, QT_TRANSLATE_NOOP("Form1", "Tasten belegen")},
    });
    // clang-format on
}

// Built like the other sections, after which three rows are lifted out onto the window. The five
// ms boxes all name the single button I_Set for Enter; the {} before it only fills the tool tip
// column. msDown and msUp carry the index of the box above them. The columns start at 120, 1080,
// 1800, 2760 and 3720, unevenly spaced, so x cannot be computed from the index.
Rows pulseSection() {
    // clang-format off
    Rows rows = section(Konfig, u"F_Konfig"_s, QT_TRANSLATE_NOOP("Form1", "Einstellung Impulszeiten"), 12480, 1335, {
      // name           index  kind           x    y    w    h  font   flags           caption                                 handler           member            tool tip           Enter presses
        {u"ms"_s,           0, K::TextBox,  120, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,                              {},               into<&F::ms>, {}, u"I_Set"_s},
        {u"ms"_s,           1, K::TextBox, 1080, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,                              {},               into<&F::ms>, {}, u"I_Set"_s},
        {u"ms"_s,           2, K::TextBox, 1800, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,                              {},               into<&F::ms>, {}, u"I_Set"_s},
        {u"ms"_s,           3, K::TextBox, 2760, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,                              {},               into<&F::ms>, {}, u"I_Set"_s},
        {u"ms"_s,           4, K::TextBox, 3720, 240, 735, 285, FK::D, MenuBackground, u"(ms)"_s,                              {},               into<&F::ms>, {}, u"I_Set"_s},
        {u"msDown"_s,       0, K::Button,   120, 480, 375, 280, FK::B, NoFlags,        u"<"_s,                                 &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,         0, K::Button,   480, 480, 375, 280, FK::B, NoFlags,        u">"_s,                                 &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s,       1, K::Button,  1080, 480, 375, 280, FK::B, NoFlags,        u"<"_s,                                 &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,         1, K::Button,  1440, 480, 375, 280, FK::B, NoFlags,        u">"_s,                                 &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s,       2, K::Button,  1800, 480, 375, 280, FK::B, NoFlags,        u"<"_s,                                 &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,         2, K::Button,  2160, 480, 375, 280, FK::B, NoFlags,        u">"_s,                                 &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s,       3, K::Button,  2760, 480, 375, 280, FK::B, NoFlags,        u"<"_s,                                 &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,         3, K::Button,  3120, 480, 375, 280, FK::B, NoFlags,        u">"_s,                                 &F::msUp_Click,   into<&F::msUp>},
        {u"msDown"_s,       4, K::Button,  3720, 480, 375, 280, FK::B, NoFlags,        u"<"_s,                                 &F::msDown_Click, into<&F::msDown>},
        {u"msUp"_s,         4, K::Button,  4080, 480, 375, 280, FK::B, NoFlags,        u">"_s,                                 &F::msUp_Click,   into<&F::msUp>},
        {u"K_Lbl"_s,        0, K::Label,    120, 750, 735, 195, FK::N, NoFlags,        QT_TRANSLATE_NOOP("Form1", "/Start"),   {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,        1, K::Label,   1080, 750, 735, 195, FK::N, NoFlags,        QT_TRANSLATE_NOOP("Form1", "\\Basis"),  {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,        2, K::Label,   1800, 750, 735, 195, FK::N, NoFlags,        QT_TRANSLATE_NOOP("Form1", "@Ziffer/"), {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,        3, K::Label,   2760, 750, 735, 195, FK::N, NoFlags,        QT_TRANSLATE_NOOP("Form1", "Trenn\\"),  {},               into<&F::K_Lbl>},
        {u"K_Lbl"_s,        4, K::Label,   3720, 750, 735, 195, FK::N, NoFlags,        QT_TRANSLATE_NOOP("Form1", "Ende\\"),   {},               into<&F::K_Lbl>},
        {u"Preset"_s, NoIndex, K::Button,   120, 960, 735, 255, FK::A, NoFlags,        QT_TRANSLATE_NOOP("Form1", "Preset"),   &F::Preset_Click, into<&F::Preset>, QT_TRANSLATE_NOOP("Form1", "Standardwerte ")},
        {u"I_Set"_s,  NoIndex, K::Button,  3720, 960, 735, 255, FK::A, NoFlags,        QT_TRANSLATE_NOOP("Form1", "Set"),      &F::I_Set_Click,  into<&F::I_Set>,  QT_TRANSLATE_NOOP("Form1", "Standardwerte ")},
    });
    // clang-format on
    // The fourth column's box and buttons stand on the window itself, in front of the
    // section, where they would stand in it.
    const int left = rows.front().x;
    // The first row is the section's own, as section() puts it there. Reading the corner from it,
    // here 120 and 12480, makes the lifted controls follow when the section is moved.
    const int top = rows.front().y;
    for (ControlSpec& row : rows) {
        // Matches ms(3), msDown(3) and msUp(3). The label K_Lbl(3) has the same index but stays a
        // child of the section, with its coordinates unchanged.
        if (row.index == 3 && row.kind != K::Label) {
            // A new parent means a new origin, so the section's corner has to be added: ms(3) goes
            // from 2760, 240 to 2880, 12720. Without the sums the controls would land over the
            // Interface section at the top of the window. buildControls also raises OnWindow
            // controls, since they are now siblings of the section they cover.
            row.section = OnWindow;
            row.x += left;
            row.y += top;
        }
    }
    // The order of the rows is unchanged, so Tab still passes the fourth column between the third
    // and the fifth.
    return rows;
}

std::vector<ControlSpec> makeTable() {
    std::vector<ControlSpec> table;
    // The order of this list is the order of creation and of the Tab key, from the top of the
    // window to the bottom. It does not have to match the enumerators, as each function passes its
    // own number to section(). A section function left out here gets no controls built, its Form1
    // members are never bound, and no check in this file reports it.
    for (Rows (*part)() : {interfaceSection, counterSection, stopwatchSection, timerSection,
                           dataSection, displaySection, colourIndexSection, alarmSection,
                           clockSection, randomSection, directSection, pulseSection}) {
        Rows rows = part();
        // Moves the rows out of the local vector, which is dropped at the end of each turn. The
        // table may reallocate as it grows, so addresses of rows are usable only once it is
        // complete.
        table.insert(table.end(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
    }
    return table;
}

} // namespace

// Built on the first call; later calls return the same object. The vector does not change
// afterwards, so callers may keep the address of a row, as buildControls does for its Enter boxes.
const std::vector<ControlSpec>& controlTable() {
    static const std::vector<ControlSpec> table = makeTable();
    return table;
}

// The window's fonts are "MS Sans Serif", "Courier New", "System" and "Terminal". Each is
// named here by the metric-compatible face of fonts-liberation that stands in for it on
// Linux: a name that is not installed would cost a lookup, a miss and a substitution,
// fontconfig asked twice, for every font at each start.
FontSpec fontSpec(FontKey key) {
    const QString sans = u"Liberation Sans"_s;          // "MS Sans Serif"
    const QString mono = u"Liberation Mono"_s;          // "Courier New", "Terminal"
    const QString narrow = u"Liberation Sans Narrow"_s; // "System"
    // Sizes are in points and come out as whole pixels at 96 dpi: 8.25 * 96 / 72 = 11, while 9.75
    // gives 13, 12 gives 16 and 6 gives 8. Control sizes are fixed in the table, so a larger face
    // here does not enlarge its box or button and may be cut off.
    switch (key) {
    case FontKey::A:
        return {sans, 8.25, true};
    case FontKey::B:
        return {sans, 9.75, true};
    case FontKey::C:
        return {mono, 12, true};
    case FontKey::D:
        return {mono, 9.75, true};
    case FontKey::E:
        return {sans, 12, true};
    case FontKey::S:
        return {narrow, 9.75, true};
    case FontKey::T:
        return {mono, 6, true};
    // N is served by the return after the switch, which also covers a value outside the
    // enumeration. With no default label, a compiler can warn when a new FontKey has no case here.
    case FontKey::N:
        break;
    }
    return {sans, 8.25, false};
}

// buildControls gives the window the font for N and then compares each control's inherited font
// with the one from here, setting it only when they differ. Key N is therefore the cheap choice
// for a row.
QFont fontFor(FontKey key) {
    const FontSpec face = fontSpec(key);
    QFont font(face.family);
    // The F variant is needed for the fractions; setPointSize takes whole points only.
    font.setPointSizeF(face.pointSize);
    font.setBold(face.bold);
    return font;
}

// Translated anew on each call, so a caller that stores the text, as the window title does, keeps
// the language of that moment.
QString formCaption() {
    return Form1::tr("TALU Glimmora Fernsteuerung V.5");
}

// The flag decides, not whether the box can be edited: Z_Dat with "1" comes back as it stands,
// while A_FIdxDat with "rt" has MenuBackground and goes through shownText. Removing that flag from
// a row for the sake of its colour would also stop the translation of its text.
QString shownCaption(const ControlSpec& row) {
    // What a user types stays as it is; a box that only shows (a colour name) speaks.
    if ((row.kind == Kind::TextBox && !(row.flags & MenuBackground)) ||
        row.kind == Kind::PortList) {
        return row.caption;
    }
    return shownText("Form1", row.caption);
}

// The context must be the "Form1" used in the QT_TRANSLATE_NOOP marks, or the lookup would miss.
// buildControls calls this only for rows that have a tool tip.
QString shownToolTip(const ControlSpec& row) {
    return shownText("Form1", row.toolTip);
}
