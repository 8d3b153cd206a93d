// The clock service with a real pseudo-terminal as its adapter: what its faces
// hand it, what arrives at the adapter, and what it answers.
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "adapter/AdapterFrames.h"
#include "base/Conversions.h"
#include "functions/CommandRules.h"
#include "link/Encoder.h"
#include "service/ClockService.h"
#include "support/Pty.h"
#include "support/QtPrinters.h"

namespace {

const QByteArray KeyDown = keyFrame(true).bytes;
const QByteArray KeyUp = keyFrame(false).bytes;

struct ServiceOnPty {
    // now: the PC's clock as the service reads it; the real one when not set.
    explicit ServiceOnPty(int pauseMs = 0) {
        ServiceEnvironment env;
        env.err = [this](const QString& line) { journal << line; };
        env.clock = [this] { return now.isValid() ? now : QDateTime::currentDateTime(); };
        env.folder = dir.path();
        env.resolver = [device = pty.slavePath()](int) { return device; };
        service = std::make_unique<ClockService>(ServiceOptions{pauseMs, std::nullopt}, env);
        QObject::connect(service.get(), &ClockService::answered,
                         [this](const QJsonObject& a) { answers << a; });
        service->start();
    }
    bool answeredCount(int n) {
        return waitUntil([this, n] { return answers.size() >= n; });
    }

