// The one bridge from the stop signals to the event loop, in child processes of
// its own: a handler that went wrong would end the test program itself.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "base/SignalBridge.h"
#include "settings/WorkFiles.h"
#include "support/Child.h"
#include "support/Pty.h"

namespace {

// What a child saw: bit 0 the signal reached the event loop, bit 1 caught() named it.
int deliverAndLook(int signal) {
    SignalBridge bridge;
    int seen = 0;
    QObject::connect(&bridge, &SignalBridge::stopRequested,
                     [&](int number) { seen |= number == signal ? 1 : 4; });
    ::raise(signal);
    pumpEvents(50);
    return seen | (SignalBridge::caught() == signal ? 2 : 0);
}

TEST(SignalBridge, EveryStopSignalBecomesAnEvent) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const ChildEnd end = runInChild([signal] {
            SignalBridge::install(SignalBridge::Second::Queued);
            return deliverAndLook(signal);
        });
        ASSERT_TRUE(end.inTime);
        ASSERT_TRUE(end.exited) << "ended by signal " << end.code;
        EXPECT_EQ(end.code, 3);
    }
}

// Caught before the bridge object exists (before the application object, say),
// the signal waits for it and is reported then.
TEST(SignalBridge, ASignalBeforeTheEventLoopWaitsForIt) {
    const ChildEnd end = runInChild([] {
        SignalBridge::install(SignalBridge::Second::Queued);
        ::raise(SIGTERM);
        SignalBridge bridge;
        int reported = 0;
        QObject::connect(&bridge, &SignalBridge::stopRequested,
                         [&](int number) { reported = number; });
        pumpEvents(50);
        return reported == SIGTERM ? 0 : 1;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, 0);
}

// The second signal: one more event, or the end at once where the program wants that.
TEST(SignalBridge, TheSecondSignalAsChosen) {
    struct Case {
        SignalBridge::Second second;
        bool survives;
    };
    for (const Case& c : {Case{SignalBridge::Second::Queued, true},
                          Case{SignalBridge::Second::EndsAtOnce, false}}) {
        const ChildEnd end = runInChild([&] {
            SignalBridge::install(c.second);
            ::raise(SIGINT);
            ::raise(SIGTERM);
            return SignalBridge::caught() == SIGINT ? 0 : 1;
        });
        ASSERT_TRUE(end.inTime);
        EXPECT_EQ(end.exited, c.survives);
        EXPECT_EQ(end.code, c.survives ? 0 : SIGTERM);
    }
}

// The handler may run between a failed call and the look at its errno; even with
// its pipe full (its own write failing) it leaves errno as it was.
TEST(SignalBridge, TheHandlerKeepsErrno) {
    const ChildEnd end = runInChild([] {
        SignalBridge::install(SignalBridge::Second::Queued);
        for (int i = 0; i < 70000; ++i) { // more than a pipe holds
            errno = EDOM;
            ::raise(SIGHUP);
            if (errno != EDOM) {
                return 1;
            }
        }
        return 0;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, 0);
}

// A closed pipe and the file-size limit (ulimit -f) fail the write with their
// reason instead of ending the process.
TEST(SignalBridge, ClosedPipeAndFileSizeLimitFailTheWrite) {
    const ChildEnd end = runInChild([] {
        SignalBridge::install(SignalBridge::Second::Queued);
        int ends[2];
        if (::pipe(ends) != 0) {
            return 2;
        }
        ::close(ends[0]);
        if (::write(ends[1], "x", 1) != -1 || errno != EPIPE) {
            return 1;
        }
        return 0;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, 0);
}

// With "ulimit -f 0" a store fails with its reason and the old file stays whole;
// in a child, since without the mend the signal ends the process.
TEST(SignalBridge, FileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    QTemporaryDir dir;
    const QByteArray old("OLD CONTENTS\r\n");
    {
        QFile f(dir.filePath(QStringLiteral("Tavello.imp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const ChildEnd end = runInChild([&] {
        SignalBridge::install(SignalBridge::Second::Queued);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 2;
        }
        const QString failure =
            writeFileAtomically(dir.path(), QStringLiteral("Tavello.imp"), QByteArray(200, 'n'));
        return failure == QStringLiteral("Dateigrößen-Grenze erreicht") ? 0 : 1;
    });
    ASSERT_TRUE(end.inTime);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, 0) << "no or another reason given";
    QFile f(dir.filePath(QStringLiteral("Tavello.imp")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Tavello.imp")});
}

// Signals that rain on a program while it stores its files never leave a
// temporary file behind nor a file half written.
TEST(SignalBridge, SignalsDuringAStoreLeaveNoTemporaryFile) {
    QTemporaryDir dir;
    const ChildEnd end = runInChild(
        [&] {
            SignalBridge::install(SignalBridge::Second::Queued);
            std::atomic<bool> done{false};
            const pid_t self = ::getpid();
            std::thread rain([&] {
                while (!done) {
                    ::kill(self, SIGTERM);
                    std::this_thread::yield();
                }
            });
            int failures = 0;
            for (int i = 0; i < 100; ++i) {
                failures += !writeFileAtomically(dir.path(), QStringLiteral("tavello.ini"),
                                                 QByteArray::number(i) + "\r\n")
                                 .isEmpty();
            }
            done = true;
            rain.join();
            return failures == 0 ? 0 : 1;
        },
        20000);
    ASSERT_TRUE(end.inTime);
    ASSERT_TRUE(end.exited) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("tavello.ini")});
    QFile f(dir.filePath(QStringLiteral("tavello.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("99\r\n"));
}

} // namespace
