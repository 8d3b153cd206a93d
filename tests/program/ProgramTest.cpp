// The built program, started as a user starts it: help, version and usage errors
// without a display, no display at all, and the window on a virtual X server with
// its files in the chosen folder and its icon.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

#include "Version.h"
#include "support/QtPrinters.h"

namespace {

const QString Caption = QStringLiteral("TALU Glimmora Fernsteuerung V.5");

struct Outcome {
    bool finished = false; // ended by itself, not by a signal or the time limit
    int status = -1;
    QString out, err;
};

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    return env;
}

Outcome run(const QStringList& args, const QString& cwd,
            const QProcessEnvironment& env = withoutDisplay(),
            const QString& program = QStringLiteral(GLIMMORA_PROGRAM)) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    p.start(program, args);
    Outcome r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The names in a folder, blank-separated.
std::string entries(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        .join(' ')
        .toStdString();
}

// Starts the window on folder and waits until it has made both of its files, as
// it does before it runs; false when they did not come.
bool startWindowOn(QProcess& p, const QProcessEnvironment& env, const QString& cwd,
                   const QString& folder) {
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    p.start(QStringLiteral(GLIMMORA_PROGRAM), {"--dir", folder});
    if (!p.waitForStarted(10000)) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (entries(folder) != "Tavello.imp tavello.ini" && clock.elapsed() < 20000) {
        QThread::msleep(20);
    }
    return entries(folder) == "Tavello.imp tavello.ini";
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        cwd = tmp.filePath("cwd");
        ASSERT_TRUE(QDir().mkpath(cwd));
    }
    QTemporaryDir tmp;
    QString cwd; // stays empty unless the program writes where it should not
};

} // namespace

TEST_F(ProgramTest, HelpVersionAndUsageErrorsNeedNoDisplay) {
    struct Case {
        QStringList args;
        int status;
        QString outStart, errStart;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "Aufruf: glimmora [OPTION]\n", ""},
        {{"-h"}, 0, "Aufruf: glimmora [OPTION]\n", ""},
        {{"--version"}, 0, "glimmora " GLIMMORA_VERSION "\n", ""},
        {{"--gibtsnicht"}, 2, "", "glimmora: unbekannte Option „--gibtsnicht“\nAufruf: "},
        {{"--dir"}, 2, "", "glimmora: „--dir“ braucht einen Ordner\nAufruf: "},
        {{"datei"}, 2, "", "glimmora: unerwartetes Argument „datei“\nAufruf: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = run(c.args, cwd);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.left(c.outStart.size()), c.outStart);
        EXPECT_EQ(r.out.isEmpty(), c.outStart.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(r.err.left(c.errStart.size()), c.errStart);
        EXPECT_EQ(r.err.isEmpty(), c.errStart.isEmpty()) << r.err.toStdString();
    }
    EXPECT_EQ(run({"--version"}, cwd).out, QStringLiteral("glimmora " GLIMMORA_VERSION "\n"));
    EXPECT_EQ(entries(cwd), "");
}

// The three programs take their version from one place: each says the same.
TEST_F(ProgramTest, EveryProgramSaysTheOneVersion) {
    const std::vector<std::pair<QString, QString>> programs = {
        {QStringLiteral(GLIMMORA_PROGRAM), QStringLiteral("glimmora")},
        {QStringLiteral(GLIMMORA_SEND_PROGRAM), QStringLiteral("glimmora-send")},
        {QStringLiteral(GLIMMORA_MONITOR_PROGRAM), QStringLiteral("glimmora-monitor")},
    };
    for (const auto& [program, name] : programs) {
        SCOPED_TRACE(name.toStdString());
        const Outcome r = run({QStringLiteral("--version")}, cwd, withoutDisplay(), program);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, name + QStringLiteral(" " GLIMMORA_VERSION "\n"));
        EXPECT_EQ(r.err, QString());
    }
    EXPECT_EQ(entries(cwd), "");
}

TEST_F(ProgramTest, WithoutADisplayOneLineAndStatusOne) {
    const QString folder = tmp.filePath("neu");
    QProcessEnvironment unreachable = withoutDisplay();
    unreachable.insert("DISPLAY", ":4799"); // no X server there
    QProcessEnvironment xcbForced = withoutDisplay();
    xcbForced.insert("QT_QPA_PLATFORM", "xcb"); // skips the check: Qt's plugin fails itself
    struct Case {
        const char* name;
        QProcessEnvironment env;
        QString errStart;
    };
    const std::vector<Case> cases = {
        {"none", withoutDisplay(), "glimmora: Keine grafische Anzeige gefunden"},
        {"unreachable", unreachable, "glimmora: Grafische Anzeige :4799 nicht erreichbar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run({"--dir", folder}, cwd, c.env);
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.startsWith(c.errStart)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(" / ")) << r.err.toStdString(); // and in English
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder)); // nothing created for a window never shown
    }
    const Outcome r = run({}, cwd, xcbForced);
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.endsWith("glimmora: Grafische Anzeige kann nicht geöffnet werden (siehe "
                               "oben). / Cannot open the display (see above).\n"))
        << r.err.toStdString();
    EXPECT_EQ(entries(cwd), "");
}

// A stop signal (SIGTERM, Ctrl+C, a closed terminal) ends the window as its close
// box does: status 0, neither file written, nothing left beside them.
TEST_F(ProgramTest, StopSignalEndsTheWindowAsTheCloseBoxDoes) {
    QProcessEnvironment env = withoutDisplay();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir folder;
        QProcess p;
        // Both files are made empty at start; then the window runs.
        ASSERT_TRUE(startWindowOn(p, env, cwd, folder.path())) << entries(folder.path());
        ::kill(static_cast<pid_t>(p.processId()), signal);
        const bool ended = p.waitForFinished(10000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(entries(folder.path()), "Tavello.imp tavello.ini");
        for (const char* name : {"Tavello.imp", "tavello.ini"}) {
            EXPECT_EQ(QFileInfo(folder.filePath(name)).size(), 0) << name;
        }
    }
    EXPECT_EQ(entries(cwd), "");
}

