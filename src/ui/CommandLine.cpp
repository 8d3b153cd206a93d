/*
 * Turns the program's arguments into one CommandLine value, which carries either text to print
 * with an exit status or the permission to start and the folder to work in. parseCommandLine
 * itself prints nothing and creates nothing; its early returns all leave start untouched, and the
 * caller acts on the result. makeFolder is a separate step that creates a folder and reports
 * failure as German text.
 */
#include "ui/CommandLine.h"

#include "base/ProgramOptions.h"
#include <QDir>

#include <cerrno>

#include "base/FileAccess.h"

namespace {

// The home folder as "~", so that the help reads the same for every user.
QString shortHome(const QString& folder) {
    const QString home = QDir::homePath();
    // The slash keeps siblings apart: with the home /home/u, /home/u/x becomes ~/x, but /home/u2
    // stays whole. The size test keeps a home of "/" from turning the root folder into "~".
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
               "Rückgabewert: 0 nach „Ende“, 1 bei einem Fehler, 2 bei falschem Aufruf oder\n"
               "wenn Hilfe oder Version nicht auszugeben sind.\n")
        .arg(configFolder);
}

CommandLine usageError(const ProgramOptions& options, const QString& problem) {
    CommandLine result;
    result.exitStatus = UsageExitStatus;
    // join() puts breaks only between the lines, so the last line needs its own.
    result.err = options.usageLines(problem).join(QLatin1Char('\n')) + QLatin1Char('\n');
    return result;
}

CommandLine failure(const QString& problem) {
    CommandLine result;
    result.exitStatus = 1;
    result.err = QStringLiteral("glimmora: ") + problem + QLatin1Char('\n');
    return result;
}

ProgramOption dirOption() {
    ProgramOption dir{{QStringLiteral("dir")}, QStringLiteral("ORDNER"), QString()};
    dir.valueNoun = QStringLiteral("einen Ordner");
    dir.emptyIsMissing = true;
    return dir;
}

} // namespace

CommandLine parseCommandLine(const QStringList& args, const QString& version,
                             const QString& userConfigFolder) {
    ProgramOptions options(
        QStringLiteral("glimmora"), QStringLiteral("[--dir ORDNER | --user-config]"),
        {dirOption(),
         {{QStringLiteral("user-config")}, QString(), QString()},
         {{QStringLiteral("h"), QStringLiteral("help")}, QString(), QString()},
         {{QStringLiteral("v"), QStringLiteral("version")}, QString(), QString()}},
        ProgramOptions::Arguments::None);
    // mid(1) skips the program name and gives an empty list if there is nothing after it. Parsing
    // comes first, so a faulty argument wins over --help.
    if (const std::optional<QString> problem = options.parse(args.mid(1))) {
        return usageError(options, *problem);
    }
    CommandLine result;
    if (options.isSet(QStringLiteral("help"))) {
        result.out = helpText(userConfigFolder);
        return result;
    }
    if (options.isSet(QStringLiteral("version"))) {
        result.out = QStringLiteral("glimmora %1\n").arg(version);
        return result;
    }
    const bool dir = options.isSet(QStringLiteral("dir"));
    // Checked after help and version, so "--help --dir x --user-config" still prints the help.
    if (dir && options.isSet(QStringLiteral("user-config"))) {
        return usageError(options,
                          QStringLiteral("--dir und --user-config schließen einander aus"));
    }
    // A --dir value is made absolute here, while userConfigFolder is taken as the caller passes
    // it. With neither option, folder keeps its initial value.
    if (dir) {
        result.folder = absolutePath(options.value(QStringLiteral("dir")));
    } else if (options.isSet(QStringLiteral("user-config"))) {
        // An unknown folder is an error only if --user-config asks for it; helpText shows a fixed
        // path instead.
        if (userConfigFolder.isEmpty()) {
            return failure(
                QStringLiteral("kein Konfigurationsordner bekannt (HOME nicht gesetzt)"));
        }
        result.folder = userConfigFolder;
    }
    result.start = true;
    return result;
}

// An empty string means success, any other is the message to show.
QString makeFolder(const QString& folder) {
    const QString shown = shownPath(folder);
    const int error = makeFolders(folder);
    if (error == 0) {
        return QString();
    }
    // Relies on makeFolders returning 0 for a folder that already exists, so that EEXIST means
    // something else holds the name.
    if (error == EEXIST) {
        return QStringLiteral("„%1“ ist kein Ordner").arg(shown);
    }
    return QStringLiteral("Ordner „%1“ kann nicht angelegt werden").arg(shown);
}
