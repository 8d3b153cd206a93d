#pragma once
// The pulse-time file: the five durations and a comment line.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

inline const QString PulseFileName = QStringLiteral("Tavello.imp");

QByteArray pulseFileBytes(const std::array<quint8, 5>& times);

// The five durations a file gives; no value where a field is missing or does
// not fit (the table keeps its value there). No values at all for an empty file.
struct PulseRead {
    bool empty = true;
    std::array<std::optional<quint8>, 5> times;
};
PulseRead readPulseTimes(const QByteArray& bytes);
// The table after a file was read into it: the file's values where it has them.
std::array<quint8, 5> pulseTimesAfterReading(std::array<quint8, 5> table, const PulseRead& read);
