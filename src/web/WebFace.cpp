/*
 * Serves the web page, a small JSON interface and WebSockets, and passes commands and key presses
 * on through the callbacks in clock. A request enters at handleRequest(), which picks a route,
 * lets accessOf() judge host, origin and login, and then answers through write() or parks the
 * socket in waiting until the command's answer arrives. Open pages talk through onPageMessage()
 * and hear of answers, adapter and clock changes through sendToAll(). Answers come back by
 * pushAnswer(), which uses their topic to settle either the oldest waiting request or the count of
 * open page commands. Both counts rely on being raised before the command is handed over, because
 * the answer may arrive inside that very call.
 */
#include "web/WebFace.h"

#include <QFile>
#include <QHostInfo>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>

#include "base/FileAccess.h"
#include "commands/CommandSteps.h"
#include "service/ServiceText.h"
#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"
#include "web/WebText.h"

namespace {

// Written by sessionCookie() and looked up by sessionOf(); both add the '=' themselves.
const QByteArray SessionCookie = QByteArrayLiteral("glimmora_session");

// The session cookie's header value: the token, or none to end the session.
QByteArray sessionCookie(const QByteArray& token, bool tls) {
    // With no token and no TLS this gives "glimmora_session=; HttpOnly; SameSite=Strict; Path=/;
    // Max-Age=0", which makes the browser drop the cookie. The path has to be the same in both
    // cases, or the browser would keep the old cookie beside the new one. Secure is left out
    // without TLS, since a browser may refuse such a cookie over plain http.
    return SessionCookie + '=' + token + "; HttpOnly; SameSite=Strict; Path=/" +
           (token.isEmpty() ? "; Max-Age=0" : "") + (tls ? "; Secure" : "");
}
// These two go along with a command as its source and come back as the answer's "topic".
// pushAnswer() tells by them whether an HTTP request or a page's command has been answered.
const QString HttpSource = QStringLiteral("http");
const QString PageSource = QStringLiteral("web");
// Sent with each reply that write() builds. Inline scripts and styles are blocked by it, so the
// page has to keep them in files of its own.
constexpr char Security[] =
    "default-src 'self'; script-src 'self'; style-src 'self'; connect-src 'self'; "
    "img-src 'self' data:; frame-ancestors 'none'; base-uri 'none'; form-action 'self'";

// A status without a case here goes out as "Status". Clients go by the number, but a new status
// used with failure() should get its line here too.
QByteArray reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray errorBody(const QString& text) {
    return json({{QStringLiteral("error"), text}});
}

// The names of the boxes that tavello.ini holds, in the order of the file.
QStringList settingsBoxNames() {
    // state() pairs these names with the texts of readSettings() by index, so the order is part of
    // the contract: 0 to 9 are TxDat, 10 and 11 D_Dat, 12 to 17 A_FIDat(1) to A_FIDat(6).
    // SettingsTexts may not exceed these 18 names.
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        names << QStringLiteral("TxDat(%1)").arg(i);
    }
    names << QStringLiteral("D_Dat(0)") << QStringLiteral("D_Dat(1)");
    for (int i = 1; i <= 6; ++i) {
        names << QStringLiteral("A_FIDat(%1)").arg(i);
    }
    return names;
}

// Each path takes exactly one method; handleRequest() answers another one with 405 and names the
// right one in Allow.
struct Route {
    const char* path;
    QHttpServerRequest::Method method;
};
// Paths are compared whole, so "/api/state/" with a slash at the end is not found. A new route
// also needs its branch at the end of handleRequest().
const Route ApiRoutes[] = {
    {"/api/state", QHttpServerRequest::Method::Get},
    {"/api/ws", QHttpServerRequest::Method::Get},
    {"/api/befehl", QHttpServerRequest::Method::Post},
    {"/api/login", QHttpServerRequest::Method::Post},
    {"/api/logout", QHttpServerRequest::Method::Post},
};

} // namespace

// Returns an empty text when the options fit together, otherwise the message for the user.
QString webSetupProblem(const WebListen& listen, bool passwordGiven, bool certGiven,
                        bool keyGiven) {
    // Unequal means exactly one of the two was given; both or neither is fine.
    if (certGiven != keyGiven) {
        return WebText::tr("--web-cert und --web-key gehören zusammen.");
    }
    // The message below reads listen.address without a check, so loopbackOnly() has to be true
    // when no address is set. That matches start(), which then listens on the two loopback
    // addresses.
    if (!listen.loopbackOnly() && !passwordGiven) {
        return WebText::tr("--web auf %1 ist mehr als diese Maschine: dafür ist ein Login "
                           "nötig, --web-password-file DATEI.")
            .arg(listen.address->toString());
    }
    return {};
}

