#pragma once
// The adapter's five pulse durations: presets, the arrow steps and the upload frame.

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

inline constexpr std::array<quint8, 5> PulsePresets{60, 50, 30, 50, 80};

// Pulse names for messages, by index; shown translated (context "PulseRules").
inline const std::array<QString, 5> PulseNames{
    QStringLiteral(QT_TRANSLATE_NOOP("PulseRules", "Start")),
    QStringLiteral(QT_TRANSLATE_NOOP("PulseRules", "Basis")),
    QStringLiteral(QT_TRANSLATE_NOOP("PulseRules", "Ziffer")),
    QStringLiteral(QT_TRANSLATE_NOOP("PulseRules", "Trenn/Weiter")),
    QStringLiteral(QT_TRANSLATE_NOOP("PulseRules", "Ende"))};

struct PulseStep {
    quint8 value = 0;
    QString message;      // the status line text afterwards
    bool refused = false; // refused with a beep; value and boxes stay as they are
};

// ">" of a column: 2 ms up while below 198.
PulseStep stepUp(quint8 value);
// "<" of column index: 2 ms down while above 5; Start never below 16 (with a beep).
PulseStep stepDown(int index, quint8 value);

// The number a box text holds for the upload: blanks around plain decimal
// digits (leading zeros allowed), 0..255. No value for anything else.
std::optional<quint8> pulseValue(const QString& text);

struct UploadFrame {
    bool ok = false;
    QString error;  // why nothing may be sent
    QString txStr;  // 36 and the five values, without the closing 255
    QString status; // "Upload Impulszeiten " and the values, without " gesetzt."
    QString echo;
};

// The upload frame from the five box texts.
UploadFrame buildUploadFrame(const std::array<QString, 5>& texts);

inline constexpr int UploadOpen = 36;
inline constexpr int UploadClose = 255;
