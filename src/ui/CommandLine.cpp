#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

#include <cerrno>

#include "base/FileAccess.h"

namespace {

const QString Usage = QStringLiteral(
    "Aufruf: glimmora [--dir ORDNER | --user-config]; mehr unter „glimmora --help“.\n");

// The home folder as "~", so that the help reads the same for every user.
QString shortHome(const QString& folder) {
    const QString home = QDir::homePath();
    if (home.size() > 1 && (folder == home || folder.startsWith(home + QLatin1Char('/')))) {
        return QLatin1Char('~') + folder.mid(home.size());
    }
    return folder;
}

QString helpText(const QString& userConfigFolder) {
    const QString configFolder = userConfigFolder.isEmpty() ? QStringLiteral("~/.config/glimmora")
                                                            : shortHome(userConfigFolder);
    return QStringLiteral(
               "Aufruf: glimmora [OPTION]\n"
               "Fernsteuerung für die Glimmora-Uhr: ein Fenster, das die Befehle über den\n"
               "seriellen Adapter (9600 Baud, 8N1) an die Uhr sendet.\n"
               "\n"
               "Die Dateien tavello.ini und Tavello.imp und die Links COM<n> liegen im\n"
               "aktuellen Ordner, mit --dir oder --user-config in dem dort genannten.\n"
               "\n"
               "Optionen:\n"
               "  --dir ORDNER     Dateien und Links COM<n> in ORDNER; wird bei Bedarf angelegt.\n"
               "  --user-config    Dateien und Links COM<n> im Konfigurationsordner des\n"
               "                   Benutzers (%1); wird bei Bedarf angelegt.\n"
               "  -h, --help       diese Hilfe zeigen und beenden\n"
               "  -v, --version    die Version zeigen und beenden\n"
               "\n"
               "Rückgabewert: 0 nach „Ende“, 1 bei einem Fehler, 2 bei falschem Aufruf.\n")
        .arg(configFolder);
}

QString optionText(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// QCommandLineParser reports in English; the user reads German.
QString parseError(const QCommandLineParser& parser) {
    if (!parser.unknownOptionNames().isEmpty()) {
        return QStringLiteral("unbekannte Option „%1“")
            .arg(optionText(parser.unknownOptionNames().constFirst()));
    }
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    const QString text = parser.errorText();
    if (const auto m = missing.match(text); m.hasMatch()) {
        return QStringLiteral("„%1“ braucht einen Ordner").arg(m.captured(1));
    }
    if (const auto m = unexpected.match(text); m.hasMatch()) {
        return QStringLiteral("„%1“ nimmt keinen Wert").arg(m.captured(1));
    }
    return text;
}

CommandLine usageError(const QString& problem) {
    CommandLine result;
    result.exitStatus = 2;
    result.err = QStringLiteral("glimmora: ") + problem + QLatin1Char('\n') + Usage;
    return result;
}

CommandLine failure(const QString& problem) {
    CommandLine result;
    result.exitStatus = 1;
    result.err = QStringLiteral("glimmora: ") + problem + QLatin1Char('\n');
    return result;
}

} // namespace

CommandLine parseCommandLine(const QStringList& args, const QString& version,
                             const QString& userConfigFolder) {
    QCommandLineParser parser;
    const QCommandLineOption dir(QStringLiteral("dir"), QString(), QStringLiteral("ORDNER"));
    const QCommandLineOption userConfig(QStringLiteral("user-config"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({dir, userConfig, help, showVersion});

    if (!parser.parse(args)) {
        return usageError(parseError(parser));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(QStringLiteral("unerwartetes Argument „%1“")
                              .arg(parser.positionalArguments().constFirst()));
    }
    CommandLine result;
    if (parser.isSet(help)) {
        result.out = helpText(userConfigFolder);
        return result;
    }
    if (parser.isSet(showVersion)) {
        result.out = QStringLiteral("glimmora %1\n").arg(version);
        return result;
    }
    if (parser.isSet(dir) && parser.isSet(userConfig)) {
        return usageError(QStringLiteral("--dir und --user-config schließen einander aus"));
    }
    if (parser.values(dir).size() > 1) {
        return usageError(QStringLiteral("--dir nur einmal angeben"));
    }
    if (parser.isSet(dir)) {
        if (parser.value(dir).isEmpty()) {
            return usageError(QStringLiteral("„--dir“ braucht einen Ordner"));
        }
        result.folder = absolutePath(parser.value(dir));
    } else if (parser.isSet(userConfig)) {
        if (userConfigFolder.isEmpty()) {
            return failure(
                QStringLiteral("kein Konfigurationsordner bekannt (HOME nicht gesetzt)"));
        }
        result.folder = userConfigFolder;
    }
    result.start = true;
    return result;
}

QString makeFolder(const QString& folder) {
    const QString shown = shownPath(folder);
    const int error = makeFolders(folder);
    if (error == 0) {
        return QString();
    }
    if (error == EEXIST) {
        return QStringLiteral("„%1“ ist kein Ordner").arg(shown);
    }
    return QStringLiteral("Ordner „%1“ kann nicht angelegt werden").arg(shown);
}
