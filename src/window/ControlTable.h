#pragma once
// Every control of the window as data: one table builds the window and drives
// the layout tests. Places and sizes are in twips (15 twips = 1 pixel).

#include <QFont>
#include <QObject>
#include <QString>
#include <variant>
#include <vector>

class Form1;

enum class Kind { Section, Button, TextBox, Label, PortList, CheckBox, Line, Timer };

// The font keys of the window; N is the window's default font.
enum class FontKey { A, B, C, D, E, N, S, T };

enum Flag : unsigned {
    NoFlags = 0,
    Hidden = 1u << 0,         // not visible when the window opens
    LeftAligned = 1u << 1,    // text boxes and labels are centred otherwise
    MenuBackground = 1u << 2, // display boxes in the system's menu colour
    FaceBackground = 1u << 3, // display box in the button-face colour
    LightGreenFace = 1u << 4, // push button with a face colour of its own
    Grey = 1u << 5,           // three-state check box, starting grey
    RedText = 1u << 6,        // label starting with red text
    MouseKey = 1u << 7,       // handled on every mouse button's press and release
};

// The event a control raises: none, a plain handler, or an array handler that
// receives the control's index.
using Handler = std::variant<std::monostate, void (Form1::*)(), void (Form1::*)(int)>;

// Stores a created control in the Form1 member that the row names.
using Binder = void (*)(Form1& form, QObject* control, int index);

constexpr int NoIndex = -1;
constexpr int OnWindow = -1;

// One row of the control table; the fields in the order of its columns.
struct ControlSpec {
    QString name;
    int index = NoIndex; // element of a control array, or NoIndex
    Kind kind = Kind::Button;
    int x = 0, y = 0, w = 0, h = 0; // twips, relative to the parent's inner area
    FontKey font = FontKey::N;
    unsigned flags = NoFlags;
    QString caption; // caption or initial text
    Handler handler = {};
    Binder bind = nullptr;     // none for the sections, which Form1 keeps by number
    QString toolTip = {};      // the last column, left out where there is none
    QString enterPresses = {}; // a box: the button that Enter in it presses, by objectName
    int section = OnWindow; // the section it stands in, 0..11, or OnWindow; a section's own number

    QString objectName() const {
        return index == NoIndex ? name : name + QStringLiteral("(%1)").arg(index);
    }
};

// The caption and tool tip as the window shows them: in the program's language. A
// text box's caption is its content and stays as it is.
QString shownCaption(const ControlSpec& row);
QString shownToolTip(const ControlSpec& row);

// In the order of the keyboard focus: section by section, left to right, top to bottom.
const std::vector<ControlSpec>& controlTable();

// F_Interface (0) .. F_Konfig (11), from top to bottom.
constexpr int SectionCount = 12;

struct FontSpec {
    QString family;
    double pointSize;
    bool bold;
};
FontSpec fontSpec(FontKey key);
QFont fontFor(FontKey key);

constexpr int TwipsPerPixel = 15;
constexpr int pixels(int twips) {
    return twips / TwipsPerPixel;
}

// The window's client area when it opens.
constexpr int FormWidthTwips = 4770;
constexpr int FormHeightTwips = 10290;
QString formCaption();
