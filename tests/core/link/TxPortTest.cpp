// The serial port layer against a real pseudo-terminal.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "link/PortLock.h"
#include "link/TxPort.h"
#include "support/Child.h"
#include "support/Pty.h"
#include "support/SharedFolderLinks.h"

namespace {

struct PortOnPty : ::testing::Test {
    Pty pty;
    TxPort port{[this](int) { return pty.slavePath(); }};
    QStringList reports;

    void SetUp() override {
        QObject::connect(&port, &TxPort::failed,
                         [this](const QString& t, const QString& d) { reports << t + u'\n' + d; });
    }
    void open() {
        port.setCommPort(3);
        port.setSettings(QStringLiteral("9600,N,8,1"));
        port.setInputLen(0);
        port.setPortOpen(true);
        ASSERT_TRUE(port.PortOpen()) << reports.join(u'|').toStdString();
    }
};

// The writers a lock file may name: a process that is gone (its number free) and
// one that lives while the test runs.
struct Writers {
    pid_t gone = ::fork();
    pid_t alive = -1;
    Writers() {
        if (gone == 0) {
            ::_exit(0);
        }
        ::waitpid(gone, nullptr, 0);
        alive = ::fork();
        if (alive == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~Writers() {
        ::kill(alive, SIGKILL);
        ::waitpid(alive, nullptr, 0);
    }
};

// What stands in the lock folders for a device: a lock file of a program that lives
// makes it busy; one whose writer is gone (killed between creating and filling it,
// or a process that is gone) does not, and is left as it is: not ours to remove.
TEST_F(PortOnPty, LiveLockFilesMakeItBusyStaleOnesAreLeftAlone) {
    const QString name = pty.slavePath().mid(5).replace(u'/', u'_'); // without "/dev/"
    const QByteArray lock = QFile::encodeName(QStringLiteral("/var/lock/LCK..") + name);
    if (::access("/var/lock", W_OK) != 0) {
        GTEST_SKIP() << "/var/lock is not writable here";
    }
    const Writers writers;
    const pid_t gone = writers.gone;
    const pid_t alive = writers.alive;
    struct Case {
        const char* name;
        QByteArray contents;
        int ageSeconds;
        bool held; // a live process holds the file
        bool opens;
    };
    const std::vector<Case> cases = {
        {"empty, writer killed", "", 5, false, true},
        {"unreadable, writer killed", "\x01\x02garbage", 5, false, true},
        {"pid of a process that is gone", QByteArray::number(gone) + "\nglimmora\n", 0, false,
         true},
        {"padded pid of a process that is gone", QByteArray::number(gone).rightJustified(10) + "\n",
         0, false, true},
        {"empty, its writer alive", "", 5, true, false},
        {"empty, just made", "", 0, false, false},
        {"a live process, as Qt writes it",
         QByteArray::number(alive) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
             QSysInfo::machineHostName().toUtf8() + "\n",
         5, false, false},
        {"a live process, padded", QByteArray::number(alive).rightJustified(10) + "\n", 5, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.contents.constData(), size_t(c.contents.size())),
                  c.contents.size());
        if (c.held) {
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        }
        const timespec now{::time(nullptr) - c.ageSeconds, 0};
        const timespec times[2] = {now, now};
        ::futimens(fd, times);
        struct stat before {};
        ASSERT_EQ(::fstat(fd, &before), 0);
        reports.clear();
        port.setPortOpen(true);
        EXPECT_EQ(port.PortOpen(), c.opens) << reports.join(u'|').toStdString();
        if (!c.opens) {
            EXPECT_TRUE(reports.join(u'|').contains(QStringLiteral("belegt")))
                << reports.join(u'|').toStdString();
        }
        port.setPortOpen(false);
        struct stat after {};
        EXPECT_EQ(::lstat(lock.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        ::close(fd);
        ::unlink(lock.constData());
    }
}

// Something other than a file under a lock's name (a FIFO, a folder, a link) is
// no lock a program wrote: the device is busy, at once, without waiting for a
// FIFO's writer.
TEST_F(PortOnPty, WhatIsNoLockFileMakesItBusyWithoutWaiting) {
    if (::access("/var/lock", W_OK) != 0) {
        GTEST_SKIP() << "/var/lock is not writable here";
    }
    const QByteArray lock = QFile::encodeName(lockFilesOf(pty.slavePath()).constFirst());
    const struct {
        const char* name;
        std::function<int()> make;
    } cases[] = {
        {"FIFO", [&] { return ::mkfifo(lock.constData(), 0666); }},
        {"folder", [&] { return ::mkdir(lock.constData(), 0755); }},
        {"link", [&] { return ::symlink("/dev/null", lock.constData()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.make(), 0);
        const ChildEnd end = runInChild([&] {
            TxPort other([&](int) { return pty.slavePath(); });
            other.setPortOpen(true);
            return other.PortOpen() ? 1 : 0;
        });
        EXPECT_TRUE(end.inTime && end.exited);
        EXPECT_EQ(end.code, 0) << "opened";
        ::unlink(lock.constData());
        ::rmdir(lock.constData());
    }
}

// What a port opened by another user (in a child that took their ids) reports:
// the kind, or -1 when it opened, and the text and the explanation, or what it
// said on standard error.
struct ReportAs {
    int kind = -1;
    QString said;
};
ReportAs openAsUser(uid_t uid, const QString& device) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return {-2, {}};
    }
    const ChildEnd end = runInChild([&] {
        ::close(pipe[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
            return 255;
        }
        TxPort port([&](int) { return device; });
        int kind = -1;
        const auto say = [&](const QString& text) {
            const QByteArray bytes = text.toUtf8();
            return ::write(pipe[1], bytes.constData(), size_t(bytes.size()));
        };
        QObject::connect(&port, &TxPort::failed,
                         [&](const QString& t, const QString& d, PortFailure k) {
                             kind = static_cast<int>(k);
                             say(t + u'\n' + d);
                         });
        ::dup2(pipe[1], STDERR_FILENO); // where a note goes that nothing takes
        port.setCommPort(3);
        port.setPortOpen(true);
        return port.PortOpen() ? 100 : kind;
    });
    ::close(pipe[1]);
    QFile said;
    said.open(pipe[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    ReportAs r{end.inTime && end.exited ? end.code : -3, QString::fromUtf8(said.readAll())};
    if (r.kind == 100) {
        r.kind = -1;
    }
    return r;
}

// Another user's lock whose process is gone (a bridge of an older version killed
// while its service ran with UMask=0077 left one) does not make the device busy: it
// opens, and one line names the lock, its owner, the process that is gone and how
// to remove it. A lock that a live process holds or names stays "belegt". In a
// folder where this user could remove it, it is left as it is all the same.
TEST_F(PortOnPty, AnotherUsersStaleLockIsNotedNotBusy) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two other users";
    }
    const uid_t owner = 1;    // daemon: the lock's writer
    const uid_t user = 65534; // nobody: the one who wants the port
    ASSERT_EQ(::chmod(pty.slavePath().toLocal8Bit().constData(), 0666), 0);
    const QString lock =
        QStringLiteral("/var/lock/LCK..") + pty.slavePath().mid(5).replace(u'/', u'_');
    const QByteArray local = QFile::encodeName(lock);
    const Writers writers;
    const pid_t gone = writers.gone;
    const pid_t alive = writers.alive;
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct Case {
        const char* name;
        QByteArray contents;
        mode_t mode;
        int ageSeconds;
        bool held; // its writer still holds it
        bool stale;
    };
    const std::vector<Case> cases = {
        {"its process gone, an hour old",
         QByteArray::number(gone) + "\nglimmora-mqtt\n" + host + "\n", 0644, 3600, false, true},
        {"its process gone, just made",
         QByteArray::number(gone) + "\nglimmora-mqtt\n" + host + "\n", 0644, 0, false, true},
        {"unreadable to others, nobody holds it, an hour old", "4242\n", 0600, 3600, false, true},
        {"unreadable to others, held by its writer", "4242\n", 0600, 3600, true, false},
        {"unreadable to others, just made", "4242\n", 0600, 0, false, false},
        {"its process alive", QByteArray::number(alive) + "\nglimmora-mqtt\n" + host + "\n", 0644,
         3600, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(local.constData());
        const int fd = ::open(local.constData(), O_RDWR | O_CREAT | O_EXCL, c.mode);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.contents.constData(), size_t(c.contents.size())),
                  c.contents.size());
        ASSERT_EQ(::fchown(fd, owner, owner), 0);
        ASSERT_EQ(::fchmod(fd, c.mode), 0);
        if (c.held) {
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        }
        const timespec then{::time(nullptr) - c.ageSeconds, 0};
        const timespec times[2] = {then, then};
        ::futimens(fd, times);

        const ReportAs r = openAsUser(user, pty.slavePath());
        if (c.stale) {
            EXPECT_EQ(r.kind, -1) << r.said.toStdString();
            EXPECT_FALSE(r.said.trimmed().contains(u'\n')) << r.said.toStdString();
            EXPECT_TRUE(r.said.contains(QStringLiteral("verwaiste Sperrdatei")))
                << r.said.toStdString();
            EXPECT_TRUE(r.said.contains(QStringLiteral("daemon"))) << r.said.toStdString();
            EXPECT_TRUE(r.said.contains(QStringLiteral("sudo rm ") + lock)) << r.said.toStdString();
            EXPECT_EQ(r.said.contains(QString::number(gone)), c.mode == 0644)
                << r.said.toStdString();
            EXPECT_FALSE(r.said.contains(QStringLiteral("belegt"))) << r.said.toStdString();
        } else {
            EXPECT_EQ(r.kind, static_cast<int>(PortFailure::Busy)) << r.said.toStdString();
            EXPECT_TRUE(r.said.contains(QStringLiteral("belegt"))) << r.said.toStdString();
        }
        EXPECT_TRUE(QFile::exists(lock)); // not ours to remove
        ::close(fd);
        ::unlink(local.constData());
    }
}

// Where the lock folder would let this user remove another user's stale lock (not
// sticky, writable by all), the port opens and leaves the lock as it is.
TEST_F(PortOnPty, AnotherUsersStaleLockIsLeftWhereTheFolderAllowsRemovingIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root for a lock folder of its own and another user";
    }
    ASSERT_EQ(::chmod(pty.slavePath().toLocal8Bit().constData(), 0666), 0);
    const QString lock = lockFilesOf(pty.slavePath()).constFirst();
    const QByteArray folder =
        QFile::encodeName(QFileInfo(QFileInfo(lock).absolutePath()).canonicalFilePath());
    QTemporaryDir own;
    ASSERT_EQ(::chmod(QFile::encodeName(own.path()).constData(), 0777), 0);
    const Writers writers;
    const ChildEnd end = runInChild([&] {
        // The folder replaced by one that is not sticky, for this child only.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(QFile::encodeName(own.path()).constData(), folder.constData(), nullptr, MS_BIND,
                    nullptr) != 0) {
            return 10;
        }
        const QByteArray local = QFile::encodeName(lock);
        const QByteArray contents = QByteArray::number(writers.gone) + "\nglimmora-mqtt\n";
        const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        const timespec then{::time(nullptr) - 3600, 0};
        const timespec times[2] = {then, then};
        if (fd < 0 ||
            ::write(fd, contents.constData(), size_t(contents.size())) != contents.size() ||
            ::fchown(fd, 1, 1) != 0 || ::futimens(fd, times) != 0 || ::close(fd) != 0) {
            return 11;
        }
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            return 12;
        }
        TxPort port([&](int) { return pty.slavePath(); });
        QObject::connect(&port, &TxPort::noted, [] {});
        port.setPortOpen(true);
        if (!port.PortOpen()) {
            return 1;
        }
        struct stat st {};
        return ::lstat(local.constData(), &st) == 0 && st.st_uid == 1 ? 0 : 2;
    });
    ASSERT_TRUE(end.inTime && end.exited);
    EXPECT_EQ(end.code, 0) << "1: not opened, 2: the lock was touched, 1x: set-up";
}