// A certificate chain or a key in PEM is a few KiB; this is plenty.
constexpr qint64 MaxTlsFileBytes = 1 << 20;

// On failure the result is empty and *error names the option at fault, so error must not be null.
// Both files are read before either is parsed.
std::optional<QSslConfiguration> loadWebTls(const QString& certFile, const QString& keyFile,
                                            QString* error) {
    // Files, never a pipe or a device that would hold the bridge up.
    QString problem;
    const std::optional<QByteArray> certBytes =
        readSmallFile(certFile, shownPath(certFile), MaxTlsFileBytes, &problem);
    if (!certBytes) {
        *error = QStringLiteral("--web-cert: ") + problem;
        return std::nullopt;
    }
    const std::optional<QByteArray> keyBytes =
        readSmallFile(keyFile, shownPath(keyFile), MaxTlsFileBytes, &problem);
    if (!keyBytes) {
        *error = QStringLiteral("--web-key: ") + problem;
        return std::nullopt;
    }
    // Reads PEM, the default format, and gives an empty list rather than an error when there is
    // none. The order of the file is kept, and the server's own certificate has to come first.
    const QList<QSslCertificate> chain = QSslCertificate::fromData(*certBytes);
    if (chain.isEmpty()) {
        *error =
            WebText::tr("--web-cert: in %1 steht kein PEM-Zertifikat.").arg(shownPath(certFile));
        return std::nullopt;
    }
    // QSslKey has to be told the algorithm and is null when it does not fit, so RSA is tried first
    // and then EC. A key locked with a password stays null in both tries, as none is passed.
    QSslKey privateKey(*keyBytes, QSsl::Rsa);
    if (privateKey.isNull()) {
        privateKey = QSslKey(*keyBytes, QSsl::Ec);
    }
    if (privateKey.isNull()) {
        *error = WebText::tr("--web-key: in %1 steht kein PEM-Schlüssel ohne Passwort.")
                     .arg(shownPath(keyFile));
        return std::nullopt;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(privateKey);
    // Clients are not asked for a certificate; who may do what is decided by the login.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

// The text is sent as {"error": "..."} and read as Latin-1, so it should stay plain ASCII. Extra
// headers such as Allow are added by write().
WebFace::Reply WebFace::failure(int status, const char* error,
                                QList<std::pair<QByteArray, QByteArray>> headers) {
    return {status, errorBody(QString::fromLatin1(error)), "application/json", std::move(headers)};
}

WebFace::Reply WebFace::answerReply(int status, const QByteArray& body) {
    return {status, body, "application/json", {}};
}

// Members are initialised in the order the class declares them, and logins reads setup, not the
// emptied s: setup has to be declared before it. The logging rule below holds for the whole
// program and replaces rules set earlier by the same call.
WebFace::WebFace(WebSetup s, WebClock c, QObject* parent)
    : QAbstractHttpServer(parent), setup(std::move(s)), clock(std::move(c)),
      logins(setup.passwordHash) {
    // Refused upgrades are ours to tell, not Qt's.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.httpserver.warning=false"));
    // Collected once, here. accessOf() and handleRequest() compare the Host header with this list,
    // so a name or address the machine gets later is not in it.
    names =
        servedNames(setup.listen, QHostInfo::localHostName(), QNetworkInterface::allAddresses());
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &WebFace::takeWebSockets);
}

WebFace::~WebFace() {
    // Lets go of a held key while the callbacks in clock still exist.
    stop();
}

bool WebFace::start(QString* problem) {
    QList<QHostAddress> addresses;
    if (setup.listen.address) {
        addresses << *setup.listen.address;
    } else {
        addresses << QHostAddress(QHostAddress::LocalHost)
                  << QHostAddress(QHostAddress::LocalHostIPv6);
    }
    QStringList where;
    for (const QHostAddress& address : addresses) {
        auto* listener = new WebListener(&guard, setup.tls, this);
        if (!listener->listen(address, setup.listen.port)) {
            // Copied before the delete, because the text belongs to the listener.
            const QString why = listener->errorString();
            delete listener;
            // ::1 is missing where IPv6 is off; 127.0.0.1 alone serves then.
            if (!setup.listen.address && address == QHostAddress::LocalHostIPv6 &&
                !listeners.empty()) {
                continue;
            }
            *problem = WebText::tr("--web: %1 Port %2 ist nicht zu haben (%3).")
                           .arg(address.toString())
                           .arg(setup.listen.port)
                           .arg(why);
            return false;
        }
        listener->setMaxPendingConnections(MaxConnections);
        setup.listen.port = listener->serverPort(); // a port of the system's choice for both
        bind(listener);
        listeners.emplace_back(listener);
        const QString host = nameOf(address);
        where << QStringLiteral("%1://%2:%3/")
                     .arg(setup.tls ? QStringLiteral("https") : QStringLiteral("http"), host)
                     .arg(setup.listen.port);
    }
    say(WebText::tr("Web-Seite auf %1%2")
            .arg(where.join(QStringLiteral(", ")),
                 logins.needed() ? WebText::tr(", mit Login") : QString()));
    return true;
}

// The release is answered like a command from a page, so it is counted before the call, as in
// onPageMessage(). Clearing keyHolder first means a later pageGone() or stop() does not release
// the key again.
void WebFace::releaseHeldKey() {
    keyHolder = nullptr;
    ++openWebCommands;
    clock.releaseKey(PageSource);
}

// Can be called again, as the destructor does: by then the lists are empty and no key is held.
void WebFace::stop() {
    if (keyHolder != nullptr) {
        releaseHeldKey();
    }
    for (const QPointer<WebListener>& l : listeners) {
        if (l) {
            l->close();
        }
    }
    // The signals are cut first. Otherwise abort() would emit disconnected, and pageGone() would
    // erase from pages in the middle of this loop.
    for (const std::unique_ptr<Page>& p : pages) {
        p->socket->disconnect(this);
        p->socket->abort();
        p->socket->deleteLater();
    }
    pages.clear();
    // Requests still waiting are cut off without an answer. An entry whose deadline has passed has
    // no socket any more, hence the check.
    for (Waiting& w : waiting) {
        delete w.deadline;
        if (w.socket) {
            w.socket->abort();
        }
    }
    waiting.clear();
}

void WebFace::say(const QString& line) const {
    if (setup.err) {
        setup.err(JournalPrefix + line);
    }
}

// The '=' is part of the comparison, so a cookie named "glimmora_session2" does not match. From
// "a=1; glimmora_session=abc" it returns "abc"; the first match wins, and without one the result
// is empty.
QByteArray WebFace::sessionOf(const QHttpServerRequest& request) const {
    for (const QByteArray& part : request.value("Cookie").split(';')) {
        const QByteArray pair = part.trimmed();
        if (pair.startsWith(SessionCookie + '=')) {
            return pair.mid(SessionCookie.size() + 1);
        }
    }
    return {};
}

// Checks in a fixed order: Host, then Origin for changing requests, then session, then Basic
// password. *basicFailed is only ever set to true, so the caller starts it at false; it tells a
// wrong Basic header from a missing login. The failure is not counted here but in
// answerWrongPassword().
WebFace::Access WebFace::accessOf(const QHttpServerRequest& request, bool changing,
                                  bool* basicFailed) {
    const QByteArray host = request.value("Host");
    if (!hostAllowed(host, names, setup.listen.port)) {
        return Access::Forbidden;
    }
    const QByteArray authorization = request.value("Authorization");
    const bool basic = authorization.startsWith("Basic ");
    if (changing) {
        const QByteArray origin = request.value("Origin");
        // A browser adds the session cookie by itself, so the cookie alone does not show that the
        // request came from the served page. With an Origin header, that must fit the Host.
        // Without one, the request passes only if it brings a Basic header or no login is set up;
        // a login by body without Origin is therefore refused.
        if (origin.isEmpty() ? !(basic || !logins.needed())
                             : !originAllowed(origin, host, setup.tls.has_value())) {
            return Access::Forbidden;
        }
    }
    // Comes before the slow-down, so a page with a valid session keeps working while wrong
    // passwords come from the same address.
    if (!logins.needed() || logins.sessionValid(sessionOf(request))) {
        return Access::Allowed;
    }
    if (!basic) {
        return Access::LoginNeeded;
    }
    // Asked before the password is looked at: during the slow-down even the right one gets Slowed.
    if (logins.slowedDown(request.remoteAddress())) {
        return Access::Slowed;
    }
    // "Basic " has 6 characters. Only the first colon separates, so "user:pa:ss" gives the
    // password "pa:ss"; the user name is ignored. Without a colon it counts as a wrong password.
    const QByteArray pair = QByteArray::fromBase64(authorization.mid(6).trimmed());
    const qsizetype colon = pair.indexOf(':');
    if (colon >= 0 && logins.check(pair.mid(colon + 1))) {
        logins.succeeded(request.remoteAddress());
        return Access::Allowed;
    }
    *basicFailed = true;
    return Access::LoginNeeded;
}

// The return value steers Qt. For an upgrade, true hands the socket to the WebSocket server and
// false leads to missingHandler(). That is why refusals return !upgrade after writing their reply:
// a plain request is done with, a refused upgrade must not go on.
bool WebFace::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    const QHttpServerRequest::Method method = request.method();
    const bool close = request.value("Connection").toLower() == "close";
    const bool upgrade = request.value("Upgrade").toLower() == "websocket";
    for (const Waiting& w : waiting) {
        if (w.socket == socket) {
            socket->abort(); // a second request before the first is answered: no order to keep
            return true;
        }
    }
    const Route* route = nullptr;
    for (const Route& r : ApiRoutes) {
        if (path == r.path) {
            route = &r;
        }
    }
    const bool api = path.startsWith("/api/") || path == "/api";
    if (route == nullptr) {
        // Unknown paths below /api are not looked up as page files.
        const QString file = api ? QString() : pageFileOf(path);
        Reply reply = file.isEmpty() ? failure(404, "not found") : page(file);
        // Only a file that exists gives 405; an unknown path stays 404 whatever the method.
        if (reply.status == 200 && method != QHttpServerRequest::Method::Get) {
            reply = failure(405, "method not allowed", {{"Allow", "GET"}});
        }
        // Replaces whatever reply was chosen above. Page files need a served Host but no login,
        // since the page has to load before anyone can log in on it.
        if (!hostAllowed(request.value("Host"), names, setup.listen.port)) {
            reply = failure(403, "host not served");
        }
        write(socket, reply, api, close);
        return !upgrade; // no WebSocket but on its own path
    }
    if (method != route->method) {
        write(
            socket,
            failure(405, "method not allowed",
                    {{"Allow", route->method == QHttpServerRequest::Method::Get ? "GET" : "POST"}}),
            true, close);
        return !upgrade;
    }
    // The WebSocket is opened with GET, yet commands and key presses come over it, so it needs the
    // Origin check like a POST.
    const bool changing = method == QHttpServerRequest::Method::Post || path == "/api/ws";
    bool basicFailed = false;
    Access access = accessOf(request, changing, &basicFailed);
    // Only the missing login is waived. Forbidden and Slowed stand, and a wrong Basic header is
    // still answered as a wrong password.
    if (path == "/api/login" && access == Access::LoginNeeded && !basicFailed) {
        access = Access::Allowed; // the password comes in the body
    }
    switch (access) {
    case Access::Forbidden:
        write(socket, failure(403, "forbidden"), true, close);
        return !upgrade;
    case Access::Slowed:
        write(socket, tooManyFailures(), true, close);
        return !upgrade;
    case Access::LoginNeeded:
        if (basicFailed) {
            answerWrongPassword(request.remoteAddress(), socket, close);
            return !upgrade;
        }
        write(socket, failure(401, "login needed"), true, close);
        return !upgrade;
    case Access::Allowed:
        break;
    }
    if (path == "/api/ws") {
        // Without an Upgrade header the answer is 400; with one it is 503 once MaxWebSockets pages
        // are open.
        if (!upgrade || static_cast<int>(pages.size()) >= MaxWebSockets) {
            write(socket, upgrade ? failure(503, "too many pages") : failure(400, "websocket only"),
                  true, close);
            return !upgrade;
        }
        guard.upgraded(socket);
        return true; // Qt's server answers the upgrade
    }
    if (upgrade) {
        write(socket, failure(400, "websocket only on /api/ws"), true, close);
        return false;
    }
    if (path == "/api/state") {
        write(socket, state(request), true, close);
    } else if (path == "/api/befehl") {
        command(request, socket, close);
    } else if (path == "/api/login") {
        login(request, socket, close);
    } else if (path == "/api/logout") {
        // The request may have got in by a Basic header or because no login is set up, and then
        // the token can be empty. The cookie is cleared in any case.
        logins.closeSession(sessionOf(request));
        write(socket, {204, {}, {}, {{"Set-Cookie", sessionCookie({}, setup.tls.has_value())}}},
              true, close);
    }
    return true;
}