    QDateTime now;
    QTemporaryDir dir;
    Pty pty;
    QStringList journal;
    QList<QJsonObject> answers;
    std::unique_ptr<ClockService> service;
};

TEST(ClockService, KeyPressedByAFaceGoesUpOnReleaseAndEachIsAnswered) {
    ServiceOnPty s;
    ASSERT_TRUE(s.service->adapter().open);
    s.service->pressKey(QStringLiteral("web"));
    EXPECT_EQ(s.pty.read(KeyDown.size()), KeyDown);
    ASSERT_TRUE(s.answeredCount(1));
    // Held: a command given meanwhile waits until the key is up.
    s.service->submit("05", QStringLiteral("web"));
    EXPECT_TRUE(s.pty.drain(300).isEmpty());
    s.service->releaseKey(QStringLiteral("web"));
    EXPECT_EQ(s.pty.read(KeyUp.size() + 4), KeyUp + commandFrame(QStringLiteral("05")).bytes);
    ASSERT_TRUE(s.answeredCount(3));
    const QStringList commands{s.answers[0].value(QStringLiteral("command")).toString(),
                               s.answers[1].value(QStringLiteral("command")).toString(),
                               s.answers[2].value(QStringLiteral("command")).toString()};
    EXPECT_EQ(commands, (QStringList{QStringLiteral("taste drücken"),
                                     QStringLiteral("taste loslassen"), QStringLiteral("05")}));
    for (const QJsonObject& a : s.answers) {
        EXPECT_TRUE(a.value(QStringLiteral("ok")).toBool());
        EXPECT_EQ(a.value(QStringLiteral("topic")).toString(), QStringLiteral("web"));
    }
    // The window's colours: green while the key is down, black once it is up.
    const auto colourOf = [](const QJsonObject& a) {
        return a.value(QStringLiteral("frames"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("color"))
            .toString();
    };
    EXPECT_EQ(colourOf(s.answers[0]), QStringLiteral("green"));
    EXPECT_EQ(colourOf(s.answers[1]), QStringLiteral("black"));
    EXPECT_EQ(s.service->recentAnswers(), s.answers);
}

// A face that never lets go (a page closed, a connection lost): the key goes up
// by itself, at the latest after KeyHoldMaxMs.
TEST(ClockService, KeyHeldTooLongGoesUpByItself) {
    ServiceOnPty s;
    s.service->pressKey(QStringLiteral("web"));
    EXPECT_EQ(s.pty.read(KeyDown.size()), KeyDown);
    EXPECT_EQ(s.pty.read(KeyUp.size(), KeyHoldMaxMs + 10000), KeyUp);
    ASSERT_TRUE(s.answeredCount(2));
    EXPECT_EQ(s.answers[1].value(QStringLiteral("command")).toString(),
              QStringLiteral("taste loslassen"));
    // Up by itself, it may be pressed again, by any face.
    s.service->pressKey(QStringLiteral("http"));
    EXPECT_EQ(s.pty.read(KeyDown.size()), KeyDown);
    s.service->releaseKey(QStringLiteral("http"));
    EXPECT_EQ(s.pty.read(KeyUp.size()), KeyUp);
}

TEST(ClockService, StopLetsAHeldKeyUp) {
    ServiceOnPty s;
    s.service->pressKey(QStringLiteral("web"));
    EXPECT_EQ(s.pty.read(KeyDown.size()), KeyDown);
    ASSERT_TRUE(s.answeredCount(1));
    s.service->stop();
    EXPECT_EQ(s.pty.read(KeyUp.size()), KeyUp);
    ASSERT_TRUE(s.answeredCount(2));
    EXPECT_FALSE(s.service->adapter().open);
    // Whatever comes after the end is answered, and nothing goes out.
    s.service->submit("05", QStringLiteral("web"));
    ASSERT_TRUE(s.answeredCount(3));
    EXPECT_FALSE(s.answers[2].value(QStringLiteral("ok")).toBool(true));
}

// A release right after the press, while the press still waits behind another
// command: the key goes down and up in that order, nothing stays held.
TEST(ClockService, ReleaseBeforeThePressWentOutFollowsIt) {
    ServiceOnPty s(300);
    s.service->submit("05", QStringLiteral("web"));
    s.service->pressKey(QStringLiteral("web"));
    s.service->releaseKey(QStringLiteral("web"));
    const QByteArray five = commandFrame(QStringLiteral("05")).bytes;
    EXPECT_EQ(s.pty.read(five.size() + 2, 5000), five + KeyDown + KeyUp);
    ASSERT_TRUE(s.answeredCount(3));
    EXPECT_TRUE(s.pty.drain(KeyHoldMaxMs / 20).isEmpty());
}

TEST(ClockService, AnswersCarryTheirTimeAndTheWindowsColour) {
    ServiceOnPty s;
    const struct {
        QByteArray payload;
        bool ok;
        const char* colour; // of the refusal, or of the first frame
    } cases[] = {
        {"05", true, "black"},          // typed as into the direct-command box
        {"kdo 12345678", false, "red"}, // the rule's refusal, as the window shows it
        {"gibtsnicht", false, "red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.toStdString());
        const qsizetype before = s.answers.size();
        const QDateTime asked = QDateTime::currentDateTime().addSecs(-1);
        s.service->submit(c.payload, QStringLiteral("http"));
        ASSERT_TRUE(s.answeredCount(static_cast<int>(before) + 1));
        const QJsonObject a = s.answers.back();
        EXPECT_EQ(a.value(QStringLiteral("ok")).toBool(), c.ok);
        const QDateTime time =
            QDateTime::fromString(a.value(QStringLiteral("time")).toString(), Qt::ISODate);
        ASSERT_TRUE(time.isValid()) << a.value(QStringLiteral("time")).toString().toStdString();
        EXPECT_GE(time, asked.addMSecs(-asked.time().msec()));
        const QJsonValue colour = c.ok ? a.value(QStringLiteral("frames"))
                                             .toArray()
                                             .at(0)
                                             .toObject()
                                             .value(QStringLiteral("color"))
                                       : a.value(QStringLiteral("color"));
        EXPECT_EQ(colour.toString(), QString::fromLatin1(c.colour));
    }
}

// ">Alarm" that waited in the queue counts down from when it goes out, as
// glimmora-send would at that moment; a time that passed meanwhile is refused then.
TEST(ClockService, QueuedAlarmCountsDownFromWhenItGoesOut) {
    const QDate day(2031, 6, 2);
    const struct {
        QTime sent; // the PC's clock when the alarm's turn comes
        bool ok;
    } cases[] = {
        {QTime(10, 0, 40), true}, {QTime(10, 1, 10), true},
        {QTime(10, 4, 59), true}, {QTime(10, 5, 0), false}, // its minute has come: passed
        {QTime(10, 7, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.toString().toStdString());
        ServiceOnPty s(400);
        s.now = QDateTime(day, QTime(10, 0, 0));
        // The clock moves on once the command before it went out, while the alarm waits.
        QObject::connect(s.service.get(), &ClockService::answered,
                         [&s, sent = QDateTime(day, c.sent)] { s.now = sent; });
        s.service->submit("05", QStringLiteral("test"));
        s.service->submit("timer alarm 1005", QStringLiteral("test"));
        // Read when it came: the time is still ahead.
        EXPECT_EQ(s.answers.size(), 0);
        const QByteArray five = commandFrame(QStringLiteral("05")).bytes;
        EXPECT_EQ(s.pty.read(five.size()), five);
        ASSERT_TRUE(s.answeredCount(2));
        const QJsonObject alarm = s.answers[1];
        EXPECT_EQ(alarm.value(QStringLiteral("ok")).toBool(), c.ok);
        const CommandOrRefusal then = alarmCountdown(TimeText(s.now), QStringLiteral("1005"));
        if (c.ok) {
            const QByteArray expected = frameFor(then).bytes;
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_EQ(codes(s.pty.read(expected.size())), codes(expected));
        } else {
            EXPECT_EQ(alarm.value(QStringLiteral("refusal")).toString(), then.refusal.trimmed());
            EXPECT_EQ(codes(s.pty.drain()), codes(QByteArray()));
        }
    }
}

// An adapter that takes nothing (its reader stopped): no answer says sent for
// bytes that only wait, what waits is bounded and refused beyond, and what never
// went out is named at the end. No byte is lost without a word.
TEST(ClockService, DeviceThatTakesNothingIsRefusedAndItsBytesNamedAtTheEnd) {
    ServiceOnPty s;
    const QByteArray frame = commandFrame(QStringLiteral("1234567")).bytes;
    qint64 sentOrWaiting = 0;
    qint64 lastWaiting = 0;
    bool refused = false;
    constexpr int Batch = 32; // fewer than the queue holds
    for (int round = 0; round < 3000 / Batch && !refused; ++round) {
        const qsizetype before = s.answers.size();
        for (int i = 0; i < Batch; ++i) {
            s.service->submit("kdo 1234567", QStringLiteral("test"));
        }
        ASSERT_TRUE(s.answeredCount(static_cast<int>(before) + Batch));
        for (qsizetype k = before; k < s.answers.size() && !refused; ++k) {
            const QJsonObject a = s.answers[k];
            if (!a.value(QStringLiteral("ok")).toBool()) {
                refused = true;
                EXPECT_TRUE(a.value(QStringLiteral("refusal"))
                                .toString()
                                .contains(QStringLiteral("nimmt nichts an")))
                    << a.value(QStringLiteral("refusal")).toString().toStdString();
                EXPECT_EQ(a.value(QStringLiteral("color")).toString(), QStringLiteral("red"));
                break;
            }
            sentOrWaiting += frame.size();
            const qint64 waiting = a.value(QStringLiteral("waiting")).toInteger();
            EXPECT_GE(waiting, lastWaiting); // nothing was taken since
            EXPECT_LE(waiting, MaxWaitingBytes);
            lastWaiting = waiting;
        }
    }
    ASSERT_TRUE(refused);
    EXPECT_GT(lastWaiting, 0);
    s.service->stop();
    const QString named = unsentAtEndText(0, lastWaiting, s.pty.slavePath());
    EXPECT_TRUE(s.journal.contains(QStringLiteral("glimmora-mqtt: ") + named))
        << s.journal.join(u'\n').toStdString();
    // What the device took arrives; with what was named, it is all that was answered ok.
    const QByteArray arrived = s.pty.drain(1000);
    EXPECT_EQ(arrived.size() + lastWaiting, sentOrWaiting);
}

} // namespace
