// glimmora-mqtt: the clock on the home network, a bridge between an MQTT
// broker and one clock's adapter.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <memory>

#include "link/PortNames.h"
#include "mqtt/Bridge.h"
#include "mqtt/BridgeOptions.h"
#include "send/Sender.h"
#include "settings/ProcessLimits.h"
#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"

namespace {

void writeLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void err(const QString& line) {
    writeLine(stderr, line);
}

int usage(const QString& problem) {
    err(QStringLiteral("glimmora-mqtt: ") + problem);
    err(bridgeUsageHint());
    return BridgeUsage;
}

// The folder of the files and the port, as glimmora-send finds them.
std::optional<BridgeEnvironment> environmentFor(const BridgeOptions& o, QString* problem) {
    BridgeEnvironment env;
    env.err = err;
    env.folder = o.userConfig ? userConfigFolder()
                              : QDir::cleanPath(QDir::current().absoluteFilePath(
                                    o.dir.isEmpty() ? QStringLiteral(".") : o.dir));
    if (env.folder.isEmpty()) {
        *problem = QStringLiteral("kein Konfigurationsordner bekannt (HOME nicht gesetzt)");
        return std::nullopt;
    }
    if (!QFileInfo(env.folder).isDir()) {
        *problem = QStringLiteral("kein Ordner „%1“").arg(env.folder);
        return std::nullopt;
    }
    if (!o.device.isEmpty()) {
        QString device = o.device;
        const QString here = QDir::current().absoluteFilePath(device);
        if (QDir::isRelativePath(device) && QFileInfo::exists(here)) {
            device = here;
        }
        env.resolver = [device](int) { return device; };
        return env;
    }
    int number = o.port;
    if (number == 0) {
        if (const std::optional<FileStart> file = readFileStart(env.folder, SettingsReadName)) {
            number = readSettings(file->bytes).comNr.value_or(0);
        }
    }
    if (number == 0) {
        *problem =
            ChoosePortText +
            QStringLiteral(" Port mit --port N oder --device PFAD angeben, oder in Zeile 1 von "
                           "tavello.ini in ") +
            env.folder + QStringLiteral(".");
        return std::nullopt;
    }
    env.portNumber = number;
    const QString folder = env.folder;
    env.resolver = [folder](int n) { return TxPort::defaultDevice(n, folder); };
    return env;
}

} // namespace

int main(int argc, char* argv[]) {
    ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN); // a broker that goes away must not end the bridge
    const BridgeLine line = parseBridgeLine(app.arguments().mid(1));
    switch (line.action) {
    case BridgeLine::Action::Help:
        writeLine(stdout, bridgeHelpText().chopped(1));
        return BridgeEnded;
    case BridgeLine::Action::Version:
        writeLine(stdout, bridgeVersionText());
        return BridgeEnded;
    case BridgeLine::Action::Usage:
        return usage(line.error);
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
            err(QStringLiteral("glimmora-mqtt: ") + read.warning);
        }
        password = read.password;
    }
    StopSignals stop;
    stop.arm();
    if (o.removeDiscovery) {
        DiscoveryRemoval removal(o, password, err);
        QObject::connect(&removal, &DiscoveryRemoval::finished, &app, &QCoreApplication::exit);
        QObject::connect(&stop, &StopSignals::requested, &app, [&app] { app.exit(BridgeEnded); });
        removal.start();
        return app.exec();
    }
    QString problem;
    std::optional<BridgeEnvironment> env = environmentFor(o, &problem);
    if (!env) {
        return usage(problem);
    }
    env->clock = [] { return QDateTime::currentDateTime(); };
    if (o.clockStart) {
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        env->clock = [start = *o.clockStart, since] { return start.addMSecs(since->elapsed()); };
    }
    Bridge bridge(o, password, *env);
    QObject::connect(&bridge, &Bridge::finished, &app, &QCoreApplication::exit);
    QObject::connect(&stop, &StopSignals::requested, &bridge, &Bridge::stop);
    bridge.start();
    return app.exec();
}
