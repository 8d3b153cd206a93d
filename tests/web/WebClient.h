#pragma once
// Real clients of the web face for tests that run it in this process: raw HTTP
// over a TCP socket (so a test can send what no browser would) and a WebSocket,
// both waiting on the event loop that the face runs on.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QStringList>
#include <QTcpSocket>
#include <QWebSocket>
#include <functional>
#include <memory>

#include "support/Pty.h" // waitUntil, pumpEvents

struct HttpReply {
    int status = 0;                        // 0: no answer (closed or timed out)
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    bool closed = false; // the server closed the connection
    QJsonObject json() const;
};

// One request on a connection of its own.
HttpReply httpRequest(quint16 port, const QByteArray& raw, int timeoutMs = 10000,
                      const QString& address = QStringLiteral("127.0.0.1"));
// A request with the usual headers of a same-origin page on 127.0.0.1:port.
QByteArray httpText(const QByteArray& method, const QByteArray& path, quint16 port,
                    const QByteArray& body = {}, const QList<QByteArray>& moreHeaders = {},
                    const QByteArray& host = {});

// A crypt(3) hash as a user makes it, by openssl passwd -6.
QByteArray cryptHash(const QByteArray& password);

class PageSocket {
  public:
    // origin empty: no Origin header.
    PageSocket(quint16 port, const QByteArray& origin, const QByteArray& cookie = {},
               const QString& address = QStringLiteral("127.0.0.1"));
    bool open(int timeoutMs = 10000);
    void send(const QJsonObject& message);
    // The next message of the given type, or an empty object.
    QJsonObject next(const QString& type, int timeoutMs = 10000);
    bool waitClosed(int timeoutMs = 10000);
    QWebSocket& socket() { return ws; }
    QList<QJsonObject> received;

  private:
    QWebSocket ws;
    QNetworkRequest request;
    qsizetype read = 0;
};
