// Reading and writing the settings file.
#include "settings/SettingsFile.h"

#include <QCoreApplication>

#include "settings/TextFields.h"
#include "settings/WorkFiles.h"

// The longest file the window writes: the port number and every box full, each
// with its line end. It must read back whole.
static_assert(7 + SettingsTexts * (MaxBoxText + 2) <= MaxFileBytes);

QByteArray settingsFileBytes(const SettingsValues& values) {
    QByteArray out = numberField(values.comNr) + LineEnd;
    for (const QString& text : values.texts) {
        out += textField(text) + LineEnd;
    }
    return out;
}

SettingsRead readSettings(const QByteArray& bytes) {
    SettingsRead read;
    FieldReader reader(bytes);
    if (reader.atEnd()) {
        return read;
    }
    const std::optional<quint8> port = reader.number();
    if (port && *port <= LastPort) {
        read.comNr = port;
    }
    for (std::optional<QString>& target : read.texts) {
        if (reader.atEnd()) {
            break;
        }
        const QString text = reader.text();
        if (!text.isEmpty()) {
            target = text;
        }
        read.textTooLong = read.textTooLong || text.size() > MaxBoxText;
    }
    return read;
}

QString textCutText(const QString& name) {
    return QCoreApplication::translate("WorkFiles", " Datei %1: zu langer Text gekürzt!").arg(name);
}
