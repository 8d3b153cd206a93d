/*
 * Checks how the work files are found, created, read and replaced, using real temporary folders,
 * and also the user messages and the choice of the per-user folder. Small helpers set up and
 * inspect each folder through plain Qt and POSIX calls, so the functions under test are not judged
 * by their own results. Steps that could block, or that need other access rights, run in a child
 * process, which reports back through its exit code. Many tests compare the folder listing before
 * and after a call, so a stray or temporary file counts as a failure. The environment and the file
 * size limit belong to the whole process and are put back after use.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "settings/WorkFiles.h"
#include "support/Child.h"
#include "support/Pty.h"
#include "support/SharedFolderLinks.h"

namespace {

// Reads the file directly, without the name lookup under test. The marker text keeps a file that
// cannot be opened apart from an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Replaces whatever the file held. A failed ASSERT leaves only this helper: the calling test is
// marked as failed but runs on.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Drops the cutOff flag. An empty file gives an empty array, a file that cannot be read gives
// nullopt, so the two stay distinct in comparisons.
std::optional<QByteArray> bytesRead(const QString& dir, const QString& name) {
    const std::optional<FileStart> read = readFileStart(dir, name);
    return read ? std::optional<QByteArray>(read->bytes) : std::nullopt;
}

// Hidden entries are listed, so that a temporary file with a leading dot shows up. Without
// QDir::System Qt leaves out pipes, sockets, device files and dangling links; kindOf looks at
// those. The order is case-sensitive: capitals come before small letters.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(WorkFiles, NamesMatchWithoutRegardToCase) {
    QTemporaryDir dir;
    put(dir.filePath("TAVELLO.INI"), "old");

    // The name differs from the file on disk in case alone. If the lookup missed it, a second,
    // empty file would appear and the listing below would have two entries.
    createIfMissing(dir.path(), QStringLiteral("tavello.ini"));
    EXPECT_EQ(bytesRead(dir.path(), QStringLiteral("Tavello.ini")), QByteArray("old"));
    EXPECT_TRUE(writeFileAtomically(dir.path(), QStringLiteral("tavello.ini"), "new").isEmpty());

    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("TAVELLO.INI")});
    EXPECT_EQ(contents(dir.filePath("TAVELLO.INI")), QByteArray("new"));
}

TEST(WorkFiles, SeveralMatchesAlwaysReachTheSameOne) {
    // Needs a file system that tells case apart, otherwise the three put calls would write to one
    // file.
    QTemporaryDir dir;
    put(dir.filePath("tavello.ini"), "lower");
    put(dir.filePath("Tavello.ini"), "mixed");
    put(dir.filePath("TAVELLO.INI"), "upper");
    // The capitals number 0, 1 and 10, so the all-lower-case file wins whichever spelling is asked
    // for, even when another file matches that spelling exactly.
    const QString chosen = findFile(dir.path(), QStringLiteral("tavello.ini"));
    EXPECT_EQ(chosen, dir.filePath("tavello.ini")); // the fewest capitals
    EXPECT_EQ(findFile(dir.path(), QStringLiteral("Tavello.ini")), chosen);
    EXPECT_EQ(findFile(dir.path(), QStringLiteral("TAVELLO.ini")), chosen);

    const QByteArray before = contents(chosen);
    EXPECT_EQ(bytesRead(dir.path(), QStringLiteral("Tavello.ini")), before);
    EXPECT_TRUE(writeFileAtomically(dir.path(), QStringLiteral("tavello.ini"), "x").isEmpty());
    EXPECT_EQ(contents(chosen), QByteArray("x"));
    // Still three files: the write added no further spelling and left no temporary file behind.
    EXPECT_EQ(entries(dir.path()).size(), 3);
}

// The files are looked up by name, never by listing the folder: a folder of any
// size answers at once, and one that may be searched but not listed works too.
TEST(WorkFiles, FilesAreFoundWithoutListingTheFolder) {
    QTemporaryDir dir;
    put(dir.filePath("Tavello.ini"), "settings");
    put(dir.filePath("TAVELLO.INI"), "the second choice");
    // The lambda's result becomes the child's exit code, one bit for each failed check: 1 for not
    // found, 2 for not read, 3 for both.
    const ChildEnd end = runWhereFolderCannotBeListed(dir.path(), [&] {
        const bool found =
            findFile(dir.path(), QStringLiteral("tavello.ini")) == dir.filePath("Tavello.ini");
        const bool read =
            bytesRead(dir.path(), QStringLiteral("Tavello.ini")) == QByteArray("settings");
        // Its effect is checked by the parent, which may list the folder: a third entry there
        // would mean that the existing file was missed.
        createIfMissing(dir.path(), QStringLiteral("tavello.ini"));
        return (found ? 0 : 1) | (read ? 0 : 2);
    });
    ASSERT_TRUE(end.inTime && end.exited);
    // A child that could still list the folder would prove nothing, so this has to be ruled out
    // before the bits are looked at.
    ASSERT_NE(end.code, FolderWasListable);
    EXPECT_EQ(end.code & 1, 0) << "not found";
    EXPECT_EQ(end.code & 2, 0) << "not read";
    EXPECT_EQ(entries(dir.path()), (QStringList{"TAVELLO.INI", "Tavello.ini"}));
}

TEST(WorkFiles, ManyEntriesStillLeadToTheSameFile) {
    QTemporaryDir dir;
    // Near misses: odd numbers give names such as tavello.ini.7, which run on after the wanted
    // name, even ones names such as Tavello8.ini, which differ in the middle. None of the 20000
    // may match.
    for (int i = 0; i < 20000; ++i) {
        const QString n = QString::number(i);
        put(dir.filePath(i % 2 ? "tavello.ini." + n : "Tavello" + n + ".ini"), "");
    }
    put(dir.filePath("TAVELLO.INI"), "upper");
    // Has one capital, as Tavello.ini has, so counting alone cannot decide. The tie goes to the
    // name whose capital stands further to the front, although this file was made first.
    put(dir.filePath("tavEllo.ini"), "one capital, late");
    put(dir.filePath("Tavello.ini"), "one capital, first");
    EXPECT_EQ(findFile(dir.path(), QStringLiteral("tavello.ini")), dir.filePath("Tavello.ini"));
    EXPECT_EQ(bytesRead(dir.path(), QStringLiteral("TAVELLO.ini")), "one capital, first");
    EXPECT_TRUE(writeFileAtomically(dir.path(), QStringLiteral("tavello.ini"), "new").isEmpty());
    EXPECT_EQ(contents(dir.filePath("Tavello.ini")), QByteArray("new"));
    EXPECT_EQ(contents(dir.filePath("TAVELLO.INI")), QByteArray("upper"));
    // Nothing found gives an empty path. A null and an empty QString compare equal, so this
    // accepts either.
    EXPECT_EQ(findFile(dir.path(), QStringLiteral("Tavello.imp")), QString());
    // 20000 near misses and the three real candidates, with nothing added by the write.
    EXPECT_EQ(entries(dir.path()).size(), 20003);
}

TEST(WorkFiles, MissingFileIsCreatedEmptyUnderTheGivenName) {
    QTemporaryDir dir;
    createIfMissing(dir.path(), QStringLiteral("Tavello.imp"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("Tavello.imp")});
    EXPECT_EQ(contents(dir.filePath("Tavello.imp")), QByteArray());

    // The second call meets a file with contents, which must survive: creating may not truncate
    // what is there.
    put(dir.filePath("Tavello.imp"), "kept");
    createIfMissing(dir.path(), QStringLiteral("Tavello.imp"));
    EXPECT_EQ(contents(dir.filePath("Tavello.imp")), QByteArray("kept"));

    // A directory that is gone: nothing is created and nothing fails loudly.
    const QString gone = dir.filePath("gone");
    createIfMissing(gone, QStringLiteral("Tavello.imp"));
    EXPECT_FALSE(QFile::exists(gone));
}

TEST(WorkFiles, ReadingIsBoundedAndNeverFails) {
    QTemporaryDir dir;
    EXPECT_FALSE(readFileStart(dir.path(), QStringLiteral("Tavello.imp")).has_value());

    // A folder under the wanted name counts as unreadable, just like the missing file above.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Tavello.imp"));
    EXPECT_FALSE(readFileStart(dir.path(), QStringLiteral("Tavello.imp")).has_value());

    // 1048576 bytes, far enough above MaxFileBytes that the read has to stop early.
    put(dir.filePath("tavello.ini"), QByteArray(1 << 20, '5'));
    const std::optional<FileStart> start = readFileStart(dir.path(), QStringLiteral("Tavello.ini"));
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->bytes.size(), MaxFileBytes);
    EXPECT_TRUE(start->cutOff);

    // Only a file that holds more than the limit counts as cut off.
    for (const qint64 size : {qint64{0}, MaxFileBytes, MaxFileBytes + 1}) {
        SCOPED_TRACE(size);
        // Rewrites the same file at each size. Size 0 must still give a value, since an empty file
        // is readable and not a missing one.
        put(dir.filePath("tavello.ini"), QByteArray(size, '5'));
        const std::optional<FileStart> read =
            readFileStart(dir.path(), QStringLiteral("Tavello.ini"));
        ASSERT_TRUE(read.has_value());
        // A file of exactly MaxFileBytes and one a byte longer return equally many bytes, so
        // cutOff alone tells them apart.
        EXPECT_EQ(read->bytes.size(), std::min(size, MaxFileBytes));
        EXPECT_EQ(read->cutOff, size > MaxFileBytes);
    }
}

// Start-up must not wait on its files: a pipe or a terminal that sends nothing
// would hold it for ever. Only regular files are read; the rest counts as a file
// that cannot be read, and nothing is created through it either.
TEST(WorkFiles, OnlyRegularFilesAreReadAndNothingWaits) {
    Pty silent; // its master stays open and never sends
    // prepare sets up one entry in a fresh folder and returns false if that failed, so a broken
    // setup is not mistaken for a pass.
    struct Case {
        const char* name;
        std::function<bool(const QString& dir)> prepare;
    };
    const auto fifo = [](const QString& path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    // Some links use another case than the name asked for, so the check for a regular file must
    // hold for entries found by the case-blind lookup too.
    const std::vector<Case> cases = {
        {"named pipe", [&](const QString& d) { return fifo(d + "/Tavello.imp"); }},
        {"link to a named pipe",
         [&](const QString& d) {
             return fifo(d + "/pipe") && QFile::link(d + "/pipe", d + "/TAVELLO.IMP");
         }},
        {"link to a terminal that sends nothing",
         [&](const QString& d) { return QFile::link(silent.slavePath(), d + "/tavello.imp"); }},
        {"link to a device",
         [](const QString& d) { return QFile::link("/dev/zero", d + "/Tavello.imp"); }},
        {"dangling link", [](const QString& d) { return QFile::link("gone", d + "/Tavello.imp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(c.prepare(dir.path()));
        const QStringList before = entries(dir.path());
        // Opening a pipe without a writer blocks. In the child that costs a time-out, reported as
        // inTime being false, instead of hanging the whole test run.
        const ChildEnd end = runInChild([&] {
            createIfMissing(dir.path(), QStringLiteral("Tavello.imp"));
            return readFileStart(dir.path(), QStringLiteral("Tavello.imp")).has_value() ? 1 : 0;
        });
        EXPECT_TRUE(end.inTime) << "blocked";
        // After a time-out the exit code says nothing about reading, so it is looked at only when
        // the child ended by itself.
        if (end.inTime) {
            EXPECT_TRUE(end.exited);
            EXPECT_EQ(end.code, 0) << "read as a file";
        }
        // Creating through the dangling link would show here: the file "gone" would appear, and
        // the link, now leading somewhere, would be listed with it.
        EXPECT_EQ(entries(dir.path()), before);
    }
}

// The kind of entry under path, without following a link.
mode_t kindOf(const QString& path) {
    struct stat st {};
    // Returns 0 when there is no such entry, which equals none of the S_IF kinds, so "still
    // absent" can be compared like any other kind.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Binding a Unix socket to a path creates its file.
bool makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The path must be shorter than sun_path, so that at least one zero of the cleared structure
    // stays behind it as terminator.
    if (fd < 0 || native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return false;
    }
    std::copy(native.begin(), native.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

// Major 1, minor 3 is the null device on Linux. The call needs the right to make device nodes and
// returns false without it.
bool makeNullDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// For an entry directly under the name, node is that name; for a link, it is the entry at the
// link's end. reason must match the returned text exactly.
struct NotRegularCase {
    const char* name;
    std::function<bool(const QString& dir)> make;
    QString node; // the entry that is no regular file
    QString reason;
};

// Writes over each case's entry and checks that it was refused and left alone.
void expectRefused(const std::vector<NotRegularCase>& cases) {
    for (const NotRegularCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(c.make(dir.path()));
        const QStringList before = entries(dir.path());
        // Both kinds are taken before the write. For the link to a pipe they are S_IFLNK and
        // S_IFIFO, so replacing either the link or its end would be noticed. Where the link is
        // spelled tavello.IMP, this one is 0 and must stay 0.
        const mode_t nameKind = kindOf(dir.filePath("Tavello.imp"));
        const mode_t nodeKind = kindOf(dir.filePath(c.node));
        EXPECT_EQ(writeFileAtomically(dir.path(), QStringLiteral("Tavello.imp"), "new"), c.reason);
        EXPECT_EQ(entries(dir.path()), before);
        EXPECT_EQ(kindOf(dir.filePath("Tavello.imp")), nameKind);
        EXPECT_EQ(kindOf(dir.filePath(c.node)), nodeKind);
    }
}

// Only a regular file is ever replaced: anything else under the name, or at the
// end of a link, is refused with its reason and stays as it is.
TEST(WorkFiles, OnlyRegularFilesAreReplaced) {
    // A relative target such as "pipe" is resolved from the folder that holds the link, an
    // absolute one from the root; the cases below use both.
    const auto link = [](const QString& d, const QString& target) {
        return QFile::link(target, d + "/Tavello.imp");
    };
    expectRefused({
        {"named pipe", [](const QString& d) { return makeFifo(d + "/Tavello.imp"); }, "Tavello.imp",
         "Ziel ist eine Pipe"},
        {"link to a named pipe",
         [&](const QString& d) { return makeFifo(d + "/pipe") && link(d, "pipe"); }, "pipe",
         "Ziel ist eine Pipe"},
        {"socket", [](const QString& d) { return makeSocket(d + "/Tavello.imp"); }, "Tavello.imp",
         "Ziel ist ein Socket"},
        {"link to a folder",
         [&](const QString& d) { return QDir(d).mkdir("sub") && link(d, d + "/sub"); }, "sub",
         "Ziel ist ein Ordner"},
    });
}

TEST(WorkFiles, DeviceNodesAreNeverReplaced) {
    {
        // Tries the call once in a folder of its own. Without this, missing rights would fail the
        // ASSERT on the setup in expectRefused instead of skipping the test.
        QTemporaryDir probe;
        if (!makeNullDevice(probe.filePath("probe"))) {
            GTEST_SKIP() << "making a device node needs root (CAP_MKNOD)";
        }
    }
    expectRefused({
        {"device", [](const QString& d) { return makeNullDevice(d + "/Tavello.imp"); },
         "Tavello.imp", "Ziel ist ein Gerät"},
        {"link to a device",
         [](const QString& d) {
             return makeNullDevice(d + "/null") && QFile::link("null", d + "/tavello.IMP");
         },
         "null", "Ziel ist ein Gerät"},
    });
}

// A link to a regular file is the user's way to keep the file elsewhere: the
// file at its end is replaced, the link stays.
TEST(WorkFiles, LinkToARegularFileIsFollowed) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    put(dir.filePath("sub/real.imp"), "old");
    // Mode 0640, set so that the check further down can tell whether the replaced file keeps the
    // permissions of the old one.
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("sub/real.imp"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link("sub/real.imp", dir.filePath("Tavello.imp")));
    // sub/new.ini does not exist yet. Writing through this dangling link creates it, whereas
    // createIfMissing leaves such a link alone, as tested above.
    ASSERT_TRUE(QFile::link(dir.filePath("sub/new.ini"), dir.filePath("tavello.ini")));

    EXPECT_EQ(writeFileAtomically(dir.path(), QStringLiteral("Tavello.imp"), "new"), QString());
    EXPECT_EQ(writeFileAtomically(dir.path(), QStringLiteral("tavello.ini"), "ini"), QString());

    EXPECT_EQ(kindOf(dir.filePath("Tavello.imp")), S_IFLNK);
    EXPECT_EQ(kindOf(dir.filePath("tavello.ini")), S_IFLNK);
    EXPECT_EQ(contents(dir.filePath("sub/real.imp")), QByteArray("new"));
    EXPECT_EQ(contents(dir.filePath("sub/new.ini")), QByteArray("ini"));
    // Qt reports the rights of the current user as well as those of the owner. The two are the
    // same person here, hence the User flags that were not set above.
    EXPECT_EQ(QFile::permissions(dir.filePath("sub/real.imp")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ReadGroup);
    EXPECT_EQ(entries(dir.path()), (QStringList{"Tavello.imp", "sub", "tavello.ini"}));
    // Both folders are listed, since a temporary file could be left beside the link or beside the
    // file it leads to.
    EXPECT_EQ(entries(dir.filePath("sub")), (QStringList{"new.ini", "real.imp"}));
    EXPECT_EQ(bytesRead(dir.path(), QStringLiteral("Tavello.imp")), QByteArray("new"));
}

// In a shared folder (sticky and writable by all, like /tmp) a link is followed
// only when it is ours or the folder owner's, as the kernel's protected_symlinks
// rule has it: another user's link must not make us replace or read our files.
TEST(WorkFiles, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link or folder to another user";
    }
    for (const SharedLinkCase& c : sharedLinkCases()) {
        SCOPED_TRACE(c.name);
        // The file at the link's end lies outside the shared folder, so reaching it takes a
        // followed link.
        QTemporaryDir home;
        QTemporaryDir shared;
        const QString victim = home.filePath(".profile");
        put(victim, "mine");
        // The entry whose kind is checked at the end: with viaOwnLink that is "planted", otherwise
        // the link under the work file's own name.
        const QString link = shared.filePath(c.viaOwnLink ? "planted" : "tavello.ini");
        ASSERT_TRUE(plantLink(c, shared.path(), QStringLiteral("tavello.ini"), victim));

        // Reading and writing must agree. When the link is not followed, the read gives nothing,
        // the write names the reason and the file still holds "mine"; when it is, the read gives
        // "mine" and the file ends as "new".
        EXPECT_EQ(bytesRead(shared.path(), QStringLiteral("Tavello.ini")),
                  c.followed ? std::optional<QByteArray>("mine") : std::nullopt);
        const QString failure =
            writeFileAtomically(shared.path(), QStringLiteral("tavello.ini"), "new");
        EXPECT_EQ(failure, c.followed ? QString() : QStringLiteral("fremde Verknüpfung"));
        EXPECT_EQ(contents(victim), c.followed ? QByteArray("new") : QByteArray("mine"));
        EXPECT_EQ(entries(home.path()), QStringList{".profile"});
        EXPECT_EQ(kindOf(link), S_IFLNK);
    }
}

// A file the user may not write is not replaced either, though the folder
// would allow it.
TEST(WorkFiles, ReadOnlyFileIsKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Tavello.imp");
    put(path, "kept");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    // Gives 0 only for the exact refusal text and 1 for anything else, so that the result can
    // serve as a child's exit code.
    const auto write = [&] {
        return writeFileAtomically(dir.path(), QStringLiteral("Tavello.imp"), "new") ==
                       QStringLiteral("Zugriff verweigert")
                   ? 0
                   : 1;
    };
    if (::geteuid() == 0) {
        // Root may write anything: the check runs as the folder's and file's owner.
        const uid_t user = 54321;
        // The folder must change hands too: QTemporaryDir gives access to its owner alone, so the
        // other user could not even reach the file.
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), user, user), 0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0);
        // The group is changed first, because after seteuid the process no longer has the right to
        // do so. Exit code 2 means that the change of user failed and nothing was tested. The
        // child keeps the test process itself root.
        const ChildEnd end =
            runInChild([&] { return ::setegid(user) == 0 && ::seteuid(user) == 0 ? write() : 2; });
        EXPECT_TRUE(end.inTime && end.exited);
        EXPECT_EQ(end.code, 0);
    } else {
        EXPECT_EQ(write(), 0);
    }
    EXPECT_EQ(contents(path), QByteArray("kept"));
    EXPECT_EQ(entries(dir.path()), QStringList{"Tavello.imp"});
}

// The file size limit binds root too: a write beyond it really fails.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // SIGXFSZ ends the process by default. Once it is ignored, the write call returns an error
        // instead, which is the path to be tested.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Lowers the soft limit and keeps the hard one, so the destructor may raise it again
        // without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes first, then the handler, so there is no moment at which a long write could
    // meet the limit with the old signal handling back in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    // The limit and the handler hold for the whole process, so an object of this class should live
    // just around the call under test.
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST(WorkFiles, FailedWriteLeavesTheOldFileWhole) {
    struct Case {
        const char* name;
        std::function<void(QTemporaryDir&)> prepare;
        bool limitSize;
    };
    // 14 bytes against the 200 of fresh: with a limit of 50 the new contents cannot be written in
    // full, and leftovers of them would be easy to tell from the old ones.
    const QByteArray old("OLD CONTENTS\r\n");
    const QByteArray fresh(200, 'n');
    const std::vector<Case> cases = {
        {"target is a directory",
         [](QTemporaryDir& d) { QDir(d.path()).mkdir(QStringLiteral("Tavello.imp")); }, false},
        {"working directory removed", [](QTemporaryDir& d) { d.remove(); }, false},
        {"file size limit",
         [&old](QTemporaryDir& d) { put(d.filePath(QStringLiteral("Tavello.imp")), old); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        c.prepare(dir);
        const QStringList before = entries(dir.path());
        QString failure;
        {
            // The optional lets one case set the limit and the others do without. The inner block
            // lifts it again before the checks read files or print anything.
            std::optional<FileSizeLimit> limit;
            if (c.limitSize) {
                limit.emplace(50);
            }
            failure = writeFileAtomically(dir.path(), QStringLiteral("Tavello.imp"), fresh);
        }
        // The text is not compared, only that some reason is given.
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_EQ(entries(dir.path()), before); // no half-written or temporary file left
        if (c.limitSize) {
            EXPECT_EQ(contents(dir.filePath(QStringLiteral("Tavello.imp"))), old);
        }
    }
}

// One file takes the singular "Datei", two take "Dateien" joined by "und". The details have a line
// for each file and end with the folder.
TEST(WorkFiles, NotStoredMessageNamesEveryFileAndItsReason) {
    const Message one = notStoredMessage(
        QStringLiteral("/tmp"), {{QStringLiteral("tavello.ini"), QStringLiteral("Grund")}});
    EXPECT_EQ(one.text, QStringLiteral(" Datei tavello.ini nicht gespeichert!"));
    EXPECT_EQ(one.details, QStringLiteral("tavello.ini: Grund\nOrdner: /tmp"));
    const Message both = notStoredMessage(
        QStringLiteral("/tmp"), {{QStringLiteral("tavello.ini"), QStringLiteral("Grund 1")},
                                 {QStringLiteral("Tavello.imp"), QStringLiteral("Grund 2")}});
    EXPECT_EQ(both.text, QStringLiteral(" Dateien tavello.ini und Tavello.imp nicht gespeichert!"));
    EXPECT_TRUE(both.details.contains(QStringLiteral("tavello.ini: Grund 1")));
    EXPECT_TRUE(both.details.contains(QStringLiteral("Tavello.imp: Grund 2")));
}

TEST(WorkFiles, CutOffText) {
    EXPECT_EQ(cutOffText(QStringLiteral("Tavello.imp")),
              QStringLiteral(" Datei Tavello.imp zu groß, Rest ignoriert!"));
}

} // namespace

// The per-user folder by the XDG rule: XDG_CONFIG_HOME only when it is absolute,
// else HOME/.config; without either there is none (not "/.config").
TEST(WorkFiles, UserConfigFolderFollowsTheXdgRule) {
    // nullopt stands for a variable that is not set, "" for one that is set but empty; both must
    // lead to the same fallback.
    struct Case {
        const char* name;
        std::optional<QByteArray> home;
        std::optional<QByteArray> config;
        QString folder;
    };
    // With HOME=/home/uhr, the relative value "cfg" is passed over and gives
    // /home/uhr/.config/glimmora. Without a usable HOME as well, the result is empty rather than a
    // path from the root.
    const std::vector<Case> cases = {
        {"HOME only", "/home/uhr", std::nullopt, "/home/uhr/.config/glimmora"},
        {"absolute XDG_CONFIG_HOME", "/home/uhr", "/etc/xdg/uhr", "/etc/xdg/uhr/glimmora"},
        {"relative XDG_CONFIG_HOME is ignored", "/home/uhr", "cfg", "/home/uhr/.config/glimmora"},
        {"empty XDG_CONFIG_HOME is ignored", "/home/uhr", "", "/home/uhr/.config/glimmora"},
        {"written with /./ and //", "/home//uhr/./", std::nullopt, "/home/uhr/.config/glimmora"},
        {"the root as home", "/", std::nullopt, "/.config/glimmora"},
        {"no HOME", std::nullopt, std::nullopt, QString()},
        {"empty HOME", "", std::nullopt, QString()},
        {"relative HOME", "uhr", std::nullopt, QString()},
        {"no HOME, relative XDG_CONFIG_HOME", std::nullopt, "cfg", QString()},
    };
    // qgetenv alone gives an empty array for unset and for empty variables alike, so the test for
    // being set decides which of the two is restored later.
    const auto keep = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                               : std::nullopt;
    };
    const auto set = [](const char* name, const std::optional<QByteArray>& value) {
        value ? qputenv(name, *value) : qunsetenv(name);
    };
    // Saved before the first case, as the environment is shared with every other test in this
    // process.
    const std::optional<QByteArray> home = keep("HOME");
    const std::optional<QByteArray> config = keep("XDG_CONFIG_HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("HOME", c.home);
        set("XDG_CONFIG_HOME", c.config);
        // EXPECT rather than ASSERT: a failed case must not leave the function before the two
        // variables are restored.
        EXPECT_EQ(userConfigFolder(), c.folder);
    }
    set("HOME", home);
    set("XDG_CONFIG_HOME", config);
}