// disconnectFromHost() sends what is still buffered before it closes; abort() would cut off the
// refusal that handleRequest() has just written.
void WebFace::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    // Only a refused upgrade comes here, answered already.
    socket->disconnectFromHost();
}

// The files are Qt resources built into the program, so the page does not depend on the working
// folder.
WebFace::Reply WebFace::page(const QString& file) const {
    QFile f(QStringLiteral(":/glimmora/page/") + file);
    if (!f.open(QIODevice::ReadOnly)) {
        return failure(404, "not found");
    }
    return {200, f.readAll(), contentTypeOf(file), {}};
}

// The whole picture for a page that has just loaded; later changes reach it through the push
// methods. Callbacks that are not set give empty values instead of failing.
WebFace::Reply WebFace::state(const QHttpServerRequest& request) const {
    QJsonArray answers;
    for (const QJsonObject& a :
         clock.recentAnswers ? clock.recentAnswers() : QList<QJsonObject>{}) {
        answers.append(a);
    }
    QJsonObject boxes;
    // Read anew at each call. Without the file, or where it holds no text for a box, that box is
    // left out, so a client has to cope with missing names.
    if (const std::optional<FileStart> file = readFileStart(setup.folder, SettingsReadName)) {
        const SettingsRead read = readSettings(file->bytes);
        const QStringList boxNames = settingsBoxNames();
        for (int i = 0; i < SettingsTexts; ++i) {
            if (read.texts[i]) {
                boxes.insert(boxNames[i], read.texts[i]->left(MaxBoxText));
            }
        }
    }
    // The pulse times as the window starts with them: the presets, then Tavello.imp's.
    const StoredPulseTimes pulses = storedPulseTimes(setup.folder);
    for (std::size_t k = 0; k < pulses.texts.size(); ++k) {
        boxes.insert(QStringLiteral("ms(%1)").arg(k), pulses.texts[k]);
    }
    const QStringList others = clock.clocks ? clock.clocks() : QStringList{};
    return {200,
            json({{QStringLiteral("id"), setup.id},
                  {QStringLiteral("language"),
                   languageOf(request.value("Accept-Language"),
                              request.query().queryItemValue(QStringLiteral("lang")))},
                  {QStringLiteral("adapter"), clock.adapter ? clock.adapter() : QJsonObject()},
                  {QStringLiteral("answers"), answers},
                  {QStringLiteral("clocks"), QJsonArray::fromStringList(others)},
                  {QStringLiteral("boxes"), boxes},
                  {QStringLiteral("login"), logins.needed()}}),
            "application/json",
            {}};
}

