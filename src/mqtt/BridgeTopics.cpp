#include "mqtt/BridgeTopics.h"

#include <QStringList>

namespace {
bool plainCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-';
}
} // namespace

std::optional<QString> idProblem(const QString& id) {
    if (id.isEmpty()) {
        return QStringLiteral("--id: der Name der Uhr fehlt.");
    }
    if (id.size() > MaxIdLength) {
        return QStringLiteral("--id: höchstens %1 Zeichen.").arg(MaxIdLength);
    }
    for (QChar c : id) {
        if (!plainCharacter(c)) {
            return QStringLiteral("--id: nur Buchstaben a-z, A-Z, Ziffern, _ und -, nicht „%1“.")
                .arg(c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16));
        }
    }
    if (id.compare(GroupId, Qt::CaseInsensitive) == 0) {
        return QStringLiteral("--id: „%1“ ist das Thema der Gruppe aller Uhren.").arg(GroupId);
    }
    return std::nullopt;
}

std::optional<QString> prefixProblem(const QString& prefix, const QString& option) {
    if (prefix.isEmpty()) {
        return option + QStringLiteral(": das Präfix fehlt.");
    }
    if (prefix.size() > MaxPrefixLength) {
        return option + QStringLiteral(": höchstens %1 Zeichen.").arg(MaxPrefixLength);
    }
    for (QChar c : prefix) {
        if (c == u'+' || c == u'#') {
            return option + QStringLiteral(": keine Platzhalter + oder # im Präfix.");
        }
        if (!c.isPrint() || c.isSpace()) {
            return option + QStringLiteral(": keine Leer- oder Steuerzeichen im Präfix.");
        }
    }
    if (prefix.startsWith(u'$')) {
        return option + QStringLiteral(": Themen mit $ am Anfang gehören dem Broker.");
    }
    if (prefix.split(u'/').contains(QString())) {
        return option + QStringLiteral(": keine leere Ebene (/ am Anfang, am Ende oder doppelt).");
    }
    return std::nullopt;
}
