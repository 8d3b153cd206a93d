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
#include "base/ControlEscapes.h"
#include "base/ErrnoText.h"
#include "base/FileAccess.h"
#include "base/LineOutput.h"
#include "base/ProgramOptions.h"
#include "base/SignalBridge.h"
#include "link/PortNames.h"
#include "monitor-program/LineSettings.h"
#include "monitor-program/Monitor.h"
#include "monitor-program/MonitorOptions.h"
#include "monitor-program/VirtualPort.h"

namespace {
class MonitorText {
    Q_DECLARE_TR_FUNCTIONS(MonitorText)
};
} // namespace

namespace {

enum ExitCode { Ended = 0, LineFailed = 1, Refused = UsageExitStatus };

// The error channel, written on a thread of its own as the output is.
LineOutput* errorLines = nullptr;

void say(const QString& text) {
    errorLines->put(text.toLocal8Bit());
}

// How long the end waits for a reader that takes nothing, and at most.
constexpr int StallMs = 1000;
constexpr int EndWaitMs = 3000;
// How long the ready line may take before the monitor goes on without knowing.
constexpr int ReadyWaitMs = 1000;

// A wrong call: the problem, the usage line, status 2.
int refuse(const QString& problem) {
    for (const QString& text : monitorUsageLines(problem)) {
        say(text);
    }
    errorLines->flush(StallMs, EndWaitMs);
    return Refused;
}

// What is still queued goes out as far as the readers take it; what they did not
// take is said, and the status stays.
int end(int status, LineOutput& out) {
    if (const QString unwritten = finishLines(out, StallMs, EndWaitMs); !unwritten.isEmpty()) {
        say(unwritten);
    }
    errorLines->flush(StallMs, EndWaitMs);
    return status;
}

// A real line, tapped: read only, set to what the adapter expects. noTerminal: the
// device opened but is no terminal (a file, a pipe, /dev/null), so no line at all.
int openTap(const QString& device, QString* error, bool* noTerminal) {
    const QByteArray path = pathToBytes(device);
    const QString shown = escapedControls(device);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = MonitorText::tr("„%1“ ist nicht zu öffnen: ").arg(shown) + errnoText(errno);
        return -1;
    }
    *noTerminal = !::isatty(fd);
    if (*noTerminal) {
        *error = MonitorText::tr("„%1“ ist keine serielle Leitung (kein Terminal).").arg(shown);
        ::close(fd);
        return -1;
    }
    if (!setExpectedLine(fd)) {
        *error =
            MonitorText::tr("„%1“ ist nicht einzustellen: ").arg(shown) + errnoText(errno);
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

    const MonitorLine line = parseMonitorLine(arguments.mid(1));
    switch (line.action) {
    case MonitorLine::Action::Help:
        return printProgramText(QStringLiteral("glimmora-monitor"), monitorHelpText());
    case MonitorLine::Action::Version:
        return printProgramText(QStringLiteral("glimmora-monitor"), monitorVersionText());
    case MonitorLine::Action::Usage:
        return refuse(line.error);
    case MonitorLine::Action::Run:
        break;
    }
    const MonitorOptions& o = line.options;
    const bool tap = !o.device.isEmpty();
    const QString& device = o.device;

    SignalBridge stopSignals;
    Printer printer(o.json, output);
    VirtualPort virtualPort;
    int readFd = -1;
    int settingsFd = -1;
    if (tap) {
        QString error;
        bool noTerminal = false;
        readFd = openTap(device, &error, &noTerminal);
        if (readFd < 0) {
            if (noTerminal) {
                return refuse(error);
            }
            say(error);
            return end(LineFailed, output);
        }
        printer.notice(
            QStringLiteral("ready"),
            MonitorText::tr("Lese die Leitung „%1“ mit (%2, nur lesen). Ende mit Strg+C.")
                .arg(escapedControls(device), expectedLineText()),
            {{QStringLiteral("device"), device}});
    } else {
        const VirtualPort::Result opened = virtualPort.open(o.folder, o.port);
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
                                virtualPort.slavePath(), portListEntries().value(o.port)),
                       {{QStringLiteral("link"), virtualPort.linkPath()},
                        {QStringLiteral("device"), virtualPort.slavePath()},
                        {QStringLiteral("port"), o.port}});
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
