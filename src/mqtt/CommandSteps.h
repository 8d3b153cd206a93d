#pragma once
// A message on a command topic, read with glimmora-send's grammar into the
// frames it sends, or refused before a byte goes out.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <vector>

#include "link/Frame.h"
#include "send/SendCommands.h"

// One frame of a command, built when it goes out: the clock's frames read the clock then.
struct BridgeStep {
    int delayMs = 0; // waited before the frame
    std::function<Frame()> frame;
    bool evenWhenStopped = false; // the release of a pressed key
};

// The frames of glimmora-send's commands, with its pauses: pauseMs between two
// commands, the seconds of "uhr" SecondsDelayMs after hours and minutes, a key
// released after its hold time. folder: where "impulse" without values finds
// Tavello.imp.
std::vector<BridgeStep> commandSteps(const std::vector<SendCommand>& commands, int pauseMs,
                                     const QString& folder,
                                     const std::function<QDateTime()>& clock);

inline constexpr qsizetype MaxMessageBytes = 1024;

struct CommandMessage {
    QString command; // the line as answers show it
    QString refusal; // not empty: refused, nothing is sent
    std::vector<BridgeStep> steps;
};

// Reads one message of a command topic; every rule is asked before anything goes out.
CommandMessage readCommandMessage(const QByteArray& payload, bool retained, int pauseMs,
                                  const QString& folder, const std::function<QDateTime()>& clock);

// The answer on the result topic.
QJsonObject answerJson(const QString& command, const QString& topic, const QString& refusal,
                       const std::vector<Frame>& frames);
