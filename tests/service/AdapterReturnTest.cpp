// The service's adapter after a loss: taken again only when its own device is
// back (the window's rule), never a terminal that another program got under the
// old number, never the numbered device a COM<n> name falls back to.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include "link/Encoder.h"
#include "link/Frame.h"
#include "link/PortWatch.h"
#include "service/ClockService.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"
#include "support/RawProcess.h"

namespace {

const QByteArray Five = commandFrame(QStringLiteral("05")).bytes;

class AdapterReturn : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString link() const { return dir.filePath(QStringLiteral("COM3")); }

    // clock: the PC's clock as the service reads it.
    void startService(
        TxPort::Resolver resolver, std::optional<QTime> dailySync = {},
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); }) {
        ServiceEnvironment env;
        env.err = [this](const QString& line) { journal << line; };
        env.clock = std::move(clock);
        env.folder = dir.path();
        env.portNumber = 3;
        env.resolver = std::move(resolver);
        service = std::make_unique<ClockService>(ServiceOptions{0, dailySync}, env);
        QObject::connect(service.get(), &ClockService::answered,
                         [this](const QJsonObject& a) { answers << a; });
        service->start();
    }
    QJsonObject command(const QByteArray& payload) {
        const qsizetype before = answers.size();
        service->submit(payload, QStringLiteral("test"));
        return waitUntil([&] { return answers.size() > before; }) ? answers.back() : QJsonObject();
    }
    bool open() const { return service->adapter().open; }
    bool lost() const { return !open() && service->adapter().reason == QLatin1String("lost"); }
    // The refusal of a command while the adapter is away, with no doubled blank.
    void expectRefusedWhileAway() {
        const QJsonObject answer = command("05");
        EXPECT_FALSE(answer.value(QStringLiteral("ok")).toBool(true));
        const QString refusal = answer.value(QStringLiteral("refusal")).toString();
        EXPECT_TRUE(refusal.startsWith(NoPortText.trimmed())) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("COM3"))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QStringLiteral("  "))) << refusal.toStdString();
    }

    QTemporaryDir dir;
    QStringList journal;
    QList<QJsonObject> answers;
    std::unique_ptr<ClockService> service;
};

// glimmora-monitor killed: its COM3 link stays and dangles, and the next program
// that asks for a pseudo-terminal gets its number.
TEST_F(AdapterReturn, AnotherProgramsTerminalUnderTheOldNumberIsNotTaken) {
    const QByteArray folder = QFile::encodeName(dir.path());
    RawProcess monitor({GLIMMORA_MONITOR_PROGRAM, "--dir", folder, "--port", "3"}, folder);
    ASSERT_TRUE(monitor.waitForOutput("bereit", 15000)) << monitor.err.toStdString();
    const QString terminal = QFileInfo(link()).symLinkTarget();
    ASSERT_FALSE(terminal.isEmpty());
    startService([folder = dir.path()](int n) { return TxPort::defaultDevice(n, folder); });
    ASSERT_TRUE(waitUntil([&] { return open(); }))
        << service->adapter().message.details.toStdString();

    monitor.signal(SIGKILL);
    monitor.finish();
    ASSERT_TRUE(waitUntil([&] { return lost(); })) << journal.join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo(link()).isSymLink());
    std::vector<std::unique_ptr<Pty>> others;
    Pty* sameNumber = takeTerminalNamed(terminal, others);
    if (sameNumber == nullptr) {
        GTEST_SKIP() << "another program holds " << terminal.toStdString();
    }
    // Long enough for every look and retry of the wait.
    pumpEvents(LostLookIntervalMs + 2 * FirstRetryMs);
    EXPECT_FALSE(open());
    expectRefusedWhileAway();
    EXPECT_EQ(codes(sameNumber->drain(500)), codes(QByteArray()));
}

