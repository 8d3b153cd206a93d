/*
 * Turns the payload of a command message into steps that each build one frame, and writes the JSON
 * answer. readCommandMessage() goes from bytes to text to words, has parseSendLine() read them and
 * commandSteps() make the steps, then builds each frame once as a trial. The first rule that fails
 * gives a message with a refusal and no steps. The steps for time and date read the clock at each
 * call, so the trial and the frame sent may differ.
 */
#include "mqtt/CommandSteps.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringDecoder>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseFile.h"
#include "adapter/PulseRules.h"
#include "functions/CommandRules.h"
#include "link/Conversions.h"
#include "link/Encoder.h"
#include "settings/WorkFiles.h"

namespace {

// The five box texts after the window's start: the presets, then the pulse-time file.
std::array<QString, 5> storedPulseTimes(const QString& folder) {
    std::array<quint8, 5> table = PulsePresets;
    if (const std::optional<FileStart> file = readFileStart(folder, PulseFileName)) {
        table = pulseTimesAfterReading(table, readPulseTimes(file->bytes));
    }
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = PlainDigits(table[i]);
    }
    return texts;
}

QString shown(const QString& text) {
    constexpr qsizetype Shown = 60;
    return text.size() > Shown ? text.left(Shown) + QStringLiteral("...") : text;
}

CommandMessage refused(const QString& command, const QString& refusal) {
    CommandMessage m;
    m.command = command;
    m.refusal = refusal;
    return m;
}

} // namespace

std::vector<BridgeStep> commandSteps(const std::vector<SendCommand>& commands, int pauseMs,
                                     const QString& folder,
                                     const std::function<QDateTime()>& clock) {
    std::vector<BridgeStep> out;
    for (const SendCommand& c : commands) {
        // Only a command's first step takes this pause, and the first command waits for nothing:
        // with pauseMs 2000, two texts get the delays 0 and 2000.
        const int pause = out.empty() ? 0 : pauseMs;
        switch (c.kind) {
        case SendCommand::Kind::Text:
            // The lambdas hold copies, since c belongs to a list that may be gone when the steps
            // run.
            out.push_back({pause, [text = c.text] {
                               return typedCommandFrame({text, QString()});
                           }});
            break;
        case SendCommand::Kind::Clock:
            out.push_back(
                {pause, [clock] { return commandFrame(clockTimeCommand(TimeText(clock()))); }});
            // The clock is read again here, so the seconds are those of the moment this second
            // frame is built.
            out.push_back({SecondsDelayMs, [clock] {
                               return commandFrame(
                                   clockSecondsCommand(secondsOf(TimeText(clock()))));
                           }});
            break;
        case SendCommand::Kind::Date:
            out.push_back(
                {pause, [clock] { return commandFrame(clockDateCommand(DateText(clock()))); }});
            break;
        case SendCommand::Kind::Upload:
            // The stored times are read while the steps are made, not when the frame goes out, so
            // trial and sending use the same values.
            out.push_back({pause, [texts = c.times ? *c.times : storedPulseTimes(folder)] {
                               return uploadFrame(texts);
                           }});
            break;
        case SendCommand::Kind::Pulse:
            out.push_back({pause, [pulse = c.pulse] { return pulseFrame(pulse); }});
            break;
        case SendCommand::Kind::Key:
            out.push_back({pause, [] { return keyFrame(true); }});
            // The hold time is the delay of this second step; its evenWhenStopped flag marks the
            // release as due even after a stop, or the key would stay down.
            out.push_back({c.holdMs, [] { return keyFrame(false); }, true});
            break;
        }
    }
    return out;
}

CommandMessage readCommandMessage(const QByteArray& payload, bool retained, int pauseMs,
                                  const QString& folder, const std::function<QDateTime()>& clock) {
    // Checked before decoding, so a longer payload is converted only up to the limit, for the
    // answer.
    if (payload.size() > MaxMessageBytes) {
        return refused(shown(QString::fromUtf8(payload.left(MaxMessageBytes))),
                       QStringLiteral("Nachricht zu lang (%1 Byte, höchstens %2).")
                           .arg(payload.size())
                           .arg(MaxMessageBytes));
    }
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The result must go into a QString before hasError() is asked, because decode()
    // converts only then.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = decoder.decode(payload);
    if (decoder.hasError()) {
        return refused(shown(line), QStringLiteral("Nachricht ist kein UTF-8-Text."));
    }
    if (retained) {
        // Stored on the broker, it would run again at every new connection.
        return refused(shown(line), QStringLiteral("Gespeicherte (retained) Nachricht: wird nicht "
                                                   "ausgeführt."));
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QString rest = word.startsWith(QStringLiteral("--")) ? word.mid(2)
                             : word.startsWith(u'-')               ? word.mid(1)
                                                                   : QString();
        // "--port" and "-p" are refused, while "-5" and a lone "--" pass on to the parser.
        if (!rest.isEmpty() && rest.at(0).isLetter()) {
            return refused(
                shown(line),
                QStringLiteral("Optionen gibt es im Befehl nicht: „%1“.").arg(shown(word)));
        }
    }
    // Everything after "--" is a command, whatever it looks like.
    const SendLine parsed = parseSendLine(QStringList{QStringLiteral("--")} + words);
    // An empty refusal would count as accepted, so a parse without an error text gets one here.
    if (parsed.action != SendLine::Action::Send) {
        return refused(shown(line), parsed.error.isEmpty()
                                        ? QStringLiteral("Kein Kommando angegeben.")
                                        : parsed.error);
    }
    CommandMessage m;
    m.command = shown(words.join(u' '));
    m.steps = commandSteps(parsed.options.commands, pauseMs, folder, clock);
    // One refused frame drops all steps, so the earlier commands of the line do not run either.
    for (const BridgeStep& step : m.steps) {
        const Frame frame = step.frame();
        if (!frame.sends()) {
            m.refusal = frame.status.trimmed();
            m.steps.clear();
            break;
        }
    }
    return m;
}

// A refusal can come with frames: those that had gone out before the failure.
QJsonObject answerJson(const QString& command, const QString& topic, const QString& refusal,
                       const std::vector<Frame>& frames) {
    QJsonArray sent;
    for (const Frame& frame : frames) {
        QJsonArray bytes;
        for (char byte : frame.bytes) {
            // char may be signed: without the cast the byte 0xFF would appear as -1 instead of
            // 255.
            bytes.append(static_cast<unsigned char>(byte));
        }
        QJsonObject f{{QStringLiteral("bytes"), bytes},
                      {QStringLiteral("status"), frame.status.trimmed()}};
        if (frame.echo) {
            f.insert(QStringLiteral("echo"), *frame.echo);
        }
        sent.append(f);
    }
    QJsonObject answer{{QStringLiteral("command"), command},
                       {QStringLiteral("topic"), topic},
                       {QStringLiteral("ok"), refusal.isEmpty()},
                       {QStringLiteral("frames"), sent}};
    if (!refusal.isEmpty()) {
        answer.insert(QStringLiteral("refusal"), refusal);
    }
    return answer;
}
