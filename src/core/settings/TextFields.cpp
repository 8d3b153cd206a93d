/*
 * Reads fields one after another from a byte buffer and writes them in a form that reads back. The
 * reader only moves pos forward, and number and text each consume one field with its end, so calls
 * must follow the order of the fields. A comma, CR, LF or the end of the data closes a field.
 */
#include "settings/TextFields.h"

#include "base/Conversions.h"

namespace {
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

bool FieldReader::atFieldEnd() const {
    return atEnd() || bytes[pos] == ',' || isLineEnd(bytes[pos]);
}

// CR LF counts as one end; taken singly, the LF would give text() an extra empty field.
void FieldReader::skipFieldEnd() {
    if (atEnd()) {
        return;
    }
    if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
        pos += 2;
        return;
    }
    ++pos;
}

void FieldReader::skipToFieldEnd() {
    while (!atFieldEnd()) {
        ++pos;
    }
    skipFieldEnd();
}

// Blank lines before the number are skipped, and a bad field is still consumed: "12x,7" gives no
// value, then 7.
std::optional<quint8> FieldReader::number() {
    while (!atEnd() && (bytes[pos] == ' ' || isLineEnd(bytes[pos]))) {
        ++pos;
    }
    int value = 0;
    bool digits = false;
    bool fits = true;
    while (!atFieldEnd() && bytes[pos] != ' ') {
        const char c = bytes[pos++];
        if (c < '0' || c > '9') {
            skipToFieldEnd();
            return std::nullopt;
        }
        digits = true;
        value = value * 10 + (c - '0');
        if (value > 255) {
            fits = false;
            value = 256; // stays above the limit however many digits follow
        }
    }
    skipToFieldEnd();
    if (!digits || !fits) {
        return std::nullopt;
    }
    return static_cast<quint8>(value);
}

// Leading spaces are dropped, trailing ones kept.
QString FieldReader::text() {
    while (!atEnd() && bytes[pos] == ' ') {
        ++pos;
    }
    const qsizetype start = pos;
    while (!atFieldEnd()) {
        ++pos;
    }
    const QString result = QString::fromLatin1(bytes.constData() + start, pos - start);
    skipFieldEnd();
    return result;
}

QByteArray numberField(int value) {
    return (SignedText(value) + QLatin1Char(' ')).toLatin1();
}

QByteArray textField(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // Goes by whole code points, so a surrogate pair becomes one '?', not two.
    for (const char32_t c : text.toUcs4()) {
        if (c == U',') {
            out += ';';
        } else if (c == U'\r' || c == U'\n') {
            out += ' ';
        } else if (c > 0xFF) {
            out += '?';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