// A holder that was killed (a bridge stopped hard) leaves nothing that keeps the
// device: no lock file, no flock. Its TIOCEXCL stays on a pseudo-terminal while the
// other end is open, which only root passes, as the kernel has it.
TEST_F(PortOnPty, AHolderThatWasKilledLeavesNothingBehind) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to pass the killed holder's TIOCEXCL";
    }
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        TxPort held([this](int) { return pty.slavePath(); });
        held.setPortOpen(true);
        const char said = held.PortOpen() ? '1' : '0';
        if (::write(ready[1], &said, 1) == 1) {
            ::pause();
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(said, '1');
    port.setPortOpen(true);
    EXPECT_FALSE(port.PortOpen()); // held while it lives
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    reports.clear();
    open();
    for (const QString& lock : lockFilesOf(pty.slavePath())) {
        EXPECT_FALSE(QFileInfo::exists(lock)) << lock.toStdString();
    }
}

// Programs that take a device by the kernel's flock (picocom, tio, pyserial's
// exclusive mode, util-linux flock) and this one find each other busy, both ways;
// one that goes by TIOCEXCL and lock files (Qt Serial Port) finds it busy too. No
// lock file of ours is left anywhere while the port is open.
TEST_F(PortOnPty, OtherProgramsAndThisOneFindEachOtherBusy) {
    const QString dev = pty.slavePath();
    // Each holds the device until its standard input ends; "try" ends with 1 when
    // the device is taken.
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString serial =
        QStringLiteral("import serial, sys\ntry:\n    s = serial.Serial(sys.argv[1], 9600, "
                       "exclusive=True)\nexcept serial.SerialException:\n    sys.exit(1)\n");
    const struct {
        const char* name;
        QString program;
        QStringList hold;
        QStringList attempt;
    } others[] = {
        {"util-linux flock",
         QStringLiteral("flock"),
         {QStringLiteral("--nonblock"), dev, QStringLiteral("sh"), QStringLiteral("-c"),
          QStringLiteral("echo held; read line")},
         {QStringLiteral("--nonblock"), dev, QStringLiteral("true")}},
        {"pyserial, exclusive",
         python,
         {QStringLiteral("-c"),
          serial + QStringLiteral("print('held', flush=True)\nsys.stdin.read()"), dev},
         {QStringLiteral("-c"), serial, dev}},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        reports.clear();
        QProcess holder;
        holder.start(other.program, other.hold);
        ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.errorString().toStdString();
        port.setPortOpen(true);
        EXPECT_FALSE(port.PortOpen());
        EXPECT_TRUE(reports.join(u'|').contains(QStringLiteral("belegt")))
            << reports.join(u'|').toStdString();
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(30000));
        open();
        QProcess attempt;
        attempt.start(other.program, other.attempt);
        ASSERT_TRUE(attempt.waitForFinished(30000));
        EXPECT_EQ(attempt.exitCode(), 1) << attempt.readAllStandardError().toStdString();
        for (const QString& lock : lockFilesOf(dev)) {
            EXPECT_FALSE(QFileInfo::exists(lock)) << lock.toStdString();
        }
        port.setPortOpen(false);
    }
    open();
    {
        // Root opens a device that another holds with TIOCEXCL: Qt Serial Port is
        // asked by a user who may not.
        SCOPED_TRACE("Qt Serial Port while the port is open");
        ASSERT_EQ(::chmod(QFile::encodeName(dev).constData(), 0666), 0);
        const ChildEnd end = runInChild([&] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                return 10;
            }
            QSerialPort qt(dev);
            return qt.open(QIODevice::WriteOnly) ? 1 : 0;
        });
        ASSERT_TRUE(end.inTime && end.exited);
        EXPECT_EQ(end.code, 0) << "1: opened, 10: set-up";
    }
    port.setOutput(QStringLiteral("05++")); // still ours
    EXPECT_EQ(pty.read(4), QByteArray("05++"));
}

