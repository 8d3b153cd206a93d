/*
 * Turns the argument list into a CommandLine value instead of printing or exiting, so the caller
 * acts on texts, status and folder. ProgramOptions does the parsing; help is answered before
 * version, and both before the folder options are checked against each other. Only a call that
 * passes all checks sets start. makeFolder is a separate step, since parsing merely names the
 * folder.
 */
#include "window/CommandLine.h"

#include "base/ProgramOptions.h"
#include <QCoreApplication>
#include <QDir>

#include <cerrno>

#include "base/FileAccess.h"
#include "commands/AdapterOptions.h"

namespace {
// Exists to give tr() its translation context.
class WindowCommandLine {
    Q_DECLARE_TR_FUNCTIONS(WindowCommandLine)
};
} // namespace

namespace {

// The home folder as "~", so that the help reads the same for every user.
QString shortHome(const QString& folder) {
    const QString home = QDir::homePath();
    // The slash keeps a neighbour from matching: with the home /home/u, /home/u/x becomes ~/x
    // while /home/ux stays whole. A home of "/" is left out, so the root folder is not shown as
    // "~".
    if (home.size() > 1 && (folder == home || folder.startsWith(home + QLatin1Char('/')))) {
        return QLatin1Char('~') + folder.mid(home.size());
    }
    return folder;
}

// The fallback path only fills the help text; with an empty userConfigFolder, --user-config itself
// still ends in a failure.
QString helpText(const QString& userConfigFolder) {
    const QString configFolder = userConfigFolder.isEmpty() ? QStringLiteral("~/.config/glimmora")
                                                            : shortHome(userConfigFolder);
    return WindowCommandLine::tr(
               "Aufruf: glimmora [OPTION]\n"
               "Fernsteuerung für die Glimmora-Uhr: ein Fenster, das die Befehle über den\n"
               "seriellen Adapter (9600 Baud, 8N1) an die Uhr sendet.\n"
               "\n"
               "Die Dateien tavello.ini und Tavello.imp und die Links COM<n> liegen im\n"
               "aktuellen Ordner, mit --dir oder --user-config in dem dort genannten.\n"
               "\n"
               "Optionen:\n"
               "  --dir ORDNER     Dateien und Links COM<n> in ORDNER; wird bei Bedarf\n"
               "                   angelegt.\n"
               "  --user-config    Dateien und Links COM<n> im Konfigurationsordner des\n"
               "                   Benutzers (%1); wird bei Bedarf angelegt.\n"
               "  --sprache de|en  Sprache der Texte: de (Deutsch) oder en (Englisch);\n"
               "                   sonst nach der Umgebung (LANGUAGE, LC_ALL, LANG)\n"
               "  -h, --help       diese Hilfe zeigen und beenden\n"
               "  -v, --version    die Version zeigen und beenden\n"
               "\n"
               "Rückgabewert: 0 nach „Ende“, 1 bei einem Fehler, 2 bei falschem Aufruf\n"
               "oder wenn Hilfe oder Version nicht auszugeben sind.\n")
        .arg(configFolder);
}

// Leaves start false, so the caller prints err and ends with the usage status.
CommandLine usageError(const ProgramOptions& options, const QString& problem) {
    CommandLine result;
    result.exitStatus = UsageExitStatus;
    result.err = options.usageLines(problem).join(QLatin1Char('\n')) + QLatin1Char('\n');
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
    ProgramOptions options(
        QStringLiteral("glimmora"), WindowCommandLine::tr("[--dir ORDNER | --user-config]"),
        {folderValueOption(),
         {{QStringLiteral("user-config")}, QString(), QString()},
         {{QStringLiteral("h"), QStringLiteral("help")}, QString(), QString()},
         {{QStringLiteral("v"), QStringLiteral("version")}, QString(), QString()}},
        ProgramOptions::Arguments::None);
    // mid(1) drops the program name, which is not an option.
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
    if (dir && options.isSet(QStringLiteral("user-config"))) {
        return usageError(options,
                          WindowCommandLine::tr("--dir und --user-config schließen einander aus"));
    }
    if (dir) {
        result.folder = absolutePath(options.value(QStringLiteral("dir")));
    } else if (options.isSet(QStringLiteral("user-config"))) {
        // Relies on folderProblem giving a text for an empty folder, since its result is
        // dereferenced untested. This is exit status 1, not a usage error: the call was well
        // formed, but the system names no folder.
        if (userConfigFolder.isEmpty()) {
            return failure(*folderProblem(userConfigFolder));
        }
        result.folder = userConfigFolder;
    }
    result.start = true;
    return result;
}

QString makeFolder(const QString& folder) {
    const QString shown = shownPath(folder);
    // Zero means success, otherwise the value is compared as an errno code. EEXIST is reported as
    // a path taken by something that is not a folder.
    const int error = makeFolders(folder);
    if (error == 0) {
        return QString();
    }
    if (error == EEXIST) {
        return WindowCommandLine::tr("„%1“ ist kein Ordner").arg(shown);
    }
    return WindowCommandLine::tr("Ordner „%1“ kann nicht angelegt werden").arg(shown);
}
