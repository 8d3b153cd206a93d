#pragma once
// Reads the line, decodes it and prints one line per frame; on a pseudo-terminal
// it also watches the line settings that the sender chose.

#include <QJsonObject>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <optional>

#include "base/LineOutput.h"
#include "monitor/FrameDecoder.h"
#include "monitor/FrameReport.h"
#include "monitor/program/LineSettings.h"

// Hands each line, as text or JSON, to the output's own thread: a reader that
// lags behind or never reads holds up nothing here. A failed write is remembered.
class Printer {
  public:
    Printer(bool json, LineOutput& output) : json(json), output(output) {}
    void frame(const DecodedFrame& frame);
    void notice(const QString& kind, const QString& text, const QJsonObject& fields = {});
    bool broken() const { return output.error() != 0; }
    LineOutput& lines() { return output; }

  private:
    bool json;
    LineOutput& output;
};

// What the monitor says of an output that failed with the given error.
QString outputClosedText(int error);

class Monitor : public QObject {
    Q_OBJECT
  public:
    // readFd: non-blocking, read only; settingsFd: the terminal whose settings the
    // sender chooses, or -1 where nothing can be seen of them.
    Monitor(int readFd, int settingsFd, Printer& printer, QObject* parent = nullptr);

    // What waits is shown as malformed, then the summary line (none when the
    // output failed).
    void finish();
    const Totals& totals() const { return counted; }

    // A frame that stopped arriving in pieces this long ago is taken as cut off.
    static constexpr int QuietMs = 300;
    static constexpr int SettingsPollMs = 250;

  signals:
    void lost(const QString& message); // the line is gone or the output is closed

  private:
    void readLine();
    void readAvailable(int rounds); // up to rounds reads of 4 KiB, until none is waiting
    void show(const std::vector<DecodedFrame>& frames);
    void checkSettings();
    void fail(const QString& message);

    int fd;
    int settingsFd;
    Printer& out;
    FrameDecoder decoder;
    Totals counted;
    QSocketNotifier notifier;
    QTimer quiet;
    QTimer settingsPoll;
    std::optional<LineSettings> reported; // the other settings last reported
    bool finished = false;
    bool failed = false;
};
