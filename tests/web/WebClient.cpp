/*
 * Builds requests, sends them over sockets and gathers what comes back. httpText makes the bytes
 * that httpRequest writes to a new socket, where each arriving chunk is added to the data and
 * parsed again from the start. PageSocket stores incoming messages in a list as they arrive, and
 * next walks through it. Signals deliver the data only while waitUntil runs events, so open has to
 * succeed before send or next is of use.
 */
#include "WebClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QProcess>
#include <QThread>
#include <QUrl>

QJsonObject HttpReply::json() const {
    // A body that is not JSON, or not an object, gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

namespace {

// Parses what came so far; true once a whole response is there.
bool parse(const QByteArray& data, HttpReply* reply) {
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0) {
        return false;
    }
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    // "HTTP/1.1 200 OK" gives 200; a line without a number in second place gives 0.
    reply->status = status.value(1).toInt();
    // An earlier call on fewer bytes may have filled these already.
    reply->headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            reply->headers.insert(lines[i].left(colon).trimmed().toLower(),
                                  lines[i].mid(colon + 1).trimmed());
        }
    }
    // With the blank line at 100 and a length of 20, 124 bytes must be there, 4 of them for the
    // blank line itself. Without the header the length is 0 and the body stays empty.
    const qsizetype length = reply->headers.value("content-length", "0").toLongLong();
    if (data.size() < end + 4 + length) {
        return false;
    }
    reply->body = data.mid(end + 4, length);
    return true;
}

} // namespace

// The timeout applies to connecting and to answering separately, so a call can take up to twice
// timeoutMs.
HttpReply httpRequest(quint16 port, const QByteArray& raw, int timeoutMs, const QString& address) {
    HttpReply reply;
    QTcpSocket socket;
    QByteArray data;
    bool complete = false;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        data += socket.readAll();
        complete = parse(data, &reply);
    });
    socket.connectToHost(address, port);
    if (!waitUntil(
            [&] {
                // A refused connection ends the wait early as well. The write below then fails,
                // the second wait ends at once, and the reply has status 0 and closed set.
                return socket.state() == QAbstractSocket::ConnectedState ||
                       socket.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs)) {
        return reply;
    }
    socket.write(raw);
    waitUntil([&] { return complete || socket.state() == QAbstractSocket::UnconnectedState; },
              timeoutMs);
    data += socket.readAll();
    complete = complete || parse(data, &reply);
    // parse sets the status before the body is whole, so a response cut short would otherwise look
    // like an answer.
    if (!complete) {
        reply.status = 0;
    }
    reply.closed = socket.state() == QAbstractSocket::UnconnectedState;
    return reply;
}

QByteArray httpText(const QByteArray& method, const QByteArray& path, quint16 port,
                    const QByteArray& body, const QList<QByteArray>& moreHeaders,
                    const QByteArray& host) {
    const QByteArray hostName = host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : host;
    QByteArray text = method + ' ' + path + " HTTP/1.1\r\nHost: " + hostName + "\r\n";
    for (const QByteArray& h : moreHeaders) {
        text += h + "\r\n";
    }
    // A POST without a body still says Content-Length: 0.
    if (!body.isEmpty() || method == "POST") {
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    return text + "\r\n" + body;
}

PageSocket::PageSocket(quint16 port, const QByteArray& origin, const QByteArray& cookie,
                       const QString& address)
    : request(QUrl(QStringLiteral("ws://%1:%2/api/ws").arg(address).arg(port))) {
    if (!origin.isEmpty()) {
        request.setRawHeader("Origin", origin);
    }
    if (!cookie.isEmpty()) {
        request.setRawHeader("Cookie", cookie);
    }
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [this](const QString& text) {
        received << QJsonDocument::fromJson(text.toUtf8()).object();
    });
}

// A refused connection or handshake returns to the unconnected state, so it gives false without
// using up the timeout.
bool PageSocket::open(int timeoutMs) {
    ws.open(request);
    waitUntil(
        [this] {
            return ws.state() == QAbstractSocket::ConnectedState ||
                   ws.state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMs);
    return ws.state() == QAbstractSocket::ConnectedState;
}

void PageSocket::send(const QJsonObject& message) {
    ws.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    ws.flush();
}

// The read position only moves forward, and messages of other types are passed over for good.
// After "clocks", "answer", a call for "answer" leaves nothing for a later call for "clocks",
// though received still holds both.
QJsonObject PageSocket::next(const QString& type, int timeoutMs) {
    QJsonObject found;
    waitUntil(
        [&] {
            while (read < received.size()) {
                const QJsonObject m = received[read++];
                if (m.value(QStringLiteral("type")).toString() == type) {
                    found = m;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool PageSocket::waitClosed(int timeoutMs) {
    return waitUntil([this] { return ws.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

QByteArray cryptHash(const QByteArray& password) {
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("passwd"), QStringLiteral("-6"), QStringLiteral("-stdin")});
    // With -stdin the password is read as a line, so the newline ends it and is not part of it.
    p.write(password + '\n');
    p.closeWriteChannel();
    // Blocks without running this thread's event loop. If openssl cannot start, the result is
    // empty.
    p.waitForFinished(20000);
    return p.readAllStandardOutput().trimmed();
}
