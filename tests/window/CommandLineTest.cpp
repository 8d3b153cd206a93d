// The window program's command line: which folder it starts on, or what it prints
// and with which status it ends; and the folder it creates.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "window/CommandLine.h"

namespace {

// Checks the command line's outcome as one returned record: whether to start, the exit status, the
// chosen folder and the texts for the two output streams. The parse helper completes each argument
// list with program name, version and configuration folder, and the tests loop over tables of
// argument lists, tracing the row that fails. The last tests leave parsing and call
// userConfigFolder and makeFolder directly, so they change the process environment and create real
// folders in a temporary place.
const QString Config = QDir::homePath() + QStringLiteral("/.config/glimmora");
// Closes the error text of a usage error, after the line that names the problem; compared to the
// last character, line break included.
const QString UsageLine = QStringLiteral(
    "Aufruf: glimmora [--dir ORDNER | --user-config]; mehr unter „glimmora --help“.\n");

// The program name is put in front because the parser gets a full argument list; cases list only
// what follows it. Passing an empty config plays a user without a configuration folder.
CommandLine parse(const QStringList& args, const QString& config = Config) {
    return parseCommandLine(QStringList{QStringLiteral("glimmora")} + args, QStringLiteral("5.0"),
                            config);
}

} // namespace

TEST(CommandLine, StartsOnTheFolderItNames) {
    // Relative folders must come back absolute and tidied, so "a/../uhr" is expected as the
    // current directory plus "/uhr". The directory is read at run time since the tests may be
    // started from anywhere.
    const QString cwd = QDir::currentPath();
    struct Case {
        QStringList args;
        QString folder;
    };
    const std::vector<Case> cases = {
        {{}, QString()}, // the current directory, as the window's default
        {{"--dir", "/tmp/uhr"}, "/tmp/uhr"},
        {{"--dir=/tmp/uhr/"}, "/tmp/uhr"},
        {{"--dir", "uhr/sub"}, cwd + "/uhr/sub"},
        {{"--dir", "a/../uhr"}, cwd + "/uhr"},
        {{"--dir", "-x"}, cwd + "/-x"}, // a value, not an option
        {{"--dir", "Ordner mit Ä"}, cwd + "/Ordner mit Ä"},
        {{"--user-config"}, Config},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine r = parse(c.args);
        EXPECT_TRUE(r.start);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.folder, c.folder);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, QString());
    }
}

