// The three built programs with folders as users have them: a name that is no
// UTF-8, no home folder, a path written with "/./", another user's link in a
// shared folder. Arguments and working folders go to the programs as bytes.
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/Pty.h"
#include "support/RawProcess.h"

namespace {

const QByteArray Window = GLIMMORA_PROGRAM;
const QByteArray Send = GLIMMORA_SEND_PROGRAM;
const QByteArray Monitor = GLIMMORA_MONITOR_PROGRAM;

// A folder name in Latin-1, as an old system or a USB stick leaves it.
const QByteArray Latin1Name = "Uhr-M\xfcller";

using Env = std::map<QByteArray, std::optional<QByteArray>>;

// No display at all: the window ends before it touches a folder.
Env noDisplay() {
    return {{"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"QT_QPA_PLATFORM", std::nullopt}};
}
Env offscreen() {
    Env env = noDisplay();
    env["QT_QPA_PLATFORM"] = "offscreen";
    return env;
}

bool isLink(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
bool exists(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}
void put(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);
}
// The names in a folder, as bytes.
QByteArrayList entries(const QByteArray& folder) {
    QByteArrayList names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name != "." && name != "..") {
                names << name;
            }
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}
// Waits until the entry appears (the window makes its files while it starts).
bool appears(const QByteArray& path, int timeoutMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!exists(path) && clock.elapsed() < timeoutMs) {
        ::usleep(20000);
    }
    return exists(path);
}

class Folders : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    void TearDown() override { removeTree(root()); }
    QByteArray root() const { return QFile::encodeName(tmp.path()); }
    QTemporaryDir tmp;
};

} // namespace

// The folder is reached by its own bytes, whether it is named on the command line
// or is the current one: the monitor links its port there, the sender finds that
// link and the settings file there, the window keeps its files there.
TEST_F(Folders, NameThatIsNoUtf8ReachesThatFolderInEveryProgram) {
    const QByteArray folder = root() + '/' + Latin1Name;
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    put(folder + "/tavello.ini", " 2 \r\n");

    RawProcess monitor({Monitor, "--dir", folder, "--port", "2"}, root());
    ASSERT_TRUE(monitor.waitForOutput("bereit")) << monitor.err.toStdString();
    EXPECT_TRUE(isLink(folder + "/COM2"));

    struct Case {
        const char* name;
        QByteArrayList argv;
        QByteArray workingDir;
    };
    const std::vector<Case> sends = {
        {"--dir", {Send, "--dir", folder, "--port", "2", "05"}, root()},
        {"started inside", {Send, "06"}, folder},
    };
    for (const Case& c : sends) {
        SCOPED_TRACE(c.name);
        const RawRun run = runRaw(c.argv, c.workingDir, noDisplay());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
    EXPECT_TRUE(monitor.waitForOutput("Schritt 6")) << monitor.out.toStdString();
    EXPECT_TRUE(monitor.out.contains("Schritt 5")) << monitor.out.toStdString();

    monitor.signal(SIGTERM);
    ASSERT_TRUE(monitor.finish());
    EXPECT_EQ(monitor.status, 0) << monitor.err.toStdString();
    EXPECT_FALSE(exists(folder + "/COM2"));

    // The window: a new folder made under that name, and the one it starts in.
    const QByteArray made = folder + "/Neu-M\xfc";
    const std::vector<Case> windows = {
        {"--dir", {Window, "--dir", made}, root()},
        {"started inside", {Window}, folder},
    };
    for (const Case& c : windows) {
        SCOPED_TRACE(c.name);
        RawProcess window(c.argv, c.workingDir, offscreen());
        const QByteArray files = c.workingDir == folder ? folder : made;
        EXPECT_TRUE(appears(files + "/Tavello.imp")) << window.err.toStdString();
        window.signal(SIGKILL);
        window.finish();
    }
    EXPECT_EQ(entries(root()), QByteArrayList{Latin1Name});
    EXPECT_EQ(entries(folder), (QByteArrayList{"Neu-M\xfc", "Tavello.imp", "tavello.ini"}));
    EXPECT_EQ(entries(made), (QByteArrayList{"Tavello.imp", "tavello.ini"}));
}

// The per-user folder by the XDG rule: XDG_CONFIG_HOME only when it is absolute,
// else HOME/.config; with neither there is none, and both programs say so. For
// glimmora-send no folder means no port known (4); one that is missing is the
// window's to make, and the second line says how.
TEST_F(Folders, UserConfigFolderNeedsAnAbsoluteHomeOrConfigFolder) {
    const QByteArray home = root() + "/home";
    struct Case {
        const char* name;
        QByteArray program;
        Env env;
        int status;
        QByteArray said;
        bool windowHint = false;
    };
    const QByteArray none = "kein Konfigurationsordner bekannt (HOME nicht gesetzt)";
    const std::vector<Case> cases = {
        {"window without HOME", Window, {{"HOME", std::nullopt}}, 1, "glimmora: " + none},
        {"sender without HOME", Send, {{"HOME", std::nullopt}}, 4, "glimmora-send: " + none},
        {"relative XDG_CONFIG_HOME",
         Send,
         {{"HOME", home}, {"XDG_CONFIG_HOME", "config"}},
         4,
         "glimmora-send: kein Ordner „" + home + "/.config/glimmora“\n",
         true},
        {"XDG_CONFIG_HOME with /./",
         Send,
         {{"HOME", std::nullopt}, {"XDG_CONFIG_HOME", root() + "/./cfg/"}},
         4,
         "glimmora-send: kein Ordner „" + root() + "/cfg/glimmora“\n",
         true},
    };
    const QByteArray hint = "Das Fenster legt ihn an, wenn es aus dem Menü startet "
                            "(glimmora --user-config); dort den Port wählen und mit „Ende“ "
                            "beenden, dann kennt glimmora-send den Port.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Env env = noDisplay();
        env["XDG_CONFIG_HOME"] = std::nullopt;
        for (const auto& [name, value] : c.env) {
            env[name] = value;
        }
        QByteArrayList argv{c.program, "--user-config"};
        if (c.program == Send) {
            argv << "--port"
                 << "1"
                 << "05";
        }
        const RawRun run = runRaw(argv, root(), env);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.startsWith(c.said)) << run.err.toStdString();
        if (c.windowHint) {
            EXPECT_EQ(run.err, c.said + hint);
        }
        EXPECT_EQ(entries(root()), QByteArrayList{});
    }
}

