#pragma once
// The listening sockets of the web face and the bounds of every connection: how
// many, how long a request may take and how large it may grow, how long a
// connection may idle. Qt's HTTP server reads the requests; this decides when a
// connection has had enough, so no client can hold the port or the memory.

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

inline constexpr int MaxConnections = 256;
inline constexpr qint64 MaxRequestBytes = 16 * 1024; // request line, headers and body
inline constexpr int RequestMs = 10000;              // from a request's first byte to its end
inline constexpr int IdleMs = 30000;                 // a connection between requests
inline constexpr int SweepMs = 1000;

class WebGuard : public QObject {
    Q_OBJECT
  public:
    explicit WebGuard(QObject* parent = nullptr);

    // Every accepted socket passes here before the HTTP server reads it; false: no
    // room for it (it is closed and goes).
    bool take(QTcpSocket* socket);
    // A request is being answered later (the command's answer): no request deadline.
    void holdOpen(QTcpSocket* socket);
    // The answer is out: the connection idles until its next request.
    void answered(QTcpSocket* socket);
    // The connection became a WebSocket: its own rules hold from now.
    void upgraded(QTcpSocket* socket);

  private:
    enum class Phase { Idle, Request, Held, WebSocket };
    struct Connection {
        QPointer<QTcpSocket> socket;
        Phase phase = Phase::Idle;
        qint64 bytes = 0;       // of the request under way
        QElapsedTimer since;    // the phase began
        QElapsedTimer lastSeen; // the last byte either way
    };
    void onReadyRead(QTcpSocket* socket);
    void sweep();
    void drop(QTcpSocket* socket);
    bool evictOne();

    QHash<QTcpSocket*, Connection> open;
    QTimer sweeper;
};

// A listener whose sockets the guard sees first: plain TCP, or TLS when a
// configuration with certificate and key is given.
class WebListener : public QTcpServer {
    Q_OBJECT
  public:
    WebListener(WebGuard* guard, std::optional<QSslConfiguration> tls, QObject* parent = nullptr);

  protected:
    void incomingConnection(qintptr handle) override;

  private:
    WebGuard* guard;
    std::optional<QSslConfiguration> tls;
};
