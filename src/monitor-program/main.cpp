// glimmora-monitor: a virtual adapter that shows every frame the window sends.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "Version.h"
#include "base/ErrnoText.h"
#include "base/FileAccess.h"
#include "base/LineOutput.h"
#include "base/ProgramOptions.h"
#include "base/SignalBridge.h"
#include "link/PortNames.h"
#include "monitor-program/LineSettings.h"
#include "monitor-program/Monitor.h"
#include "monitor-program/VirtualPort.h"

namespace {
class MonitorText {
    Q_DECLARE_TR_FUNCTIONS(MonitorText)
};
} // namespace

namespace {

enum ExitCode { Ended = 0, LineFailed = 1, Refused = UsageExitStatus };

const char* const HelpText = QT_TRANSLATE_NOOP(
    "MonitorText",
    "Aufruf: glimmora-monitor [--dir ORDNER] [--port N] [--json]\n"
    "        glimmora-monitor --device GERÄT [--json]\n"
    "\n"
    "Ein virtueller Adapter für die Glimmora-Fernsteuerung: zeigt jeden Rahmen, der\n"
    "ankommt, mit Zeit, Bytes und Bedeutung.\n"
    "\n"
    "Ohne --device legt er ein Pseudo-Terminal an und im ORDNER den Link COM<N> darauf,\n"
    "so dass Port N des Fensters ihn erreicht. Beim Beenden (Strg+C, SIGTERM) wird der\n"
    "Link wieder entfernt. Eine Datei oder ein Link namens COM<N>, in welcher\n"
    "Schreibweise auch immer, bleibt unberührt: dann startet er nicht.\n"
    "\n"
    "  --dir ORDNER    Ordner für den Link (Vorgabe: der aktuelle Ordner)\n"
    "  --port N        Port 1 bis 32 (Vorgabe: 1)\n"
    "  --device GERÄT  statt dessen eine echte serielle Leitung mitlesen\n"
    "                  (9600 Baud, 8N1, roh, nur lesen)\n"
    "  --json          je Zeile ein JSON-Objekt: time, bytes, kind, fields\n"
    "  --sprache de|en Sprache der Texte: de (Deutsch) oder en (Englisch); sonst\n"
    "                  nach der Umgebung (LANGUAGE, LC_ALL, LANG)\n"
    "  -h, --help      diese Hilfe\n"
    "  -v, --version   die Version\n"
    "\n"
    "Rückgabewert: 0 nach Strg+C, SIGTERM oder SIGHUP; 1 wenn die Leitung nicht zu\n"
    "öffnen ist, verloren ging oder die Ausgabe geschlossen oder voll ist; 2 bei\n"
    "falschem Aufruf (auch ein ORDNER, der keiner ist, oder ein GERÄT, das kein\n"
    "Terminal ist), wenn COM<N> schon existiert oder Hilfe oder Version nicht\n"
    "auszugeben sind.\n");

// The error channel, written on a thread of its own as the output is.
LineOutput* errorLines = nullptr;

ProgramOption valueOption(const char* name, const QString& valueName, const QString& noun) {
    ProgramOption option{{QString::fromLatin1(name)}, valueName, QString()};
    option.valueNoun = noun;
    option.emptyIsMissing = true;
    return option;
}

void say(const QString& text) {
    errorLines->put(text.toLocal8Bit());
}

// How long the end waits for a reader that takes nothing, and at most.
constexpr int StallMs = 1000;
constexpr int EndWaitMs = 3000;
// How long the ready line may take before the monitor goes on without knowing.
constexpr int ReadyWaitMs = 1000;

QString linesText(qint64 lines) {
    return lines == 1 ? MonitorText::tr("1 Zeile") : MonitorText::tr("%1 Zeilen").arg(lines);
}

// What is still queued goes out as far as the readers take it; what they did not
// take is said, and the status stays.
int end(int status, LineOutput& out) {
    if (out.error() == 0) {
        out.flush(StallMs, EndWaitMs);
        const qint64 lost = out.droppedLines() + out.unwrittenLines();
        if (lost > 0 && out.error() == 0) {
            say(MonitorText::tr("Nicht ausgegeben: %1; die Ausgabe nahm sie nicht an.")
                    .arg(linesText(lost)));
        }
    }
    errorLines->flush(StallMs, EndWaitMs);
    return status;
}

// A real line, tapped: read only, set to what the adapter expects. noTerminal: the
// device opened but is no terminal (a file, a pipe, /dev/null), so no line at all.
int openTap(const QString& device, QString* error, bool* noTerminal) {
    const QByteArray path = pathToBytes(device);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = MonitorText::tr("„%1“ ist nicht zu öffnen: ").arg(device) + errnoText(errno);
        return -1;
    }
    *noTerminal = !::isatty(fd);
    if (*noTerminal) {
        *error = MonitorText::tr("„%1“ ist keine serielle Leitung (kein Terminal).").arg(device);
        ::close(fd);
        return -1;
    }
    if (!setExpectedLine(fd)) {
        *error = MonitorText::tr("„%1“ ist nicht einzustellen: ").arg(device) + errnoText(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before anything opens a file: a stream that was closed is no file of ours.
    const bool outputOpen = holdStandardStream(STDOUT_FILENO);
    holdStandardStream(STDIN_FILENO);
    holdStandardStream(STDERR_FILENO);
    // Signals are caught before the link exists, so no way out leaves it behind.
    SignalBridge::install(SignalBridge::Second::Queued);
    LineOutput errors(STDERR_FILENO);
    errorLines = &errors;
    LineOutput output(STDOUT_FILENO);
    if (!outputOpen) {
        output.markFailed(EBADF);
    }
    const QStringList arguments = argumentsFromBytes(argc, argv); // folders by their own bytes
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glimmora-monitor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMORA_VERSION));
    installLanguage(callLanguage(arguments.mid(1)), QtTexts::Skipped);

