// Safe file access on a real file system: paths as bytes, names in any letter
// case, links walked one at a time.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileAccess.h"
#include "support/RawProcess.h"

namespace {

QByteArray bytesOf(const QTemporaryDir& dir) {
    return QFile::encodeName(dir.path());
}

} // namespace

// Every byte string comes back unchanged; what is UTF-8 reads as Qt reads it.
TEST(PathBytes, EveryNameComesBackByteForByte) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool utf8;
    };
    // utf8 tells whether the bytes are well-formed UTF-8. The overlong pair c0 af is not, though a
    // lax decoder would read it as a slash that the kernel does not see.
    const std::vector<Case> cases = {
        {"ASCII", "/tmp/uhr/tavello.ini", true},
        {"UTF-8 umlaut", "/tmp/Uhr-M\xc3\xbcller", true},
        {"four-byte UTF-8", "/tmp/\xf0\x9f\x95\x90", true},
        {"Latin-1 umlaut", "/tmp/Uhr-M\xfcller", false},
        {"lone continuation byte", "a\x80z", false},
        {"sequence cut short", "a\xe2\x82", false},
        {"overlong slash", "a\xc0\xaf", false},
        {"encoded surrogate", "a\xed\xa0\x80", false},
        {"above U+10FFFF", "a\xf4\x90\x80\x80", false},
        {"every high byte",
         [] {
             QByteArray all;
             // b is an int, since an unsigned char would wrap from 0xff to 0 and never end the
             // loop. In this rising order no lead byte is followed by a continuation byte, so
             // nothing decodes.
             for (int b = 0x80; b <= 0xff; ++b) {
                 all += static_cast<char>(b);
             }
             return all;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = pathFromBytes(c.bytes);
        EXPECT_EQ(pathToBytes(text), c.bytes);
        // fromUtf8 puts replacement characters where bytes do not decode, and those cannot be
        // turned back. For such names pathFromBytes must give a different text to keep the bytes.
        EXPECT_EQ(text == QString::fromUtf8(c.bytes), c.utf8);
        EXPECT_EQ(shownPath(text).contains(QChar::ReplacementCharacter), !c.utf8);
    }
}

TEST(PathBytes, ShownPathIsCleanedAndReadable) {
    struct Case {
        QString path;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"/tmp/./uhr/", "/tmp/uhr"},
        {"/tmp//uhr/../x", "/tmp/x"},
        {pathFromBytes("/tmp/M\xfcller/."), QStringLiteral("/tmp/M\uFFFDller")},
        {"uhr", "uhr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownPath(c.path), c.shown);
    }
    // A relative path counts from the current folder; "b/.." cancels out and leaves "/a" below it.
    EXPECT_EQ(absolutePath("a/./b/.."), QDir::cleanPath(QDir::currentPath() + "/a"));
}

// mkdir -p by bytes: a folder named in Latin-1 is made under that very name.
TEST(MakeFolders, MakesTheNamedFolderOrSaysWhatIsInTheWay) {
    QTemporaryDir dir;
    const QString nested = pathFromBytes(bytesOf(dir) + "/M\xfcller/neu");
    EXPECT_EQ(makeFolders(nested), 0);
    struct stat st {};
    ASSERT_EQ(::stat((bytesOf(dir) + "/M\xfcller/neu").constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(makeFolders(nested), 0); // already there
    // ef bf bd is the replacement character in UTF-8. A folder of this name would mean that the
    // path had been decoded with loss on its way to mkdir.
    EXPECT_NE(::stat((bytesOf(dir) + "/M\xef\xbf\xbdller").constData(), &st), 0);

    QFile file(dir.filePath("datei"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file in the last place gives EEXIST, a file where a parent folder is needed gives ENOTDIR.
    EXPECT_EQ(makeFolders(dir.filePath("datei")), EEXIST);
    EXPECT_EQ(makeFolders(dir.filePath("datei/sub")), ENOTDIR);
    removeTree(bytesOf(dir));
}

TEST(FindAnyCase, FindsOneSpellingByName) {
    QTemporaryDir dir;
    for (const char* name : {"Tavello.ini", "TAVELLO.INI", "com3", "Ordner"}) {
        QFile f(dir.filePath(name));
        // Opening for writing creates the file; only "Ordner" becomes a folder. The std::string
        // makes == compare the text, not two pointers.
        ASSERT_TRUE(std::string(name) == "Ordner" ? QDir(dir.path()).mkdir(name)
                                                  : f.open(QIODevice::WriteOnly));
    }
    const Fd folder = openFolderPath(dir.path());
    ASSERT_TRUE(folder.valid());
    struct Case {
        QByteArray name;
        bool foldersToo;
        std::optional<QByteArray> found;
    };
    // The last name leads out of the folder and back to it. As a path it exists, but no entry is
    // called that, so a name with a slash finds nothing.
    const std::vector<Case> cases = {
        {"tavello.ini", true, "Tavello.ini"}, // the fewest capitals
        {"COM3", false, "com3"},
        {"ordner", true, "Ordner"},
        {"ordner", false, std::nullopt},
        {"com4", true, std::nullopt},
        {"", true, std::nullopt},
        {"../" + QFile::encodeName(QFileInfo(dir.path()).fileName()), true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(findAnyCase(folder.get(), c.name, c.foldersToo), c.found);
    }
}

// The walk ends where the kernel's would and knows the real path on the way.
TEST(ResolvePath, FollowsLinksToTheRealPath) {
    QTemporaryDir dir;
    const QByteArray root = bytesOf(dir);
    ASSERT_EQ(::mkdir((root + "/a").constData(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/a/b").constData(), 0755), 0);
    ASSERT_EQ(::symlink("a/b", (root + "/rel").constData()), 0);
    ASSERT_EQ(::symlink((root + "/a").constData(), (root + "/abs").constData()), 0);
    // A relative target counts from the folder that holds the link: a/b/../ziel is a/ziel, which
    // is never made.
    ASSERT_EQ(::symlink("../ziel", (root + "/a/b/up").constData()), 0);
    ASSERT_EQ(::symlink("kreis", (root + "/kreis").constData()), 0);
    struct Case {
        QByteArray path;
        QByteArray real; // empty: the walk fails
        bool exists;
        int error;
    };
    // Links are followed before ".." is applied: rel leads to a/b, ".." to a, and "b/." back to
    // a/b. Cleaning the text first would give root/b, which does not exist.
    const std::vector<Case> cases = {
        {root + "/rel", root + "/a/b", true, 0},
        {root + "/abs/b/", root + "/a/b", true, 0},
        {root + "/rel/up", root + "/a/ziel", false, 0}, // missing at the end: may be made
        {root + "/rel/../b/.", root + "/a/b", true, 0},
        {root + "/fehlt/x", {}, false, ENOENT},
        {root + "/kreis", {}, false, ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Resolved r = resolvePath(pathFromBytes(c.path));
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.foreignLink);
        EXPECT_EQ(r.exists, c.exists);
        if (c.error == 0) {
            EXPECT_EQ(r.path, c.real);
        }
    }
}

// The protected_symlinks rule, whatever the system sets: another user's link in a
// folder that is sticky and writable by all is not followed.
TEST(ResolvePath, AnotherUsersLinkInASharedFolderStopsTheWalk) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link or folder to another user";
    }
    const uid_t me = ::geteuid();
    const uid_t other = 54321;
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    // The walk stops only when everything comes together: the folder is sticky and writable by
    // all, and the link belongs neither to us nor to the folder's owner. Each later row changes
    // one of these and is followed.
    const std::vector<Case> cases = {
        {"another user's link", 01777, me, other, false},
        {"our own link", 01777, me, me, true},
        {"the folder owner's link", 01777, other, other, true},
        {"folder not sticky", 0777, me, other, true},
        {"sticky, not writable by all", 01775, me, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QByteArray root = bytesOf(dir);
        ASSERT_EQ(::mkdir((root + "/shared").constData(), 0755), 0);
        ASSERT_EQ(::symlink("/dev/null", (root + "/shared/COM1").constData()), 0);
        // lchown changes the link itself; chown would follow it and give /dev/null to the other
        // user.
        ASSERT_EQ(::lchown((root + "/shared/COM1").constData(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::chown((root + "/shared").constData(), c.folderOwner, c.folderOwner), 0);
        // The mode is set by chmod because mkdir's is cut by the umask: with 022, 01777 would
        // become 01755 and no longer be writable by all.
        ASSERT_EQ(::chmod((root + "/shared").constData(), c.folderMode), 0);
        const Resolved r = resolvePath(pathFromBytes(root + "/shared/COM1"));
        EXPECT_EQ(r.foreignLink, !c.followed);
        // A stopped walk reports the folder it had reached, without the link's name.
        EXPECT_EQ(r.path, c.followed ? QByteArray("/dev/null") : root + "/shared");
    }
}