TEST_F(PortOnPty, EveryCharacterGoesOutAsOneByte) {
    open();
    QString frame;
    for (int c : {48, 53, 43, 43, 10, 13, 0, 255, 36, 17, 19}) {
        frame += QChar(static_cast<char16_t>(c));
    }
    port.setOutput(frame);
    EXPECT_EQ(codes(pty.read(11)), (std::vector<int>{48, 53, 43, 43, 10, 13, 0, 255, 36, 17, 19}));
}

TEST_F(PortOnPty, LineIs9600Baud8N1Raw) {
    open();
    const int fd = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, 0u);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
}

// The settings text as the line gets it, from a terminal's usual settings, and
// rates or stop bits that no line has refused.
TEST(PortSettings, TextSetsTheLine) {
    const struct {
        const char* settings;
        speed_t speed; // 0: refused
        tcflag_t bits;
        tcflag_t parity; // of PARENB, PARODD, CMSPAR
        bool twoStop;
    } cases[] = {
        {"19200,E,7,2", B19200, CS7, PARENB, true},
        {"2400,o,5,1", B2400, CS5, PARENB | PARODD, false},
        {"9600,M,8,1", B9600, CS8, PARENB | CMSPAR | PARODD, false},
        {"9600,S,6,1", B9600, CS6, PARENB | CMSPAR, false},
        {"115200", B115200, CS8, 0, false},
        {" 4800 , N , 9 , x", B4800, CS8, 0, false}, // unreadable parts stay 8N1
        {"12345,N,8,1", 0, 0, 0, false},
        {"15,N,8,1", 0, 0, 0, false}, // the number of a B constant, no rate
        {"9600,N,8,1.5", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const PortSettings s = parseSettings(QString::fromLatin1(c.settings));
        ASSERT_EQ(s.possible, c.speed != 0);
        if (!s.possible) {
            continue;
        }
        termios t{};
        t.c_iflag = ICRNL | IXON | IXOFF | INPCK;
        t.c_oflag = OPOST | ONLCR;
        t.c_cflag = B38400 | CS8 | CREAD | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL;
        t.c_lflag = ISIG | ICANON | ECHO | IEXTEN;
        setLine(t, s);
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ(::cfgetispeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & CSIZE, c.bits);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
        EXPECT_EQ(t.c_cflag & (CRTSCTS | CLOCAL), static_cast<tcflag_t>(CLOCAL));
        EXPECT_EQ(t.c_iflag & (ICRNL | IXON | IXOFF | INPCK), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0u);
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
    }
}

// A rate that no line has: the port stays closed and says why.
TEST_F(PortOnPty, ImpossibleSettingsAreRefused) {
    port.setSettings(QStringLiteral("12345,N,8,1"));
    port.setPortOpen(true);
    EXPECT_FALSE(port.PortOpen());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("lässt sich nicht öffnen")))
        << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains(QStringLiteral("ungültiger Wert"))) << reports[0].toStdString();
}

