#pragma once
// Keeps an eye on the device of an open port and, once it is lost, on its way
// back. The kernel reports changes of the folders the port's names live in
// (QFileSystemWatcher); nothing is polled while the port is open. While lost, a
// slow timer also looks, for folders whose changes are not reported.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <sys/stat.h>

class TxPort;

class PortWatch : public QObject {
    Q_OBJECT
  public:
    explicit PortWatch(TxPort& port, QObject* parent = nullptr);

    // The port has just opened: a device that goes away is reported by the port as lost.
    void watchOpen();
    // The port was lost: returned() once its name leads to a device again.
    void awaitReturn();
    void stop();
    bool awaiting() const { return mode == Mode::Awaiting; }
    // While awaiting: the port's name leads to its device again, by the rule of
    // returned(), so that a retry of its own opens nothing else.
    bool isBack() const { return mode == Mode::Awaiting && back(); }

  signals:
    // The port's name leads to a device again; the port is still closed.
    void returned();

  private:
    enum class Mode { Idle, Open, Awaiting };
    void watchFolders(const QStringList& paths);
    void forgetFolders();
    void onFolderChanged();
    void onSlowLook();
    bool back() const;

    TxPort& port;
    QFileSystemWatcher watcher;
    QTimer slowLook;
    Mode mode = Mode::Idle;
    QString name;            // what the port named when it opened
    QString realDevice;      // the device at its end then
    struct stat linkThen {}; // the name's own entry then, when it is a link
    bool seenBack = false;
};

// How often the port's name is looked at while it is lost.
inline constexpr int LostLookIntervalMs = 3000;
