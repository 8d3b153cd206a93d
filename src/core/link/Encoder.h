#pragma once
// Turning a command text into its function frame.

#include <QString>

#include "link/Frame.h"

inline constexpr int Terminator = 43;    // "+"
inline constexpr int LongestCommand = 7; // characters of a command text

struct FunctionFrame {
    enum class Result { Sent, TooLong, BadCharacter };
    Result result = Result::Sent;
    QString txStr;   // the frame without its last byte, or the part built before a refusal
    QString echo;    // the echo line after building
    QString message; // the refusal, for FehlerMeldung
};

// For an open port and a text that is not empty: the frame, or why it is refused.
FunctionFrame buildFunctionFrame(const QString& kdo);

// The confirmation of a sent command text.
QString sentText(const QString& kdo);

// What TxKdo does with a command text: the frame with its two lines, or the
// refusal of an empty, too long or badly formed text. The port is asked first.
Frame commandFrame(const QString& kdo);
