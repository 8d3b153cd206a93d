// Lines written on a thread of their own: to a reader that reads, to one that
// never does, and to an output that fails.
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "base/LineOutput.h"
#include "support/Pty.h"

namespace {

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
    ~Pipe() {
        for (int fd : ends) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    QByteArray readAll() {
        ::close(ends[1]);
        ends[1] = -1;
        QByteArray all;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) {
            all.append(buffer, n);
        }
        return all;
    }
    int ends[2] = {-1, -1};
};

TEST(LineOutput, EveryLineArrivesInOrder) {
    Pipe pipe;
    QByteArray expected;
    {
        LineOutput out(pipe.ends[1]);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_TRUE(out.put(QByteArray::number(i)));
            expected += QByteArray::number(i) + '\n';
        }
        // Far more than the pipe holds: a reader on another thread takes it.
        std::thread reader([&] { EXPECT_TRUE(out.flush(2000, 10000)); });
        QByteArray got;
        char buffer[4096];
        while (got.size() < expected.size()) {
            const ssize_t n = ::read(pipe.ends[0], buffer, sizeof buffer);
            ASSERT_GT(n, 0);
            got.append(buffer, n);
        }
        reader.join();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(out.droppedLines(), 0);
        EXPECT_EQ(out.unwrittenLines(), 0);
    }
}

// A reader that never reads, its pipe full: nothing waits for it, beyond the bound
// lines are dropped and counted, and the wait at the end gives up.
TEST(LineOutput, AReaderThatNeverReadsHoldsUpNothing) {
    Pipe pipe;
    const int flags = ::fcntl(pipe.ends[1], F_GETFL);
    ::fcntl(pipe.ends[1], F_SETFL, flags | O_NONBLOCK);
    const QByteArray block(4096, 'x');
    while (::write(pipe.ends[1], block.constData(), size_t(block.size())) > 0) {
    }
    ::fcntl(pipe.ends[1], F_SETFL, flags);
    constexpr int Lines = 1000;
    LineOutput out(pipe.ends[1], 10 * 100);
    int taken = 0;
    for (int i = 0; i < Lines; ++i) {
        taken += out.put(QByteArray(99, 'x')) ? 1 : 0;
    }
    EXPECT_EQ(taken, 10);
    EXPECT_FALSE(out.flush(100, 1000));
    EXPECT_EQ(out.droppedLines(), Lines - taken);
    EXPECT_EQ(out.unwrittenLines(), taken);
    EXPECT_EQ(out.error(), 0);
    // Read at last, the lines that waited arrive: the thread is done before the pipe closes.
    ::fcntl(pipe.ends[0], F_SETFL, O_NONBLOCK);
    char buffer[4096];
    while (!out.flush(10, 10)) {
        while (::read(pipe.ends[0], buffer, sizeof buffer) > 0) {
        }
    }
    EXPECT_EQ(out.unwrittenLines(), 0);
}

TEST(LineOutput, AFailedWriteIsReportedOnce) {
    std::signal(SIGPIPE, SIG_IGN); // as every program of the project has it
    struct Case {
        const char* name;
        int fd;
        int error;
    };
    Pipe closed;
    ::close(closed.ends[0]);
    closed.ends[0] = -1;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const Case& c :
         {Case{"/dev/full", full, ENOSPC}, Case{"closed pipe", closed.ends[1], EPIPE}}) {
        SCOPED_TRACE(c.name);
        LineOutput out(c.fd);
        QSignalSpy failed(&out, &LineOutput::failed);
        EXPECT_TRUE(out.put("first"));
        EXPECT_FALSE(out.flush(1000, 1000));
        EXPECT_EQ(out.error(), c.error);
        EXPECT_FALSE(out.put("second"));
        EXPECT_EQ(out.droppedLines(), 2);
        if (failed.isEmpty()) {
            failed.wait(1000);
        }
        EXPECT_EQ(failed.size(), 1);
        EXPECT_EQ(failed.at(0).at(0).toInt(), c.error);
    }
    ::close(full);
}

} // namespace
