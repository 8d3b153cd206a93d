// Which glimmora-mqtt holds a device, read from a file tree standing in for /proc:
// the kernel's list of locks, and the holder's name, command line and files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "link/PortHolder.h"
#include "link/PortLock.h"

namespace {

// Makes the parent folders too, so a caller can name a path deep in the tree at once. The file is
// flushed and closed on return, before the code under test reads it. A failing ASSERT leaves only
// this helper; the calling test goes on.
void write(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The kernel's name of a file in /proc/locks: MAJ:MIN:INODE, major and minor in hex.
QByteArray lockName(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Major and minor are padded to two digits while the inode stays decimal: major 8, minor 1 and
    // inode 1234 give 08:01:1234.
    return QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
           QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
           QByteArray::number(qulonglong(st.st_ino));
}

// The form of /proc/<pid>/cmdline: a NUL ends each argument, the last one included. The join puts
// it only between arguments, hence the one added behind.
QByteArray cmdline(const QByteArrayList& args) {
    return args.join('\0') + '\0';
}

TEST(PortHolder, TheBridgeIsNamedByItsCommandLineOrItsFile) {
    struct Case {
        const char* name;
        QByteArray comm;
        QByteArrayList args;                            // after the program's name
        std::function<void(const QString& proc)> extra; // more of the tree, if any
        // An empty string inside the optional is a different outcome from no value: a bridge was
        // found, but its id could not be learned.
        std::optional<QString> id;                      // none: no bridge found
        QString prefix = QStringLiteral("glimmora");
        bool locked = true; // the holder's lock is listed
    };
    // Both arguments are captured by value because the returned function runs later, once the
    // case's tree exists. The path is relative to the proc folder, so 4711/cwd is a plain folder
    // here, where the real /proc has a link.
    const auto file = [](const char* relative, const QByteArray& bytes) {
        return [relative, bytes](const QString& proc) {
            write(proc + QLatin1Char('/') + QLatin1String(relative), bytes);
        };
    };
    // Options and file are merged key by key: in the case with both, the id comes from the command
    // line and the prefix still from the file.
    const std::vector<Case> cases = {
        {"--id and its value",
         "glimmora-mqtt\n",
         {"--broker", "mqtt://h", "--id", "wohnzimmer"},
         nullptr,
         QStringLiteral("wohnzimmer")},
        {"--id=value and a prefix",
         "glimmora-mqtt\n",
         {"--id=kueche", "--topic-prefix", "haus/uhren"},
         nullptr,
         QStringLiteral("kueche"),
         QStringLiteral("haus/uhren")},
        {"from an absolute configuration file",
         "glimmora-mqtt\n",
         {"--config", "@conf"},
         nullptr,
         QStringLiteral("flur"),
         QStringLiteral("haus")},
        {"the command line before the file",
         "glimmora-mqtt\n",
         {"--config=@conf", "--id", "bad"},
         nullptr,
         QStringLiteral("bad"),
         QStringLiteral("haus")},
        {"a file relative to the bridge's folder",
         "glimmora-mqtt\n",
         {"--config", "etc/uhr.conf"},
         file("4711/cwd/etc/uhr.conf", "# Flur\nid = keller\n"),
         QStringLiteral("keller")},
        {"a file that cannot be read: id unknown",
         "glimmora-mqtt\n",
         {"--config", "/nirgends/uhr.conf"},
         nullptr,
         QString()},
        {"no id anywhere", "glimmora-mqtt\n", {"--web", "127.0.0.1:8080"}, nullptr, QString()},
        {"an option after -- is no option",
         "glimmora-mqtt\n",
         {"--", "--id", "x"},
         nullptr,
         QString()},
        {"control characters are shown escaped",
         "glimmora-mqtt\n",
         {"--id", "a\x1b[2Jb"},
         nullptr,
         QStringLiteral("a\\x1b[2Jb")},
        {"another program", "picocom\n", {"--id", "x"}, nullptr, std::nullopt},
        {"a bridge that holds nothing here",
         "glimmora-mqtt\n",
         {"--id", "x"},
         nullptr,
         std::nullopt,
         QStringLiteral("glimmora"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tree;
        const QString proc = tree.filePath(QStringLiteral("proc"));
        const QString device = tree.filePath(QStringLiteral("ttyUSB0"));
        const QString conf = tree.filePath(QStringLiteral("uhr.conf"));
        // An ordinary empty file will do as the device, since the lock list identifies it by
        // device number and inode alone.
        write(device, {});
        // The blanks around the keys and values are there to be trimmed: the cases expect exactly
        // "haus" as the prefix.
        write(conf, "id = flur\n  topic-prefix = haus  \nbroker = mqtt://h\n");
        const QString other = tree.filePath(QStringLiteral("other"));
        write(other, {});
        // Another file's lock first, and a waiter behind the holder.
        write(proc + QStringLiteral("/locks"),
              "1: FLOCK  ADVISORY  WRITE 99 " + lockName(other) + " 0 EOF\n" +
                  (c.locked ? "2: FLOCK  ADVISORY  WRITE 4711 " + lockName(device) +
                                  " 0 EOF\n2: -> FLOCK  ADVISORY  WRITE 12 " + lockName(device) +
                                  " 0 EOF\n"
                            : QByteArray()));
        // Process 99 is a bridge as well, but its lock is on the other file. A lookup that took
        // the first bridge in the list would return "falsch"; with the device's own lock left out,
        // it must find nothing.
        write(proc + QStringLiteral("/99/comm"), "glimmora-mqtt\n");
        write(proc + QStringLiteral("/99/cmdline"), cmdline({"glimmora-mqtt", "--id", "falsch"}));
        write(proc + QStringLiteral("/4711/comm"), c.comm);
        // The program path stays the same in every case, so for picocom only the comm file
        // differs, and that alone must rule the holder out.
        QByteArrayList args{"/usr/bin/glimmora-mqtt"};
        for (const QByteArray& arg : c.args) {
            // The path of the configuration file is known only after the tree is made, so the
            // table carries a placeholder. It is replaced inside an argument too, as in
            // --config=@conf.
            args << QByteArray(arg).replace("@conf", QFile::encodeName(conf));
        }
        write(proc + QStringLiteral("/4711/cmdline"), cmdline(args));
        // Cases without more files hold an empty function, and calling that would throw.
        if (c.extra) {
            c.extra(proc);
        }
        const std::optional<BridgeHolder> holder = bridgeHolding(device, proc);
        // Must be an ASSERT: it guarantees that the expected id has a value before it is
        // dereferenced below.
        ASSERT_EQ(holder.has_value(), c.id.has_value());
        if (holder) {
            EXPECT_EQ(holder->pid, 4711);
            EXPECT_EQ(holder->id, *c.id);
            EXPECT_EQ(holder->topicPrefix, c.prefix);
        }
    }
}

// A FIFO put in place of the configuration file is never waited on.
TEST(PortHolder, AFifoForAFileIsNotWaitedOn) {
    QTemporaryDir tree;
    const QString proc = tree.filePath(QStringLiteral("proc"));
    const QString device = tree.filePath(QStringLiteral("ttyUSB0"));
    const QString fifo = tree.filePath(QStringLiteral("uhr.conf"));
    write(device, {});
    // Nobody opens the FIFO for writing, so a plain blocking open for reading would hang the test
    // here instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    write(proc + QStringLiteral("/locks"),
          "1: FLOCK  ADVISORY  WRITE 7 " + lockName(device) + " 0 EOF\n");
    write(proc + QStringLiteral("/7/comm"), "glimmora-mqtt\n");
    write(proc + QStringLiteral("/7/cmdline"),
          cmdline({"glimmora-mqtt", "--config", QFile::encodeName(fifo)}));
    const std::optional<BridgeHolder> holder = bridgeHolding(device, proc);
    // The bridge is still found by its lock and name; only its id stays unknown, as with a
    // configuration file that cannot be read.
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->id, QString());
}

TEST(PortHolder, LockHoldersAreTheLinesOfTheFile) {
    QTemporaryDir tree;
    const QString device = tree.filePath(QStringLiteral("ttyUSB0"));
    write(device, {});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &st), 0);
    // A lock list that cannot be read gives no value at all, which a caller can tell apart from a
    // list without holders.
    EXPECT_FALSE(lockHolders(st, tree.filePath(QStringLiteral("fehlt"))));
    const QString locks = tree.filePath(QStringLiteral("locks"));
    // A lock of this kind belongs to an open file description and not to a process, so the kernel
    // lists it with pid -1. It still counts as a holder and is reported as 0.
    write(locks, "1: OFDLCK ADVISORY  WRITE -1 " + lockName(device) + " 0 EOF\n");
    EXPECT_EQ(lockHolders(st, locks), std::vector<qint64>{0});
}

} // namespace
