// The kind that comes with each report of a failed port, for the programs that
// act on it, against a real pseudo-terminal and real files.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "link/TxPort.h"
#include "support/Pty.h"

namespace {

struct Report {
    QString text;
    PortFailure kind;
};

// Opens port 3 on the device, after the situation was made; runs the event loop
// until a report came (a lost device reports after the write that found it).
std::vector<Report> reportsOf(const QString& device, const std::function<void(TxPort&)>& act) {
    TxPort port([device](int) { return device; });
    std::vector<Report> reports;
    QObject::connect(&port, &TxPort::failed,
                     [&reports](const QString& text, const QString&, PortFailure kind) {
                         reports.push_back({text, kind});
                     });
    port.setCommPort(3);
    act(port);
    QElapsedTimer waited;
    waited.start();
    while (reports.empty() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return reports;
}

void openIt(TxPort& port) {
    port.setPortOpen(true);
}

TEST(PortFailureKind, EachFailureComesWithItsKind) {
    QTemporaryDir dir;
    Pty held;
    QSerialPort other(held.slavePath());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    Pty hungUp;
    QFile plain(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char* what;
        QString device;
        std::function<void(TxPort&)> act;
        PortFailure kind;
        const char* inText;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("COM3")), openIt, PortFailure::Missing,
         "nicht gefunden"},
        {"held by another program", held.slavePath(), openIt, PortFailure::Busy, "belegt"},
        {"no serial device", plain.fileName(), openIt, PortFailure::OpenFailed, "nicht öffnen"},
        {"hung up while open", hungUp.slavePath(),
         [&hungUp](TxPort& port) {
             port.setPortOpen(true);
             ASSERT_TRUE(port.PortOpen());
             hungUp.closeMaster();
             port.setOutput(QStringLiteral("05++"));
         },
         PortFailure::Lost, "verloren"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Report> reports = reportsOf(c.device, c.act);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, c.kind);
        EXPECT_TRUE(reports[0].text.contains(QString::fromUtf8(c.inText)))
            << reports[0].text.toStdString();
    }
}

} // namespace
