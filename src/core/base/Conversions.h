#pragma once
// Text, number and clock conversions on which every command text relies.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The leading number of a text; blanks, tabs and line feeds are ignored, &H and &O
// read hexadecimal and octal; no number gives 0.
double ValueOf(const QString& text);
// Sign position (blank or "-") and the decimal digits, locale independent.
QString SignedText(double value);
// SignedText without its sign position.
QString PlainDigits(double value);
// Nearest whole number, halves to the even neighbour.
qint16 RoundToInt16(double value);
// Greatest whole number not above the value.
double WholePart(double value);
// Decimal digits of a whole number, "-" before negatives.
QString NumberText(double value);
// One character whose code is the value 0..255.
QString ByteChar(int value);
// hh:mm:ss and mm-dd-yyyy of a local date and time.
QString TimeText(const QDateTime& now);
QString DateText(const QDateTime& now);
