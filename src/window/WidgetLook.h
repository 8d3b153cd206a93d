#pragma once
// Colours of the window's controls, set through their palettes.

#include <QColor>

class QWidget;

QColor menuColour(); // the system's menu colour
void setFaceColour(QWidget* button, const QColor& colour);
void setBackground(QWidget* box, const QColor& colour);
QColor background(const QWidget* box);
void setTextColour(QWidget* label, const QColor& colour);
QColor textColour(const QWidget* label);
