// The installed systemd units as systemd reads them, and the nightly time sync's
// service run as systemd runs it: what it retries must be what waiting can mend.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <sys/stat.h>

#include "InstalledTree.h"
#include "link/PortLock.h"
#include "support/Broker.h"
#include "support/Pty.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of KEY= in a unit; empty when it is not set.
QString unitValue(const QByteArray& unit, const QString& key) {
    for (const QString& line : QString::fromUtf8(unit).split(u'\n')) {
        if (line.startsWith(key + u'=')) {
            return line.mid(key.size() + 1).trimmed();
        }
    }
    return {};
}

// Whether the process holds its lock on the device, as the kernel lists it.
bool holds(qint64 pid, const QString& device) {
    struct stat st {};
    if (::stat(QFile::encodeName(device).constData(), &st) != 0) {
        return false;
    }
    const std::vector<qint64> holders = lockHolders(st).value_or(std::vector<qint64>{});
    return std::find(holders.begin(), holders.end(), pid) != holders.end();
}

class InstalledUnits : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix = installedPrefix();
        ASSERT_FALSE(prefix.isEmpty()) << installProblem().toStdString();
    }
    QString prefix;
};

TEST_F(InstalledUnits, SystemdReadsThemWithoutAWord) {
    const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    if (analyze.isEmpty()) {
        GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd)";
    }
    // A user manager needs a runtime folder of its own.
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // A template is verified as one of its instances.
    QTemporaryDir instances;
    const QString bridge = instances.filePath(QStringLiteral("glimmora-mqtt@wohnzimmer.service"));
    ASSERT_TRUE(QFile::link(prefix + "/lib/systemd/system/glimmora-mqtt@.service", bridge));
    struct Case {
        const char* name;
        QStringList units;
        bool user;
    };
    const std::vector<Case> cases = {
        {"the nightly time sync",
         {prefix + "/lib/systemd/user/glimmora-uhr-stellen.timer",
          prefix + "/lib/systemd/user/glimmora-uhr-stellen.service"},
         true},
        {"the bridge", {bridge}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& unit : c.units) {
            // The installed program, not /usr/bin's: the unit follows the prefix.
            const QString exec = unitValue(readAll(unit), QStringLiteral("ExecStart"));
            if (!exec.isEmpty()) {
                EXPECT_TRUE(exec.startsWith(prefix + "/bin/")) << exec.toStdString();
            }
        }
        QStringList arguments{QStringLiteral("verify"), QStringLiteral("--man=no")};
        if (c.user) {
            arguments.prepend(QStringLiteral("--user"));
        }
        const ToolRun verify = runTool(analyze, arguments + c.units, env);
        ASSERT_TRUE(verify.finished);
        // Unknown keys and bad values are only warned about: any word about our
        // units is a fault.
        EXPECT_EQ(verify.status, 0) << (verify.out + verify.err).toStdString();
        EXPECT_FALSE((verify.out + verify.err).contains("glimmora"))
            << (verify.out + verify.err).toStdString();
    }
}

// The service's own command, in the situations of a first night: each outcome is
// retried by systemd exactly when waiting can mend it, and a port that the bridge
// holds ends the run as a success: setting the clock is the bridge's job then.
TEST_F(InstalledUnits, TimeSyncRetriesAMissingPortOnlyAndSaysWhenNoneIsKnown) {
    const QByteArray service = readAll(prefix + "/lib/systemd/user/glimmora-uhr-stellen.service");
    ASSERT_EQ(unitValue(service, QStringLiteral("Restart")), QStringLiteral("on-failure"));
    std::set<int> final;
    std::set<int> success{0};
    for (const auto& [key, statuses] :
         {std::pair{QStringLiteral("RestartPreventExitStatus"), &final},
          std::pair{QStringLiteral("SuccessExitStatus"), &success}}) {
        for (const QString& status : unitValue(service, key).split(u' ', Qt::SkipEmptyParts)) {
            statuses->insert(status.toInt());
        }
    }
    const QStringList command =
        unitValue(service, QStringLiteral("ExecStart")).split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(command.size(), 2);
    ASSERT_TRUE(command.contains(QStringLiteral("--user-config")));

    Pty pty;
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> make; // null: no folder at all
        bool retried;
        bool sent;
        QByteArray said; // on standard error
        bool bridgeHolds = false;
        bool succeeds = false; // as systemd counts it
    };
    const auto settings = [](const QString& folder, const QByteArray& firstLine) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile ini(folder + "/tavello.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(firstLine + "\r\n");
    };
    const std::vector<Case> cases = {
        {"the window never started", nullptr, false, false,
         "Das Fenster legt ihn an, wenn es aus dem Menü startet"},
        {"no port chosen", [&](const QString& folder) { settings(folder, " 0 "); }, false, false,
         "Erst COM-Port auswählen!"},
        {"the adapter unplugged",
         [&](const QString& folder) {
             settings(folder, " 3 ");
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/glimmora-fehlt"), folder + "/COM3"));
         },
         true, false, "COM3"},
        {"the adapter there",
         [&](const QString& folder) {
             settings(folder, " 3 ");
             ASSERT_TRUE(QFile::link(pty.slavePath(), folder + "/COM3"));
         },
         false, true, ""},
        {"the bridge holds the adapter",
         [&](const QString& folder) {
             settings(folder, " 3 ");
             ASSERT_TRUE(QFile::link(pty.slavePath(), folder + "/COM3"));
         },
         false, false, "COM3 hält glimmora-mqtt (Uhr „wohnzimmer“", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        if (c.make) {
            c.make(home.filePath(QStringLiteral(".config/glimmora")));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        QProcess bridge;
        if (c.bridgeHolds) {
            const int webPort = freeLocalPort();
            ASSERT_NE(webPort, 0);
            bridge.setProcessEnvironment(env);
            bridge.start(prefix + "/bin/glimmora-mqtt",
                         {QStringLiteral("--web"), QStringLiteral("127.0.0.1:%1").arg(webPort),
                          QStringLiteral("--id"), QStringLiteral("wohnzimmer"),
                          QStringLiteral("--user-config")});
            ASSERT_TRUE(bridge.waitForStarted(10000));
            waitUntil(
                [&] {
                    return holds(bridge.processId(), pty.slavePath()) ||
                           bridge.state() != QProcess::Running;
                },
                20000);
            ASSERT_TRUE(holds(bridge.processId(), pty.slavePath()))
                << bridge.readAllStandardError().toStdString();
        }
        BackgroundReader clock(pty.masterFd());
        const ToolRun run = runTool(command[0], command.mid(1), env, home.path());
        const QByteArray bytes = clock.finish();
        ASSERT_TRUE(run.finished);
        if (c.bridgeHolds) {
            bridge.terminate();
            EXPECT_TRUE(bridge.waitForFinished(10000));
        }
        EXPECT_EQ(run.status != 0 && !final.count(run.status) && !success.count(run.status),
                  c.retried)
            << run.status;
        EXPECT_EQ(success.count(run.status) == 1, c.succeeds || c.sent) << run.status;
        EXPECT_EQ(run.status == 0, c.sent) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        // Time and date: "7hhmm", "7ss" (a new minute meanwhile: its "7hhmm" first)
        // and the date, each frame ending in "++".
        if (c.sent) {
            EXPECT_GE(bytes.count("++"), 3) << bytes.toStdString();
        } else {
            EXPECT_TRUE(bytes.isEmpty()) << bytes.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString(); // --quiet
    }
}

} // namespace