void WebFace::login(const QHttpServerRequest& request, QTcpSocket* socket, bool close) {
    // Nothing to log in to: success, but without a cookie.
    if (!logins.needed()) {
        write(socket, {204, {}, {}, {}}, true, close);
        return;
    }
    const QHostAddress from = request.remoteAddress();
    // accessOf() asks this only for Basic headers, so a password in the body needs its own check.
    if (logins.slowedDown(from)) {
        write(socket, tooManyFailures(), true, close);
        return;
    }
    const QByteArray body = request.body();
    // A body that is too long or not JSON becomes an empty object and so an empty password, which
    // is counted as a failed attempt below.
    const QJsonObject o =
        body.size() <= MaxCommandBytes ? QJsonDocument::fromJson(body).object() : QJsonObject();
    const QByteArray password = o.value(QStringLiteral("password")).toString().toUtf8();
    if (!password.isEmpty() && logins.check(password)) {
        logins.succeeded(from);
        const QByteArray token = logins.openSession();
        // An empty token means none could be made. It must not go into sessionCookie(), where
        // empty stands for ending the session.
        if (token.isEmpty()) {
            write(socket, failure(500, "no random token"), true, close);
            return;
        }
        write(socket, {204, {}, {}, {{"Set-Cookie", sessionCookie(token, setup.tls.has_value())}}},
              true, close);
        return;
    }
    answerWrongPassword(from, socket, close);
}

