#pragma once
// A real mosquitto broker for a test: its configuration in a folder of its own,
// listening on 127.0.0.1 only, on a port that was free; stopped with the fixture.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Broker {
  public:
    // listenerLines: more settings for the listener (certificates, a password file).
    explicit Broker(const QStringList& listenerLines = {});
    ~Broker();
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    // Starts and waits until it accepts connections.
    bool start();
    void stop();
    // Stops and starts again on the same port (retained messages are gone).
    bool restart();
    // Freezes the broker (SIGSTOP): its connections stay open and nothing answers.
    void freeze();
    void thaw();

    int port() const { return tcpPort; }
    QString url(const QString& scheme = QStringLiteral("mqtt")) const;
    QString folder() const { return dir.path(); }
    QString log() const;

  private:
    QTemporaryDir dir;
    QStringList lines;
    int tcpPort = 0;
    QProcess process;
};

// mosquitto's dynamic security plugin, as Debian's package brings it.
extern const QString DynamicSecurityPlugin;
// The settings of a broker whose rules (the dynamic security plugin, its file in the
// folder) let anonymous clients subscribe to the filters of `subscribe` and publish
// to those of `publish` only, and refuse anything else in their answers.
QStringList dynamicSecurityLines(const QString& folder, const QStringList& subscribe,
                                 const QStringList& publish);

// A TCP port on 127.0.0.1 that nothing listens on now.
int freeLocalPort();
// Whether something accepts connections on 127.0.0.1:port.
bool acceptsConnections(int port);
