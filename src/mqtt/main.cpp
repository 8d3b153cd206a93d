// glimmora-mqtt: the clock on the home network, a bridge between an MQTT
// broker and one clock's adapter.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <unistd.h>

#include "base/FileAccess.h"
#include "base/Language.h"
#include "base/LineOutput.h"
#include "base/ProgramOptions.h"
#include "base/SignalBridge.h"
#include "commands/AdapterOptions.h"
#include "link/PortSurvey.h"
#include "mqtt/BridgeOptions.h"
#include "mqtt/MqttFace.h"
#include "service/ClockService.h"
#include "web/WebFace.h"

namespace {

const QString Program = QStringLiteral("glimmora-mqtt");

// How long the end waits for a reader of standard error that takes nothing, and at most.
constexpr int StallMs = 1000;
constexpr int EndWaitMs = 3000;

// Standard error (the journal), written on a thread of its own: a reader that
// never reads holds up neither the commands nor the goodbye.
LineOutput* errorLines = nullptr;

void err(const QString& line) {
    errorLines->put(line.toUtf8());
}

int end(int status) {
    errorLines->flush(StallMs, EndWaitMs);
    return status;
}

int usage(const QString& problem) {
    for (const QString& line : bridgeUsageLines(problem)) {
        err(line);
    }
    return end(BridgeUsage);
}

// The folder of the files and the port, as glimmora-send finds them.
std::optional<ServiceEnvironment> environmentFor(const BridgeOptions& o, QString* problem) {
    ServiceEnvironment env;
    env.err = err;
    env.folder = adapterFolder(o.adapter, currentFolder());
    if (const std::optional<QString> unusable = folderProblem(env.folder)) {
        *problem = *unusable;
        return std::nullopt;
    }
    const std::optional<AdapterTarget> target =
        adapterTarget(o.adapter, env.folder, currentFolder(),
                      [](const QString& text) { err(Program + QStringLiteral(": ") + text); });
    if (!target) {
        *problem = noPortText(env.folder);
        return std::nullopt;
    }
    env.portNumber = target->number;
    env.resolver = target->resolver;
    return env;
}

// --ports: the ports of the folder, as glimmora-send lists them.
int listPorts(const BridgeOptions& o) {
    const QString folder = adapterFolder(o.adapter, currentFolder());
    if (const std::optional<QString> problem = folderProblem(folder)) {
        return usage(*problem);
    }
    const QStringList lines = portListing(folder);
    return printProgramText(Program, lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
}

// The web face's setup from its options: the listen address, the login, HTTPS.
std::optional<WebSetup> webSetupFor(const BridgeOptions& o, const ServiceEnvironment& env,
                                    QString* problem) {
    WebSetup setup;
    const std::optional<WebListen> listen = parseWebListen(o.web, problem);
    if (!listen) {
        return std::nullopt;
    }
    setup.listen = *listen;
    *problem = webSetupProblem(setup.listen, !o.webPasswordFile.isEmpty(), !o.webCert.isEmpty(),
                               !o.webKey.isEmpty());
    if (!problem->isEmpty()) {
        return std::nullopt;
    }
    if (!o.webPasswordFile.isEmpty()) {
        const PasswordHashRead read = readPasswordHash(o.webPasswordFile);
        if (!read.error.isEmpty()) {
            *problem = read.error;
            return std::nullopt;
        }
        setup.passwordHash = read.hash;
    }
    if (!o.webCert.isEmpty()) {
        setup.tls = loadWebTls(o.webCert, o.webKey, problem);
        if (!setup.tls) {
            return std::nullopt;
        }
    }
    setup.id = o.id;
    setup.folder = env.folder;
    setup.err = err;
    return setup;
}

// What the web face asks of the service, and of the MQTT face for the other
// clocks on the broker (none without one).
WebClock webClockOf(ClockService& service, MqttFace* face) {
    WebClock c;
    c.submit = [&service](const QByteArray& payload, const QString& source) {
        service.submit(payload, source);
    };
    c.pressKey = [&service](const QString& source) { service.pressKey(source); };
    c.releaseKey = [&service](const QString& source) { service.releaseKey(source); };
    c.adapter = [&service] { return service.adapterJson(); };
    c.recentAnswers = [&service] { return service.recentAnswers(); };
    if (face != nullptr) {
        c.sendToClock = [face](const QString& clock, const QByteArray& payload) {
            return face->sendToClock(clock, payload);
        };
        c.clocks = [face] { return face->otherClocks(); };
    }
    return c;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before anything opens a file: a stream that was closed is no file of ours.
    holdStandardStream(STDIN_FILENO);
    holdStandardStream(STDOUT_FILENO);
    holdStandardStream(STDERR_FILENO);
    // Before the port is opened. A further signal during the goodbye is one more
    // stop, which the bridge has begun already; the goodbye itself is bounded.
    // A broker that goes away shows as a failed write, not as SIGPIPE.
    SignalBridge::install(SignalBridge::Second::Queued);
    LineOutput errors(STDERR_FILENO);
    errorLines = &errors;
    const QStringList arguments = argumentsFromBytes(argc, argv); // paths by their own bytes
    // Nothing in the bridge runs on GLib's main loop: Qt's own event loop keeps about
    // 0.3 MiB of GLib's pages out of its resident memory. It starts no other program.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    installLanguage(callLanguage(arguments.mid(1)), QtTexts::Skipped);
    BridgeLine line = parseBridgeLine(arguments.mid(1));
    if (line.language) {
        // Named by the configuration file: read again, so that its messages speak it too.
        installLanguage(*line.language, QtTexts::Skipped);
        line = parseBridgeLine(arguments.mid(1));
    }
    switch (line.action) {
    case BridgeLine::Action::Help:
        return end(printProgramText(Program, bridgeHelpText()));
    case BridgeLine::Action::Version:
        return end(printProgramText(Program, bridgeVersionText() + u'\n'));
    case BridgeLine::Action::Usage:
        return usage(line.error);
    case BridgeLine::Action::Ports:
        return end(listPorts(line.options));
    case BridgeLine::Action::Run:
        break;
    }
    const BridgeOptions& o = line.options;
    QByteArray password;
    if (!o.passwordFile.isEmpty()) {
        const PasswordRead read = readPasswordFile(o.passwordFile);
        if (!read.error.isEmpty()) {
            return usage(read.error);
        }
        if (!read.warning.isEmpty()) {
            err(Program + QStringLiteral(": ") + read.warning);
        }
        password = read.password;
    }
    SignalBridge stop;
    if (o.removeDiscovery) {
        DiscoveryRemoval removal(o, password, err);
        QObject::connect(&removal, &DiscoveryRemoval::finished, &app, &QCoreApplication::exit);
        QObject::connect(&stop, &SignalBridge::stopRequested, &app,
                         [&app] { app.exit(BridgeEnded); });
        removal.start();
        return end(app.exec());
    }
    QString problem;
    std::optional<ServiceEnvironment> env = environmentFor(o, &problem);
    if (!env) {
        return usage(problem);
    }
    env->clock = [] { return QDateTime::currentDateTime(); };
    if (o.clockStart) {
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        env->clock = [start = *o.clockStart, since] { return start.addMSecs(since->elapsed()); };
    }
    std::optional<WebSetup> webSetup;
    if (!o.web.isEmpty()) {
        webSetup = webSetupFor(o, *env, &problem);
        if (!webSetup) {
            return usage(problem);
        }
    }
    ClockService service(ServiceOptions{o.pauseMs, o.dailySync, o.schedule}, *env);
    std::unique_ptr<MqttFace> face;
    if (o.hasBroker()) {
        face = std::make_unique<MqttFace>(o, password, service, err);
        QObject::connect(face.get(), &MqttFace::finished, &app, &QCoreApplication::exit);
    }
    std::unique_ptr<WebFace> web;
    if (webSetup) {
        if (!webSetup->tls) {
            // Qt's HTTP server asks for a TLS backend at its start, which loads every TLS
            // plugin with its libraries; without HTTPS the bridge loads no plugin at all.
            QCoreApplication::setLibraryPaths({});
        }
        web = std::make_unique<WebFace>(*webSetup, webClockOf(service, face.get()));
        QObject::connect(&service, &ClockService::answered, web.get(),
                         [&web](const QJsonObject& answer) { web->pushAnswer(answer); });
        QObject::connect(&service, &ClockService::adapterChanged, web.get(), &WebFace::pushAdapter);
        if (face) {
            QObject::connect(face.get(), &MqttFace::clocksChanged, web.get(), &WebFace::pushClocks);
            QObject::connect(face.get(), &MqttFace::clockAnswered, web.get(),
                             [&web](const QJsonObject& answer, const QString& clock) {
                                 web->pushAnswer(answer, clock);
                             });
        }
    }
    QObject::connect(&stop, &SignalBridge::stopRequested, &app, [&] {
        if (web) {
            web->stop(); // a key held on a page goes up before the service ends
        }
        if (face) {
            face->stop();
            return;
        }
        service.stop();
        app.exit(BridgeEnded);
    });
    // Listening first: an address that cannot be served ends the bridge before the
    // adapter is taken.
    if (web && !web->start(&problem)) {
        return usage(problem);
    }
    service.start();
    if (face) {
        face->start();
    }
    return end(app.exec());
}
