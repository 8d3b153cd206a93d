/*
 * Reads the arguments of glimmora-monitor into a MonitorLine and supplies the help, version and
 * usage texts. optionSpecs() is the list behind both the parser and the help, so an option added
 * there reaches both, but parseMonitorLine() must also be taught to act on it. Help and Version
 * win over the checks of values, a real line excludes the options of the virtual adapter, and what
 * remains is Run or an error.
 */
#include "monitor-program/MonitorOptions.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include "Version.h"
#include "base/FileAccess.h"
#include "base/ProgramOptions.h"
#include "commands/AdapterOptions.h"
#include "link/PortNames.h"

namespace {
class MonitorText {
    Q_DECLARE_TR_FUNCTIONS(MonitorText)
};

const QString Program = QStringLiteral("glimmora-monitor");

// The options of the layer of every program that drives an adapter, each with the
// noun its missing value is named by.
ProgramOption valueOption(ProgramOption option, const QString& valueName, const QString& noun) {
    option.valueName = valueName;
    option.valueNoun = noun;
    option.emptyIsMissing = true;
    return option;
}

// In the order of the help.
std::vector<ProgramOption> optionSpecs() {
    // Only the entry at index 1 is taken from this list, so its order matters: if adapterOptions()
    // changed it, --device would be built from another option.
    const std::vector<ProgramOption> adapter = adapterOptions(); // port, device, dir
    ProgramOption folder = folderValueOption();
    folder.help = MonitorText::tr("Ordner für den Link (Vorgabe: der aktuelle Ordner)");
    ProgramOption port = valueOption({{QStringLiteral("port")}, QString(), QString()},
                                     QStringLiteral("N"), MonitorText::tr("eine Portnummer"));
    port.help = MonitorText::tr("Port 1 bis 32 (Vorgabe: 1)");
    ProgramOption device =
        valueOption(adapter[1], MonitorText::tr("GERÄT"), MonitorText::tr("ein Gerät"));
    device.help = MonitorText::tr("statt dessen eine echte serielle Leitung mitlesen\n"
                                  "(9600 Baud, 8N1, roh, nur lesen); ein Name ohne / im\n"
                                  "aktuellen Ordner, sonst unter /dev");
    return {folder,
            port,
            device,
            {{QStringLiteral("json")},
             QString(),
             MonitorText::tr("je Zeile ein JSON-Objekt: time, bytes, kind, fields")},
            helpOption(),
            versionOption()};
}

ProgramOptions monitorOptions() {
    return ProgramOptions(
        Program, MonitorText::tr("[--dir ORDNER] [--port N] [--json] | --device GERÄT [--json]"),
        optionSpecs(), ProgramOptions::Arguments::None);
}

// The action stays at its default, Usage, which is what marks the line as a wrong call.
MonitorLine usage(const QString& error) {
    MonitorLine line;
    line.error = error;
    return line;
}

// Walked by its bytes; a link that must not be followed is the port's failure, later.
std::optional<QString> folderProblemOf(const QString& folder) {
    const Resolved way = resolvePath(folder);
    // A foreign link counts as no problem here; VirtualPort::open() resolves the folder again and
    // refuses it with a message of its own, as a failure and not as a wrong call.
    if (way.foreignLink || (way.error == 0 && way.exists && S_ISDIR(way.st.st_mode))) {
        return std::nullopt;
    }
    const QString shown = shownPath(absolutePath(folder));
    return way.exists ? MonitorText::tr("„%1“ ist kein Ordner.").arg(shown)
                      : MonitorText::tr("Der Ordner „%1“ existiert nicht.").arg(shown);
}

} // namespace

// The order of the checks decides which answer a mixed call gets. The first problem found is
// returned and the remaining checks are skipped; Run is set only when those that apply have
// passed.
MonitorLine parseMonitorLine(const QStringList& arguments) {
    ProgramOptions parser = monitorOptions();
    if (const std::optional<QString> problem = parser.parse(arguments)) {
        return usage(*problem);
    }
    MonitorLine line;
    // Asked before the port's range is tested further down, so --help together with --port 0 shows
    // the help.
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = MonitorLine::Action::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = MonitorLine::Action::Version;
        return line;
    }
    MonitorOptions& o = line.options;
    o.json = parser.isSet(QStringLiteral("json"));
    if (parser.isSet(QStringLiteral("device"))) {
        // Asks whether the options were given, not what they hold, so --port 1 beside --device is
        // refused although 1 is the default.
        if (parser.isSet(QStringLiteral("dir")) || parser.isSet(QStringLiteral("port"))) {
            return usage(MonitorText::tr("--device liest eine echte Leitung; --dir und --port "
                                         "gelten dann nicht."));
        }
        o.device = deviceNamed(parser.value(QStringLiteral("device")), currentFolder());
        line.action = MonitorLine::Action::Run;
        return line;
    }
    if (parser.isSet(QStringLiteral("port"))) {
        const QString text = parser.value(QStringLiteral("port"));
        const std::optional<int> port = wholeNumber(text, 1, LastPort);
        if (!port) {
            // The text from the command line goes in last, so a %1 typed there is not replaced by
            // a later arg().
            return usage(MonitorText::tr("Der Port muss eine Zahl von 1 bis %1 sein, nicht %2.")
                             .arg(LastPort)
                             .arg(quotedArgument(text)));
        }
        o.port = *port;
    }
    if (parser.isSet(QStringLiteral("dir"))) {
        o.folder = parser.value(QStringLiteral("dir"));
    }
    // Also runs without --dir, on the default folder. The device branch has returned by now, so a
    // tapped line needs no folder.
    if (const std::optional<QString> problem = folderProblemOf(o.folder)) {
        return usage(*problem);
    }
    line.action = MonitorLine::Action::Run;
    return line;
}

QString monitorHelpText() {
    std::vector<ProgramOption> options = optionSpecs();
    // Appended for the help alone; optionSpecs(), which also feeds the parser, does not hold the
    // language option.
    options.push_back(languageOption());
    return MonitorText::tr(
               "Aufruf: glimmora-monitor [--dir ORDNER] [--port N] [--json]\n"
               "        glimmora-monitor --device GERÄT [--json]\n"
               "\n"
               "Ein virtueller Adapter für die Glimmora-Fernsteuerung: zeigt jeden Rahmen, der\n"
               "ankommt, mit Zeit, Bytes und Bedeutung.\n"
               "\n"
               "Ohne --device legt er ein Pseudo-Terminal an und im ORDNER den Link COM<N>\n"
               "darauf, so dass Port N des Fensters ihn erreicht. Beim Beenden (Strg+C,\n"
               "SIGTERM) wird der Link wieder entfernt. Eine Datei oder ein Link namens COM<N>,\n"
               "in welcher Schreibweise auch immer, bleibt unberührt: dann startet er nicht.\n"
               "\n") +
           optionEntries(options) +
           MonitorText::tr(
               "\n"
               "Rückgabewert: 0 nach Strg+C, SIGTERM oder SIGHUP; 1 wenn die Leitung nicht zu\n"
               "öffnen ist, verloren ging oder die Ausgabe geschlossen oder voll ist; 2 bei\n"
               "falschem Aufruf (auch ein ORDNER, der keiner ist, oder ein GERÄT, das kein\n"
               "Terminal ist), wenn COM<N> schon existiert oder Hilfe oder Version nicht\n"
               "auszugeben sind.\n");
}

QString monitorVersionText() {
    return Program + QStringLiteral(" " GLIMMORA_VERSION "\n");
}

QStringList monitorUsageLines(const QString& problem) {
    return monitorOptions().usageLines(problem);
}
