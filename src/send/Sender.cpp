#include "send/Sender.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "adapter/AdapterFrames.h"
#include "base/FileAccess.h"
#include "base/Language.h"
#include "base/LineOutput.h"
#include "base/ProgramOptions.h"
#include "base/SignalBridge.h"
#include "commands/AdapterOptions.h"
#include "commands/CommandSteps.h"
#include "link/PortHolder.h"
#include "link/PortNames.h"
#include "link/PortSurvey.h"
#include "link/TxPort.h"
#include "send/SendCommands.h"
#include "settings/WorkFiles.h"

namespace {
class SenderText {
    Q_DECLARE_TR_FUNCTIONS(SenderText)
};
} // namespace

// --- The environment of the program ---

namespace {
// How long the end waits for a reader that takes nothing, and at most.
constexpr int OutputStallMs = 1000;
constexpr int OutputWaitMs = 3000;
} // namespace

SendEnvironment systemEnvironment(LineOutput& out, LineOutput& err) {
    SendEnvironment env;
    // Each line goes out at once, on the output's own thread: a reader that never
    // reads can hold up neither a key's release nor a stop.
    env.out = [&out](const QString& line) { out.put(line.toUtf8()); };
    env.outError = [&out] {
        out.flush(OutputStallMs, OutputWaitMs);
        return out.error();
    };
    env.err = [&err](const QString& line) { err.put(line.toUtf8()); };
    env.clock = [] { return QDateTime::currentDateTime(); };
    env.currentDir = currentFolder();
    return env;
}

int finishOutput(int status, LineOutput& out, LineOutput& err) {
    if (const QString unwritten = finishLines(out, OutputStallMs, OutputWaitMs);
        !unwritten.isEmpty()) {
        err.put(sendMessageLine(unwritten).toUtf8());
    }
    err.flush(OutputStallMs, OutputWaitMs);
    return status;
}

// --- One run ---

namespace {

// How long the device may take no byte at all before the end is not waited for any longer.
constexpr int StallMs = 2000;
// Beyond the wire time of what is queued at the end.
constexpr int DrainSlackMs = 2000;

// The folder of the files and the COM<n> links.
QString filesFolder(const SendOptions& o, const QString& currentDir) {
    return adapterFolder(o.adapter, currentDir);
}

// No folder, so no port known: the status that a timer does not retry. Without the
// folder of --user-config the window was never started from the menu, the usual
// first night of a timer, and the second line says what to do.
int folderMissing(const SendOptions& o, const SendEnvironment& env, const QString& problem) {
    env.err(sendMessageLine(problem));
    if (o.adapter.userConfig && !userConfigFolder().isEmpty()) {
        env.err(SenderText::tr("Das Fenster legt ihn an, wenn es aus dem Menü startet "
                               "(glimmora --user-config); dort den Port wählen und mit "
                               "„Ende“ beenden, dann kennt glimmora-send den Port."));
    }
    return ExitNoPort;
}

class Run {
  public:
    Run(const SendOptions& options, const SendEnvironment& env) : o(options), env(env) {}
    int exec();

  private:
    QString folder() const;
    std::array<QString, 5> pulseTimes(const QString& dir) const;
    bool openPort(const AdapterTarget& target);
    int send(const std::vector<CommandStep>& steps);
    bool put(const Frame& frame, CommandStep::Key key = CommandStep::Key::None);
    bool wait(int ms);
    bool stopped();
    bool lost() const { return port && !port->PortOpen(); }
    void say(const QString& text) const { env.err(sendMessageLine(text)); }
    // The window's short text and the whole explanation, as the window prints them.
    void sayProblem(const Message& m) const {
        say(m.text);
        env.err(m.details);
    }
    int finish(int status);
    int stop();
    qint64 drainAll(bool untilStopped);
    int portLost();

