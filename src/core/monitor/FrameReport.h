#pragma once
// One output line for each decoded frame: as text for a person, or as one JSON
// object for scripts. Both carry the time, the bytes, the kind and the meaning.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "monitor/FrameDecoder.h"

// Every byte that arrived, in the echo line's notation: "[48] [53] [43] [43]" (the echo
// line itself shows one closing 43).
QString bytesText(const QByteArray& bytes);
// hh:mm:ss.zzz
QString stampText(const QDateTime& at);

QString kindName(FrameKind kind); // "function", "upload", "pulse", "key", "malformed"
QString flawName(Flaw flaw);      // "unknown", "functionCut", ...

QString frameLine(const QDateTime& at, const DecodedFrame& frame);
// {"time", "bytes", "kind", "fields"}; the fields hold the meaning as "text",
// each reading with the controls and the command words that send it, and the
// command words of all readings as "words".
QJsonObject frameObject(const QDateTime& at, const DecodedFrame& frame);

// A line that is no frame (start, line settings, end): the same stamp and kind.
QString noticeLine(const QDateTime& at, const QString& text);
QJsonObject noticeObject(const QDateTime& at, const QString& kind, const QString& text,
                         QJsonObject fields = {});

struct Totals {
    qint64 frames = 0;
    qint64 bytes = 0;
    qint64 malformed = 0; // malformed runs
    void count(const DecodedFrame& frame);
};
QString summaryText(const Totals& totals);
QJsonObject summaryFields(const Totals& totals);
