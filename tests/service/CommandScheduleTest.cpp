// The schedule of the clock service, with a real pseudo-terminal as the adapter and
// the PC's clock set to a fixed moment that then runs on.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <memory>

#include "link/Encoder.h"
#include "service/ClockService.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"

namespace {

// Monday, 2 June 2031, in the machine's own zone (a June day: no switch near).
QDateTime monday(int hour, int minute, int second = 0, int ms = 0) {
    return QDateTime(QDate(2031, 6, 2), QTime(hour, minute, second, ms),
                     QTimeZone::systemTimeZone());
}

std::vector<ScheduleEntry> entries(const QStringList& texts) {
    std::vector<ScheduleEntry> out;
    for (const QString& text : texts) {
        ScheduleEntry e;
        EXPECT_FALSE(readScheduleEntry(text, &e)) << text.toStdString();
        out.push_back(e);
    }
    return out;
}

QByteArray frames(const QStringList& commandTexts) {
    QByteArray bytes;
    for (const QString& text : commandTexts) {
        bytes += commandFrame(text).bytes;
    }
    return bytes;
}

struct ScheduledService {
    // The adapter is the pseudo-terminal behind COM1 in the folder, once linked. The
    // tests start their clock seconds before an entry is due: the set-up may stall.
    ScheduledService(const QDateTime& start, const QStringList& schedule, bool linked = true) {
        started.start();
        ServiceEnvironment env;
        env.err = [this](const QString& line) { journal << line; };
        env.clock = [this, start] { return start.addMSecs(started.elapsed()); };
        env.folder = dir.path();
        env.portNumber = 1;
        env.resolver = [this](int) { return link(); };
        if (linked) {
            linkAdapter();
        }
        service = std::make_unique<ClockService>(ServiceOptions{0, std::nullopt, entries(schedule)},
                                                 env);
        QObject::connect(service.get(), &ClockService::answered,
                         [this](const QJsonObject& a) { answers << a; });
        QObject::connect(service.get(), &ClockService::scheduleChanged,
                         [this](const QJsonArray& runs) { published << runs; });
        service->start();
    }
    QString link() const { return dir.filePath(QStringLiteral("COM1")); }
    void linkAdapter() { ASSERT_TRUE(QFile::link(pty.slavePath(), link())); }
    QStringList answeredFrom(const QString& source) const {
        QStringList commands;
        for (const QJsonObject& a : answers) {
            if (a.value(QStringLiteral("topic")).toString() == source) {
                commands << a.value(QStringLiteral("command")).toString();
            }
        }
        return commands;
    }

    QTemporaryDir dir;
    Pty pty;
    QElapsedTimer started;
    QStringList journal;
    QList<QJsonObject> answers;
    QList<QJsonArray> published;
    std::unique_ptr<ClockService> service;
};

// At the start the clock gets the state the schedule gives it now: of each state
// the latest entry due today; actions and entries still to come do not run.
TEST(CommandSchedule, StartBringsTheClockToTheScheduledState) {
    ScheduledService s(monday(8, 0),
                       {"22:00 helligkeit 10", "07:00 Mo-Fr helligkeit auto", "05:00 anzeige datum",
                        "06:00 zaehlen 5", "07:30 Sa,So anzeige zeit"});
    ASSERT_TRUE(s.service->adapter().open);
    const QByteArray expected = frames({"41", "420"});
    EXPECT_EQ(s.pty.read(static_cast<int>(expected.size())), expected);
    EXPECT_TRUE(s.pty.drain(300).isEmpty());
    ASSERT_TRUE(waitUntil([&s] { return s.answers.size() >= 2; }));
    EXPECT_EQ(s.answeredFrom(ScheduleSource),
              (QStringList{"anzeige datum", "helligkeit auto"}));
    EXPECT_TRUE(s.journal.filter(QStringLiteral("Zeitplan nachgeholt")).size() == 2)
        << s.journal.join(u'\n').toStdString();
}

// An entry runs at its time, is answered as the schedule's, and the next runs are
// announced again.
TEST(CommandSchedule, AnEntryRunsAtItsTimeAndTheNextRunsAreAnnounced) {
    ScheduledService s(monday(11, 59, 57, 500), {"12:00 zaehlen 5", "22:00 helligkeit 10"});
    ASSERT_FALSE(s.published.isEmpty());
    const QJsonArray first = s.published.front();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.at(0).toObject().value(QStringLiteral("command")).toString(),
              QStringLiteral("12:00 zaehlen 5"));
    EXPECT_EQ(QDateTime::fromString(first.at(0).toObject().value("time").toString(), Qt::ISODate),
              monday(12, 0));
    const QByteArray five = frames({"05"});
    EXPECT_EQ(s.pty.read(static_cast<int>(five.size()), 5000), five);
    ASSERT_TRUE(waitUntil([&s] { return !s.answers.isEmpty(); }));
    EXPECT_EQ(s.answeredFrom(ScheduleSource), QStringList{"zaehlen 5"});
    EXPECT_TRUE(s.answers.front().value(QStringLiteral("ok")).toBool());
    // The one that ran comes last now, on the next day.
    ASSERT_TRUE(waitUntil([&s] { return s.published.size() >= 2; }));
    const QJsonArray after = s.service->scheduleJson();
    EXPECT_EQ(after.at(0).toObject().value("command").toString(),
              QStringLiteral("22:00 helligkeit 10"));
    EXPECT_EQ(QDateTime::fromString(after.at(1).toObject().value("time").toString(), Qt::ISODate),
              monday(12, 0).addDays(1));
}

// The adapter missing when an entry was due: a state is caught up once the
// adapter is back, an action is not repeated.
TEST(CommandSchedule, AMissedStateIsCaughtUpWhenTheAdapterIsBack) {
    ScheduledService s(monday(21, 59, 57, 500), {"22:00 helligkeit 10", "22:00 zaehlen 5"},
                       false);
    EXPECT_FALSE(s.service->adapter().open);
    ASSERT_TRUE(waitUntil([&s] { return s.answers.size() >= 2; }));
    for (const QJsonObject& a : s.answers) {
        EXPECT_FALSE(a.value(QStringLiteral("ok")).toBool(true));
    }
    s.linkAdapter();
    ASSERT_TRUE(waitUntil([&s] { return s.service->adapter().open; }, 30000));
    const QByteArray bright = frames({"424"});
    EXPECT_EQ(s.pty.read(static_cast<int>(bright.size()), 5000), bright);
    EXPECT_TRUE(s.pty.drain(300).isEmpty());
    ASSERT_TRUE(waitUntil([&s] { return s.answers.size() >= 3; }));
    EXPECT_EQ(s.answers.back().value(QStringLiteral("command")).toString(),
              QStringLiteral("helligkeit 10"));
    EXPECT_TRUE(s.answers.back().value(QStringLiteral("ok")).toBool());
}

} // namespace
