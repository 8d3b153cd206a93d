// The rules of the data (3) and random-pattern (8) commands.
#include <QCoreApplication>

#include "functions/CommandRules.h"

namespace {

// With its function digit the command must stay within the encoder's 7 characters.
CommandOrRefusal lengthChecked(const QString& digit, const QString& text, const QString& message) {
    if (text.size() < 1 || text.size() > 6) {
        return {QString(), message, StatusColour::Unchanged};
    }
    return {digit + text, QString()};
}

} // namespace

CommandOrRefusal dataCommand(const QString& text) {
    return lengthChecked(
        QStringLiteral("3"), text,
        QCoreApplication::translate("CommandRules", "Fehler! 1...6 Ziffern eingeben!"));
}

CommandOrRefusal patternCommand(const QString& text) {
    return lengthChecked(
        QStringLiteral("8"), text,
        QCoreApplication::translate("CommandRules", "Fehler! 1...6 Zeichen eingeben!"));
}
