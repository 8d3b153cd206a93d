// Tool tips of the port list: which device each port number names.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "support/FormFixture.h"
#include "window/PortList.h"

TEST(PortToolTip, NamesTheDeviceAndWhatIsKnownOfTheAdapter) {
    struct Case {
        QString description, manufacturer, expected;
    };
    const std::vector<Case> cases = {
        {"", "", "/dev/ttyUSB0"},
        {"FT232R USB UART", "FTDI", "/dev/ttyUSB0 – FT232R USB UART, FTDI"},
        {"", "FTDI", "/dev/ttyUSB0 – FTDI"},
        {"CP2102 USB to UART", " ", "/dev/ttyUSB0 – CP2102 USB to UART"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(portToolTip("/dev/ttyUSB0", c.description, c.manufacturer), c.expected);
    }
}

using PortListTips = FormFixture;

TEST_F(PortListTips, ShowTheDeviceOfEachPortAndFollowChangesWhenOpened) {
    devices[5] = file("COM5");
    makeForm();
    QComboBox* list = form->COM_Port;
    list->showPopup(); // the tips are made when the list opens
    list->hidePopup();
    EXPECT_EQ(list->itemData(0, Qt::ToolTipRole), QVariant());
    EXPECT_EQ(list->itemData(3, Qt::ToolTipRole).toString(), pty.slavePath());
    EXPECT_EQ(list->itemData(5, Qt::ToolTipRole).toString(), file("COM5"));

    // The device behind a port changes while the program runs: opening the list shows it.
    devices[5] = file("com5-new");
    list->showPopup();
    EXPECT_EQ(list->itemData(5, Qt::ToolTipRole).toString(), file("com5-new"));
    list->hidePopup();
}

// Without a resolver of its own the window uses the rule of the port layer.
TEST(PortListDefault, FollowsACom3LinkInTheWorkingDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PortList list([&](int n) { return TxPort::defaultDevice(n, dir.path()); });
    list.addItems({"(COM-Port)", "COM01", "COM02", "COM03"});
    list.refreshToolTips();
    EXPECT_NE(list.itemData(3, Qt::ToolTipRole).toString(), dir.filePath("COM3"));
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("COM3")));
    list.showPopup();
    EXPECT_EQ(list.itemData(3, Qt::ToolTipRole).toString(), dir.filePath("COM3"));
    list.hidePopup();
}

// Which entries lead to a device is marked when the list opens: a present one
// keeps the usual colour, one without a device shows greyed. The closed list
// looks the same either way.
TEST_F(PortListTips, MarkWhichPortsLeadToADeviceWhenOpened) {
    ASSERT_TRUE(QFile::link(pty.slavePath(), file("COM2")));
    ASSERT_TRUE(QFile::link("/dev/pts/../fehlt", file("COM6")));
    QFile plain(file("COM7"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (int n : {2, 5, 6, 7}) {
        devices[n] = file(QStringLiteral("COM%1").arg(n));
    }
    makeForm();
    QComboBox* list = form->COM_Port;
    list->setCurrentIndex(5);
    const QImage closedBefore = list->grab().toImage();

    struct Case {
        int port;
        bool present;
        const char* what;
    };
    const std::vector<Case> cases = {
        {2, true, "a link to a terminal"},     {3, true, "a terminal named directly"},
        {5, false, "nothing under the name"},  {6, false, "a link that leads nowhere"},
        {7, false, "a plain file, no device"},
    };
    const QColor grey = list->palette().color(QPalette::Disabled, QPalette::Text);
    list->showPopup();
    list->hidePopup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(list->itemData(c.port, PortPresentRole), QVariant(c.present));
        EXPECT_EQ(list->itemData(c.port, Qt::ForegroundRole),
                  c.present ? QVariant() : QVariant(grey));
        EXPECT_EQ(list->itemText(c.port), QStringLiteral("COM%1").arg(c.port, 2, 10, QChar(u'0')));
    }
    EXPECT_EQ(list->grab().toImage(), closedBefore);

    // The terminal ends: at the next opening both of its names show greyed. Its
    // number is free for any program to take (the test runs alone for that).
    const QString ended = pty.slavePath();
    pty.closeMaster();
    list->showPopup();
    list->hidePopup();
    const std::string taken = QFileInfo::exists(ended) ? "another program took " + ended.toStdString()
                                                       : std::string();
    EXPECT_EQ(list->itemData(2, PortPresentRole), QVariant(false)) << taken;
    EXPECT_EQ(list->itemData(3, PortPresentRole), QVariant(false)) << taken;
}

// An adapter known by its stable name in the by-id folder: the tip names it.
TEST(PortListByIdName, TheTipNamesTheAdapterByItsStableName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Pty pty;
    const QString byId = dir.filePath("by-id");
    ASSERT_TRUE(QDir().mkpath(byId));
    const QString stable = QStringLiteral("usb-Glimmora_Adapter_G1-if00-port0");
    ASSERT_TRUE(QFile::link(pty.slavePath(), byId + u'/' + stable));
    ASSERT_TRUE(QFile::link(byId + u'/' + stable, dir.filePath("COM1")));
    PortList list([&](int n) { return TxPort::defaultDevice(n, dir.path()); }, nullptr, byId);
    list.addItems({"(COM-Port)", "COM01"});
    list.refreshToolTips();
    EXPECT_EQ(list.itemData(1, Qt::ToolTipRole).toString(),
              dir.filePath("COM1") + QStringLiteral(" – ") + stable);
    EXPECT_EQ(list.itemData(1, PortPresentRole), QVariant(true));
}
