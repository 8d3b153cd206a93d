#include "send/Sender.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseFile.h"
#include "adapter/PulseRules.h"
#include "base/ProgramOptions.h"
#include "functions/CommandRules.h"
#include "link/Conversions.h"
#include "link/Encoder.h"
#include "link/PortNames.h"
#include "link/TxPort.h"
#include "send/SendCommands.h"
#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"

// --- Stop signals ---

namespace {
int stopPipe[2] = {-1, -1};

constexpr std::array StopSignalNumbers{SIGINT, SIGTERM, SIGHUP};

// A second signal ends the program at once.
extern "C" void onStopSignal(int signalNumber) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    for (int number : StopSignalNumbers) {
        ::sigaction(number, &plain, nullptr);
    }
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
}
} // namespace

void StopSignals::arm() {
    if (stopPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stopPipe) != 0) {
        return; // the run then cannot be stopped gently, only ended
    }
    auto* notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &StopSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : StopSignalNumbers) {
        ::sigaction(number, &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    if (stopPipe[0] < 0) {
        return;
    }
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    for (int number : StopSignalNumbers) {
        ::sigaction(number, &plain, nullptr);
    }
    for (int& fd : stopPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

void StopSignals::readPipe() {
    char byte = 0;
    if (::read(stopPipe[0], &byte, 1) == 1) {
        emit requested(byte);
    }
}

// --- The environment of the program ---

namespace {
void writeLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream); // in order with the other stream, and seen at once in a pipe
}
} // namespace

SendEnvironment systemEnvironment() {
    SendEnvironment env;
    auto outError = std::make_shared<int>(0);
    env.out = [outError](const QString& line) {
        const int error = writeStandardOutput(line.toUtf8() + '\n');
        if (*outError == 0) {
            *outError = error;
        }
    };
    env.outError = [outError] { return *outError; };
    env.err = [](const QString& line) { writeLine(stderr, line); };
    env.clock = [] { return QDateTime::currentDateTime(); };
    env.currentDir = QDir::currentPath();
    return env;
}

// --- One run ---

namespace {

// How long the device may take no byte at all before the end is not waited for any longer.
constexpr int StallMs = 2000;
// Beyond the wire time of what is queued at the end.
constexpr int DrainSlackMs = 2000;

// One frame of a command, built when it goes out: the clock's frames read the clock then.
struct Step {
    int delayMs = 0; // waited before the frame
    std::function<Frame()> frame;
    bool evenWhenStopped = false; // the release of a pressed key
};

// Where the frames go: a port number and the device that it names.
struct Target {
    int number = 0; // 0: a device named directly
    TxPort::Resolver resolver;
};

class Run {
  public:
    Run(const SendOptions& options, const SendEnvironment& env) : o(options), env(env) {}
    int exec();

  private:
    QString folder() const;
    std::optional<Target> target(const QString& dir) const;
    std::array<QString, 5> storedPulseTimes(const QString& dir) const;
    std::vector<Step> steps(const QString& dir, const std::function<QDateTime()>& clock) const;
    bool openPort(const Target& target);
    int send(const std::vector<Step>& steps);
    bool put(const Frame& frame);
    bool wait(int ms);
    bool lost() const { return port && !port->PortOpen(); }
    void say(const QString& text) const { env.err(sendMessageLine(text)); }
    // As the window at start-up: the start of a file too big is read, and that is said.
    void noteCutOff(const FileStart& file, const QString& name) const {
        if (file.cutOff) {
            say(cutOffText(name));
        }
    }
    // The window's short text and the whole explanation, as the window prints them.
    void sayProblem(const Message& m) const {
        say(m.text);
        env.err(m.details);
    }
    int usage(const QString& problem) const {
        say(problem);
        env.err(sendUsageHint());
        return ExitUsage;
    }
    int finish(int status);
    qint64 drainAll();
    int portLost();

    const SendOptions& o;
    const SendEnvironment& env;
    std::unique_ptr<TxPort> port;
    Message failure; // the port's last report
    int stopSignal = 0;
    QObject receiver; // ends the connections to the stop signals with the run
};

QString Run::folder() const {
    if (o.userConfig) {
        return userConfigFolder();
    }
    return QDir::cleanPath(
        QDir(env.currentDir).absoluteFilePath(o.dir.isEmpty() ? QStringLiteral(".") : o.dir));
}

// The port as the window would open it: a number given, or the one in line 1 of the
// settings file; or a device named directly.
std::optional<Target> Run::target(const QString& dir) const {
    if (!o.device.isEmpty()) {
        QString device = o.device;
        // A relative name that is not in the current directory is one under /dev.
        const QString here = QDir(env.currentDir).absoluteFilePath(device);
        if (QDir::isRelativePath(device) && QFileInfo::exists(here)) {
            device = here;
        }
        return Target{0, [device](int) { return device; }};
    }
    int number = o.port;
    if (number == 0) {
        if (const std::optional<FileStart> file = readFileStart(dir, SettingsReadName)) {
            noteCutOff(*file, SettingsWriteName);
            number = readSettings(file->bytes).comNr.value_or(0);
        }
    }
    if (number == 0) {
        return std::nullopt;
    }
    return Target{number, [dir](int n) { return TxPort::defaultDevice(n, dir); }};
}

// The five box texts after start-up: the presets, then the values of the pulse-time file.
std::array<QString, 5> Run::storedPulseTimes(const QString& dir) const {
    std::array<quint8, 5> table = PulsePresets;
    if (const std::optional<FileStart> file = readFileStart(dir, PulseFileName)) {
        noteCutOff(*file, PulseFileName);
        table = pulseTimesAfterReading(table, readPulseTimes(file->bytes));
    }
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = PlainDigits(table[i]);
    }
    return texts;
}

std::vector<Step> Run::steps(const QString& dir, const std::function<QDateTime()>& clock) const {
    std::vector<Step> out;
    for (const SendCommand& c : o.commands) {
        const int pause = out.empty() ? 0 : o.pauseMs;
        switch (c.kind) {
        case SendCommand::Kind::Text:
            out.push_back({pause, [text = c.text] {
                               return typedCommandFrame({text, QString()});
                           }});
            break;
        case SendCommand::Kind::Clock:
            out.push_back(
                {pause, [clock] { return commandFrame(clockTimeCommand(TimeText(clock()))); }});
            out.push_back({SecondsDelayMs, [clock] {
                               return commandFrame(
                                   clockSecondsCommand(secondsOf(TimeText(clock()))));
                           }});
            break;
        case SendCommand::Kind::Date:
            out.push_back(
                {pause, [clock] { return commandFrame(clockDateCommand(DateText(clock()))); }});
            break;
        case SendCommand::Kind::Upload:
            // The file is read only when no values are given.
            out.push_back({pause, [texts = c.times ? *c.times : storedPulseTimes(dir)] {
                               return uploadFrame(texts);
                           }});
            break;
        case SendCommand::Kind::Pulse:
            out.push_back({pause, [pulse = c.pulse] { return pulseFrame(pulse); }});
            break;
        case SendCommand::Kind::Key:
            out.push_back({pause, [] { return keyFrame(true); }});
            out.push_back({c.holdMs, [] { return keyFrame(false); }, true});
            break;
        }
    }
    return out;
}

bool Run::openPort(const Target& target) {
    port = std::make_unique<TxPort>(target.resolver);
    port->setRetry(Retry::RunAgain);
    QObject::connect(port.get(), &TxPort::failed,
                     [this](const QString& text, const QString& details) {
                         failure = {text, details};
                     });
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
        QObject::connect(env.stop, &StopSignals::requested, &loop, &QEventLoop::quit);
    }
    timer.start(std::max(ms, 0));
    loop.exec();
    return !lost() && stopSignal == 0;
}