WebFace::Reply WebFace::tooManyFailures() {
    return {429,
            errorBody(QStringLiteral("too many failed logins")),
            "application/json",
            {{"Retry-After", "8"}}};
}

// Counted, said in the journal (the address, never the password) and answered late.
void WebFace::answerWrongPassword(const QHostAddress& from, QTcpSocket* socket, bool close) {
    const WebLogin::Failure f = logins.failed(from);
    say(WebText::tr("Web: falsches Passwort von %1 (%2. Fehlversuch in Folge)")
            .arg(from.toString())
            .arg(f.count));
    // The reply comes only after the delay; write() reports it to the guard with answered().
    guard.holdOpen(socket);
    // The socket is the timer's context object: if it is deleted during the delay, the callback
    // does not run and the captured pointer is not used.
    QTimer::singleShot(f.delayMs, Qt::PreciseTimer, socket, [this, socket, close] {
        write(socket, failure(401, "wrong password"), true, close);
    });
}

// Takes the command as raw bytes or as JSON with an optional "clock". A command for another clock
// is answered at once with 202; one for this service waits for its answer, at most AnswerWaitMs.
// The length limit is for the whole body, JSON around the command included.
void WebFace::command(const QHttpServerRequest& request, QTcpSocket* socket, bool close) {
    const QByteArray body = request.body();
    if (body.size() > MaxCommandBytes) {
        write(socket, failure(400, "command longer than 1024 bytes"), true, close);
        return;
    }
    QByteArray payload = body;
    QString target;
    // Only the start is compared, so "application/json; charset=utf-8" counts as well.
    if (request.value("Content-Type").toLower().startsWith("application/json")) {
        QJsonParseError e{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &e);
        const QJsonValue commandValue = doc.object().value(QStringLiteral("command"));
        const QJsonValue clockValue = doc.object().value(QStringLiteral("clock"));
        // "clock" may be missing or null, and both mean this service. A value of another type,
        // such as {"command":"x","clock":5}, is refused instead of being sent to the wrong place.
        if (e.error != QJsonParseError::NoError || !doc.isObject() || !commandValue.isString() ||
            !(clockValue.isString() || clockValue.isUndefined() || clockValue.isNull())) {
            write(socket, failure(400, "no command"), true, close);
            return;
        }
        payload = commandValue.toString().toUtf8();
        target = clockValue.toString();
    }
    if (payload.trimmed().isEmpty()) {
        write(socket, failure(400, "no command"), true, close);
        return;
    }
    if (!target.isEmpty()) {
        // No entry in waiting is made here: pushAnswer() does not match answers from other clocks
        // to requests, it only shows them to the pages.
        const bool sent = clock.sendToClock && clock.sendToClock(target, payload);
        write(socket,
              sent ? answerReply(202, json({{QStringLiteral("queued"), true},
                                            {QStringLiteral("clock"), target}}))
                   : failure(404, "no such clock"),
              true, close);
        return;
    }
    // Entries whose deadline has passed still count until their answer arrives.
    if (static_cast<int>(waiting.size()) >= MaxWaitingRequests) {
        write(socket, failure(503, "too many commands waiting"), true, close);
        return;
    }
    guard.holdOpen(socket);
    waiting.push_back({socket, new QTimer(this), close});
    // finishWaiting() compares this address while submit() runs, so the entry must not move until
    // then. After submit() w may point to an erased entry and is not used again.
    Waiting* w = &waiting.back();
    w->deadline->setSingleShot(true);
    // Finds the entry by its timer, because entries before it may have been erased since.
    connect(w->deadline, &QTimer::timeout, this, [this, timer = w->deadline] {
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (it->deadline == timer) {
                // Still queued: the answer comes to the pages and on the broker.
                if (it->socket) {
                    write(it->socket, answerReply(202, json({{QStringLiteral("queued"), true}})),
                          true, it->close);
                }
                it->socket = nullptr; // its answer is still matched to keep the order
                return;
            }
        }
    });
    w->deadline->start(AnswerWaitMs);
    // Marks the entry for an answer that arrives inside submit(). The deadline is started before,
    // since by the time submit() returns the entry and its timer may be gone.
    submitting = w;
    clock.submit(payload, HttpSource);
    submitting = nullptr;
}