// Without a login session (no XDG_RUNTIME_DIR) Qt takes a private runtime folder
// of its own, as before; it no longer says so on every start.
TEST_F(ProgramTest, NoNoteOfTheRuntimeFolderWithoutALoginSession) {
    QProcessEnvironment env = withoutDisplay();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", tmp.path()); // where Qt makes that folder
    QTemporaryDir folder;
    QProcess p;
    ASSERT_TRUE(startWindowOn(p, env, cwd, folder.path())) << entries(folder.path());
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_FALSE(err.contains("XDG_RUNTIME_DIR")) << err.toStdString();
    EXPECT_TRUE(QDir(tmp.path()).entryList({"runtime-*"}, QDir::Dirs).size() == 1)
        << entries(tmp.path());
}

namespace {

// A virtual X server of its own; it picks a free display number and reports it.
class XServer {
  public:
    XServer() {
        process.start(QStringLiteral("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 20000 &&
               process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
        }
        const QString line = QString::fromLatin1(process.readLine()).trimmed();
        if (!line.isEmpty()) {
            display = QLatin1Char(':') + line;
        }
    }
    ~XServer() {
        process.terminate();
        process.waitForFinished(5000);
    }
    QString display; // empty: it did not start
    QProcess process;
};

QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The id of the top-level window with our caption, waiting up to 30 s for it.
QString windowId(const QString& display, const QProcess& program) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && program.state() == QProcess::Running) {
        for (const QString& line :
             tool("xwininfo", {"-display", display, "-root", "-tree"}).split('\n')) {
            if (line.contains('"' + Caption + '"')) {
                return line.trimmed().section(' ', 0, 0);
            }
        }
        QThread::msleep(100);
    }
    return QString();
}

// _NET_WM_ICON: width, height and ARGB pixels, one image after the other.
std::map<int, QImage> windowIcons(const QString& display, const QString& window) {
    const QString text = tool("xprop", {"-display", display, "-id", window, "-len", "100000000",
                                        "-notype", "32c", "_NET_WM_ICON"});
    const QStringList fields = text.section('=', 1).split(',', Qt::SkipEmptyParts);
    std::vector<quint32> values;
    for (const QString& f : fields) {
        values.push_back(f.trimmed().toUInt());
    }
    std::map<int, QImage> icons;
    for (size_t i = 0; i + 2 <= values.size();) {
        const int w = static_cast<int>(values[i]), h = static_cast<int>(values[i + 1]);
        i += 2;
        if (w <= 0 || h <= 0 || i + size_t(w) * size_t(h) > values.size()) {
            break;
        }
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.setPixel(x, y, values[i++]);
            }
        }
        icons[w] = image;
    }
    return icons;
}

// Largest difference of one channel, both premultiplied (as the window system keeps them).
int largestDifference(const QImage& a, const QImage& b) {
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < pa.height(); ++y) {
        for (int x = 0; x < pa.width(); ++x) {
            const QRgb p = pa.pixel(x, y), q = pb.pixel(x, y);
            largest =
                std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                          std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

class WindowTest : public ProgramTest {
  protected:
    // Starts the window with the given options; returns its X window id.
    QString start(const QStringList& args, QProcessEnvironment env = withoutDisplay()) {
        env.insert("DISPLAY", x.display);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(cwd);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(GLIMMORA_PROGRAM), args);
        program.waitForStarted();
        return windowId(x.display, program);
    }
    void TearDown() override {
        program.terminate();
        program.waitForFinished(5000);
    }
    XServer x;
    QProcess program;
};

} // namespace

TEST_F(WindowTest, KeepsItsFilesInTheFolderOfDirAndShowsTheMenuIcon) {
    ASSERT_FALSE(x.display.isEmpty()) << "Xvfb did not start";
    const QString folder = tmp.filePath("neu/ordner");
    const QString window = start({"--dir", folder});
    ASSERT_FALSE(window.isEmpty()) << "no window \"" << Caption.toStdString() << "\"";

    EXPECT_EQ(entries(folder), "Tavello.imp tavello.ini");
    EXPECT_EQ(entries(cwd), "");

    const std::map<int, QImage> icons = windowIcons(x.display, window);
    std::vector<int> sizes;
    for (const auto& [size, image] : icons) {
        sizes.push_back(size);
    }
    EXPECT_EQ(sizes, std::vector<int>({16, 24, 32, 48, 64}));
    for (const auto& [size, image] : icons) {
        SCOPED_TRACE(size);
        const QImage rendered(QStringLiteral(GLIMMORA_ICON_DIR "/glimmora-%1.png").arg(size));
        ASSERT_EQ(rendered.size(), image.size());
        EXPECT_LE(largestDifference(rendered, image), 2);
    }
}

TEST_F(WindowTest, UserConfigKeepsItsFilesInTheConfigurationFolder) {
    ASSERT_FALSE(x.display.isEmpty()) << "Xvfb did not start";
    QProcessEnvironment env = withoutDisplay();
    env.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
    ASSERT_FALSE(start({"--user-config"}, env).isEmpty());
    EXPECT_EQ(entries(tmp.filePath("config/glimmora")), "Tavello.imp tavello.ini");
    EXPECT_EQ(entries(cwd), "");
}
