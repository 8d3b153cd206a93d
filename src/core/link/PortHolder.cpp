#include "link/PortHolder.h"

#include <QByteArrayList>
#include <QFileInfo>

#include "base/ControlEscapes.h"
#include "base/FileAccess.h"
#include "link/PortLock.h"

#include <sys/stat.h>

namespace {

// A command line or a configuration file that is longer is none of a bridge's.
constexpr qint64 MaxCommandLineBytes = 64 * 1024;
constexpr qint64 MaxConfigBytes = 64 * 1024;

// What the bridge's options say of its id, topic prefix and configuration file,
// as its parser reads them: "--id X" or "--id=X", up to a lone "--".
struct BridgeCall {
    std::optional<QString> id;
    std::optional<QString> topicPrefix;
    std::optional<QString> config;
};

BridgeCall readCall(const QByteArray& cmdline) {
    BridgeCall call;
    QByteArrayList args = cmdline.split('\0');
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QByteArray& arg = args[i];
        if (arg == "--") {
            break;
        }
        for (auto [name, value] :
             {std::pair{QByteArrayLiteral("--id"), &call.id},
              std::pair{QByteArrayLiteral("--topic-prefix"), &call.topicPrefix},
              std::pair{QByteArrayLiteral("--config"), &call.config}}) {
            if (arg == name && i + 1 < args.size()) {
                *value = pathFromBytes(args[++i]);
            } else if (arg.startsWith(name + '=')) {
                *value = pathFromBytes(arg.mid(name.size() + 1));
            }
        }
    }
    return call;
}

// "key = value" lines of the bridge's configuration file; the command line comes first.
void readConfig(const QByteArray& text, BridgeCall& call) {
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('#') || equals < 0) {
            continue;
        }
        const QByteArray key = line.left(equals).trimmed();
        const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
        if (key == "id" && !call.id) {
            call.id = value;
        } else if (key == "topic-prefix" && !call.topicPrefix) {
            call.topicPrefix = value;
        }
    }
}

} // namespace

std::optional<BridgeHolder> bridgeHolding(const QString& device, const QString& procRoot) {
    struct stat st {};
    if (::stat(pathToBytes(device).constData(), &st) != 0) {
        return std::nullopt;
    }
    const std::optional<std::vector<qint64>> holders =
        lockHolders(st, procRoot + QStringLiteral("/locks"));
    for (const qint64 pid : holders.value_or(std::vector<qint64>{})) {
        const QString process = procRoot + u'/' + QString::number(pid);
        if (pid <= 0 ||
            readSmallFile(process + QStringLiteral("/comm"), 64).value_or(QByteArray()).trimmed() !=
                "glimmora-mqtt") {
            continue;
        }
        BridgeHolder holder;
        holder.pid = pid;
        BridgeCall call =
            readCall(readSmallFile(process + QStringLiteral("/cmdline"), MaxCommandLineBytes)
                         .value_or(QByteArray()));
        if (call.config && !call.config->isEmpty()) {
            // Relative to the bridge's folder, which only its own user may follow.
            const QString file = QFileInfo(*call.config).isAbsolute()
                                     ? *call.config
                                     : process + QStringLiteral("/cwd/") + *call.config;
            if (const std::optional<QByteArray> text = readSmallFile(file, MaxConfigBytes)) {
                readConfig(*text, call);
            }
        }
        // Said on a terminal: another user's process may have named itself so.
        holder.id = escapedControls(call.id.value_or(QString()));
        if (call.topicPrefix && !call.topicPrefix->isEmpty()) {
            holder.topicPrefix = escapedControls(*call.topicPrefix);
        }
        return holder;
    }
    return std::nullopt;
}
