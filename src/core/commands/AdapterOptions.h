#pragma once
// Where the adapter is, for every program that drives one: the options --port,
// --device, --dir and --user-config, their checks and conflicts, the keys of the
// same names in a configuration file, and the options of the pace of commands.
// Checked here once, in the same words for every program.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "base/ProgramOptions.h"

struct AdapterChoice {
    int port = 0;            // 1..LastPort; 0: none given
    QString device;          // a device named directly, in place of a port number
    QString dir;             // the folder of the files; empty: the current one
    bool userConfig = false; // the folder is the one the menu entry gives the window
};

// --port, --device, --dir and --user-config, in the order of the help.
std::vector<ProgramOption> adapterOptions();
// --dir as a program takes it that says only "„--dir“ braucht einen Ordner" of an
// empty folder.
ProgramOption folderValueOption();
// --pause MS, --jetzt ZEIT, -h/--help and -v/--version.
ProgramOption pauseOption();
ProgramOption clockStartOption();
ProgramOption helpOption();
ProgramOption versionOption();

// The words of the programs that drive an adapter for a value missing, a value
// given to a switch and an option given twice.
UsageTexts adapterUsageTexts();

// Values by an option's long name, as the command line or a configuration file
// gives them; a switch that is set holds "1".
using OptionValues = QMap<QString, QString>;

// The values of the given options that the command line sets.
OptionValues commandLineValues(const ProgramOptions& parser,
                               const std::vector<ProgramOption>& options);

// A file's values under the command line's: an option on the command line
// replaces the file's of the same name and the file's choice of the same kind
// (a port or a device; a folder or --user-config).
OptionValues commandLineFirst(OptionValues file, const OptionValues& commandLine);

// Reads and checks the four options; the problem when they cannot be used.
std::optional<QString> readAdapterChoice(const OptionValues& values, AdapterChoice& out);

// --pause: 0...maxMs; --jetzt: a local time that exists, in the years 1...9999.
std::optional<QString> readPause(const QString& text, int maxMs, int& out);
std::optional<QString> readClockStart(const QString& text, std::optional<QDateTime>& out);

// The folder of the files: the menu entry's, or --dir taken from the current
// folder, or the current folder. Put together as text: its name may hold bytes
// that are no UTF-8. Empty when the menu entry's is not known.
QString adapterFolder(const AdapterChoice& choice, const QString& currentDir);

// Why the folder cannot be used; nothing when it can.
std::optional<QString> folderProblem(const QString& folder);

// The device that --device NAME names: a path as it is written; a name without /
// in the current folder when it is there (a file or a link), else under /dev.
QString deviceNamed(const QString& name, const QString& currentDir);

// The port of line 1 of tavello.ini in the folder, 0 when there is none; what of
// the file could not be read is said.
int storedPortNumber(const QString& folder, const std::function<void(const QString&)>& say);

// The port as the window would open it: a device named directly (number 0), or the
// number given or that of line 1 of tavello.ini in the folder, leading where the
// window's list leads. None when no port is known; what of the file could not be
// read is said.
struct AdapterTarget {
    int number = 0;
    std::function<QString(int)> resolver;
};
std::optional<AdapterTarget> adapterTarget(const AdapterChoice& choice, const QString& folder,
                                           const QString& currentDir,
                                           const std::function<void(const QString&)>& say);

// No port given and none in tavello.ini: the window's text and where one comes from.
QString noPortText(const QString& folder);
