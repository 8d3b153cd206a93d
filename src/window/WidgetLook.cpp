/*
 * Colours single controls by changing one role of a widget's own palette: every setter goes
 * through setRole, and each getter reads the role that its setter writes.
 */
#include "window/WidgetLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QColor menuColour() {
    return QApplication::palette("QMenu").color(QPalette::Window);
}

namespace {
void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    // A changed copy goes back, so colours set earlier for other roles stay.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
} // namespace

void setFaceColour(QWidget* button, const QColor& colour) {
    setRole(button, QPalette::Button, colour);
}

void setBackground(QWidget* box, const QColor& colour) {
    setRole(box, QPalette::Base, colour);
}

QColor background(const QWidget* box) {
    return box->palette().color(QPalette::Base);
}

void setTextColour(QWidget* label, const QColor& colour) {
    setRole(label, QPalette::WindowText, colour);
}

QColor textColour(const QWidget* label) {
    return label->palette().color(QPalette::WindowText);
}
