// An adapter that is lost and comes back: the window opens it again by itself,
// says so and shows the port on; after "Aus" it does not.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <csignal>
#include <functional>

#include "link/PortWatch.h"
#include "link/TxPort.h"
#include "support/FormFixture.h"
#include "support/RawProcess.h"
#include "window/WidgetLook.h"

namespace {

const QColor LampOn(0, 255, 0);
const QColor LampOff(255, 128, 128);

class Reconnect : public FormFixture {
  protected:
    // Port 3 is a COM3 link in the folder, as a user or the monitor makes it.
    void SetUp() override {
        FormFixture::SetUp();
        devices[3] = link();
        makeForm();
    }
    QString link() const { return file(QStringLiteral("COM3")); }
    void linkTo(const QString& target) { ASSERT_TRUE(QFile::link(target, link())); }
    bool lost() const {
        return !form->TxPort->PortOpen() && background(form->Lampe1) == LampOff &&
               status().contains(QStringLiteral("verloren"));
    }
    // On, with every part of the window saying so.
    void expectOn() const {
        EXPECT_TRUE(form->TxPort->PortOpen());
        EXPECT_EQ(background(form->Lampe1), LampOn);
        EXPECT_EQ(form->Lampe1->text(), QStringLiteral("3"));
        EXPECT_FALSE(form->COM_Port->isEnabled());
        EXPECT_EQ(form->COM_Port->currentIndex(), 3);
    }
};

TEST_F(Reconnect, LinkMadeAgainToANewTerminalIsOpenedByItself) {
    linkTo(pty.slavePath());
    switchOn(3);

    pty.closeMaster(); // the adapter goes away, and its link with it
    ASSERT_TRUE(QFile::remove(link()));
    click(form->Command2); // a write may be the first to find it gone
    ASSERT_TRUE(waitUntil([&] { return lost(); })) << status().toStdString();
    EXPECT_EQ(statusColour(), Red);

    // Another port may be chosen meanwhile; the one that comes back is shown again.
    form->COM_Port->setCurrentIndex(5);
    pty.reopen();
    linkTo(pty.slavePath());
    ASSERT_TRUE(waitUntil([&] { return form->TxPort->PortOpen(); })) << status().toStdString();
    expectOn();
    EXPECT_EQ(status(), QStringLiteral(" Verbindung zu COM3 wiederhergestellt."));
    EXPECT_EQ(statusColour(), Black);
    EXPECT_TRUE(form->Hilfe->toolTip().contains(link())) << form->Hilfe->toolTip().toStdString();

    click(form->T_Stop);
    EXPECT_EQ(received(4), (std::vector<int>{50, 48, 43, 43}));
}

// A terminal that ends while nothing is sent is noticed all the same, and the
// link that stays leads to the new one once it is made.
TEST_F(Reconnect, LossWithoutAWriteIsNoticedAndTheLinkPointedAnew) {
    linkTo(pty.slavePath());
    switchOn(3);
    pty.closeMaster();
    ASSERT_TRUE(waitUntil([&] { return lost(); })) << status().toStdString();
    EXPECT_TRUE(form->Hilfe->toolTip().contains(DeviceGoneReason))
        << form->Hilfe->toolTip().toStdString();

    pty.reopen();
    ASSERT_TRUE(QFile::remove(link()));
    linkTo(pty.slavePath());
    ASSERT_TRUE(waitUntil([&] { return form->TxPort->PortOpen(); })) << status().toStdString();
    expectOn();
    click(form->Command2);
    EXPECT_EQ(received(3).size(), 3u);
}

TEST_F(Reconnect, AfterAusNothingIsReopened) {
    linkTo(pty.slavePath());
    switchOn(3);
    pty.closeMaster();
    ASSERT_TRUE(QFile::remove(link()));
    ASSERT_TRUE(waitUntil([&] { return lost(); })) << status().toStdString();
    click(form->StopKdo);
    const QString said = status();

    pty.reopen();
    linkTo(pty.slavePath());
    // Longer than the watch takes to see a link made, and than its slow look.
    pumpEvents(LostLookIntervalMs + 500);
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_EQ(background(form->Lampe1), LampOff);
    EXPECT_TRUE(form->COM_Port->isEnabled());
    EXPECT_EQ(status(), said);

    // "Ein" still opens it, as ever.
    click(form->StartKdo);
    expectOn();
}

// A pseudo-terminal's number goes to whichever program asks next: a link that
// was not made anew and now leads to another terminal (here through a second
// link, as the old number would) is not followed.
TEST_F(Reconnect, AnotherTerminalBehindAnOldLinkIsNotOpened) {
    const QString alias = file(QStringLiteral("terminal"));
    ASSERT_TRUE(QFile::link(pty.slavePath(), alias));
    linkTo(alias);
    switchOn(3);
    pty.closeMaster();
    ASSERT_TRUE(waitUntil([&] { return lost(); })) << status().toStdString();

    pty.reopen();
    ASSERT_TRUE(QFile::remove(alias));
    ASSERT_TRUE(QFile::link(pty.slavePath(), alias));
    pumpEvents(LostLookIntervalMs + 500);
    EXPECT_FALSE(form->TxPort->PortOpen()) << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("verloren"))) << status().toStdString();
    EXPECT_EQ(pty.drain(), QByteArray());
}

#ifdef GLIMMORA_MONITOR_PROGRAM
// The virtual adapter of glimmora-monitor: ended (its link goes) and started
// again (a new terminal under the same link), as a user restarts it.
TEST_F(Reconnect, MonitorEndedAndStartedAgain) {
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArrayList monitorCall{GLIMMORA_MONITOR_PROGRAM, "--dir", folder, "--port", "3"};
    auto first = std::make_unique<RawProcess>(monitorCall, folder);
    ASSERT_TRUE(first->waitForOutput("bereit")) << first->err.toStdString();
    switchOn(3);
    click(form->Z_Reset);
    EXPECT_TRUE(first->waitForOutput("(Z_Reset)")) << first->out.toStdString();

    first->signal(SIGTERM);
    ASSERT_TRUE(first->finish());
    ASSERT_FALSE(QFile::exists(link()));
    ASSERT_TRUE(waitUntil([&] { return lost(); })) << status().toStdString();

    RawProcess second(monitorCall, folder);
    ASSERT_TRUE(second.waitForOutput("bereit")) << second.err.toStdString();
    ASSERT_TRUE(waitUntil([&] { return form->TxPort->PortOpen(); })) << status().toStdString();
    expectOn();
    EXPECT_EQ(status(), QStringLiteral(" Verbindung zu COM3 wiederhergestellt."));
    click(form->Z_Reset);
    EXPECT_TRUE(second.waitForOutput("(Z_Reset)")) << second.out.toStdString();
}
#endif

} // namespace