// The monitor ended and took its COM3 link along: COM3 would now lead to the
// numbered device (here a terminal of its own). The service waits for the link,
// names it, and takes the adapter again once a link is made anew.
TEST_F(AdapterReturn, ComLinkGoneNeverFallsBackToTheNumberedDevice) {
    Pty adapter;
    Pty numbered;
    ASSERT_TRUE(QFile::link(adapter.slavePath(), link()));
    startService([this, fallback = numbered.slavePath()](int) {
        return QFileInfo(link()).isSymLink() ? link() : fallback;
    });
    ASSERT_TRUE(waitUntil([&] { return open(); }));

    adapter.closeMaster();
    ASSERT_TRUE(QFile::remove(link()));
    ASSERT_TRUE(waitUntil([&] { return lost(); })) << journal.join(u'\n').toStdString();
    pumpEvents(LostLookIntervalMs + 2 * FirstRetryMs);
    EXPECT_FALSE(open());
    // The link that went is named, not the device it would fall back to.
    const AdapterState& away = service->adapter();
    EXPECT_EQ(away.device, link());
    EXPECT_TRUE(away.message.details.contains(QStringLiteral("COM3 ist ") + link()))
        << away.message.details.toStdString();
    EXPECT_FALSE(away.message.details.contains(numbered.slavePath()))
        << away.message.details.toStdString();
    EXPECT_FALSE(away.message.details.contains(QStringLiteral("„Ein“")));
    EXPECT_FALSE(away.message.details.contains(QStringLiteral("\"Ein\"")));
    expectRefusedWhileAway();
    EXPECT_EQ(codes(numbered.drain(500)), codes(QByteArray()));

    adapter.reopen();
    ASSERT_TRUE(QFile::link(adapter.slavePath(), link()));
    ASSERT_TRUE(waitUntil([&] { return open(); })) << journal.join(u'\n').toStdString();
    EXPECT_TRUE(command("05").value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(codes(adapter.read(Five.size())), codes(Five));
    EXPECT_EQ(codes(numbered.drain(200)), codes(QByteArray()));
}

// The daily setting of the clock finds the adapter away, or loses it between its
// hours and its seconds: refused, and made once the adapter is back, the answer
// saying when it was due.
TEST_F(AdapterReturn, MissedClockSettingIsMadeWhenTheAdapterIsBack) {
    for (const bool midway : {false, true}) {
        SCOPED_TRACE(midway ? "lost between its frames" : "lost before");
        answers.clear();
        QFile::remove(link());
        Pty adapter;
        ASSERT_TRUE(QFile::link(adapter.slavePath(), link()));
        // Time enough to lose it first, or just enough to start.
        const QDateTime start(QDate::currentDate(), midway ? QTime(11, 59, 58) : QTime(11, 59, 52));
        QElapsedTimer since;
        since.start();
        startService([this](int) { return link(); }, QTime(12, 0),
                     [start, since] { return start.addMSecs(since.elapsed()); });
        ASSERT_TRUE(waitUntil([&] { return open(); }));
        if (midway) {
            const QByteArray hours = commandFrame(QStringLiteral("71200")).bytes;
            ASSERT_EQ(codes(adapter.read(hours.size(), 15000)), codes(hours));
        }
        adapter.closeMaster();
        ASSERT_TRUE(QFile::remove(link()));
        ASSERT_TRUE(waitUntil([&] { return lost(); }));

        ASSERT_TRUE(waitUntil([&] { return !answers.isEmpty(); }));
        const QJsonObject refused = answers.front();
        EXPECT_EQ(refused.value(QStringLiteral("topic")).toString(), ScheduleSource);
        EXPECT_FALSE(refused.value(QStringLiteral("ok")).toBool(true));
        EXPECT_TRUE(refused.value(QStringLiteral("refusal"))
                        .toString()
                        .endsWith(QStringLiteral("Die Uhr wird gestellt, sobald der Adapter "
                                                 "wieder da ist.")))
            << refused.value(QStringLiteral("refusal")).toString().toStdString();

        adapter.reopen();
        ASSERT_TRUE(QFile::link(adapter.slavePath(), link()));
        ASSERT_TRUE(waitUntil([&] { return answers.size() >= 2; }, 30000))
            << journal.join(u'\n').toStdString();
        const QJsonObject late = answers[1];
        EXPECT_EQ(late.value(QStringLiteral("topic")).toString(), ScheduleSource);
        EXPECT_EQ(late.value(QStringLiteral("command")).toString(), QStringLiteral("uhr"));
        EXPECT_TRUE(late.value(QStringLiteral("ok")).toBool())
            << late.value(QStringLiteral("refusal")).toString().toStdString();
        const QDateTime due =
            QDateTime::fromString(late.value(QStringLiteral("due")).toString(), Qt::ISODate);
        EXPECT_EQ(due.toLocalTime().time().toString(QStringLiteral("HH:mm")),
                  QStringLiteral("12:00"))
            << QJsonDocument(late).toJson().toStdString();
        // Hours and minutes of the moment it was made, then the seconds.
        const QByteArray sent = adapter.read(4 + 9, 5000);
        EXPECT_TRUE(sent.startsWith(commandFrame(QStringLiteral("712")).bytes.left(3)))
            << sent.toStdString();
        // Made once: the next comes tomorrow.
        pumpEvents(500);
        EXPECT_EQ(answers.size(), 2);
        service.reset();
    }
}

} // namespace
