#pragma once
// The command line of the window program. It is read before any window system is
// touched, so that --help, --version and usage errors work without a display.

#include <QString>
#include <QStringList>

#include "settings/WorkFiles.h" // userConfigFolder()

struct CommandLine {
    bool start = false; // false: print the texts and end with exitStatus
    int exitStatus = 0; // 0 done, 1 failure, 2 usage error
    QString out;        // for standard output
    QString err;        // for standard error
    QString folder;     // absolute folder of the files and COM<n> links; empty: current directory
};

// args: the whole argument list, program name first. userConfigFolder: the folder that
// --user-config stands for (empty when the system names none).
CommandLine parseCommandLine(const QStringList& args, const QString& version,
                             const QString& userConfigFolder);

// Creates the folder and its parents when missing. Empty on success, else one line why not.
QString makeFolder(const QString& folder);
