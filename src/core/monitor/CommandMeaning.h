#pragma once
// What a frame asks of the clock or the adapter, in words: the inverse of the
// command rules and the frame builders. A command text that several buttons
// send with different meanings gets one reading for each meaning.

#include <QString>
#include <QStringList>
#include <vector>

#include "monitor/FrameDecoder.h"

struct Reading {
    QString text;         // "Stoppuhr: Startzeit 0"
    QStringList controls; // the window's controls that send it, by object name
    QString words;        // the command words that send it: "stoppuhr 0"; empty: none
};

// Every reading of a command text, at least one: a text that no button sends
// in this form is named as unknown.
std::vector<Reading> commandReadings(const QString& command);

// The readings of a decoded frame; a malformed run gets its flaw.
std::vector<Reading> frameReadings(const DecodedFrame& frame);

// The readings in one line: each with its controls in parentheses, joined by " oder ".
QString readingsText(const std::vector<Reading>& readings);
// The same with the command words of each reading after it: ... (Z_Plus) „zaehlen 5“.
QString readingsLine(const std::vector<Reading>& readings);
// The command words of the readings, each once, in order.
QStringList readingsWords(const std::vector<Reading>& readings);

// Why bytes form no frame, in words.
QString flawText(Flaw flaw);
