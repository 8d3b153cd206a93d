/*
 * Makes a text displayable by walking it one code point at a time: a surrogate pair is joined
 * first, then its Unicode category decides whether it is copied or replaced by an escape. The
 * number of hex digits follows from the size of the code.
 */
#include "base/ControlEscapes.h"

namespace {

// A lone surrogate has a category of its own and falls to the default, so it is copied unchanged.
bool shownAsEscape(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString hex(char32_t c, int width) {
    return QString::number(static_cast<uint>(c), 16).rightJustified(width, u'0');
}

QString escape(char32_t c) {
    switch (c) {
    case U'\t':
        return QStringLiteral("\\t");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    default:
        break;
    }
    if (c < 0x100) {
        return QStringLiteral("\\x") + hex(c, 2);
    }
    return c < 0x10000 ? QStringLiteral("\\u") + hex(c, 4) : QStringLiteral("\\U") + hex(c, 8);
}

} // namespace

QString escapedControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (shownAsEscape(c)) {
            out += escape(c);
        } else {
            out += QStringView(text).sliced(i, length);
        }
        // The loop itself adds one, so a pair moves on by two.
        i += length - 1;
    }
    return out;
}
