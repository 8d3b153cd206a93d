// The pulse-time-file reader on any bytes: no crash or hang, "empty" only for
// an empty file, and the durations it gives come back unchanged when written
// and read again.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "adapter/PulseFile.h"
#include "adapter/PulseRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PulseRead read = readPulseTimes(bytes);
    FUZZ_CHECK(read.empty == bytes.isEmpty());
    if (read.empty) {
        for (const auto& time : read.times) {
            FUZZ_CHECK(!time);
        }
        return 0;
    }
    std::array<quint8, 5> times = PulsePresets;
    for (std::size_t i = 0; i < times.size(); ++i) {
        times[i] = read.times[i].value_or(times[i]);
    }

    const PulseRead again = readPulseTimes(pulseFileBytes(times));
    FUZZ_CHECK(!again.empty);
    for (std::size_t i = 0; i < times.size(); ++i) {
        FUZZ_CHECK(again.times[i] == times[i]);
    }
    return 0;
}