TEST(CommandLine, HelpAndVersionPrintAndEnd) {
    struct Case {
        QStringList args;
        QString outStart;
    };
    // Help wins over --version and over a valid --dir. Only the beginning of the output is
    // compared, as the help goes on after its first line.
    const std::vector<Case> cases = {
        {{"--help"}, "Aufruf: glimmora [OPTION]\n"},
        {{"-h"}, "Aufruf: glimmora [OPTION]\n"},
        {{"--help", "--version"}, "Aufruf: glimmora [OPTION]\n"},
        {{"--dir", "/tmp/uhr", "--help"}, "Aufruf: glimmora [OPTION]\n"},
        {{"--version"}, "glimmora 5.0\n"},
        {{"-v"}, "glimmora 5.0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine r = parse(c.args);
        EXPECT_FALSE(r.start);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_TRUE(r.out.startsWith(c.outStart)) << r.out.toStdString();
        EXPECT_EQ(r.err, QString());
    }
    // The loop checks just the beginning, so this makes sure that nothing follows the version
    // line.
    EXPECT_EQ(parse({"--version"}).out, QStringLiteral("glimmora 5.0\n"));
}

TEST(CommandLine, HelpNamesEveryOptionAndTheFilesFolder) {
    const QString help = parse({"--help"}).out;
    for (const char* word :
         {"--dir ORDNER", "--user-config", "-h, --help", "-v, --version", "tavello.ini",
          "Tavello.imp", "COM<n>", "aktuellen Ordner", "(~/.config/glimmora)"}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    }
    // Outside the home folder the folder is named in full.
    EXPECT_TRUE(parse({"--help"}, "/etc/xdg/glimmora").out.contains("(/etc/xdg/glimmora)"));
    // Holds for the help with the short "~" folder; a longer configuration path could widen its
    // line.
    for (const QString& line : help.split('\n')) {
        EXPECT_LE(line.size(), 80) << line.toStdString();
    }
}

TEST(CommandLine, UsageErrorsEndWithStatusTwoAndSayWhatIsWrong) {
    struct Case {
        QStringList args;
        QString problem;
    };
    // An unknown option beats --help, even when it comes later. "-platform" is read as a row of
    // single letters, so "-p" is what gets reported. After "--" everything counts as a plain
    // argument, even "--help".
    const std::vector<Case> cases = {
        {{"--foo"}, "unbekannte Option „--foo“"},
        {{"-x"}, "unbekannte Option „-x“"},
        {{"--help", "--foo"}, "unbekannte Option „--foo“"},
        {{"-platform", "xcb"}, "unbekannte Option „-p“"}, // Qt's own options are not taken
        {{"--dir"}, "„--dir“ braucht einen Ordner"},
        {{"--dir="}, "„--dir“ braucht einen Ordner"},
        {{"--dir", ""}, "„--dir“ braucht einen Ordner"},
        {{"--user-config=ja"}, "„--user-config“ nimmt keinen Wert"},
        {{"--version=2"}, "„--version“ nimmt keinen Wert"},
        {{"tavello.ini"}, "unerwartetes Argument „tavello.ini“"},
        {{"--", "--help"}, "unerwartetes Argument „--help“"},
        {{"--dir", "a", "b"}, "unerwartetes Argument „b“"},
        {{"--dir", "a", "--user-config"}, "--dir und --user-config schließen einander aus"},
        {{"--dir", "a", "--dir", "b"}, "--dir nur einmal angeben"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine r = parse(c.args);
        EXPECT_FALSE(r.start);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.out, QString());
        // For "--foo" this is "glimmora: unbekannte Option „--foo“", a line break and the usage
        // line.
        EXPECT_EQ(r.err, QStringLiteral("glimmora: ") + c.problem + '\n' + UsageLine);
    }
}

TEST(CommandLine, UserConfigWithoutAConfigFolderFails) {
    const CommandLine r = parse({"--user-config"}, QString());
    EXPECT_FALSE(r.start);
    // Status 1 sets a failure of the surroundings apart from a usage error, which ends with 2; the
    // usage line is missing here too.
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("glimmora: kein Konfigurationsordner bekannt (HOME nicht gesetzt)\n"));
    // Only the option that needs it fails.
    EXPECT_TRUE(parse({}, QString()).start);
    EXPECT_TRUE(parse({"--help"}, QString()).out.contains("(~/.config/glimmora)"));
}

TEST(CommandLine, UserConfigFolderFollowsXdgConfigHome) {
    // A null result means the variable was not set, which decides below whether there is anything
    // to put back.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    const QString folder = userConfigFolder();
    // Removed before the first check, so that the second call shows the fallback under the home
    // folder.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(folder, dir.filePath("glimmora"));
    EXPECT_EQ(userConfigFolder(), QDir::homePath() + "/.config/glimmora");
    if (!saved.isNull()) {
        qputenv("XDG_CONFIG_HOME", saved);
    }
}

TEST(MakeFolder, CreatesMissingFoldersAndRefusesWhatIsNoFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three levels are missing at once; a single call has to create them all. An empty result
    // means success, otherwise it is the message.
    const QString nested = dir.filePath("a/b/c");
    EXPECT_EQ(makeFolder(nested), QString());
    EXPECT_TRUE(QDir(nested).exists());
    EXPECT_EQ(makeFolder(nested), QString()); // already there

    // A plain file takes the place of a folder: asked for itself it is "kein Ordner", while a
    // folder below it cannot be created, which gives the other message.
    QFile file(dir.filePath("datei"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(makeFolder(file.fileName()),
              QStringLiteral("„%1“ ist kein Ordner").arg(file.fileName()));
    EXPECT_EQ(
        makeFolder(dir.filePath("datei/sub")),
        QStringLiteral("Ordner „%1“ kann nicht angelegt werden").arg(dir.filePath("datei/sub")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("datei/sub")));
}