void WebFace::finishWaiting(const QJsonObject& answer) {
    if (waiting.empty()) {
        return;
    }
    // Answers carry no request number here, so the oldest entry is taken and the order of
    // submission has to hold. Say A has timed out and B waits: A's answer uses up A's entry
    // without a socket. Had the entry been removed, B would get A's answer.
    auto it = waiting.begin();
    // An answer during submit() belongs to the command just handed over, not to the oldest. With A
    // and B waiting and C answered at once, C gets it, and A and B keep their places.
    if (submitting != nullptr) {
        while (it != waiting.end() && &*it != submitting) {
            ++it;
        }
        if (it == waiting.end()) {
            return;
        }
    }
    if (it->socket) {
        write(it->socket, answerReply(200, json(answer)), true, it->close);
    }
    delete it->deadline;
    waiting.erase(it);
    // The entry is erased, so a further answer in the same submit() must not look for its address.
    submitting = nullptr;
}

// Builds the whole response by hand. Late callers, such as the password delay and the deadline,
// may find the client gone; then nothing is written.
void WebFace::write(QTcpSocket* socket, const Reply& reply, bool api, bool close) {
    if (socket == nullptr || socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    head += "Content-Security-Policy: " + QByteArray(Security) + "\r\n";
    head += "X-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\n";
    if (api) {
        head += "Cache-Control: no-store\r\n";
    }
    // HTTP allows no Content-Length with 204. Any other status gets one even for an empty body, as
    // "Content-Length: 0" is what tells the client on an open connection that the reply has ended.
    if (!reply.body.isEmpty() || reply.status != 204) {
        head += "Content-Type: " + reply.type + "\r\n";
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    }
    // Names and values go out as they are, so neither may contain a line break.
    for (const auto& [key, value] : reply.headers) {
        head += key + ": " + value + "\r\n";
    }
    if (close) {
        head += "Connection: close\r\n";
    }
    head += "\r\n";
    socket->write(head + reply.body);
    guard.answered(socket);
    if (close) {
        socket->disconnectFromHost();
    }
}

void WebFace::takeWebSockets() {
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> ws = nextPendingWebSocketConnection();
        if (!ws) {
            continue;
        }
        auto page = std::make_unique<Page>();
        Page* p = page.get();
        // From here the socket is a plain pointer with this object as its parent. The Page does
        // not delete it; pageGone() and stop() do.
        p->socket = ws.release();
        p->socket->setParent(this);
        p->socket->setMaxAllowedIncomingMessageSize(MaxCommandBytes);
        p->socket->setMaxAllowedIncomingFrameSize(MaxCommandBytes);
        // Started again by each text message and each pong. A page that stays quiet for
        // WebSocketSilentMs is cut off, and the disconnected signal then takes it through
        // pageGone().
        p->silent.setSingleShot(true);
        p->silent.setInterval(WebSocketSilentMs);
        connect(&p->silent, &QTimer::timeout, p->socket, [s = p->socket] { s->abort(); });
        p->silent.start();
        // p stays valid for these handlers because pageGone() cuts the connections to this object
        // before it gives the page up.
        connect(p->socket, &QWebSocket::textMessageReceived, this,
                [this, p](const QString& text) { onPageMessage(p, text); });
        connect(p->socket, &QWebSocket::binaryMessageReceived, p->socket,
                [s = p->socket] { s->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported); });
        connect(p->socket, &QWebSocket::pong, this, [p] { p->silent.start(); });
        connect(p->socket, &QWebSocket::disconnected, this, [this, p] { pageGone(p); });
        pages.push_back(std::move(page));
    }
}

