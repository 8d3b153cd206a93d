/*
 * Turns the bytes of a line into printed frames while the event loop runs. The notifier wakes
 * readLine(), the decoder cuts the bytes into frames, and show() counts them and hands them to the
 * printer; a pause flushes what the decoder still holds. Beside that, checkSettings() reports when
 * a sender changes the line. A read or output failure ends in fail(), and finish() drains the line
 * and prints the summary.
 */
#include "monitor-program/Monitor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

#include <cerrno>
#include <unistd.h>

#include "base/ErrnoText.h"

namespace {
class MonitorLineText {
    Q_DECLARE_TR_FUNCTIONS(MonitorLineText)
};
} // namespace

QString outputClosedText(int error) {
    if (error == EBADF || error == EPIPE) {
        return MonitorLineText::tr("Die Ausgabe ist geschlossen.");
    }
    return MonitorLineText::tr("Die Ausgabe ist geschlossen: ") + errnoText(error) +
           QStringLiteral(".");
}

void Printer::frame(const DecodedFrame& frame) {
    const QDateTime now = QDateTime::currentDateTime();
    output.put(json ? QJsonDocument(frameObject(now, frame)).toJson(QJsonDocument::Compact)
                    : frameLine(now, frame).toUtf8());
}

void Printer::notice(const QString& kind, const QString& text, const QJsonObject& fields) {
    const QDateTime now = QDateTime::currentDateTime();
    output.put(
        json ? QJsonDocument(noticeObject(now, kind, text, fields)).toJson(QJsonDocument::Compact)
             : noticeLine(now, text).toUtf8());
}

Monitor::Monitor(int readFd, int settingsFd, Printer& printer, QObject* parent)
    : QObject(parent), fd(readFd), settingsFd(settingsFd), out(printer),
      notifier(readFd, QSocketNotifier::Read) {
    connect(&notifier, &QSocketNotifier::activated, this, &Monitor::readLine);
    // A write that fails on the output's thread is heard at once, not at the next frame.
    connect(&out.lines(), &LineOutput::failed, this,
            [this](int error) { fail(outputClosedText(error)); });
    // Restarted after a wake-up that leaves bytes pending in the decoder, so it fires once QuietMs
    // have passed without more of them, and flush() then yields the rest.
    quiet.setSingleShot(true);
    quiet.setInterval(QuietMs);
    connect(&quiet, &QTimer::timeout, this, [this] { show(decoder.flush()); });
    if (settingsFd >= 0) {
        settingsPoll.setInterval(SettingsPollMs);
        connect(&settingsPoll, &QTimer::timeout, this, &Monitor::checkSettings);
        settingsPoll.start();
    }
}

void Monitor::readLine() {
    // At most this much per wake-up, so signals and timers keep their turn.
    readAvailable(16);
    if (decoder.pending()) {
        quiet.start();
    } else {
        quiet.stop();
    }
}

// A round is one call of read(), so 16 rounds take at most 16 × 4096 = 65536 bytes, and an
// interrupted call uses up a round too. The descriptor has to be non-blocking: the loop goes on
// after a successful read and would otherwise hang once the line is empty.
void Monitor::readAvailable(int rounds) {
    char buffer[4096];
    for (int round = 0; round < rounds && !failed; ++round) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // Checked before the bytes are shown, so a warning about a changed line stands above
            // the frames that came with it.
            if (settingsFd >= 0) {
                checkSettings();
            }
            show(decoder.feed(QByteArrayView(buffer, n)));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        fail(n == 0 ? MonitorLineText::tr("Die Leitung ist getrennt.")
                    : MonitorLineText::tr("Die Leitung ist verloren: ") + errnoText(errno));
        return;
    }
}

void Monitor::show(const std::vector<DecodedFrame>& frames) {
    for (const DecodedFrame& f : frames) {
        counted.count(f);
        out.frame(f);
    }
    if (out.broken()) {
        fail(outputClosedText(out.lines().error()));
    }
}

// Emits lost() once; later failures are dropped. The notifier goes off because a descriptor at its
// end or in error stays readable and would wake the loop again and again.
void Monitor::fail(const QString& message) {
    notifier.setEnabled(false);
    if (!failed) {
        failed = true;
        emit lost(message);
    }
}

// reported holds the last deviation announced and is empty while none is outstanding. A change
// from 9600 to 19200 baud gives one notice, further polls at 19200 give none, and the return to
// 9600 gives the all-clear once.
void Monitor::checkSettings() {
    const std::optional<LineSettings> now = lineSettingsOf(settingsFd);
    if (!now) {
        return;
    }
    if (now->expected()) {
        if (reported) {
            reported.reset();
            out.notice(QStringLiteral("settings"),
                       MonitorLineText::tr("Leitung wieder wie erwartet: ") + expectedLineText() +
                           QStringLiteral("."),
                       {{QStringLiteral("expected"), true}});
        }
        return;
    }
    if (reported == now) {
        return;
    }
    reported = now;
    out.notice(QStringLiteral("settings"),
               MonitorLineText::tr("Achtung: Der Sender hat die Leitung anders eingestellt: ") +
                   lineSettingsText(*now) + MonitorLineText::tr("; erwartet: ") +
                   expectedLineText() + QStringLiteral("."),
               {{QStringLiteral("expected"), false},
                {QStringLiteral("baud"), now->baud},
                {QStringLiteral("dataBits"), now->dataBits},
                {QStringLiteral("parity"), QString(QLatin1Char(now->parity))},
                {QStringLiteral("stopBits"), now->stopBits},
                {QStringLiteral("raw"), now->cooked.isEmpty()}});
}

// Takes effect once. After a failure readAvailable() reads nothing, because its loop tests failed,
// but the decoder is still flushed and the summary printed unless the output is broken.
void Monitor::finish() {
    if (finished) {
        return;
    }
    finished = true;
    notifier.setEnabled(false);
    quiet.stop();
    settingsPoll.stop();
    // What the sender wrote before the end is still shown, up to a bound.
    readAvailable(256);
    show(decoder.flush());
    if (out.broken()) {
        return; // the caller says it on the error channel
    }
    out.notice(QStringLiteral("summary"), summaryText(counted), summaryFields(counted));
}
