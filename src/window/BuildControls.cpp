// Builds the window's controls from the control table and wires their events.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "link/PortNames.h"
#include "settings/SettingsFile.h"
#include "window/ControlTable.h"
#include "window/Form1.h"
#include "window/PortList.h"
#include "window/WidgetLook.h"

namespace {

Qt::Alignment textAlignment(const ControlSpec& row) {
    return row.flags & LeftAligned ? Qt::AlignLeft : Qt::AlignHCenter;
}

QWidget* makeWidget(const ControlSpec& row, QWidget* parent, const PortList::Resolver& resolver) {
    switch (row.kind) {
    case Kind::Section:
        return new QGroupBox(parent);
    case Kind::Button: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        if (row.flags & LightGreenFace) {
            setFaceColour(button, QColor(192, 255, 192));
        }
        return button;
    }
    case Kind::TextBox: {
        auto* box = new QLineEdit(parent);
        box->setMaxLength(MaxBoxText);
        box->setAlignment(textAlignment(row) | Qt::AlignVCenter);
        if (row.flags & MenuBackground) {
            setBackground(box, menuColour());
        }
        if (row.flags & FaceBackground) {
            setBackground(box, box->palette().color(QPalette::Button));
        }
        return box;
    }
    case Kind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText); // status texts are never markup
        label->setAlignment(textAlignment(row) | Qt::AlignTop);
        if (row.flags & RedText) {
            setTextColour(label, QColor(255, 0, 0));
        }
        return label;
    }
    case Kind::PortList: {
        auto* list = new PortList(resolver, parent);
        list->addItems(portListEntries());
        // The tips are made when the list opens, the only time they show: start-up
        // need not ask the system for its serial ports.
        return list;
    }
    case Kind::CheckBox: {
        auto* box = new QCheckBox(parent);
        box->setTristate(true);
        if (row.flags & Grey) {
            box->setCheckState(Qt::PartiallyChecked);
        }
        return box;
    }
    case Kind::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        return line;
    }
    case Kind::Timer:
        break;
    }
    return nullptr;
}

// The caption goes in after the font, so that it is laid out once, in its own font.
void setCaption(QWidget* w, const ControlSpec& row) {
    switch (row.kind) {
    case Kind::Section:
        static_cast<QGroupBox*>(w)->setTitle(shownCaption(row));
        return;
    case Kind::Button:
    case Kind::CheckBox:
        static_cast<QAbstractButton*>(w)->setText(shownCaption(row));
        return;
    case Kind::TextBox:
        static_cast<QLineEdit*>(w)->setText(shownCaption(row));
        return;
    case Kind::Label:
        static_cast<QLabel*>(w)->setText(shownCaption(row));
        return;
    default:
        return;
    }
}

template <class Slot>
void connectEvent(Form1* form, QObject* sender, Kind kind, const QString& name, Slot slot) {
    switch (kind) {
    case Kind::Button:
    case Kind::CheckBox:
        // A check box has changed its state by the time clicked is emitted.
        QObject::connect(static_cast<QAbstractButton*>(sender), &QAbstractButton::clicked, form,
                         slot);
        return;
    case Kind::TextBox:
        // Also emitted, at once, when the program sets the text.
        QObject::connect(static_cast<QLineEdit*>(sender), &QLineEdit::textChanged, form, slot);
        return;
    case Kind::Timer:
        QObject::connect(static_cast<QTimer*>(sender), &QTimer::timeout, form, slot);
        return;
    default:
        qFatal("control %s has no event", qPrintable(name));
    }
}

} // namespace

void Form1::buildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(formCaption());
    setFont(fontFor(FontKey::N));

    QWidget* previous = nullptr;
    // Their buttons come later in the table.
    std::vector<std::pair<QWidget*, const ControlSpec*>> enterBoxes;
    for (const ControlSpec& row : controlTable()) {
        if (row.kind == Kind::Timer) {
            auto* timer = new QTimer(this);
            timer->setObjectName(row.objectName());
            timer->setSingleShot(false);
            timer->setInterval(2000);
            row.bind(*this, timer, row.index);
            wire(row, timer);
            continue;
        }
        const bool onWindow = row.kind == Kind::Section || row.section == OnWindow;
        QWidget* parent = onWindow ? static_cast<QWidget*>(this)
                                   : sections.at(static_cast<std::size_t>(row.section));
        QWidget* w = makeWidget(row, parent, [this](int n) { return ctx.resolver(n); });
        w->setObjectName(row.objectName());
        // A control whose font is the one it inherits keeps no copy of its own: each
        // copy costs a font lookup at start and memory for as long as the window runs.
        if (const QFont font = fontFor(row.font); w->font() != font) {
            w->setFont(font);
        }
        setCaption(w, row);
        w->setGeometry(pixels(row.x), pixels(row.y), pixels(row.w), pixels(row.h));
        if (!row.toolTip.isEmpty()) {
            w->setToolTip(shownToolTip(row));
        }
        if (row.flags & Hidden) {
            w->setVisible(false);
        }
        if (row.kind == Kind::Section) {
            sections.at(static_cast<std::size_t>(row.section)) = static_cast<QGroupBox*>(w);
            sectionsHeight = std::max(sectionsHeight, pixels(row.y + row.h));
        } else {
            row.bind(*this, w, row.index);
            wire(row, w);
            if (onWindow) {
                w->raise(); // in front of the section it stands on
            }
            if (!row.enterPresses.isEmpty()) {
                enterBoxes.push_back({w, &row});
            }
        }
        // The table lists the controls in reading order; so does the focus.
        if (w->focusPolicy() & Qt::TabFocus) {
            if (previous) {
                setTabOrder(previous, w);
            }
            previous = w;
        }
    }

    for (const auto& [box, row] : enterBoxes) {
        wireEnter(*row, box);
    }

    resize(pixels(FormWidthTwips), pixels(FormHeightTwips));
    if (!parentWidget()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
}

// Connects the control's event to its handler.
void Form1::wire(const ControlSpec& row, QObject* sender) {
    if (row.flags & MouseKey) {
        // Press and release of any mouse button; see eventFilter.
        sender->installEventFilter(this);
        return;
    }
    if (const auto* handler = std::get_if<void (Form1::*)()>(&row.handler)) {
        connectEvent(this, sender, row.kind, row.name, [this, h = *handler] { (this->*h)(); });
    } else if (const auto* indexed = std::get_if<void (Form1::*)(int)>(&row.handler)) {
        connectEvent(this, sender, row.kind, row.name,
                     [this, h = *indexed, k = row.index] { (this->*h)(k); });
    }
}

void Form1::wireEnter(const ControlSpec& row, QWidget* box) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    auto* button = findChild<QPushButton*>(row.enterPresses);
    if (!edit || !button) {
        qFatal("Enter in %s presses no button", qPrintable(row.objectName()));
    }
    connect(edit, &QLineEdit::returnPressed, button, &QAbstractButton::click);
}