TEST_F(PortOnPty, CloseAndReopen) {
    open();
    port.setPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
    port.setOutput(QStringLiteral("1++"));
    open();
    port.setOutput(QStringLiteral("2++"));
    EXPECT_EQ(pty.read(3), QByteArray("2++"));
}

TEST_F(PortOnPty, LinesSetWhileClosedAreKeptAndRefusalIsNoLoss) {
    port.setRTSEnable(true);
    port.setDTREnable(true);
    open(); // a pseudo-terminal has no modem lines: best effort only
    EXPECT_TRUE(port.PortOpen());
    EXPECT_TRUE(port.RTSEnable());
    EXPECT_TRUE(port.DTREnable());
    port.setRTSEnable(false);
    EXPECT_TRUE(port.PortOpen());
    EXPECT_FALSE(port.RTSEnable());
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'|').toStdString();
    port.setOutput(QStringLiteral("9++"));
    EXPECT_EQ(pty.read(3), QByteArray("9++"));
}

TEST_F(PortOnPty, HangUpClosesThePortAndReportsTheLoss) {
    open();
    pty.closeMaster();
    port.setOutput(QStringLiteral("05++"));
    pumpEvents(100);
    EXPECT_FALSE(port.PortOpen());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("verloren"))) << reports[0].toStdString();
    port.setOutput(QStringLiteral("05++")); // closed: nothing happens
    EXPECT_EQ(reports.size(), 1);
}