    ProgramOptions parser(
        QStringLiteral("glimmora-monitor"),
        MonitorText::tr("[--dir ORDNER] [--port N] [--json] | --device GERÄT [--json]"),
        {valueOption("dir", MonitorText::tr("ORDNER"), MonitorText::tr("einen Ordner")),
         valueOption("port", QStringLiteral("N"), MonitorText::tr("eine Portnummer")),
         valueOption("device", MonitorText::tr("GERÄT"), MonitorText::tr("ein Gerät")),
         {{QStringLiteral("json")}, QString(), QString()},
         {{QStringLiteral("h"), QStringLiteral("help")}, QString(), QString()},
         {{QStringLiteral("v"), QStringLiteral("version")}, QString(), QString()}},
        ProgramOptions::Arguments::None);
    const auto usageError = [&parser](const QString& problem) {
        for (const QString& line : parser.usageLines(problem)) {
            say(line);
        }
        errorLines->flush(StallMs, EndWaitMs);
        return Refused;
    };
    if (const std::optional<QString> problem = parser.parse(arguments.mid(1))) {
        return usageError(*problem);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        return printProgramText(parser.program(), MonitorText::tr(HelpText));
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return printProgramText(parser.program(),
                                QStringLiteral("glimmora-monitor " GLIMMORA_VERSION "\n"));
    }
    const bool tap = parser.isSet(QStringLiteral("device"));
    if (tap && (parser.isSet(QStringLiteral("dir")) || parser.isSet(QStringLiteral("port")))) {
        return usageError(MonitorText::tr("--device liest eine echte Leitung; --dir und --port "
                                          "gelten dann nicht."));
    }
    const QString portText =
        parser.isSet(QStringLiteral("port")) ? parser.value(QStringLiteral("port")) : "1";
    const std::optional<int> port = wholeNumber(portText, 1, LastPort);
    if (!port) {
        return usageError(MonitorText::tr("Der Port muss eine Zahl von 1 bis %1 sein, nicht %2.")
                              .arg(LastPort)
                              .arg(quotedArgument(portText)));
    }
    const QString folder =
        parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir")) : ".";
    if (!tap) {
        // Walked by its bytes; a link that must not be followed is the port's failure, below.
        const Resolved way = resolvePath(folder);
        if (!way.foreignLink && (way.error != 0 || !way.exists || !S_ISDIR(way.st.st_mode))) {
            const QString shown = shownPath(absolutePath(folder));
            return usageError(way.exists
                                  ? MonitorText::tr("„%1“ ist kein Ordner.").arg(shown)
                                  : MonitorText::tr("Der Ordner „%1“ existiert nicht.").arg(shown));
        }
    }
    const QString device = parser.value(QStringLiteral("device"));

    SignalBridge stopSignals;
    Printer printer(parser.isSet(QStringLiteral("json")), output);
    VirtualPort virtualPort;
    int readFd = -1;
    int settingsFd = -1;
    if (tap) {
        QString error;
        bool noTerminal = false;
        readFd = openTap(device, &error, &noTerminal);
        if (readFd < 0) {
            if (noTerminal) {
                return usageError(error);
            }
            say(error);
            return end(LineFailed, output);
        }
        printer.notice(
            QStringLiteral("ready"),
            MonitorText::tr("Lese die Leitung „%1“ mit (%2, nur lesen). Ende mit Strg+C.")
                .arg(device, expectedLineText()),
            {{QStringLiteral("device"), device}});
    } else {
        const VirtualPort::Result opened = virtualPort.open(folder, *port);
        if (opened != VirtualPort::Result::Open) {
            say(virtualPort.error());
            return end(opened == VirtualPort::Result::NameTaken ? Refused : LineFailed, output);
        }
        readFd = virtualPort.masterFd();
        settingsFd = virtualPort.slaveFd();
        printer.notice(QStringLiteral("ready"),
                       MonitorText::tr("Virtueller Adapter bereit: „%1“ → %2. Im Fenster %3 wählen "
                                       "und „Ein“ drücken; Ende mit Strg+C.")
                           .arg(QDir::toNativeSeparators(virtualPort.linkPath()),
                                virtualPort.slavePath(), portListEntries().value(*port)),
                       {{QStringLiteral("link"), virtualPort.linkPath()},
                        {QStringLiteral("device"), virtualPort.slavePath()},
                        {QStringLiteral("port"), *port}});
    }

    Monitor monitor(readFd, settingsFd, printer);
    QObject::connect(&stopSignals, &SignalBridge::stopRequested, &app,
                     [] { QCoreApplication::exit(Ended); });
    QObject::connect(&monitor, &Monitor::lost, &app, [](const QString& message) {
        say(message);
        QCoreApplication::exit(LineFailed);
    });
    // An output that is closed or full from the start is found out now, not at the first frame.
    output.flush(ReadyWaitMs, ReadyWaitMs);
    int code = LineFailed;
    if (printer.broken()) {
        say(outputClosedText(output.error()));
    } else {
        code = app.exec();
    }

    monitor.finish();
    if (printer.broken()) {
        say(summaryText(monitor.totals()));
    }
    QString note;
    virtualPort.removeLink(&note);
    if (!note.isEmpty()) {
        if (printer.broken()) {
            say(note);
        } else {
            printer.notice(QStringLiteral("link"), note);
        }
    }
    if (tap) {
        ::close(readFd);
    }
    return end(code, output);
}
