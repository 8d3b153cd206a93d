#pragma once
// A message on a command topic, read with the command words of glimmora-send
// into the steps of frames it sends, or refused before a byte goes out; and the
// answer on the result topic.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <vector>

#include "commands/CommandSteps.h"
#include "link/Frame.h"

inline constexpr qsizetype MaxMessageBytes = 1024;

struct CommandMessage {
    QString command; // the line as answers show it
    QString refusal; // not empty: refused, nothing is sent
    std::vector<CommandStep> steps;
    WordMemory memory; // what the bridge remembers once the command is taken
};

// Reads one message of a command topic; every rule that does not read the clock
// is asked before anything goes out. pauseMs: between two commands. folder: where
// "impulse" without values finds Tavello.imp; say: what of that file was not read;
// memory: what the bridge remembers from the commands it took before.
CommandMessage readCommandMessage(const QByteArray& payload, bool retained, int pauseMs,
                                  const QString& folder, const std::function<QDateTime()>& clock,
                                  const std::function<void(const QString&)>& say = {},
                                  const WordMemory& memory = {});

// The answer on the result topic: with each frame's status colour, for a refusal
// the colour it shows in, and the time of the answer when it is given.
QJsonObject answerJson(const QString& command, const QString& topic, const QString& refusal,
                       const std::vector<Frame>& frames,
                       StatusColour refusalColour = StatusColour::Red, const QDateTime& time = {});

// The status colour of the window as answers name it.
QString colourName(StatusColour colour);