// Hands one frame to the port (or to no port in a dry run) and shows its echo line.
bool Run::put(const Frame& frame) {
    if (port) {
        port->write(frame.bytes);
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

int Run::send(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (!wait(step.delayMs)) {
            if (lost()) {
                return portLost();
            }
            // Stopped: a key that is down goes up again before the program ends.
            if (step.evenWhenStopped) {
                put(step.frame());
            }
            return finish(128 + stopSignal);
        }
        const Frame frame = step.frame();
        if (!frame.sends()) {
            say(frame.status);
            return finish(ExitRefused);
        }
        if (!put(frame)) {
            return portLost();
        }
    }
    return finish(ExitSent);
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
// some slack; a device that takes nothing for StallMs is given up.
qint64 Run::drainAll() {
    const QDeadlineTimer overall(port->wireTimeMs(port->queuedBytes()) + DrainSlackMs);
    QElapsedTimer sinceTaken;
    sinceTaken.start();
    qint64 left = port->queuedBytes();
    while (left > 0 && port->PortOpen() && !overall.hasExpired() &&
           sinceTaken.elapsed() < StallMs) {
        const qint64 before = left;
        const qint64 cap = std::min<qint64>(overall.remainingTime(), StallMs);
        left = port->drain(static_cast<int>(std::max<qint64>(cap, 1)));
        if (left < before) {
            sinceTaken.restart();
        }
    }
    return port->PortOpen() ? left : 0;
}

// Every frame handed over leaves the process before it ends.
int Run::finish(int status) {
    if (!port) {
        return status;
    }
    const qint64 left = drainAll();
    if (lost()) {
        return portLost();
    }
    if (left > 0) {
        say(unsentAtEndText(port->CommPort(), left, port->device()));
        return ExitPortError;
    }
    return status;
}

int Run::exec() {
    const QString dir = folder();
    if (dir.isEmpty()) {
        return usage(QStringLiteral("kein Konfigurationsordner bekannt (HOME nicht gesetzt)"));
    }
    if (!QFileInfo(dir).isDir()) {
        return usage(QStringLiteral("kein Ordner „%1“").arg(dir));
    }
    std::optional<Target> where;
    if (!o.dryRun) {
        where = target(dir);
        if (!where) {
            return usage(ChoosePortText +
                         QStringLiteral(" Port mit --port N oder --device PFAD angeben, oder in "
                                        "Zeile 1 von tavello.ini in ") +
                         dir + QStringLiteral("."));
        }
    }
    std::function<QDateTime()> clock = env.clock;
    if (o.clockStart) {
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        clock = [start = *o.clockStart, since] { return start.addMSecs(since->elapsed()); };
    }
    const std::vector<Step> all = steps(dir, clock);
    // Every rule is asked before anything goes out: a refusal sends nothing at all.
    for (const Step& step : all) {
        const Frame frame = step.frame();
        if (!frame.sends()) {
            say(frame.status);
            return ExitRefused;
        }
    }
    if (where && !openPort(*where)) {
        sayProblem(failure);
        return ExitPortError;
    }
    if (env.stop) {
        QObject::connect(env.stop, &StopSignals::requested, &receiver,
                         [this](int signalNumber) { stopSignal = signalNumber; });
        env.stop->arm();
    }
    return send(all);
}

} // namespace

int runSend(const QStringList& arguments, const SendEnvironment& env) {
    const SendLine line = parseSendLine(arguments);
    switch (line.action) {
    case SendLine::Action::Help:
    case SendLine::Action::Version:
        env.out(line.action == SendLine::Action::Help ? sendHelpText().chopped(1)
                                                      : sendVersionText());
        if (const int error = env.outError ? env.outError() : 0) {
            env.err(outputFailedLine(QStringLiteral("glimmora-send"), error));
            return ExitUsage;
        }
        return ExitSent;
    case SendLine::Action::Usage:
        env.err(sendMessageLine(line.error));
        env.err(sendUsageHint());
        return ExitUsage;
    case SendLine::Action::Send:
        break;
    }
    return Run(line.options, env).exec();
}
