#pragma once
// Lines for standard output or standard error that never hold up the program. A
// line that the output takes whole at once is written by the caller; one that would
// wait for the reader (a full pipe, a stopped terminal) is written by a thread of its
// own, started then, so that such a reader holds up that thread only, never the
// program, its signals or its clean end. Up to a bound the lines wait for the reader;
// beyond it they are dropped and counted.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class LineOutput : public QObject {
    Q_OBJECT
  public:
    explicit LineOutput(int fd, qint64 limitBytes = 4 * 1024 * 1024, QObject* parent = nullptr);
    ~LineOutput() override; // a thread stuck in a write is left to the end of the process

    // Queues one line; the newline is added. False when it was dropped: the output
    // failed before, or the reader is too far behind.
    bool put(const QByteArray& line);

    // Waits until every queued line is written or the output fails, but gives up
    // when the reader took nothing for stallMs, and after totalMs in any case.
    // True when everything was written.
    bool flush(int stallMs, int totalMs);

    // The error of the write that failed (ENOSPC, EFBIG, EPIPE, ...), 0 while none did.
    int error() const;
    void markFailed(int error); // e.g. the stream was closed at start

    qint64 droppedLines() const;   // never queued: the queue was full or the output failed
    qint64 unwrittenLines() const; // queued, and not (yet) written

    struct State; // shared by the owner and the writer thread

  signals:
    // Once; a receiver in the program's thread gets it queued.
    void failed(int error);

  private:
    std::shared_ptr<State> state;
};

// Waits a bounded time for the lines still queued (as flush()); what the reader
// did not take, said as a message, or empty when every line went out or the
// output failed (its failure is said apart).
QString finishLines(LineOutput& out, int stallMs, int waitMs);

// When fd (0, 1 or 2) is closed, /dev/null takes its place, so that no file the
// program opens later (a serial device, a pipe) is taken for that stream. It is open
// for reading only: a write to the stream still fails (EBADF) as it did. False when
// it was closed.
bool holdStandardStream(int fd);