TEST(TxPortOpen, MissingDeviceIsReportedAndLeavesThePortClosed) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("COM9"));
    TxPort port([&](int) { return missing; });
    QStringList reports;
    QObject::connect(&port, &TxPort::failed,
                     [&](const QString& t, const QString& d) { reports << t + u'\n' + d; });
    port.setCommPort(9);
    port.setPortOpen(true);
    EXPECT_FALSE(port.PortOpen());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(missing));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("nicht gefunden")));
}

struct OpenErrorCase {
    const char* what;
    PortFailure kind;
    DeviceAccess access;
    const char* text;                    // the status line, for COM1
    std::vector<const char*> inDetails;  // each must stand in the explanation
    std::vector<const char*> notDetails; // none of these may
};

TEST(OpenErrorMessage, ShortTextAndTheWholeExplanation) {
    const QString dev = QStringLiteral("/dev/ttyUSB0");
    const std::vector<OpenErrorCase> cases = {
        {"missing",
         PortFailure::Missing,
         {},
         " COM1 nicht gefunden! Adapter angeschlossen?",
         {"/dev/ttyUSB0", "ln -s"},
         {}},
        {"busy",
         PortFailure::Busy,
         {true, "root", "dialout", true},
         " COM1 ist belegt! Anderes Programm beenden.",
         {"/dev/ttyUSB0"},
         {"usermod"}},
        {"group may use it",
         PortFailure::NoAccess,
         {false, "root", "dialout", true},
         " COM1: Zugriff verweigert! Rechte prüfen.",
         {"/dev/ttyUSB0", "usermod -aG dialout"},
         {"udev"}},
        {"other group",
         PortFailure::NoAccess,
         {false, "root", "uucp", true},
         " COM1: Zugriff verweigert! Rechte prüfen.",
         {"Gruppe uucp", "usermod -aG uucp"},
         {}},
        // root:root 0600: joining "root" would not help.
        {"owner only",
         PortFailure::NoAccess,
         {false, "root", "root", false},
         " COM1: Zugriff verweigert! Rechte prüfen.",
         {"/dev/ttyUSB0", "udev", "KERNEL==\"ttyUSB0\"", "MODE=\"0660\""},
         {"usermod -aG root"}},
        {"other",
         PortFailure::OpenFailed,
         {true, "", "", false},
         " COM1 lässt sich nicht öffnen!",
         {"/dev/ttyUSB0", "Input/output error"},
         {}},
    };
    for (const OpenErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Message m =
            openErrorMessage(1, dev, c.kind, QStringLiteral("Input/output error"), c.access);
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        for (const char* part : c.inDetails) {
            EXPECT_TRUE(m.details.contains(QString::fromUtf8(part))) << m.details.toStdString();
        }
        for (const char* part : c.notDetails) {
            EXPECT_FALSE(m.details.contains(QString::fromUtf8(part))) << m.details.toStdString();
        }
    }
}

