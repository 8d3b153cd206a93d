// The frame encoder on any text: exactly the texts of 1 to 7 characters out of
// "0123456789-" are sent, as their own bytes and the terminator; every other
// text is refused, with TxStr and the echo line as the refusal leaves them.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "link/Encoder.h"

namespace {

const QString Allowed = QStringLiteral("0123456789-");

QString echoOf(const QString& chars) {
    QString echo;
    for (QChar c : chars) {
        echo += QStringLiteral("[%1] ").arg(c.unicode());
    }
    return echo;
}

void check(const QString& text) {
    // TxKdo handles the empty text itself and never builds a frame for it.
    if (text.isEmpty()) {
        return;
    }
    const FunctionFrame frame = buildFunctionFrame(text);
    qsizetype firstBad = -1;
    for (qsizetype i = 0; i < text.size() && firstBad < 0; ++i) {
        if (!Allowed.contains(text[i])) {
            firstBad = i;
        }
    }
    if (text.size() > 7) {
        FUZZ_CHECK(frame.result == FunctionFrame::Result::TooLong);
        FUZZ_CHECK(frame.txStr.isEmpty() && frame.echo.isEmpty());
        FUZZ_CHECK(frame.message ==
                   QStringLiteral("Zu viele Parameter (%1), maximal 7!").arg(text.size()));
    } else if (firstBad >= 0) {
        FUZZ_CHECK(frame.result == FunctionFrame::Result::BadCharacter);
        FUZZ_CHECK(frame.txStr == text.left(firstBad));
        FUZZ_CHECK(frame.echo == echoOf(text.left(firstBad)));
        FUZZ_CHECK(!frame.message.isEmpty());
    } else {
        FUZZ_CHECK(frame.result == FunctionFrame::Result::Sent);
        // The frame written is TxStr and one more "+": the text's bytes, 43, 43.
        const QByteArray written = (frame.txStr + QLatin1Char('+')).toLatin1();
        FUZZ_CHECK(written == text.toLatin1() + "++");
        FUZZ_CHECK(frame.echo == echoOf(text) + QStringLiteral("[43]"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    check(QString::fromLatin1(chars, length)); // every byte one character
    check(QString::fromUtf8(chars, length));   // characters beyond Latin-1
    return 0;
}
