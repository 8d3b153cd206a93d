#pragma once
// The stop signals (SIGINT, SIGTERM, SIGHUP) as an ordinary event of the Qt event
// loop, for every program of the project. The handler only notes the signal and
// writes its number into a pipe that the loop watches: whatever the program is
// doing when it comes (writing a file, holding a lock, making a link) is finished
// first, and the program then ends its own way.

#include <QObject>
#include <memory>

class QSocketNotifier;

class SignalBridge : public QObject {
    Q_OBJECT
  public:
    enum class Second {
        Queued,     // every further signal is one more event
        EndsAtOnce, // a second signal ends the program with the system's default action
    };

    // Takes the stop signals over, process-wide; the first thing in main, before
    // anything that a signal could tear. Needs no event loop. SIGPIPE and SIGXFSZ
    // are ignored from now on: a closed output or a file-size limit (ulimit -f)
    // then shows as a failed write instead of ending the process without a word.
    // False when no pipe could be made: the signals then keep their default action.
    static bool install(Second second);

    // SIGPIPE and SIGXFSZ ignored from now on, for a program that writes before or
    // without install().
    static void ignoreOutputSignals();

    // The first stop signal caught so far, 0 if none. For loops that wait without
    // the event loop.
    static int caught();

    // Reports every signal caught from install() on, also those caught before it
    // was made. Needs the application object.
    explicit SignalBridge(QObject* parent = nullptr);
    ~SignalBridge() override;

  signals:
    void stopRequested(int signalNumber);

  private:
    void readPipe();
    std::unique_ptr<QSocketNotifier> notifier;
};
