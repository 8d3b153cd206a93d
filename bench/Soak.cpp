// Soak: many commands from the window onto a pseudo-terminal whose reader is slow.
// Shows how long the event loop ever stalls (a 5 ms heartbeat), how far the
// frames pile up while the reader lags, whether every byte arrives in order, and
// whether memory comes back to where it was once the reader has caught up.
//
// bench_soak [COMMANDS [CHUNK [PAUSE_US [ROUNDS]]]]: defaults 100000 commands a round,
// a reader that takes 16 bytes and then sleeps 2 ms, three rounds.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "FormOnPty.h"
#include "PtyReader.h"
#include "Report.h"
#include "ui/Form1.h"

namespace {

constexpr int Batch = 10;      // commands per turn of the event loop
constexpr int HeartbeatMs = 5; // the timer whose lateness shows a stall

double statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(static_cast<qsizetype>(std::strlen(key)))
                .trimmed()
                .split(' ')
                .value(0)
                .toDouble();
        }
    }
    return -1;
}

double rssMiB() {
    return statusKb("VmRSS:") / 1024.0;
}

// How many bytes a pseudo-terminal holds before a writer would have to wait.
long long ptyCapacity() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        return -1;
    }
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    const char block[256] = {};
    long long total = 0;
    // The kernel moves data on to the line discipline in the background: retry until
    // a pause brings no more room.
    for (long long before = -1; before != total;) {
        before = total;
        ssize_t n;
        while ((n = ::write(slave, block, sizeof block)) > 0) {
            total += n;
        }
        ::usleep(20000);
    }
    ::close(slave);
    ::close(master);
    return total;
}

const std::vector<QString>& commandTexts() {
    static const std::vector<QString> texts = {
        QStringLiteral("0"),       QStringLiteral("05"),  QStringLiteral("0-32768"),
        QStringLiteral("7123000"), QStringLiteral("41"),  QStringLiteral("6080"),
        QStringLiteral("3-1"),     QStringLiteral("210"),
    };
    return texts;
}

struct Round {
    double produceMs = 0;
    double drainMs = 0;
    double stallProduceMs = 0; // longest heartbeat gap beyond its interval
    double stallDrainMs = 0;
    int lateBeats = 0;          // heartbeats more than 50 ms late
    long long backlogBytes = 0; // sent but not yet read when the last command was given
    double peakRssMiB = 0;
    double rssAfterMiB = 0;
    bool intact = false;
    bool portStayedOpen = false;
};

