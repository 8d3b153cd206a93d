// Tool tips of the port list: which device each port number names.
#include <QComboBox>
#include <QFile>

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
