// The serial port layer against a real pseudo-terminal.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "link/TxPort.h"
#include "support/Child.h"
#include "support/Pty.h"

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

// A lock file that its writer left behind (killed between creating and filling it,
// or a process that is gone) does not make the device busy; a live holder does.
TEST_F(PortOnPty, StaleLockFilesAreRemovedLiveOnesKept) {
    const QString name = pty.slavePath().mid(5).replace(u'/', u'_'); // without "/dev/"
    const QByteArray lock = QFile::encodeName(QStringLiteral("/var/lock/LCK..") + name);
    if (::access("/var/lock", W_OK) != 0) {
        GTEST_SKIP() << "/var/lock is not writable here";
    }
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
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
        reports.clear();
        port.setPortOpen(true);
        EXPECT_EQ(port.PortOpen(), c.opens) << reports.join(u'|').toStdString();
        if (!c.opens) {
            EXPECT_TRUE(reports.join(u'|').contains(QStringLiteral("belegt")))
                << reports.join(u'|').toStdString();
        }
        port.setPortOpen(false);
        ::close(fd);
        ::unlink(lock.constData());
    }
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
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
    QSerialPort::SerialPortError error;
    DeviceAccess access;
    const char* text;                    // the status line, for COM1
    std::vector<const char*> inDetails;  // each must stand in the explanation
    std::vector<const char*> notDetails; // none of these may
};

TEST(OpenErrorMessage, ShortTextAndTheWholeExplanation) {
    const QString dev = QStringLiteral("/dev/ttyUSB0");
    const std::vector<OpenErrorCase> cases = {
        {"missing",
         QSerialPort::DeviceNotFoundError,
         {},
         " COM1 nicht gefunden! Adapter angeschlossen?",
         {"/dev/ttyUSB0", "ln -s"},
         {}},
        {"busy",
         QSerialPort::PermissionError,
         {true, "root", "dialout", true},
         " COM1 ist belegt! Anderes Programm beenden.",
         {"/dev/ttyUSB0"},
         {"usermod"}},
        {"group may use it",
         QSerialPort::PermissionError,
         {false, "root", "dialout", true},
         " COM1: Zugriff verweigert! Rechte prüfen.",
         {"/dev/ttyUSB0", "usermod -aG dialout"},
         {"udev"}},
        {"other group",
         QSerialPort::PermissionError,
         {false, "root", "uucp", true},
         " COM1: Zugriff verweigert! Rechte prüfen.",
         {"Gruppe uucp", "usermod -aG uucp"},
         {}},
        // root:root 0600: joining "root" would not help.
        {"owner only",
         QSerialPort::PermissionError,
         {false, "root", "root", false},
         " COM1: Zugriff verweigert! Rechte prüfen.",
         {"/dev/ttyUSB0", "udev", "KERNEL==\"ttyUSB0\"", "MODE=\"0660\""},
         {"usermod -aG root"}},
        {"other",
         QSerialPort::UnknownError,
         {true, "", "", false},
         " COM1 lässt sich nicht öffnen!",
         {"/dev/ttyUSB0", "Input/output error"},
         {}},
    };
    for (const OpenErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Message m =
            openErrorMessage(1, dev, c.error, QStringLiteral("Input/output error"), c.access);
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        for (const char* part : c.inDetails) {
            EXPECT_TRUE(m.details.contains(QString::fromUtf8(part))) << m.details.toStdString();
        }
        for (const char* part : c.notDetails) {
            EXPECT_FALSE(m.details.contains(QString::fromUtf8(part))) << m.details.toStdString();
        }
    }
}

// A device named directly (port 0, as glimmora-send --device opens it) goes by
// its path, and no hint speaks of a COM link.
TEST(OpenErrorMessage, DeviceNamedDirectlyGoesByItsPath) {
    const QString dev = QStringLiteral("/dev/ttyACM0");
    const Message missing =
        openErrorMessage(0, dev, QSerialPort::DeviceNotFoundError, QString(), {});
    EXPECT_EQ(missing.text, QStringLiteral(" /dev/ttyACM0 nicht gefunden! Adapter angeschlossen?"));
    EXPECT_EQ(missing.details, QStringLiteral("Dieses Gerät gibt es nicht. Adapter anschließen; "
                                              "welche Geräte es gibt, zeigt ls -l "
                                              "/dev/serial/by-id/."));
    const Message busy = openErrorMessage(0, dev, QSerialPort::PermissionError, QString(),
                                          {true, "root", "dialout", true});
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
    const uid_t me = ::geteuid();
    const uid_t other = 54321; // no one's: only its number counts
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool viaOwnLink; // our COM4 leads to the link under test
        bool opened;
    };
    const std::vector<Case> cases = {
        {"another user's link in a shared folder", 01777, me, other, false, false},
        {"our link to another user's link there", 01777, me, other, true, false},
        {"our own link in a shared folder", 01777, me, me, false, true},
        {"the folder owner's link", 01777, other, other, false, true},
        {"another user's link, folder not sticky", 0777, me, other, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir shared;
        const QString link = shared.filePath(c.viaOwnLink ? "planted" : "COM4");
        ASSERT_TRUE(QFile::link(pty.slavePath(), link));
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner), 0);
        if (c.viaOwnLink) {
            ASSERT_TRUE(QFile::link("planted", shared.filePath("COM4")));
        }
        const QByteArray folder = QFile::encodeName(shared.path());
        ASSERT_EQ(::chown(folder.constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);

        TxPort linked([&](int n) { return TxPort::defaultDevice(n, shared.path()); });
        QStringList said;
        QObject::connect(&linked, &TxPort::failed,
                         [&](const QString& t, const QString& d) { said << t << d; });
        linked.setCommPort(4);
        linked.setPortOpen(true);
        EXPECT_EQ(linked.PortOpen(), c.opened) << said.join(u'|').toStdString();
        if (c.opened) {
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