Round soak(Form1& form, PtyReader& pty, int commands) {
    Round r;
    QByteArray expected;
    const long long startBytes = pty.bytesRead();
    pty.takeData();
    QElapsedTimer clock;
    clock.start();
    qint64 lastBeat = 0;
    bool producing = true;
    int sent = 0;
    QEventLoop loop;

    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(HeartbeatMs);
    int beats = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double stall = static_cast<double>(now - lastBeat) / 1e6 - HeartbeatMs;
        lastBeat = now;
        double& worst = producing ? r.stallProduceMs : r.stallDrainMs;
        worst = std::max(worst, stall);
        r.lateBeats += stall > 50 ? 1 : 0;
        if (++beats % 20 == 0) {
            r.peakRssMiB = std::max(r.peakRssMiB, rssMiB());
        }
        if (!producing && pty.bytesRead() - startBytes >= expected.size()) {
            r.drainMs = static_cast<double>(now) / 1e6 - r.produceMs;
            loop.quit();
        }
        if (!form.TxPort->PortOpen()) {
            loop.quit();
        }
    });

    QTimer producer;
    producer.setInterval(0);
    QObject::connect(&producer, &QTimer::timeout, [&] {
        for (int i = 0; i < Batch && sent < commands; ++i, ++sent) {
            const QString& kdo = commandTexts()[static_cast<size_t>(sent) % commandTexts().size()];
            form.TxKdo(kdo);
            expected += kdo.toLatin1() + "++";
        }
        if (sent == commands) {
            producer.stop();
            producing = false;
            r.produceMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            r.backlogBytes = expected.size() - (pty.bytesRead() - startBytes);
            r.peakRssMiB = std::max(r.peakRssMiB, rssMiB());
        }
    });

    lastBeat = clock.nsecsElapsed();
    heartbeat.start();
    producer.start();
    QTimer::singleShot(15 * 60 * 1000, &loop, &QEventLoop::quit); // never hang
    loop.exec();
    heartbeat.stop();
    producer.stop();

    r.portStayedOpen = form.TxPort->PortOpen();
    r.intact = pty.takeData() == expected;
    QTest::qWait(200); // let deferred deletions and label updates settle
    r.rssAfterMiB = rssMiB();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int commands = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int chunk = argc > 2 ? std::atoi(argv[2]) : 16;
    const int pauseUs = argc > 3 ? std::atoi(argv[3]) : 2000;
    const int roundCount = argc > 4 ? std::atoi(argv[4]) : 3;
    QTemporaryDir dir;
    PtyReader pty(chunk, std::chrono::microseconds(pauseUs));
    pty.keepData(true);
    QString failure;
    const std::unique_ptr<Form1> window = formOnPty(pty, dir.path(), failure);
    if (!window) {
        std::printf("soak: %s\n", qPrintable(failure));
        return 1;
    }
    Form1& form = *window;

    soak(form, pty, 1000); // brings label texts, buffers and caches to size
    malloc_trim(0);
    const double rssBefore = rssMiB();
    std::vector<Round> rounds;
    std::vector<double> trimmed;
    for (int i = 0; i < roundCount; ++i) {
        rounds.push_back(soak(form, pty, commands));
        // Freed memory that the allocator keeps is no leak: trimmed, only what is live remains.
        malloc_trim(0);
        trimmed.push_back(rssMiB());
    }
    const long long capacity = ptyCapacity();

    std::printf("Soak: %d rounds of %d commands through TxKdo, %d per turn of the event loop;\n"
                "reader takes %d bytes, then sleeps %d us. The pseudo-terminal itself holds "
                "about %lld bytes.\n\n",
                roundCount, commands, Batch, chunk, pauseUs, capacity);
    std::printf("| Figure |");
    for (int i = 0; i < roundCount; ++i) {
        std::printf(" Round %d |", i + 1);
    }
    std::printf("\n|---|");
    for (int i = 0; i < roundCount; ++i) {
        std::printf("---:|");
    }
    std::printf("\n");
    auto row = [&](const char* name, const char* format, auto value) {
        std::printf("| %s |", name);
        for (size_t i = 0; i < rounds.size(); ++i) {
            std::printf(" ");
            std::printf(format, value(i));
            std::printf(" |");
        }
        std::printf("\n");
    };
    row("commands given in (s)", "%.2f", [&](size_t i) { return rounds[i].produceMs / 1000; });
    row("reader caught up a further (s) later", "%.2f",
        [&](size_t i) { return rounds[i].drainMs / 1000; });
    row("sent but unread when the last command was given (bytes)", "%.0f",
        [&](size_t i) { return static_cast<double>(rounds[i].backlogBytes); });
    row("of it queued in the process, beyond the pseudo-terminal (bytes)", "%.0f", [&](size_t i) {
        return static_cast<double>(std::max(0LL, rounds[i].backlogBytes - capacity));
    });
    row("longest event-loop stall while sending (ms)", "%.2f",
        [&](size_t i) { return rounds[i].stallProduceMs; });
    row("longest event-loop stall while the reader caught up (ms)", "%.2f",
        [&](size_t i) { return rounds[i].stallDrainMs; });
    row("heartbeats more than 50 ms late", "%.0f",
        [&](size_t i) { return static_cast<double>(rounds[i].lateBeats); });
    row("peak RSS during the round (MiB)", "%.1f", [&](size_t i) { return rounds[i].peakRssMiB; });
    row("RSS once the reader caught up (MiB)", "%.1f",
        [&](size_t i) { return rounds[i].rssAfterMiB; });
    row("RSS then, after malloc_trim (MiB)", "%.1f", [&](size_t i) { return trimmed[i]; });
    row("every byte arrived, in order", "%s",
        [&](size_t i) { return rounds[i].intact ? "yes" : "NO"; });
    row("port still open", "%s", [&](size_t i) { return rounds[i].portStayedOpen ? "yes" : "NO"; });
    std::printf("\nRSS before the first round (after a 1000-command warm-up and malloc_trim): "
                "%.1f MiB; peak of the process (VmHWM): %.1f MiB.\n",
                rssBefore, statusKb("VmHWM:") / 1024.0);
    bool ok = true;
    for (const Round& r : rounds) {
        ok = ok && r.intact && r.portStayedOpen;
    }
    return ok ? 0 : 1;
}
