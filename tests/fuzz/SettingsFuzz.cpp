// The settings-file reader on any bytes: no crash or hang, a port number only
// within the port list, texts only as one field can hold them, and what it
// gives comes back unchanged when written and read again.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "settings/SettingsFile.h"

namespace {

// A text as a field gives it: not empty, no leading blank, no field end.
bool isFieldText(const QString& text) {
    if (text.isEmpty() || text.front() == u' ') {
        return false;
    }
    for (QChar c : text) {
        if (c == u',' || c == u'\r' || c == u'\n' || c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SettingsRead read = readSettings(bytes);
    if (read.comNr) {
        FUZZ_CHECK(*read.comNr <= LastPort);
    }
    SettingsValues values;
    values.comNr = read.comNr.value_or(0);
    for (std::size_t i = 0; i < read.texts.size(); ++i) {
        if (read.texts[i]) {
            FUZZ_CHECK(isFieldText(*read.texts[i]));
            FUZZ_CHECK(read.texts[i]->size() <= bytes.size());
            values.texts[i] = *read.texts[i];
        }
    }

    const SettingsRead again = readSettings(settingsFileBytes(values));
    FUZZ_CHECK(again.comNr == values.comNr);
    for (std::size_t i = 0; i < read.texts.size(); ++i) {
        FUZZ_CHECK(again.texts[i] == read.texts[i]);
    }
    return 0;
}