void WebFace::pageGone(Page* p) {
    // A page that vanishes with the key down can no longer send the release, so it is done for it.
    if (keyHolder == p) {
        releaseHeldKey();
    }
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        if (it->get() == p) {
            // Later: this may run inside one of the page's own signals.
            p->silent.stop();
            p->socket->disconnect(this);
            p->socket->deleteLater();
            // release() empties the unique_ptr, so the erase that follows removes the entry
            // without deleting the Page right away.
            it->release()->deleteLater();
            pages.erase(it);
            return;
        }
    }
}

void WebFace::onPageMessage(Page* p, const QString& text) {
    p->silent.start();
    // Text that is not a JSON object gives an empty type and ends at "unknown message".
    const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = m.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("ping")) {
        sendTo(p, {{QStringLiteral("type"), QStringLiteral("pong")}});
    } else if (type == QLatin1String("key")) {
        const bool down = m.value(QStringLiteral("down")).toBool();
        // The first page to press holds the key. A repeated press, a press from a second page, or
        // a release by a page that does not hold it changes nothing. Presses and releases add to
        // openWebCommands but are not refused by its limit.
        if (down && keyHolder == nullptr) {
            keyHolder = p;
            ++openWebCommands; // answered as a command is
            clock.pressKey(PageSource);
        } else if (!down && keyHolder == p) {
            releaseHeldKey();
        }
    } else if (type == QLatin1String("command")) {
        const QByteArray command = m.value(QStringLiteral("command")).toString().toUtf8();
        const QString target = m.value(QStringLiteral("clock")).toString();
        if (command.trimmed().isEmpty()) {
            sendError(p, QStringLiteral("no command"));
        } else if (!target.isEmpty()) {
            // Not counted in openWebCommands, since pushAnswer() lowers the count only for this
            // service's own answers.
            if (!clock.sendToClock || !clock.sendToClock(target, command)) {
                sendError(p, QStringLiteral("no such clock"));
            }
        } else if (openWebCommands >= MaxOpenWebCommands) {
            sendError(p, QStringLiteral("too many commands waiting"));
        } else {
            // Counted before the call. If submit() answered at once with the count still at 0,
            // pushAnswer() would lower nothing, and the later increase would leave 1 behind for
            // good.
            ++openWebCommands;
            clock.submit(command, PageSource);
        }
    } else {
        sendError(p, QStringLiteral("unknown message"));
    }
}

