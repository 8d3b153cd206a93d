/*
 * Turns the bytes of a message into steps of frames or a refusal, and builds the JSON that answers
 * it. readCommandMessage() checks size, encoding, the retained flag and option-like words before
 * the words are read as commands and planned as steps; the first problem ends it. It sends nothing
 * and keeps nothing: the new colour memory travels in the result, for the caller to store once the
 * command is taken.
 */
#include "service/CommandMessage.h"
#include "service/ServiceText.h"

#include <QJsonArray>
#include <QStringDecoder>

namespace {

// Sixty characters stay whole; of 61, the first 60 are kept and dots added.
QString shown(const QString& text) {
    constexpr qsizetype Shown = 60;
    return text.size() > Shown ? text.left(Shown) + QStringLiteral("...") : text;
}

// The words between white space (of any script); a regular expression would load
// the PCRE library's pages into a program that needs it nowhere else.
QStringList wordsOf(const QString& line) {
    QStringList words;
    qsizetype start = -1;
    // Runs one past the end, which counts as blank, so the last word is closed too. In "a  bc" the
    // words end at 1 and 5; a blank line gives no words.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || line.at(i).isSpace();
        if (!blank && start < 0) {
            start = i;
        } else if (blank && start >= 0) {
            words << line.mid(start, i - start);
            start = -1;
        }
    }
    return words;
}

// Steps and memory stay empty here, so a caller must look at refusal first.
CommandMessage refused(const QString& command, const QString& refusal) {
    CommandMessage m;
    m.command = command;
    m.refusal = refusal;
    return m;
}

} // namespace

CommandMessage readCommandMessage(const QByteArray& payload, bool retained, int pauseMs,
                                  const QString& folder, const std::function<QDateTime()>& clock,
                                  const std::function<void(const QString&)>& say,
                                  const WordMemory& memory) {
    // Counted in bytes before decoding; exactly 1024 still pass. Only the first 1024 are decoded,
    // for the answer.
    if (payload.size() > MaxMessageBytes) {
        return refused(shown(QString::fromUtf8(payload.left(MaxMessageBytes))),
                       ServiceText::tr("Nachricht zu lang (%1 Byte, höchstens %2).")
                           .arg(payload.size())
                           .arg(MaxMessageBytes));
    }
    // Stateless makes a character cut off at the end an error instead of a rest kept for a next
    // call. The text is converted when it is assigned to the QString, so hasError() must be asked
    // after that.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = decoder.decode(payload);
    if (decoder.hasError()) {
        return refused(shown(line), ServiceText::tr("Nachricht ist kein UTF-8-Text."));
    }
    if (retained) {
        // Stored on the broker, it would run again at every new connection.
        return refused(shown(line), ServiceText::tr("Gespeicherte (retained) Nachricht: wird nicht "
                                                    "ausgeführt."));
    }
    const QStringList words = wordsOf(line);
    for (const QString& word : words) {
        // Only a letter after the dashes makes an option: "--zeitplan" and "-p" are refused, while
        // "-5" and a lone "-" go on to the command words.
        const QString rest = word.startsWith(QStringLiteral("--")) ? word.mid(2)
                             : word.startsWith(u'-')               ? word.mid(1)
                                                                   : QString();
        if (!rest.isEmpty() && rest.at(0).isLetter()) {
            return refused(
                shown(line),
                ServiceText::tr("Optionen gibt es im Befehl nicht: „%1“.").arg(shown(word)));
        }
    }
    std::vector<Command> commands;
    // A copy, so that a line refused halfway leaves the caller's memory untouched.
    WordMemory after = memory;
    if (const std::optional<QString> problem = readCommandWords(words, commands, &after)) {
        return refused(shown(line), *problem);
    }
    if (commands.empty()) {
        return refused(shown(line), ServiceText::tr("Kein Kommando angegeben."));
    }
    // Handed over as a function, so the stored times are read only when commandSteps() calls it.
    // say may be empty, as when the service sets the clock itself.
    const auto storedTimes = [&folder, &say] {
        const StoredPulseTimes stored = storedPulseTimes(folder);
        for (const QString& note : stored.notes) {
            if (say) {
                say(note);
            }
        }
        return stored.texts;
    };
    CommandSteps planned = commandSteps(commands, pauseMs, storedTimes, clock);
    CommandMessage m;
    // Joined with single blanks: "  uhr " is shown as "uhr", the form ClockService::answer()
    // compares with.
    m.command = shown(words.join(u' '));
    // Steps and memory are filled in even beside a refusal, so refusal decides whether they may be
    // used.
    if (planned.refusal) {
        m.refusal = planned.refusal->trimmed();
    }
    m.steps = std::move(planned.steps);
    m.memory = after;
    return m;
}

QString colourName(StatusColour colour) {
    switch (colour) {
    case StatusColour::Red:
        return QStringLiteral("red");
    case StatusColour::Black:
        return QStringLiteral("black");
    case StatusColour::Green:
        return QStringLiteral("green");
    // Unchanged leaves the switch and shares the return below with values outside the enum.
    case StatusColour::Unchanged:
        break;
    }
    return QStringLiteral("unchanged");
}

QJsonObject answerJson(const QString& command, const QString& topic, const QString& refusal,
                       const std::vector<Frame>& frames, StatusColour refusalColour,
                       const QDateTime& time) {
    QJsonArray sent;
    for (const Frame& frame : frames) {
        QJsonArray bytes;
        for (char byte : frame.bytes) {
            // char may be signed: without the cast, byte 0xF0 would appear as -16 instead of 240.
            bytes.append(static_cast<unsigned char>(byte));
        }
        QJsonObject f{{QStringLiteral("bytes"), bytes},
                      {QStringLiteral("status"), frame.status.trimmed()},
                      {QStringLiteral("color"), colourName(frame.colour)}};
        if (frame.echo) {
            f.insert(QStringLiteral("echo"), *frame.echo);
        }
        sent.append(f);
    }
    // A refused command can still list frames, those that went out before the one that failed.
    QJsonObject answer{{QStringLiteral("command"), command},
                       {QStringLiteral("topic"), topic},
                       {QStringLiteral("ok"), refusal.isEmpty()},
                       {QStringLiteral("frames"), sent}};
    if (!refusal.isEmpty()) {
        answer.insert(QStringLiteral("refusal"), refusal);
        answer.insert(QStringLiteral("color"), colourName(refusalColour));
    }
    // The default time is invalid and leaves the field out. Qt::ISODate writes no offset for plain
    // local time, hence the conversion: 14:00 in a +02:00 zone ends in "+02:00".
    if (time.isValid()) {
        // With its offset from UTC, so that a reader elsewhere knows the moment.
        answer.insert(QStringLiteral("time"),
                      time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate));
    }
    return answer;
}