// Messages name a folder in its clean form, whatever way the user wrote it.
TEST_F(Folders, MessagesShowCleanedPaths) {
    ASSERT_EQ(::mkdir((root() + "/sub").constData(), 0755), 0);
    put(root() + "/datei", "");
    struct Case {
        const char* name;
        QByteArrayList argv;
        Env env;
        QByteArray said; // on standard error, or standard output for a monitor that runs
    };
    const std::vector<Case> cases = {
        {"monitor, folder missing",
         {Monitor, "--dir", root() + "/./fehlt/"},
         noDisplay(),
         "„" + root() + "/fehlt“"},
        {"monitor, link made",
         {Monitor, "--dir", root() + "//sub/."},
         noDisplay(),
         "„" + root() + "/sub/COM1“"},
        {"sender, folder missing",
         {Send, "--dir", root() + "/sub/../fehlt", "05"},
         noDisplay(),
         "„" + root() + "/fehlt“"},
        {"sender, no port",
         {Send, "--dir", root() + "/./sub/", "05"},
         noDisplay(),
         "tavello.ini in " + root() + "/sub."},
        {"window, no folder",
         {Window, "--dir", root() + "/./datei"},
         offscreen(),
         "„" + root() + "/datei“ ist kein Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawProcess p(c.argv, root(), c.env);
        p.waitForOutput("bereit", 2000);
        p.signal(SIGTERM);
        ASSERT_TRUE(p.finish());
        const QByteArray said = p.out + p.err;
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        EXPECT_FALSE(said.contains("/./")) << said.toStdString();
        EXPECT_FALSE(said.contains("//")) << said.toStdString();
    }
}

// In a shared folder (sticky and writable by all, like /tmp) the sender and the
// monitor follow another user's link no more than the kernel would: the port is
// not opened through it and no link is made behind it.
TEST_F(Folders, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    const uid_t other = 54321; // no one's: only its number counts
    const QByteArray shared = root() + "/shared";
    const QByteArray elsewhere = root() + "/elsewhere";
    ASSERT_EQ(::mkdir(shared.constData(), 0755), 0);
    ASSERT_EQ(::mkdir(elsewhere.constData(), 0755), 0);
    ASSERT_EQ(::chmod(shared.constData(), 01777), 0);
    Pty pty;
    const QByteArray com = shared + "/COM1";
    ASSERT_EQ(::symlink(QFile::encodeName(pty.slavePath()).constData(), com.constData()), 0);
    ASSERT_EQ(::lchown(com.constData(), other, other), 0);
    const QByteArray folderLink = shared + "/uhr";
    ASSERT_EQ(::symlink(elsewhere.constData(), folderLink.constData()), 0);
    ASSERT_EQ(::lchown(folderLink.constData(), other, other), 0);

    const RawRun sent = runRaw({Send, "--dir", shared, "--port", "1", "05"}, root(), noDisplay());
    ASSERT_TRUE(sent.finished);
    EXPECT_EQ(sent.status, 5); // no access: waiting does not mend it
    EXPECT_TRUE(sent.err.contains("fremde Verknüpfung")) << sent.err.toStdString();
    EXPECT_EQ(pty.drain(), QByteArray());

    const RawRun monitored = runRaw({Monitor, "--dir", folderLink}, root(), noDisplay());
    ASSERT_TRUE(monitored.finished);
    EXPECT_EQ(monitored.status, 1);
    EXPECT_TRUE(monitored.err.contains("fremde Verknüpfung")) << monitored.err.toStdString();
    EXPECT_EQ(entries(elsewhere), QByteArrayList{});

    // The same links as our own are followed.
    ASSERT_EQ(::lchown(com.constData(), 0, 0), 0);
    EXPECT_EQ(runRaw({Send, "--dir", shared, "--port", "1", "05"}, root(), noDisplay()).status, 0);
    EXPECT_EQ(pty.read(4), QByteArray("05++"));
}
