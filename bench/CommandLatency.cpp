// Command latency: from the mouse event on a button to the last byte of its frame
// arriving at the master of a pseudo-terminal, against the frame's own time on a
// 9600-baud wire (10 bits a byte).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "FormOnPty.h"
#include "PtyReader.h"
#include "Report.h"
#include "ui/Form1.h"

namespace {

using namespace std::chrono;

constexpr int Rounds = 301;

double wireMs(long long bytes) {
    return static_cast<double>(bytes) * 10.0 / 9600.0 * 1000.0;
}

// Runs the event loop until the reader's total reaches `target` or time is up.
bool waitForBytes(const PtyReader& pty, long long target, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (pty.bytesRead() < target) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Whatever arrives within a short while; the reader's total after it.
long long settle(const PtyReader& pty) {
    long long seen = -1;
    while (seen != pty.bytesRead()) {
        seen = pty.bytesRead();
        QTest::qWait(20);
    }
    return seen;
}

struct Kind {
    std::string measure;
    std::function<void()> before; // untimed: the press of a click
    std::function<void()> act;    // timed: the event that sends the frame
    std::function<void()> after;  // untimed: the key's release
};

void none() {}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    PtyReader pty;
    QString failure;
    const std::unique_ptr<Form1> window = formOnPty(pty, dir.path(), failure);
    if (!window) {
        bench::printNote("command latency: " + failure.toStdString());
        return 1;
    }
    Form1& form = *window;

    // A button's click comes with the release of the mouse button; that event is timed.
    auto press = [](QPushButton* b) { return [b] { QTest::mousePress(b, Qt::LeftButton); }; };
    auto release = [](QPushButton* b) { return [b] { QTest::mouseRelease(b, Qt::LeftButton); }; };
    std::vector<Kind> kinds = {
        {"latency TxKdo(\"05\") call", none, [&] { form.TxKdo(QStringLiteral("05")); }, none},
        {"latency \"Zählen\" click (Z_Plus)", press(form.Z_Plus), release(form.Z_Plus), none},
        {"latency \"Set\" click (I_Set)", press(form.I_Set), release(form.I_Set), none},
        {"latency \"1000\" click (i1000)", press(form.i1000), release(form.i1000), none},
        {"latency \"Ta\" press", none, press(form.Ta), release(form.Ta)},
    };
    for (const Kind& k : kinds) {
        // Untimed rounds find the frame's length (the second click of "Zählen" repeats,
        // the first may carry the step); a button without a handler sends nothing.
        long long length = 0;
        long long afterLength = 0;
        for (int warm = 0; warm < 2; ++warm) {
            k.before();
            const long long base = settle(pty);
            k.act();
            const long long acted = settle(pty);
            length = acted - base;
            k.after();
            afterLength = settle(pty) - acted;
        }
        if (length <= 0) {
            bench::printNote(k.measure + ": sends nothing yet, not measured");
            continue;
        }
        std::vector<double> samples;
        for (int i = 0; i < Rounds; ++i) {
            k.before();
            QCoreApplication::processEvents(); // the pressed look is painted before timing
            const long long base = pty.bytesRead();
            const auto start = PtyReader::Clock::now();
            k.act();
            if (!waitForBytes(pty, base + length, 2000)) {
                bench::printNote(k.measure + ": frame did not arrive");
                return 1;
            }
            samples.push_back(duration<double, std::milli>(pty.lastReadAt() - start).count());
            k.after();
            waitForBytes(pty, base + length + afterLength, 2000);
        }
        char ref[64];
        std::snprintf(ref, sizeof ref, "%lld-byte frame on the wire", length);
        bench::printRow({k.measure, samples, "ms", ref, wireMs(length), bench::below(0.1)});
    }
    return 0;
}