// Reached through a link (a COM<n> link, a by-id name), a port's reports name the
// device itself and the link; a pseudo-terminal of another user gets no udev rule,
// which cannot help: it belongs to whoever opened it.
TEST(OpenErrorMessage, NamesTheDeviceBehindTheLink) {
    Pty pty;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("COM3"));
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    const DeviceAccess othersPty{false, "alice", "tty", false};
    const struct {
        const char* what;
        int port;
        PortFailure kind;
        DeviceAccess access;
        QString details;
    } cases[] = {
        {"busy through COM3",
         3,
         PortFailure::Busy,
         {true, "root", "tty", false},
         "COM3 ist " + pty.slavePath() + " (über den Link " + link +
             "). Ein anderes Programm hat das Gerät geöffnet; es zeigt z. B. fuser -v " +
             pty.slavePath() + "."},
        {"busy through a link named directly",
         0,
         PortFailure::Busy,
         {true, "root", "tty", false},
         "Das Gerät ist " + pty.slavePath() + " (über den Link " + link +
             "). Ein anderes Programm hat das Gerät geöffnet; es zeigt z. B. fuser -v " +
             pty.slavePath() + "."},
        {"another user's pseudo-terminal", 3, PortFailure::NoAccess, othersPty,
         "COM3 ist " + pty.slavePath() + " (über den Link " + link +
             "). Es ist ein Pseudo-Terminal von alice: es gehört dem Benutzer, dessen Programm es "
             "geöffnet hat. Dieses Programm als alice starten oder das andere (z. B. "
             "glimmora-monitor) als eigener Benutzer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Message m = openErrorMessage(c.port, link, c.kind, QString(), c.access);
        EXPECT_EQ(m.details, c.details);
        EXPECT_FALSE(m.details.contains(QStringLiteral("udev"))) << m.details.toStdString();
    }
}