    const SendOptions& o;
    const SendEnvironment& env;
    std::unique_ptr<TxPort> port;
    Message failure; // the port's last report
    PortFailure failureKind = PortFailure::OpenFailed;
    int stopSignal = 0;
    // Bytes handed to the port so far, and where the last press and release of the
    // key ended among them: whether the key is down once the queue is dropped.
    qint64 handed = 0;
    qint64 pressEnd = 0;
    qint64 releaseEnd = 0;
};

QString Run::folder() const {
    return filesFolder(o, env.currentDir);
}

// The five box texts after start-up, and what of the pulse-time file was not read.
std::array<QString, 5> Run::pulseTimes(const QString& dir) const {
    const StoredPulseTimes stored = storedPulseTimes(dir);
    for (const QString& note : stored.notes) {
        say(note);
    }
    return stored.texts;
}

bool Run::openPort(const AdapterTarget& target) {
    port = std::make_unique<TxPort>(target.resolver);
    port->setRetry(Retry::RunAgain);
    QObject::connect(port.get(), &TxPort::failed,
                     [this](const QString& text, const QString& details, PortFailure kind) {
                         failure = {text, details};
                         failureKind = kind;
                     });
    QObject::connect(port.get(), &TxPort::noted, [this](const QString& line) { say(line); });
    port->setCommPort(static_cast<qint16>(target.number));
    port->setPortOpen(true);
    return port->PortOpen();
}

// Waits with the event loop running, so that queued bytes go out; false when the
// port was lost or the run was stopped meanwhile.
bool Run::wait(int ms) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (port) {
        QObject::connect(port.get(), &TxPort::failed, &loop, &QEventLoop::quit);
    }
    if (env.stop) {
        QObject::connect(env.stop, &SignalBridge::stopRequested, &loop, &QEventLoop::quit);
    }
    if (!stopped()) {
        timer.start(std::max(ms, 0));
        loop.exec();
    }
    return !lost() && !stopped();
}

// Read from the bridge directly: a signal caught before the run, or while it
// waited outside the event loop, counts as well.
bool Run::stopped() {
    if (stopSignal == 0 && env.stop != nullptr) {
        stopSignal = SignalBridge::caught();
    }
    return stopSignal != 0;
}

// Hands one frame to the port (or to no port in a dry run) and shows its echo line.
bool Run::put(const Frame& frame, CommandStep::Key key) {
    if (port) {
        port->write(frame.bytes);
        handed += frame.bytes.size();
        if (key == CommandStep::Key::Press) {
            pressEnd = handed;
        } else if (key == CommandStep::Key::Release) {
            releaseEnd = handed;
        }
        QCoreApplication::processEvents(); // a device that is gone reports at once
        if (lost()) {
            return false;
        }
    }
    if (!o.quiet && frame.echo) {
        env.out(*frame.echo);
    }
    return true;
}

int Run::send(const std::vector<CommandStep>& steps) {
    for (const CommandStep& step : steps) {
        if (!wait(step.delayMs)) {
            return lost() ? portLost() : stop();
        }
        // The clock's frames are built now, and checked as they are built.
        for (const Frame& frame : step.take()) {
            if (!frame.sends()) {
                say(frame.status);
                return finish(ExitRefused);
            }
            if (!put(frame, step.key)) {
                return portLost();
            }
        }
    }
    return finish(ExitSent);
}

// Stopped: what still waits is dropped and named, but a key that is down goes up
// first, ahead of anything else.
int Run::stop() {
    stopped();
    if (!port || !port->PortOpen()) {
        return 128 + stopSignal;
    }
    const qint64 waiting = port->queuedBytes() + port->bytesInDevice();
    const qint64 sent = handed - waiting;
    const bool keyDown =
        pressEnd > 0 && sent >= pressEnd && (releaseEnd < pressEnd || sent < releaseEnd);
    const qint64 dropped = port->discardQueued();
    if (keyDown) {
        put(keyFrame(false), CommandStep::Key::Release);
        drainAll(false);
    }
    if (lost()) {
        return portLost();
    }
    if (dropped > 0) {
        say(unsentAfterStopText(port->CommPort(), dropped, port->device()));
    }
    return 128 + stopSignal;
}

// The port's own report of a lost device, which it sends once its handler is done.
int Run::portLost() {
    QCoreApplication::processEvents();
    sayProblem(failure.text.isEmpty() ? lostConnectionMessage(port->CommPort(), port->device(),
                                                              QString(), Retry::RunAgain)
                                      : failure);
    return ExitPortError;
}

