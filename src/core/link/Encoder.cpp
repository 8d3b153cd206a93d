/*
 * Turns a command text into the bytes for the adapter and the texts for the status and echo lines,
 * or into a refusal. commandFrame deals with an empty text itself and hands any other to
 * buildFunctionFrame, which checks the length and then encodes character by character. Only a
 * result of Sent fills the bytes, so a refused command shows its reason and sends nothing.
 */
#include "link/Encoder.h"

#include <QCoreApplication>

#include "base/Conversions.h"

namespace {
class Encoder {
    Q_DECLARE_TR_FUNCTIONS(Encoder)
};
// The order matters: the character codes are computed from the positions in this text.
const QString Allowed = QStringLiteral("0123456789-");
} // namespace

Frame refusalFrame(const QString& text, StatusColour colour) {
    Frame f;
    f.needsPort = false;
    f.status = text;
    f.colour = colour;
    return f;
}

FunctionFrame buildFunctionFrame(const QString& kdo) {
    FunctionFrame f;
    if (kdo.size() > LongestCommand) {
        f.result = FunctionFrame::Result::TooLong;
        f.message = Encoder::tr("Zu viele Parameter (%1), maximal 7!").arg(PlainDigits(kdo.size()));
        return f;
    }
    for (QChar c : kdo) {
        const int p = Allowed.indexOf(c) + 1;
        if (p == 0) {
            f.result = FunctionFrame::Result::BadCharacter;
            f.message = Encoder::tr(" Fehler! Nur Zeichen 0...9 und -  zugelassen!");
            return f;
        }
        // p counts from 1, so "0" gives 47 + 1 = 48 and "9" gives 57; "-" is at 11 and needs its
        // own code, 45.
        const int code = p == 11 ? 45 : 47 + p;
        f.txStr += ByteChar(code);
        f.echo += QStringLiteral("[") + PlainDigits(code) + QStringLiteral("] ");
    }
    f.txStr += ByteChar(Terminator);
    f.echo += QStringLiteral("[43]");
    return f;
}

QString sentText(const QString& kdo) {
    return Encoder::tr(" Kdo. \"%1\" gesendet.").arg(kdo);
}

Frame commandFrame(const QString& kdo) {
    Frame f;
    f.colour = StatusColour::Red;
    if (kdo.isEmpty()) {
        // Lines and TxStr stay as they are.
        f.status = Encoder::tr(" Keine Daten eingegeben!");
        return f;
    }
    const FunctionFrame built = buildFunctionFrame(kdo);
    // Taken over before the result is checked, so a refusal changes both too: "12x" leaves "12"
    // and "[49] [50] ", a text that is too long leaves them empty.
    f.txStr = built.txStr;
    f.echo = built.echo;
    if (built.result != FunctionFrame::Result::Sent) {
        f.status = built.message;
        return f;
    }
    // The frame ends with two terminators; TxStr keeps the first.
    f.bytes = (built.txStr + ByteChar(Terminator)).toLatin1();
    f.status = sentText(kdo);
    f.colour = StatusColour::Black;
    return f;
}