// A device named directly (port 0, as glimmora-send --device opens it) goes by
// its path, and no hint speaks of a COM link.
TEST(OpenErrorMessage, DeviceNamedDirectlyGoesByItsPath) {
    const QString dev = QStringLiteral("/dev/ttyACM0");
    const Message missing = openErrorMessage(0, dev, PortFailure::Missing, QString(), {});
    EXPECT_EQ(missing.text, QStringLiteral(" /dev/ttyACM0 nicht gefunden! Adapter angeschlossen?"));
    EXPECT_EQ(missing.details, QStringLiteral("Dieses Gerät gibt es nicht. Adapter anschließen; "
                                              "welche Geräte es gibt, zeigt ls -l "
                                              "/dev/serial/by-id/."));
    const Message busy =
        openErrorMessage(0, dev, PortFailure::Busy, QString(), {true, "root", "dialout", true});
    EXPECT_EQ(busy.text, QStringLiteral(" /dev/ttyACM0 ist belegt! Anderes Programm beenden."));
    const Message lost = lostConnectionMessage(0, dev, QStringLiteral("Input/output error"));
    EXPECT_EQ(lost.text, QStringLiteral(" Verbindung zu /dev/ttyACM0 verloren! Adapter prüfen."));
    EXPECT_TRUE(lost.details.startsWith(QStringLiteral("Grund: Input/output error.")));
    // The window and the bridge open the port again by themselves; the command
    // line is run again.
    EXPECT_EQ(lostConnectionMessage(3, dev, QStringLiteral("Ein-/Ausgabefehler")).details,
              QStringLiteral("COM3 ist /dev/ttyACM0. Grund: Ein-/Ausgabefehler. Adapter prüfen; "
                             "ist er wieder da, wird der Port von selbst wieder geöffnet."));
    EXPECT_EQ(lostConnectionMessage(0, dev, QStringLiteral("Ein-/Ausgabefehler"), Retry::RunAgain)
                  .details,
              QStringLiteral(
                  "Grund: Ein-/Ausgabefehler. Adapter prüfen, dann das Kommando wiederholen."));
    EXPECT_EQ(unsentAtEndText(0, 12, dev),
              QStringLiteral("/dev/ttyACM0: 12 Byte nicht gesendet, das Gerät nimmt nichts an."));
    EXPECT_EQ(unsentAtEndText(3, 12, dev),
              QStringLiteral("COM3: 12 Byte nicht gesendet, das Gerät nimmt nichts an."));
}

TEST(DefaultDevice, ComLinkInTheWorkingDirectoryComesFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("Com2"))));
    EXPECT_EQ(TxPort::defaultDevice(2, dir.path()), dir.filePath(QStringLiteral("Com2")));
    // No link for port 3; no "COM03" either: a leading zero names nothing.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("COM03"))));
    const QString third = TxPort::defaultDevice(3, dir.path());
    EXPECT_TRUE(third.startsWith(QStringLiteral("/dev/tty"))) << third.toStdString();
    EXPECT_TRUE(third.endsWith(QStringLiteral("2"))) << third.toStdString();
    EXPECT_EQ(TxPort::defaultDevice(32, dir.path()).right(2), QStringLiteral("31"));
}

// The tool tips ask for every port each time the list opens: the links are
// looked up by name, so a large folder costs nothing, and the choice among
// several spellings stays the same (the fewest capitals first).
TEST(DefaultDevice, ComLinksAreFoundWithoutListingTheFolder) {
    QTemporaryDir dir;
    for (int i = 0; i < 5000; ++i) {
        QFile f(dir.filePath(QStringLiteral("com7%1").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const char* name : {"COM7", "cOm7", "xcom7", "COM07"}) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(name)));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("com8"))); // a folder is no device
    EXPECT_EQ(TxPort::defaultDevice(7, dir.path()), dir.filePath(QStringLiteral("cOm7")));
    const QString eighth = TxPort::defaultDevice(8, dir.path());
    EXPECT_TRUE(eighth.startsWith(QStringLiteral("/dev/tty"))) << eighth.toStdString();

    const ChildEnd end = runWhereFolderCannotBeListed(dir.path(), [&] {
        return TxPort::defaultDevice(7, dir.path()) == dir.filePath(QStringLiteral("cOm7")) ? 0 : 1;
    });
    ASSERT_TRUE(end.inTime && end.exited);
    ASSERT_NE(end.code, FolderWasListable);
    EXPECT_EQ(end.code, 0) << "COM7 not found";
}

TEST_F(PortOnPty, ComLinkToThePtyIsOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(pty.slavePath(), dir.filePath(QStringLiteral("COM4"))));
    TxPort linked([&](int n) { return TxPort::defaultDevice(n, dir.path()); });
    linked.setCommPort(4);
    linked.setPortOpen(true);
    ASSERT_TRUE(linked.PortOpen());
    linked.setOutput(QStringLiteral("4++"));
    EXPECT_EQ(pty.read(3), QByteArray("4++"));
}

