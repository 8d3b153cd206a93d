/*
 * Checks the two kinds of names that topics are built from and gives the first problem found as a
 * translated text, or nullopt when the name can be used. An id is one topic level, so it is held
 * to a short list of characters; a prefix may have several levels and is checked for what it must
 * not contain.
 */
#include "mqtt/BridgeTopics.h"
#include "mqtt/BridgeText.h"

#include <QStringList>

namespace {
bool plainCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-';
}
} // namespace

std::optional<QString> idProblem(const QString& id) {
    if (id.isEmpty()) {
        return BridgeText::tr("--id: der Name der Uhr fehlt.");
    }
    if (id.size() > MaxIdLength) {
        return BridgeText::tr("--id: höchstens %1 Zeichen.").arg(MaxIdLength);
    }
    for (QChar c : id) {
        if (!plainCharacter(c)) {
            return BridgeText::tr("--id: nur Buchstaben a-z, A-Z, Ziffern, _ und -, nicht „%1“.")
                .arg(c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16));
        }
    }
    // Spellings such as "Alle" are refused too, although MQTT tells capitals from small letters.
    if (id.compare(GroupId, Qt::CaseInsensitive) == 0) {
        return BridgeText::tr("--id: „%1“ ist das Thema der Gruppe aller Uhren.").arg(GroupId);
    }
    return std::nullopt;
}

std::optional<QString> prefixProblem(const QString& prefix, const QString& option) {
    if (prefix.isEmpty()) {
        return option + BridgeText::tr(": das Präfix fehlt.");
    }
    if (prefix.size() > MaxPrefixLength) {
        return option + BridgeText::tr(": höchstens %1 Zeichen.").arg(MaxPrefixLength);
    }
    for (QChar c : prefix) {
        if (c == u'+' || c == u'#') {
            return option + BridgeText::tr(": keine Platzhalter + oder # im Präfix.");
        }
        if (!c.isPrint() || c.isSpace()) {
            return option + BridgeText::tr(": keine Leer- oder Steuerzeichen im Präfix.");
        }
    }
    if (prefix.startsWith(u'$')) {
        return option + BridgeText::tr(": Themen mit $ am Anfang gehören dem Broker.");
    }
    // split keeps empty pieces: "a//b" gives "a", "", "b" and "/a" starts with "", so one search
    // finds all three cases.
    if (prefix.split(u'/').contains(QString())) {
        return option + BridgeText::tr(": keine leere Ebene (/ am Anfang, am Ende oder doppelt).");
    }
    return std::nullopt;
}
