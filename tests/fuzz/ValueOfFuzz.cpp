// ValueOf on any text: no crash, and never NaN (callers range-test the result,
// and every comparison with NaN is false, so NaN would pass as "in range").
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "base/Conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    // A typed text reaches ValueOf as UTF-16; read the bytes both ways so that
    // the fuzzer reaches non-ASCII characters as well as every byte value.
    const QString texts[] = {QString::fromUtf8(chars, length), QString::fromLatin1(chars, length)};
    for (const QString& text : texts) {
        const double value = ValueOf(text);
        FUZZ_CHECK(!std::isnan(value));
    }
    return 0;
}
