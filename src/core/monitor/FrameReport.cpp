/*
 * Turns decoded frames and notices into output lines, as plain text or as JSON objects, and adds
 * up totals. frameLine and frameObject both take the meaning from frameReadings, so the two forms
 * carry the same readings. Notices use the same stamps and, in JSON, the same four top-level keys
 * as frames. The only state is the counts in a Totals, which the caller holds.
 */
#include "monitor/FrameReport.h"

#include <QJsonArray>
#include <QStringList>

#include "adapter/AdapterFrames.h"
#include "monitor/CommandMeaning.h"

namespace {

// The cast matters where char is signed: byte 255 would otherwise be written as -1.
QJsonArray codesOf(const QByteArray& bytes) {
    QJsonArray codes;
    for (char c : bytes) {
        codes.append(static_cast<unsigned char>(c));
    }
    return codes;
}

// One key depends on the kind; "readings", "words" and "text" follow for every kind, malformed
// runs included.
QJsonObject fieldsOf(const DecodedFrame& frame, const std::vector<Reading>& readings) {
    QJsonObject fields;
    switch (frame.kind) {
    case FrameKind::Function:
        fields.insert(QStringLiteral("command"), frame.command);
        break;
    case FrameKind::Upload: {
        QJsonArray times;
        for (quint8 t : frame.times) {
            times.append(t);
        }
        fields.insert(QStringLiteral("times"), times);
        break;
    }
    case FrameKind::Pulse:
        fields.insert(QStringLiteral("code"), pulseCode(frame.pulse));
        break;
    case FrameKind::Key:
        fields.insert(QStringLiteral("pressed"), frame.pressed);
        break;
    case FrameKind::Malformed:
        fields.insert(QStringLiteral("flaw"), flawName(frame.flaw));
        break;
    }
    QJsonArray list;
    for (const Reading& r : readings) {
        QJsonObject reading{{QStringLiteral("text"), r.text},
                            {QStringLiteral("controls"), QJsonArray::fromStringList(r.controls)}};
        // A reading without command words lacks the key, while the "words" list of the whole frame
        // is always present, if need be empty.
        if (!r.words.isEmpty()) {
            reading.insert(QStringLiteral("words"), r.words);
        }
        list.append(reading);
    }
    fields.insert(QStringLiteral("readings"), list);
    fields.insert(QStringLiteral("words"), QJsonArray::fromStringList(readingsWords(readings)));
    fields.insert(QStringLiteral("text"), readingsText(readings));
    return fields;
}

// Carries the date as well, unlike stampText, which gives the time of day alone.
QString isoStamp(const QDateTime& at) {
    return at.toString(Qt::ISODateWithMs);
}

} // namespace

QString bytesText(const QByteArray& bytes) {
    QStringList parts;
    parts.reserve(bytes.size());
    for (char c : bytes) {
        parts << QStringLiteral("[%1]").arg(static_cast<unsigned char>(c));
    }
    return parts.join(u' ');
}

QString stampText(const QDateTime& at) {
    return at.toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString kindName(FrameKind kind) {
    switch (kind) {
    case FrameKind::Function:
        return QStringLiteral("function");
    case FrameKind::Upload:
        return QStringLiteral("upload");
    case FrameKind::Pulse:
        return QStringLiteral("pulse");
    case FrameKind::Key:
        return QStringLiteral("key");
    case FrameKind::Malformed:
        break;
    }
    return QStringLiteral("malformed");
}

// Unknown shares the final return with any value the switch does not list; "none" is what a
// well-formed frame carries.
QString flawName(Flaw flaw) {
    switch (flaw) {
    case Flaw::None:
        return QStringLiteral("none");
    case Flaw::Unknown:
        break;
    case Flaw::FunctionCut:
        return QStringLiteral("functionCut");
    case Flaw::FunctionTooLong:
        return QStringLiteral("functionTooLong");
    case Flaw::UploadCut:
        return QStringLiteral("uploadCut");
    case Flaw::UploadNotClosed:
        return QStringLiteral("uploadNotClosed");
    case Flaw::PulseCut:
        return QStringLiteral("pulseCut");
    }
    return QStringLiteral("unknown");
}

QString frameLine(const QDateTime& at, const DecodedFrame& frame) {
    return stampText(at) + QStringLiteral("  ") + bytesText(frame.bytes) + QStringLiteral("  ") +
           readingsLine(frameReadings(frame));
}

QJsonObject frameObject(const QDateTime& at, const DecodedFrame& frame) {
    return {{QStringLiteral("time"), isoStamp(at)},
            {QStringLiteral("bytes"), codesOf(frame.bytes)},
            {QStringLiteral("kind"), kindName(frame.kind)},
            {QStringLiteral("fields"), fieldsOf(frame, frameReadings(frame))}};
}

QString noticeLine(const QDateTime& at, const QString& text) {
    return stampText(at) + QStringLiteral("  ") + text;
}

// fields is a copy, so adding to it leaves the caller's object alone; a "text" already in it is
// replaced by the parameter. The empty "bytes" array keeps that key present on lines without a
// frame.
QJsonObject noticeObject(const QDateTime& at, const QString& kind, const QString& text,
                         QJsonObject fields) {
    fields.insert(QStringLiteral("text"), text);
    return {{QStringLiteral("time"), isoStamp(at)},
            {QStringLiteral("bytes"), QJsonArray()},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("fields"), fields}};
}

// Malformed runs are counted, not broken frames: a command text of 40 characters with its two
// terminators arrives as runs of 32 and 10 bytes, which adds 2 to malformed and 42 to bytes.
void Totals::count(const DecodedFrame& frame) {
    bytes += frame.bytes.size();
    if (frame.kind == FrameKind::Malformed) {
        ++malformed;
    } else {
        ++frames;
    }
}

QString summaryText(const Totals& totals) {
    // Each arg fills the lowest marker left, so the calls must keep the order of %1 to %3.
    return QStringLiteral("Zusammenfassung: Rahmen %1, Bytes %2, fehlerhaft %3")
        .arg(totals.frames)
        .arg(totals.bytes)
        .arg(totals.malformed);
}

QJsonObject summaryFields(const Totals& totals) {
    return {{QStringLiteral("frames"), totals.frames},
            {QStringLiteral("bytes"), totals.bytes},
            {QStringLiteral("malformed"), totals.malformed}};
}
