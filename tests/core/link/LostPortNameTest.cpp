// A port reached through a COM<n> link whose device went away, and the link with
// it: the report of the loss names the link that went, not the numbered device
// that the port's number leads to now.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "link/TxPort.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"

namespace {

TEST(LostPort, ReportNamesTheComLinkThatWentNotTheFallback) {
    QTemporaryDir dir;
    Pty adapter;
    Pty numbered; // what COM3 falls back to once its link is gone
    const QString link = dir.filePath(QStringLiteral("COM3"));
    ASSERT_TRUE(QFile::link(adapter.slavePath(), link));
    TxPort port([&](int) { return QFile::exists(link) ? link : numbered.slavePath(); });
    port.setCommPort(3);
    QSignalSpy failed(&port, &TxPort::failed);
    port.setPortOpen(true);
    ASSERT_TRUE(port.PortOpen());

    adapter.closeMaster();
    ASSERT_TRUE(QFile::remove(link));
    EXPECT_FALSE(port.checkDevice());
    ASSERT_TRUE(waitUntil([&] { return !failed.isEmpty(); }));
    const QString text = failed.front().at(0).toString();
    const QString details = failed.front().at(1).toString();
    EXPECT_EQ(text, QStringLiteral(" Verbindung zu COM3 verloren! Adapter prüfen."));
    EXPECT_TRUE(details.startsWith(QStringLiteral("COM3 ist ") + link + u'.'))
        << details.toStdString();
    EXPECT_FALSE(details.contains(numbered.slavePath())) << details.toStdString();
}

} // namespace