// The window's port follows a COM<n> link in a shared folder (sticky and writable
// by all, like /tmp) only when it is ours or the folder owner's, as the kernel's
// protected_symlinks rule has it: another user must not steer the clock's
// commands to a device of their choosing.
TEST_F(PortOnPty, AnotherUsersComLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link or folder to another user";
    }
    for (const SharedLinkCase& c : sharedLinkCases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir shared;
        ASSERT_TRUE(plantLink(c, shared.path(), QStringLiteral("COM4"), pty.slavePath()));

        TxPort linked([&](int n) { return TxPort::defaultDevice(n, shared.path()); });
        QStringList said;
        QObject::connect(&linked, &TxPort::failed,
                         [&](const QString& t, const QString& d) { said << t << d; });
        linked.setCommPort(4);
        linked.setPortOpen(true);
        EXPECT_EQ(linked.PortOpen(), c.followed) << said.join(u'|').toStdString();
        if (c.followed) {
            linked.setOutput(QStringLiteral("4++"));
            EXPECT_EQ(pty.read(3), QByteArray("4++"));
        } else {
            ASSERT_EQ(said.size(), 2);
            EXPECT_EQ(said[0], QStringLiteral(" COM4: fremde Verknüpfung, nicht geöffnet!"));
            EXPECT_TRUE(said[1].startsWith(QStringLiteral("COM4 ist ") + shared.path() +
                                           QStringLiteral("/COM4. ")))
                << said[1].toStdString();
            EXPECT_EQ(pty.drain(), QByteArray());
        }
    }
}

} // namespace

namespace {

// A reader that lags behind must not count as a lost adapter.
TEST_F(PortOnPty, FullDeviceBufferIsNoLoss) {
    open();
    const QString frame = QStringLiteral("0123456++");
    for (int i = 0; i < 20000; ++i) {
        port.setOutput(frame);
    }
    pumpEvents(50);
    EXPECT_TRUE(port.PortOpen()) << reports.join(u'|').toStdString();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'|').toStdString();
    const QByteArray got = pty.read(20000 * 9, 20000);
    EXPECT_EQ(got.size(), 20000 * 9);
    EXPECT_TRUE(got.startsWith("0123456++0123456++"));
}

} // namespace

namespace {

// Another program holding the adapter: the port stays closed and says so.
TEST_F(PortOnPty, DeviceInUseIsRefusedWithItsReason) {
    QSerialPort other(pty.slavePath());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    port.setCommPort(3);
    port.setPortOpen(true);
    EXPECT_FALSE(port.PortOpen());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(pty.slavePath())) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains(QStringLiteral("belegt"))) << reports[0].toStdString();
    other.close();
    open();
}

// A link and the device it names are one device: whichever name a program
// uses, a second one finds it busy.
TEST_F(PortOnPty, DeviceIsBusyUnderEveryName) {
    QTemporaryDir dir;
    const QString link = dir.filePath("COM3");
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    TxPort viaLink{[&link](int) { return link; }};
    viaLink.setCommPort(3);
    viaLink.setPortOpen(true);
    ASSERT_TRUE(viaLink.PortOpen());
    port.setCommPort(3);
    port.setPortOpen(true);
    EXPECT_FALSE(port.PortOpen());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("belegt"))) << reports[0].toStdString();
}

} // namespace

namespace {

// A device with room gets the frame during the call, not at the next turn of the
// event loop, so a handler that goes on working (saving a file) does not hold it.
TEST_F(PortOnPty, FrameReachesAReadyDeviceWithinTheCall) {
    open();
    port.setOutput(QStringLiteral("05++"));
    pollfd p{pty.masterFd(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1); // no Qt event is processed meanwhile
    char buffer[8];
    EXPECT_EQ(::read(pty.masterFd(), buffer, sizeof buffer), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("05++"));
}

} // namespace

namespace {

// More frames than the device holds, so that the rest waits in the port's queue.
void overfill(TxPort& port, int frames) {
    for (int i = 0; i < frames; ++i) {
        port.setOutput(QStringLiteral("0123456++"));
    }
}

TEST_F(PortOnPty, DrainHandsEveryQueuedByteToAReader) {
    open();
    overfill(port, 30000);
    ASSERT_GT(port.queuedBytes(), 0); // else the test shows nothing
    BackgroundReader reader(pty.masterFd());
    EXPECT_EQ(port.drain(20000), 0);
    EXPECT_EQ(reader.finish().size(), 30000 * 9);
}

TEST_F(PortOnPty, DrainGivesUpOnADeviceThatTakesNothing) {
    open();
    overfill(port, 30000);
    const qint64 queued = port.queuedBytes();
    ASSERT_GT(queued, 0);
    EXPECT_GT(port.drain(200), 0); // returns, and says what is left
    EXPECT_TRUE(port.PortOpen());
}

} // namespace
