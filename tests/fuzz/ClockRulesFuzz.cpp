// The rules that read box texts (counter, stopwatch, timer, alarm countdown, RGB)
// on any text: every answer is a command of its function or a refusal, never
// undefined behaviour (float casts included), and a counter step fits 16 bits.
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "functions/CommandRules.h"
#include "link/Conversions.h"

namespace {

void checkAnswer(const CommandOrRefusal& answer, QChar digit) {
    if (answer.refused()) {
        FUZZ_CHECK(answer.command.isEmpty());
        return;
    }
    FUZZ_CHECK(answer.command.startsWith(digit));
}

void check(const QString& text) {
    const CounterCount count = countStep(ValueOf(text), 7);
    if (count.refusal.isEmpty()) {
        FUZZ_CHECK(count.command.startsWith(u'0'));
    } else {
        FUZZ_CHECK(count.step == 7); // a refused step leaves the stored one
    }
    checkAnswer(stopwatchStart(text), u'1');
    checkAnswer(timerRunTime(text), u'2');
    for (const char* now : {"00:00:00", "10:15:37", "23:59:59"}) {
        const CommandOrRefusal alarm = alarmCountdown(QString::fromLatin1(now), text);
        checkAnswer(alarm, u'2');
        // A span is never negative: what the encoder would send holds no "-".
        // (A typed fraction may bring an exponent such as 6e-14; the encoder
        // refuses its letter.)
        const QString span = alarm.command.mid(1);
        const bool sendable =
            std::all_of(span.begin(), span.end(), [](QChar c) { return c.isDigit() || c == u'-'; });
        FUZZ_CHECK(!(sendable && span.contains(u'-')));
    }
    for (int k = 1; k <= 6; ++k) {
        const CommandOrRefusal rgb = rgbCommand(k, text);
        FUZZ_CHECK(rgb.refusal.isEmpty() != rgb.command.isEmpty());
    }
    checkAnswer(alarmSet(text), u'6');
    checkAnswer(clockSet(text), u'7');
    checkAnswer(dataCommand(text), u'3');
    checkAnswer(patternCommand(text), u'8');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    check(QString::fromLatin1(chars, static_cast<qsizetype>(size)));
    return 0;
}