// As long as the device keeps taking bytes, up to the wire time of the queue and
// some slack; a device that takes nothing for StallMs is given up. In short slices,
// so that a stop signal is seen within a moment.
qint64 Run::drainAll(bool untilStopped) {
    constexpr qint64 SliceMs = 50;
    const QDeadlineTimer overall(port->wireTimeMs(port->queuedBytes()) + DrainSlackMs);
    QElapsedTimer sinceTaken;
    sinceTaken.start();
    qint64 left = port->queuedBytes();
    while (left > 0 && port->PortOpen() && !overall.hasExpired() &&
           sinceTaken.elapsed() < StallMs && !(untilStopped && stopped())) {
        const qint64 before = left;
        const qint64 cap = std::min<qint64>({overall.remainingTime(), StallMs, SliceMs});
        left = port->drain(static_cast<int>(std::max<qint64>(cap, 1)));
        if (left < before) {
            sinceTaken.restart();
        }
    }
    return port->PortOpen() ? left : 0;
}

// Every frame handed over leaves the process before it ends, unless it is stopped.
int Run::finish(int status) {
    if (!port) {
        return status;
    }
    const qint64 left = drainAll(true);
    if (lost()) {
        return portLost();
    }
    if (stopped()) {
        return stop();
    }
    if (left > 0) {
        say(unsentAtEndText(port->CommPort(), left, port->device()));
        return ExitPortError;
    }
    return status;
}

int Run::exec() {
    const QString dir = folder();
    if (const std::optional<QString> problem = folderProblem(dir)) {
        return folderMissing(o, env, *problem);
    }
    std::optional<AdapterTarget> where;
    if (!o.dryRun) {
        where = adapterTarget(o.adapter, dir, env.currentDir,
                              [this](const QString& text) { say(text); });
        if (!where) {
            say(noPortText(dir));
            return ExitNoPort;
        }
    }
    std::function<QDateTime()> clock = env.clock;
    if (o.clockStart) {
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        clock = [start = *o.clockStart, since] { return start.addMSecs(since->elapsed()); };
    }
    // Every rule that does not read the clock is asked before the port is opened:
    // a refusal sends nothing at all.
    const CommandSteps all = commandSteps(
        o.commands, o.pauseMs, [this, &dir] { return pulseTimes(dir); }, clock);
    if (all.refusal) {
        say(*all.refusal);
        return ExitRefused;
    }
    if (where && !openPort(*where)) {
        // The bridge keeps the port while it runs: the clock's commands go through it.
        if (failureKind == PortFailure::Busy) {
            if (const std::optional<BridgeHolder> bridge = bridgeHolding(port->device())) {
                sayProblem(bridgeHoldsMessage(port->CommPort(), port->device(), *bridge));
                return ExitHeldByBridge;
            }
        }
        sayProblem(failure);
        // Waiting helps a port that is missing or busy, not one this user may not open.
        const bool forbidden =
            failureKind == PortFailure::NoAccess || failureKind == PortFailure::ForeignLink;
        return forbidden ? ExitNoAccess : ExitPortError;
    }
    return send(all.steps);
}

// --ports: one line for each port there is, then the status of the output.
int listPorts(const SendOptions& o, const SendEnvironment& env) {
    const QString dir = filesFolder(o, env.currentDir);
    if (const std::optional<QString> problem = folderProblem(dir)) {
        return folderMissing(o, env, *problem);
    }
    for (const QString& line : portListing(dir)) {
        env.out(line);
    }
    if (const int error = env.outError ? env.outError() : 0) {
        env.err(outputFailedLine(QStringLiteral("glimmora-send"), error));
        return ExitUsage;
    }
    return ExitSent;
}

} // namespace

int runSend(const QStringList& arguments, const SendEnvironment& env) {
    const SendLine line = parseSendLine(arguments);
    switch (line.action) {
    case SendLine::Action::Help:
    case SendLine::Action::Version:
    case SendLine::Action::ListWords:
    case SendLine::Action::ListValues:
        env.out(line.action == SendLine::Action::Help        ? sendHelpText().chopped(1)
                : line.action == SendLine::Action::Version   ? sendVersionText()
                : line.action == SendLine::Action::ListWords ? sendWordListText()
                                                             : sendWordValuesText());
        if (const int error = env.outError ? env.outError() : 0) {
            env.err(outputFailedLine(QStringLiteral("glimmora-send"), error));
            return ExitUsage;
        }
        return ExitSent;
    case SendLine::Action::Usage:
        env.err(sendMessageLine(line.error));
        env.err(sendUsageHint());
        return ExitUsage;
    case SendLine::Action::Ports:
        return listPorts(line.options, env);
    case SendLine::Action::Send:
        break;
    }
    return Run(line.options, env).exec();
}