void WebFace::sendError(Page* p, const QString& error) {
    sendTo(p,
           {{QStringLiteral("type"), QStringLiteral("error")}, {QStringLiteral("error"), error}});
}

void WebFace::sendTo(Page* p, const QJsonObject& message) {
    // The abort can take the page out of pages through pageGone() before this returns, so callers
    // must not be iterating over pages or use p as a listed page afterwards.
    if (p->socket->bytesToWrite() > MaxPushBacklog) {
        p->socket->abort(); // a page that reads nothing is gone
        return;
    }
    p->socket->sendTextMessage(QString::fromUtf8(json(message)));
}

// Over the pages as they were: one dropped on the way leaves the list at once.
void WebFace::sendToAll(const QJsonObject& message) {
    std::vector<Page*> listed;
    listed.reserve(pages.size());
    for (const std::unique_ptr<Page>& p : pages) {
        listed.push_back(p.get());
    }
    for (Page* p : listed) {
        // p is only compared here and not followed until it has been found among the pages still
        // listed.
        if (std::any_of(pages.begin(), pages.end(), [p](const auto& q) { return q.get() == p; })) {
            sendTo(p, message);
        }
    }
}

// An empty clockId means this service, and only then are waiting requests and the count settled.
// The message goes to all open pages in any case, whichever source the command came from.
void WebFace::pushAnswer(const QJsonObject& answer, const QString& clockId) {
    if (clockId.isEmpty()) {
        const QString topic = answer.value(QStringLiteral("topic")).toString();
        if (topic == HttpSource) {
            finishWaiting(answer);
        } else if (topic == PageSource && openWebCommands > 0) {
            --openWebCommands;
        }
        if (topic == PageSource &&
            answer.value(QStringLiteral("command")).toString() == KeyReleaseCommand) {
            // Up, whoever let it go (the service itself after its longest hold): any
            // page may press it now.
            keyHolder = nullptr;
        }
    }
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("answer")},
                              {QStringLiteral("answer"), answer},
                              {QStringLiteral("clock"), clockId.isEmpty() ? setup.id : clockId}};
    sendToAll(message);
}

// Sends the object under the same key, "adapter", that state() uses for a fresh page.
void WebFace::pushAdapter(const QJsonObject& adapter) {
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("adapter")},
                              {QStringLiteral("adapter"), adapter}};
    sendToAll(message);
}

// Carries the full list each time, not the difference, under the same key as in state().
void WebFace::pushClocks(const QStringList& others) {
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("clocks")},
                              {QStringLiteral("clocks"), QJsonArray::fromStringList(others)}};
    sendToAll(message);
}
