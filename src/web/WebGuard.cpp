/*
 * Bounds the connections of the web listeners from accept to close. A listener wraps the accepted
 * handle in a socket and shows it to the guard before the HTTP server learns of it, so the guard's
 * slots run first. From then on an entry in one shared table follows the socket through its
 * phases, moved by arriving bytes and by the calls that report a request held, answered or
 * upgraded. A timer sweeps this table for late connections, and a full table gives up its quietest
 * HTTP connection for a new one.
 */
#include "web/WebGuard.h"

#include <QSslSocket>

WebGuard::WebGuard(QObject* parent) : QObject(parent) {
    sweeper.setInterval(SweepMs);
    connect(&sweeper, &QTimer::timeout, this, &WebGuard::sweep);
}

// The table never grows past MaxConnections: evictOne takes its entry out at once, so with 256
// open the count goes to 255 and back to 256. If just held requests and WebSockets are open,
// nothing can be evicted and the new socket is the one that goes.
bool WebGuard::take(QTcpSocket* socket) {
    if (open.size() >= MaxConnections && !evictOne()) {
        socket->abort();
        socket->deleteLater();
        return false;
    }
    Connection c;
    c.socket = socket;
    c.since.start();
    c.lastSeen.start();
    // A request starts with the connection: a client that never sends one is slow too.
    c.phase = Phase::Request;
    open.insert(socket, c);
    socket->setReadBufferSize(MaxRequestBytes);
    // Connected before the HTTP server's own slot: the guard counts each chunk first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        if (const auto it = open.find(socket); it != open.end()) {
            it->lastSeen.restart();
        }
    });
    // The table is keyed by the raw pointer, so the entry must go before a new socket can get the
    // same address. Removal uses the pointer as a key and does not touch the half-destroyed
    // socket.
    connect(socket, &QObject::destroyed, this, [this, socket] { open.remove(socket); });
    // A WebSocket's entry stays until its socket is destroyed and counts towards MaxConnections
    // until then.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (const auto it = open.find(socket); it != open.end() && it->phase != Phase::WebSocket) {
            open.erase(it);
        }
    });
    if (!sweeper.isActive()) {
        sweeper.start();
    }
    return true;
}

void WebGuard::onReadyRead(QTcpSocket* socket) {
    const auto it = open.find(socket);
    if (it == open.end() || it->phase == Phase::WebSocket) {
        return;
    }
    // The first bytes after an answer begin the next request, with a fresh byte count and a fresh
    // deadline.
    if (it->phase == Phase::Idle) {
        it->phase = Phase::Request;
        it->bytes = 0;
        it->since.restart();
    }
    it->lastSeen.restart();
    // Adds what waits unread at this signal. Chunks of 10000 and 7000 bytes, each read before the
    // next comes, make 17000, which is over 16384, and the connection is dropped.
    it->bytes += socket->bytesAvailable();
    if (it->bytes > MaxRequestBytes) {
        drop(socket);
    }
}

// Held takes the connection out of reach of both sweep and evictOne until answered is called. Its
// incoming bytes still count against MaxRequestBytes.
void WebGuard::holdOpen(QTcpSocket* socket) {
    if (const auto it = open.find(socket); it != open.end() && it->phase != Phase::WebSocket) {
        it->phase = Phase::Held;
    }
}

void WebGuard::answered(QTcpSocket* socket) {
    if (const auto it = open.find(socket); it != open.end() && it->phase != Phase::WebSocket) {
        it->phase = Phase::Idle;
        it->bytes = 0;
        it->since.restart();
        // sweep does not count held connections and may have stopped the timer meanwhile; without
        // this start the idle limit would not be enforced.
        sweeper.start();
    }
}

void WebGuard::upgraded(QTcpSocket* socket) {
    if (const auto it = open.find(socket); it != open.end()) {
        it->phase = Phase::WebSocket;
        socket->setReadBufferSize(0); // the WebSocket bounds its own frames and messages
    }
}

// The entry goes now, which frees its place and ends the guard's interest; the socket itself is
// aborted from the event loop. Iterators into the table must not be used after this call.
void WebGuard::drop(QTcpSocket* socket) {
    open.remove(socket);
    // Later: the HTTP server may be reading this socket right now.
    QMetaObject::invokeMethod(
        socket,
        [s = QPointer<QTcpSocket>(socket)] {
            if (s) {
                s->abort();
            }
        },
        Qt::QueuedConnection);
}

bool WebGuard::evictOne() {
    // The HTTP connection quiet for longest makes room; WebSockets stay.
    QTcpSocket* quietest = nullptr;
    // Below zero, so that a connection heard from in this very millisecond can still be chosen.
    qint64 quietFor = -1;
    for (const Connection& c : std::as_const(open)) {
        if (c.phase != Phase::WebSocket && c.phase != Phase::Held && c.socket &&
            c.lastSeen.elapsed() > quietFor) {
            quietFor = c.lastSeen.elapsed();
            quietest = c.socket;
        }
    }
    if (quietest == nullptr) {
        return false;
    }
    drop(quietest);
    return true;
}

void WebGuard::sweep() {
    // Collected first, because drop changes the table being walked.
    QList<QTcpSocket*> late;
    bool httpLeft = false;
    for (const Connection& c : std::as_const(open)) {
        if (!c.socket) {
            continue;
        }
        // A request is timed from its beginning, so one trickling in byte by byte still ends after
        // 10 s. An idle connection is timed from its last byte in either direction.
        if ((c.phase == Phase::Request && c.since.elapsed() > RequestMs) ||
            (c.phase == Phase::Idle && c.lastSeen.elapsed() > IdleMs)) {
            late << c.socket;
        } else if (c.phase == Phase::Request || c.phase == Phase::Idle) {
            httpLeft = true;
        }
    }
    for (QTcpSocket* s : late) {
        drop(s);
    }
    // No wake-ups while only WebSockets (or nothing) are open.
    if (!httpLeft) {
        sweeper.stop();
    }
}

WebListener::WebListener(WebGuard* guard, std::optional<QSslConfiguration> tls, QObject* parent)
    : QTcpServer(parent), guard(guard), tls(std::move(tls)) {}

void WebListener::incomingConnection(qintptr handle) {
    if (!tls) {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        if (guard->take(socket)) {
            addPendingConnection(socket); // tells the HTTP server
        }
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    socket->setSslConfiguration(*tls);
    if (!guard->take(socket)) { // the handshake is bounded as a request is
        return;
    }
    // One that never finished its handshake is no socket of the HTTP server's.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // The HTTP server gets the socket once it is encrypted. The guard's phase does not change
    // here, so the handshake and the first request share one RequestMs.
    connect(socket, &QSslSocket::encrypted, this, [this, socket] { addPendingConnection(socket); });
    connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
    socket->startServerEncryption();
}
