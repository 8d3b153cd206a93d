// Where a port's name leads, with a by-id folder of our own (udev's is not ours
// to fill) and real pseudo-terminals as the adapters.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "link/PortSurvey.h"
#include "link/TxPort.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"

namespace {

const QString Stable = QStringLiteral("usb-Glimmora_Adapter_G1-if00-port0");

class Survey : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(byIdFolder()));
    }
    QString byIdFolder() const { return dir.filePath("by-id"); }
    QString byId(const QString& name) const { return byIdFolder() + u'/' + name; }
    QString file(const QString& name) const { return dir.filePath(name); }
    // udev's link for an adapter, made again when it comes back.
    void plugIn(const Pty& adapter) {
        QFile::remove(byId(Stable));
        ASSERT_TRUE(QFile::link(adapter.slavePath(), byId(Stable)));
    }

    QTemporaryDir dir;
    Pty pty;
};

TEST_F(Survey, ExamineFollowsEachKindOfName) {
    plugIn(pty);
    ASSERT_TRUE(QFile::link(pty.slavePath(), file("direct")));
    ASSERT_TRUE(QFile::link(byId(Stable), file("stable")));
    ASSERT_TRUE(QFile::link(byId("usb-Other-port0"), file("unplugged")));
    ASSERT_TRUE(QFile::link(file("weg"), file("dangling")));
    QFile plain(file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    struct Case {
        QString name;
        QString linkTarget;
        QString device;
        bool present;
        QStringList byId;
    };
    const std::vector<Case> cases = {
        {pty.slavePath(), "", pty.slavePath(), true, {Stable}},
        {file("direct"), pty.slavePath(), pty.slavePath(), true, {Stable}},
        {file("stable"), byId(Stable), pty.slavePath(), true, {Stable}},
        {file("unplugged"), byId("usb-Other-port0"), "", false, {"usb-Other-port0"}},
        {file("dangling"), file("weg"), "", false, {}},
        {file("plain"), "", file("plain"), false, {}},
        {file("nothing"), "", "", false, {}},
    };
    const SerialDevices devices(byIdFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const PortTarget t = examinePort(c.name, devices);
        EXPECT_EQ(t.linkTarget, c.linkTarget);
        EXPECT_EQ(t.device, c.device);
        EXPECT_EQ(t.present, c.present);
        EXPECT_EQ(t.byId, c.byId);
        EXPECT_FALSE(t.foreignLink);
    }
}

// The survey of a folder: its COM<n> entries with the adapter's stable name.
TEST_F(Survey, FolderPortsWithTheirStableNames) {
    plugIn(pty);
    ASSERT_TRUE(QFile::link(byId(Stable), file("COM3")));
    ASSERT_TRUE(QFile::link(file("weg"), file("com30")));
    const std::vector<PortReport> reports = surveyPorts(dir.path(), SerialDevices(byIdFolder()));
    QStringList lines;
    for (const PortReport& r : reports) {
        if (r.number == 3 || r.number == 30) {
            lines << portReportLine(r);
        }
    }
    EXPECT_EQ(lines, (QStringList{"COM03\tfrei\t" + pty.slavePath() + u'\t' + Stable + "\t-",
                                  "COM30\tfehlt\t" + file("weg") + "\t-\t-"}));
}

// A COM<n> link to a by-id name: the port reaches the adapter under whatever
// number the system gave it this time.
TEST_F(Survey, LinkToAStableNameFollowsTheAdapterToAnotherNumber) {
    ASSERT_TRUE(QFile::link(byId(Stable), file("COM3")));
    TxPort port([&](int n) { return TxPort::defaultDevice(n, dir.path()); });
    port.setCommPort(3);
    QStringList said;
    QObject::connect(&port, &TxPort::failed,
                     [&](const QString& text, const QString&) { said << text; });

    port.setPortOpen(true); // not plugged in
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(said, QStringList{" COM3 nicht gefunden! Adapter angeschlossen?"});

    Pty first;
    plugIn(first);
    port.setPortOpen(true);
    ASSERT_TRUE(port.PortOpen()) << said.join(u'|').toStdString();
    port.setOutput(QStringLiteral("1++"));
    EXPECT_EQ(first.read(3), QByteArray("1++"));
    port.setPortOpen(false);

    Pty second; // unplugged and back under another number
    plugIn(second);
    port.setPortOpen(true);
    ASSERT_TRUE(port.PortOpen()) << said.join(u'|').toStdString();
    port.setOutput(QStringLiteral("2++"));
    EXPECT_EQ(second.read(3), QByteArray("2++"));
    EXPECT_EQ(first.drain(), QByteArray());
}

// A by-id name planted by another user in a folder all may write to is not
// followed, however the way to it began.
TEST_F(Survey, AnotherUsersStableNameInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    plugIn(pty);
    ASSERT_EQ(::lchown(QFile::encodeName(byId(Stable)).constData(), 54321, 54321), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(byIdFolder()).constData(), 01777), 0);
    ASSERT_TRUE(QFile::link(byId(Stable), file("COM3")));

    EXPECT_TRUE(examinePort(file("COM3"), SerialDevices(byIdFolder())).foreignLink);
    EXPECT_EQ(probePort(3, file("COM3")), PortState::ForeignLink);
    TxPort port([&](int n) { return TxPort::defaultDevice(n, dir.path()); });
    port.setCommPort(3);
    port.setPortOpen(true);
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(pty.drain(), QByteArray());
}

} // namespace
