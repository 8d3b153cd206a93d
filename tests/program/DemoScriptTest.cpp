// scripts/demo, as scripts/run --demo starts it: the monitor and the window in a fresh
// demo folder. However the demo ends, the monitor stops and the folder is removed.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "support/QtPrinters.h"

namespace {

// The pids in process group `group` whose command name is `name`.
QList<pid_t> processesInGroup(pid_t group, const QByteArray& name) {
    QList<pid_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const pid_t pid = entry.toInt(&numeric);
        if (!numeric) {
            continue;
        }
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // pid (comm) state ppid pgrp ...
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (open < 0 || close < open || rest.size() < 3 || rest[0] == "Z") {
            continue;
        }
        if (line.mid(open + 1, close - open - 1) == name && rest[2].toInt() == group) {
            found.append(pid);
        }
    }
    return found;
}

bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

// scripts/demo as scripts/run starts it, its demo folder made in `tmp`.
void startDemo(QProcess& demo, const QString& tmp, QProcessEnvironment env) {
    env.insert("TMPDIR", tmp);
    demo.setProcessEnvironment(env);
    demo.setChildProcessModifier([] { ::setsid(); }); // a terminal's job of its own
    demo.start(QStringLiteral(GLIMMORA_SOURCE_DIR "/scripts/demo"),
               {QStringLiteral(GLIMMORA_BUILD_DIR)});
}

} // namespace

TEST(DemoScript, EveryEndRemovesTheFolderAndStopsTheMonitor) {
    struct Case {
        const char* name;
        int signal;
        bool wholeGroup; // Ctrl+C or a closed terminal reach every process of the demo
    };
    const Case cases[] = {
        {"Ctrl+C", SIGINT, true},
        {"SIGTERM to the demo", SIGTERM, true},
        {"terminal closed", SIGHUP, true},
        {"window ended", SIGKILL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        startDemo(demo, tmp.path(), env);
        ASSERT_TRUE(demo.waitForStarted());
        const pid_t group = static_cast<pid_t>(demo.processId());
        ASSERT_TRUE(waitFor([&] { return !processesInGroup(group, "glimmora").isEmpty(); }));
        const QStringList folders = QDir(tmp.path()).entryList({"glimmora-demo.*"}, QDir::Dirs);
        ASSERT_EQ(folders.size(), 1);
        ASSERT_TRUE(
            waitFor([&] { return QFileInfo(tmp.filePath(folders[0] + "/COM1")).isSymLink(); }));

        if (c.wholeGroup) {
            ::kill(-group, c.signal);
        } else {
            ::kill(processesInGroup(group, "glimmora").value(0), c.signal);
        }
        ASSERT_TRUE(demo.waitForFinished(20000)) << demo.readAllStandardError().toStdString();
        EXPECT_EQ(QDir(tmp.path())
                      .entryList({"glimmora-demo.*"}, QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_TRUE(processesInGroup(group, "glimmora-monito").isEmpty());
        if (c.wholeGroup) { // the caller learns which signal ended the demo
            EXPECT_EQ(demo.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(demo.exitCode(), 0);
        }
    }
}

// A window that cannot open ends the demo with its failure, not with success.
TEST(DemoScript, AWindowThatCannotOpenEndsTheDemoWithItsStatus) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", ":98765"); // no X server listens there
    env.remove("WAYLAND_DISPLAY");
    startDemo(demo, tmp.path(), env);
    ASSERT_TRUE(demo.waitForStarted());
    const pid_t group = static_cast<pid_t>(demo.processId());
    ASSERT_TRUE(demo.waitForFinished(20000));
    EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    EXPECT_EQ(
        QDir(tmp.path()).entryList({"glimmora-demo.*"}, QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
    EXPECT_TRUE(processesInGroup(group, "glimmora-monito").isEmpty());
}
