#pragma once
// Turning a command text into its function frame.

#include <QString>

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
