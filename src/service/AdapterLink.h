#pragma once
// The service's hold on the adapter: the core's port, opened at start and held,
// so other programs find it busy. After a loss it is opened again by the window's
// rule (PortWatch): only once its name leads to its device again, never to
// whatever the name or a fallback leads to meanwhile. Tries that fail wait a
// growing pause (Backoff).

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "base/Backoff.h"
#include "base/Message.h"
#include "link/PortWatch.h"
#include "link/TxPort.h"

struct AdapterState {
    bool open = false;
    // Why not: missing, busy, permission, lost, error, stopped; empty while open
    // and before the first try.
    QString reason;
    QString device;
    Message message; // the window's texts for it
};

// How many bytes may wait for a device that takes nothing; beyond, a frame is refused.
inline constexpr qint64 MaxWaitingBytes = 1024;

// The reason code of a port that failed, as the adapter topic names it.
QString adapterReason(PortFailure kind);

class AdapterLink : public QObject {
    Q_OBJECT
  public:
    // portNumber 0: a device named directly by the resolver.
    AdapterLink(int portNumber, TxPort::Resolver resolver, QObject* parent = nullptr);

    void start();
    // Gives the port up for good (the service ends).
    void stop();
    // Hands the bytes to the port; gives the refusal when it is not open, was lost,
    // or already holds MaxWaitingBytes that the device did not take.
    std::optional<QString> write(const QByteArray& bytes);
    // The bytes handed to the port that the device has not taken yet.
    qint64 waitingBytes() const { return port.queuedBytes(); }
    // Waits (at most capMs) until the queued bytes went out; gives how many did not.
    qint64 drain(int capMs);

    const AdapterState& state() const { return current; }
    QJsonObject stateJson() const;
    // Why a command cannot go out now: no port, and why.
    QString closedText() const;

  signals:
    void changed();
    // One line worth saying of a port that opened (another user's stale lock file).
    void noted(const QString& line);

  private:
    void tryOpen();
    void onFailed(const QString& text, const QString& details, PortFailure kind);
    void setState(AdapterState next);

    TxPort port;
    PortWatch watch;
    QTimer retry;
    Backoff pause;
    bool opening = false;
    bool stopped = false;
    AdapterState current;
};
