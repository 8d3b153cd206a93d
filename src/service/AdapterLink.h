#pragma once
// The bridge's hold on the adapter: the core's port, opened at start and held,
// so other programs find it busy; opened again by itself after a loss, when the
// device comes back (its folder changes) or, with a growing pause, on a retry.

#include <QFileSystemWatcher>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "base/Backoff.h"
#include "base/Message.h"
#include "link/TxPort.h"

struct AdapterState {
    bool open = false;
    // Why not: missing, busy, permission, lost, error, stopped; empty while open
    // and before the first try.
    QString reason;
    QString device;
    Message message; // the window's texts for it
};

// The reason code of a port that failed, as the adapter topic names it.
QString adapterReason(PortFailure kind);

class AdapterLink : public QObject {
    Q_OBJECT
  public:
    // portNumber 0: a device named directly by the resolver.
    AdapterLink(int portNumber, TxPort::Resolver resolver, QObject* parent = nullptr);

    void start();
    // Gives the port up for good (the bridge ends).
    void stop();
    // Hands the bytes to the port; gives the refusal when it is not open or was lost.
    std::optional<QString> write(const QByteArray& bytes);
    // Waits (at most capMs) until the queued bytes went out.
    void drain(int capMs);

    const AdapterState& state() const { return current; }
    QJsonObject stateJson() const;

  signals:
    void changed();

  private:
    void tryOpen();
    void onFailed(const QString& text, const QString& details, PortFailure kind);
    void onFolderChanged();
    void markLost(const QString& reason);
    void watchFolders();
    void setState(AdapterState next);

    int number;
    TxPort port;
    QFileSystemWatcher watcher;
    QTimer retry;
    Backoff pause;
    bool opening = false;
    bool stopped = false;
    QString openedAs; // the real device behind the name when it opened
    AdapterState current;
};
