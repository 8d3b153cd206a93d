#pragma once
// The settings file: the port number and the texts of 18 entry boxes.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "link/PortNames.h"

inline const QString SettingsWriteName = QStringLiteral("tavello.ini");
inline const QString SettingsReadName = QStringLiteral("Tavello.ini");

// TxDat(0..9), D_Dat(0..1), A_FIDat(1..6), in the order of the file.
inline constexpr int SettingsTexts = 18;

// The longest text any box of the window takes: more than a command or a line of
// data needs, and little enough that the settings file with every box full
// stays far below the reading limit.
inline constexpr int MaxBoxText = 255;

struct SettingsValues {
    quint8 comNr = 0;
    std::array<QString, SettingsTexts> texts;
};

// What a file gives: a value only for fields that are there and fit their
// target; every other target keeps what it holds. Empty texts give no value.
// A text longer than a box takes is given whole; the box keeps its start.
struct SettingsRead {
    std::optional<quint8> comNr;
    std::array<std::optional<QString>, SettingsTexts> texts;
    bool textTooLong = false;
};

QByteArray settingsFileBytes(const SettingsValues& values);
SettingsRead readSettings(const QByteArray& bytes);

// The status line text for a file that gave a text longer than a box takes.
QString textCutText(const QString& name);
