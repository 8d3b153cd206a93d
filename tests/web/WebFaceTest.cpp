// The web face in this process, on real sockets, with real HTTP and WebSocket
// clients: which request reaches the clock, which is refused, what every answer
// carries, and what an attacker's requests cost.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "WebClient.h"
#include "support/QtPrinters.h"
#include "web/WebFace.h"

namespace {

// The clock behind the face: what it was asked, answered as the service answers
// (one answer per command, "falsch" refused at once, the others a moment later).
struct TestClock {
    // Payload and source in order of arrival. Tests clear it before a case, so a size of 1
    // afterwards means that this case alone reached the clock, and exactly once.
    QList<std::pair<QByteArray, QString>> submitted;
    QStringList keys; // "down web", "up web"
    // While this is false, submit records a command but sends no answer, so commands and requests
    // stay open. The limit checks rely on that. "falsch" is still refused at once, as its branch
    // comes first.
    bool answering = true;
    // Set by start() once the face is built. The callbacks are handed out before that and read
    // this pointer only when called, so no command may be submitted before it is set.
    WebFace* face = nullptr;

    // The first three callbacks capture this TestClock by pointer, so it must stay in place and
    // outlive the face that holds them.
    WebClock calls() {
        WebClock c;
        c.submit = [this](const QByteArray& payload, const QString& source) {
            submitted.append({payload, source});
            // The answer echoes payload and source. A command "05" sent over HTTP comes back with
            // command "05" and topic "http", which lets a test tell whose answer it received.
            const QJsonObject answer{{QStringLiteral("command"), QString::fromUtf8(payload)},
                                     {QStringLiteral("topic"), source},
                                     {QStringLiteral("ok"), payload != "falsch"}};
            if (payload == "falsch") {
                // Pushed from inside submit, before it returns. The face must therefore already
                // know who waits for this command when it calls submit, or the asker would miss
                // the answer.
                face->pushAnswer(answer);
            } else if (answering) {
                // The later answer runs from the event loop. With the face as context object, Qt
                // drops the timer call if the face is destroyed within the 5 ms, and the answer is
                // copied into the lambda because the local one is gone by then.
                QTimer::singleShot(5, face, [f = face, answer] { f->pushAnswer(answer); });
            }
        };
        c.pressKey = [this](const QString& source) { keys << QStringLiteral("down ") + source; };
        c.releaseKey = [this](const QString& source) { keys << QStringLiteral("up ") + source; };
        c.adapter = [] { return QJsonObject{{QStringLiteral("open"), true}}; };
        // Exactly one stored answer, which is the count of 1 that the state test looks for.
        c.recentAnswers = [] {
            return QList<QJsonObject>{{{QStringLiteral("command"), QStringLiteral("05")}}};
        };
        return c;
    }
};

// Holds a real face together with everything the tests read back from it. A test calls start()
// first: until then there is no face, and port, host and origin are empty, so send() and post()
// have nothing to talk to.
class WebFaceTest : public ::testing::Test {
  protected:
    // address empty: the loopback pair.
    void start(const QString& address = {}, const QByteArray& hash = {},
               std::optional<QSslConfiguration> tls = std::nullopt) {
        WebSetup setup;
        setup.tls = tls;
        // An empty address leaves the setup's default in place instead of passing on an invalid
        // QHostAddress.
        if (!address.isEmpty()) {
            setup.listen.address = QHostAddress(address);
        }
        setup.passwordHash = hash;
        setup.id = QStringLiteral("uhr1");
        // Journal lines are kept in memory, so the login test can check both what is written there
        // and what must not appear.
        setup.err = [this](const QString& line) { journal << line; };
        face = std::make_unique<WebFace>(setup, clock.calls());
        // Must come before face->start(): from then on a request can lead to submit, which uses
        // this pointer to push its answer.
        clock.face = face.get();
        QString problem;
        // A failed assertion here leaves only start(), not the calling test. The port, host and
        // origin below are then not filled in.
        ASSERT_TRUE(face->start(&problem)) << problem.toStdString();
        // Read back from the running face, as no port is set here. Host and origin are built from
        // it and so have to follow it.
        port = face->port();
        host = (address.isEmpty() ? QByteArray("127.0.0.1") : address.toLatin1()) + ':' +
               QByteArray::number(port);
        // The scheme follows the TLS setting, because the face compares the whole origin: the same
        // host and port with the other scheme is refused.
        origin = (tls ? "https://" : "http://") + host;
        this->address = address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
    }
    // Sends the headers as they are given and adds no Origin, so a test decides whether it acts as
    // a page or as a script. The request goes to the address the face was started on.
    HttpReply send(const QByteArray& method, const QByteArray& path, const QByteArray& body = {},
                   QList<QByteArray> headers = {}) {
        return httpRequest(port, httpText(method, path, port, body, headers, host), 20000, address);
    }
    // A request as the page itself would make it: own origin and a JSON body. The headers are
    // taken by value, so appending to them does not touch the caller's list.
    HttpReply post(const QByteArray& path, const QByteArray& body, QList<QByteArray> headers = {}) {
        headers << "Origin: " + origin << "Content-Type: application/json";
        return send("POST", path, body, headers);
    }

    // Declared before the face, so it is destroyed after it. The face can call releaseKey while it
    // ends, and that callback writes into this object.
    TestClock clock;
    std::unique_ptr<WebFace> face;
    quint16 port = 0;
    QByteArray host;
    QByteArray origin;
    // The address clients connect to. Unlike the parameter of start(), it is filled in for the
    // loopback pair too.
    QString address;
    QStringList journal;
};

// Separates the two refusals: an unknown path is 404 even for POST, a known path with the wrong
// method is 405. POST /api/nothing gives 404, while POST / and GET /api/befehl give 405.
TEST_F(WebFaceTest, EveryMethodOnEveryPath) {
    start();
    const struct {
        const char* method;
        const char* path;
        int status;
    } cases[] = {
        {"GET", "/", 200},
        {"GET", "/app.js", 200},
        {"GET", "/app.css", 200},
        {"GET", "/index.html?lang=en", 200},
        {"GET", "/missing.html", 404},
        {"GET", "/../etc/passwd", 404},
        {"GET", "/%2e%2e/%2e%2e/etc/passwd", 404},
        {"GET", "/app%2Ejs", 200}, // the same name, an unreserved character encoded
        {"GET", "/a%2Fb", 404},
        {"GET", "/api", 404},
        {"GET", "/api/", 404},
        {"GET", "/api/../index.html", 404},
        {"GET", "/api/state", 200},
        {"GET", "/api/state/", 404},
        {"GET", "/api/ws", 400}, // no upgrade
        {"GET", "/api/befehl", 405},
        {"GET", "/api/login", 405},
        {"POST", "/", 405},
        {"POST", "/api/state", 405},
        {"POST", "/api/nothing", 404},
        {"POST", "/api/logout", 204},
        {"PUT", "/api/befehl", 405},
        {"DELETE", "/api/befehl", 405},
        {"PATCH", "/app.js", 405},
        {"OPTIONS", "/api/befehl", 405},
        {"HEAD", "/", 405},
        {"TRACE", "/", 405},
        {"DELETE", "/api/state", 405},
        {"PUT", "/api/ws", 405},
    };
    for (const auto& c : cases) {
        // The page's own origin goes with every request, so a status in the table comes from path
        // and method and not from the origin check.
        const HttpReply r = send(c.method, c.path, {}, {"Origin: " + origin});
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
        // Checked for refusals as well as for served files: an error answer has to carry the same
        // protective headers as the page.
        EXPECT_TRUE(r.headers.value("content-security-policy").contains("default-src 'self'") &&
                    r.headers.value("content-security-policy").contains("frame-ancestors 'none'"))
            << c.path;
        EXPECT_EQ(r.headers.value("x-content-type-options"), "nosniff") << c.path;
        EXPECT_EQ(r.headers.value("referrer-policy"), "no-referrer") << c.path;
        // Compares the path as written in the table, so "/api/../index.html" and the bare "/api"
        // count as API paths and must not be cached either.
        if (QByteArray(c.path).startsWith("/api")) {
            EXPECT_EQ(r.headers.value("cache-control"), "no-store") << c.path;
        }
    }
    // The table names the command path only with GET, PUT, DELETE and OPTIONS, so nothing may have
    // been submitted after the whole run.
    EXPECT_TRUE(clock.submitted.isEmpty());
    // Only the start is compared, which leaves room for a charset parameter after the media type.
    EXPECT_TRUE(send("GET", "/").headers.value("content-type").startsWith("text/html"));
    EXPECT_TRUE(send("GET", "/app.js").headers.value("content-type").startsWith("text/javascript"));
}

TEST_F(WebFaceTest, StateTellsTheAdapterAnswersAndLanguage) {
    start();
    // "en-GB" has to come out as plain "en": the region part is dropped.
    const QJsonObject state = send("GET", "/api/state", {}, {"Accept-Language: en-GB,en"}).json();
    EXPECT_EQ(state.value(QStringLiteral("id")).toString(), QStringLiteral("uhr1"));
    EXPECT_EQ(state.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    EXPECT_TRUE(
        state.value(QStringLiteral("adapter")).toObject().value(QStringLiteral("open")).toBool());
    EXPECT_EQ(state.value(QStringLiteral("answers")).toArray().size(), 1);
    EXPECT_TRUE(state.value(QStringLiteral("clocks")).toArray().isEmpty());
    // The default of true makes a missing "login" field fail. The field has to be there and be
    // false, because this face was started without a password.
    EXPECT_FALSE(state.value(QStringLiteral("login")).toBool(true));
    // The query wins over the header: "lang=de" gives German although the browser asks only for
    // English.
    EXPECT_EQ(send("GET", "/api/state?lang=de", {}, {"Accept-Language: en"})
                  .json()
                  .value(QStringLiteral("language"))
                  .toString(),
              QStringLiteral("de"));
}

// Follows a command through both accepted body forms, JSON and plain text, to the clock and back.
// An answer that says "ok": false is still HTTP status 200: "falsch" reached the clock and got its
// answer. The 4xx rows never get that far.
TEST_F(WebFaceTest, CommandsReachTheClockAndAnswerWithItsAnswer) {
    start();
    const struct {
        QByteArray body;
        const char* type;
        int status;
        const char* submitted; // empty: nothing reaches the clock
    } cases[] = {
        {R"({"command":"zaehlen 5"})", "application/json", 200, "zaehlen 5"},
        {R"({"command":"05","clock":""})", "application/json", 200, "05"},
        {"kdo 6-", "text/plain", 200, "kdo 6-"},
        {"falsch", "text/plain", 200, "falsch"}, // refused at once: still its own answer
        {R"({"command":"05","clock":"uhr2"})", "application/json", 404, ""}, // no broker
        {R"({"command":5})", "application/json", 400, ""},
        {R"({"command":"05","clock":3})", "application/json", 400, ""},
        {"{junk", "application/json", 400, ""},
        {"[]", "application/json", 400, ""},
        {"", "text/plain", 400, ""},
        {"   ", "text/plain", 400, ""},
        {QByteArray(1025, 'x'), "text/plain", 400, ""},
    };
    for (const auto& c : cases) {
        // Without this the commands of earlier rows would still be in the list and the size check
        // below would fail from the second accepted row on.
        clock.submitted.clear();
        const HttpReply r = send("POST", "/api/befehl", c.body,
                                 {"Origin: " + origin, QByteArray("Content-Type: ") + c.type});
        EXPECT_EQ(r.status, c.status) << c.body.left(40).constData();
        // The first character being the terminator means an empty string, the mark for rows that
        // must not reach the clock.
        if (*c.submitted == 0) {
            EXPECT_TRUE(clock.submitted.isEmpty()) << c.body.left(40).constData();
            continue;
        }
        // An assertion that ends the test, because the next lines index element 0.
        ASSERT_EQ(clock.submitted.size(), 1);
        EXPECT_EQ(clock.submitted[0].first, QByteArray(c.submitted));
        EXPECT_EQ(clock.submitted[0].second, QStringLiteral("http"));
        // The reply must be the answer to this very command, not just some answer. For the first
        // row the JSON body {"command":"zaehlen 5"} is unpacked, submitted as "zaehlen 5" from
        // "http", and both values return in the reply.
        EXPECT_EQ(r.json().value(QStringLiteral("command")).toString(),
                  QString::fromLatin1(c.submitted));
        EXPECT_EQ(r.json().value(QStringLiteral("topic")).toString(), QStringLiteral("http"));
    }
    // A body of exactly 1024 bytes is a command.
    clock.submitted.clear();
    // One byte less than the refused row of 1025 above. Together the two pin the limit: 1024 is
    // the largest body that counts as a command.
    EXPECT_EQ(send("POST", "/api/befehl", QByteArray(1024, 'x'),
                   {"Origin: " + origin, "Content-Type: text/plain"})
                  .status,
              200);
}

TEST_F(WebFaceTest, ForeignHostsAndOriginsAreRefused) {
    start();
    const QByteArray p = QByteArray::number(port);
    const struct {
        QByteArray host;
        QByteArray origin; // empty: none
        int status;
    } cases[] = {
        {"127.0.0.1:" + p, "http://127.0.0.1:" + p, 200},
        {"localhost:" + p, "http://localhost:" + p, 200},
        {"127.0.0.1:" + p, "", 200},                            // curl on this machine, no login
        {"evil.example:" + p, "http://evil.example:" + p, 403}, // DNS rebinding
        {"evil.example:" + p, "", 403},
        {"127.0.0.1:" + p, "http://evil.example", 403}, // a page elsewhere
        {"127.0.0.1:" + p, "null", 403},
        {"127.0.0.1:" + p, "https://127.0.0.1:" + p, 403},
        {"127.0.0.1:" + p, "http://localhost:" + p, 403},
        {"127.0.0.1:1", "http://127.0.0.1:1", 403},
        {"", "", 403},
    };
    for (const auto& c : cases) {
        clock.submitted.clear();
        QList<QByteArray> headers{"Content-Type: text/plain"};
        if (!c.origin.isEmpty()) {
            headers << "Origin: " + c.origin;
        }
        QByteArray raw = httpText("POST", "/api/befehl", port, "05", headers, c.host);
        // An empty host in the table means a request with no Host header at all, so the line is
        // cut out of the finished text before it is sent.
        if (c.host.isEmpty()) {
            raw.replace("Host: 127.0.0.1:" + p + "\r\n", "");
        }
        const HttpReply r = httpRequest(port, raw);
        EXPECT_EQ(r.status, c.status) << c.host.constData() << " " << c.origin.constData();
        // A refusal must come before the command is handed on: status 403 goes with no submission,
        // status 200 with exactly one.
        EXPECT_EQ(clock.submitted.size(), c.status == 200 ? 1 : 0) << c.host.constData();
        // Reading is refused for a foreign host too (DNS rebinding reads as well).
        if (c.status == 403 && c.origin.isEmpty()) {
            // Runs for the two refused rows without an Origin, so the 403 can only be due to the
            // Host. It needs the same cut as above for the row without one.
            raw = httpText("GET", "/api/state", port, {}, {}, c.host);
            if (c.host.isEmpty()) {
                raw.replace("Host: 127.0.0.1:" + p + "\r\n", "");
            }
            EXPECT_EQ(httpRequest(port, raw).status, 403) << c.host.constData();
        }
    }
    // A WebSocket from a page elsewhere never opens.
    PageSocket foreign(port, "http://evil.example");
    EXPECT_FALSE(foreign.open());
    // The counterpart with the right origin on the same port shows that the first socket was
    // refused for its origin and not because WebSockets fail here altogether.
    PageSocket own(port, origin);
    EXPECT_TRUE(own.open());
}

// Two pages on one face show what is sent to all of them and what is only a reply. The answer to
// a's command must reach b too, although b asked for nothing.
TEST_F(WebFaceTest, PagesHearEveryAnswerAndSendCommandsAndPings) {
    start();
    PageSocket a(port, origin);
    PageSocket b(port, origin);
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    a.send({{QStringLiteral("type"), QStringLiteral("ping")}});
    EXPECT_FALSE(a.next(QStringLiteral("pong")).isEmpty());
    // The empty clock name means the clock of this face, as in the HTTP case with "clock":"".
    a.send({{QStringLiteral("type"), QStringLiteral("command")},
            {QStringLiteral("command"), QStringLiteral("zaehlen 3")},
            {QStringLiteral("clock"), QString()}});
    for (PageSocket* s : {&a, &b}) {
        const QJsonObject m = s->next(QStringLiteral("answer"));
        EXPECT_EQ(m.value(QStringLiteral("answer")).toObject().value(QStringLiteral("command")),
                  QStringLiteral("zaehlen 3"));
        EXPECT_EQ(m.value(QStringLiteral("answer")).toObject().value(QStringLiteral("topic")),
                  QStringLiteral("web"));
        // The id given in start(). The page named no clock, so the face fills in its own name.
        EXPECT_EQ(m.value(QStringLiteral("clock")).toString(), QStringLiteral("uhr1"));
    }
    ASSERT_EQ(clock.submitted.size(), 1);
    // Commands from a page's socket carry the source "web" and those posted over HTTP carry
    // "http". The topics in the answers depend on this.
    EXPECT_EQ(clock.submitted[0].second, QStringLiteral("web"));
    // What another face sends, and the adapter's changes, reach every page.
    ASSERT_EQ(post("/api/befehl", R"({"command":"05"})").status, 200);
    // The command was posted over HTTP, yet the page hears its answer, and the topic still names
    // where it came from.
    EXPECT_EQ(b.next(QStringLiteral("answer"))
                  .value(QStringLiteral("answer"))
                  .toObject()
                  .value(QStringLiteral("topic")),
              QStringLiteral("http"));
    face->pushAdapter({{QStringLiteral("open"), false}});
    // The default of true makes a message without the "open" field fail as well.
    EXPECT_FALSE(a.next(QStringLiteral("adapter"))
                     .value(QStringLiteral("adapter"))
                     .toObject()
                     .value(QStringLiteral("open"))
                     .toBool(true));
    face->pushClocks({QStringLiteral("uhr2")});
    EXPECT_EQ(b.next(QStringLiteral("clocks")).value(QStringLiteral("clocks")).toArray().size(), 1);
    // An unknown type is answered with an error message, so the sender learns of it.
    a.send({{QStringLiteral("type"), QStringLiteral("quatsch")}});
    EXPECT_FALSE(a.next(QStringLiteral("error")).isEmpty());
}

// A page that reads nothing is dropped once a megabyte waits for it; the pages
// after it still hear every message, the one that dropped it included.
TEST_F(WebFaceTest, APageThatReadsNothingIsDroppedAndTheOthersHearEveryMessage) {
    start();
    QTcpSocket stalled; // opened first, so that it comes before the reading page
    // Qt stops taking data from the system once 4096 bytes are buffered. What the test does not
    // read then piles up in the system's buffers and after that in the face.
    stalled.setReadBufferSize(4096);
    stalled.connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(waitUntil([&] { return stalled.state() == QAbstractSocket::ConnectedState; }));
    // The upgrade is written by hand on a plain socket, because a WebSocket client would go on
    // reading messages by itself and never stall.
    stalled.write(
        "GET /api/ws HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + origin +
        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray head;
    // The reply can arrive in pieces, so it is collected until the blank line that ends the
    // headers. After that nothing is read from this socket until the end of the test.
    ASSERT_TRUE(waitUntil([&] {
        head += stalled.readAll();
        return head.contains("\r\n\r\n");
    }));
    ASSERT_TRUE(head.startsWith("HTTP/1.1 101"));
    PageSocket reader(port, origin);
    ASSERT_TRUE(reader.open());

    // Far more than the system's buffers and the backlog hold together.
    const QString filler(512 * 1024, u'x');
    // 64 messages of 512 KiB are 32 MiB for each page, many times the megabyte that may wait.
    constexpr int Pushes = 64;
    // Counts adapter messages only, so that anything else the face sends a page does not disturb
    // the number.
    const auto heard = [&reader] {
        return std::count_if(
            reader.received.begin(), reader.received.end(), [](const QJsonObject& m) {
                return m.value(QStringLiteral("type")).toString() == QLatin1String("adapter");
            });
    };
    for (int i = 1; i <= Pushes; ++i) {
        face->pushAdapter({{QStringLiteral("open"), true}, {QStringLiteral("filler"), filler}});
        // Waits for message i before the next is pushed, so the reading page never builds up a
        // backlog and only the stalled one does. The result is not used here, as the check after
        // the loop decides.
        waitUntil([&] { return heard() >= i; }, 2000);
    }
    EXPECT_TRUE(waitUntil([&] { return heard() >= Pushes; }));
    // Exactly equal: a page neither loses a message nor gets one twice when another page is
    // dropped in the middle of a push.
    EXPECT_EQ(heard(), Pushes);
    // The stalled page was let go: reading now, it finds the end well before all of it.
    stalled.setReadBufferSize(0);
    qint64 got = 0;
    // Reading again empties what was still buffered. Only then does the socket reach the end of
    // the stream and become unconnected.
    EXPECT_TRUE(waitUntil([&] {
        got += stalled.readAll().size();
        return stalled.state() == QAbstractSocket::UnconnectedState;
    }));
    // The bound is 64 times 524288, the filler alone at one byte per character. A page that had
    // been kept would have received more than that.
    EXPECT_LT(got, qint64(Pushes) * filler.size());
}

// One key is shared by all pages, and the page that pressed it holds it. The list of key events
// grows by one entry for each real press or release, so the expected sizes 1 to 8 count through
// the whole test.
TEST_F(WebFaceTest, TheKeyGoesUpOnReleaseAndWhenThePageGoes) {
    start();
    const QJsonObject down{{QStringLiteral("type"), QStringLiteral("key")},
                           {QStringLiteral("down"), true}};
    const QJsonObject up{{QStringLiteral("type"), QStringLiteral("key")},
                         {QStringLiteral("down"), false}};
    {
        PageSocket a(port, origin);
        PageSocket b(port, origin);
        ASSERT_TRUE(a.open());
        ASSERT_TRUE(b.open());
        a.send(down);
        ASSERT_TRUE(waitUntil([&] { return clock.keys.size() == 1; }));
        b.send(down); // held already: not pressed twice
        b.send(up);   // nor released by a page that does not hold it
        b.send({{QStringLiteral("type"), QStringLiteral("ping")}});
        ASSERT_FALSE(b.next(QStringLiteral("pong")).isEmpty()); // b's messages are all taken
        a.send(up);
        ASSERT_TRUE(waitUntil([&] { return clock.keys.size() == 2; }));
        // Four messages from b and a led to a single "up": b's press and release changed nothing,
        // and a's release worked because a held the key.
        EXPECT_EQ(clock.keys, (QStringList{"down web", "up web"}));
        // Held, and the connection is cut.
        b.send(down);
        // The third entry shows that the key is free again after a's release and that another page
        // can take it.
        ASSERT_TRUE(waitUntil([&] { return clock.keys.size() == 3; }));
        // Cuts the connection without a closing handshake, unlike close() further down. Both ways
        // have to release the key, or it would stay down with nobody left to lift it.
        b.socket().abort();
        ASSERT_TRUE(waitUntil([&] { return clock.keys.size() == 4; }));
        EXPECT_EQ(clock.keys.last(), QStringLiteral("up web"));
        // Held, and the page closes.
        a.send(down);
        ASSERT_TRUE(waitUntil([&] { return clock.keys.size() == 5; }));
        a.socket().close();
        ASSERT_TRUE(waitUntil([&] { return clock.keys.size() == 6; }));
        EXPECT_EQ(clock.keys.last(), QStringLiteral("up web"));
        // Sent after a has closed, so it must add no entry. The seventh entry awaited below has to
        // be c's press.
        a.send(down);
    }
    // Held when the face ends.
    PageSocket c(port, origin);
    ASSERT_TRUE(c.open());
    c.send(down);
    ASSERT_TRUE(waitUntil([&] { return clock.keys.size() == 7; }));
    // stop() has to release the key before it returns: the next line checks the size without
    // letting events run.
    face->stop();
    // Four presses, by a, b, a and c, and one release for each.
    EXPECT_EQ(clock.keys.size(), 8);
    EXPECT_EQ(clock.keys.last(), QStringLiteral("up web"));
}

TEST_F(WebFaceTest, BeyondLoopbackALoginIsNeeded) {
    const QByteArray hash = cryptHash("geheim");
    ASSERT_TRUE(hash.startsWith("$6$"));
    start(QStringLiteral("127.0.0.2"), hash);
    // The page itself is served, so the login form shows; the API is not.
    EXPECT_EQ(send("GET", "/").status, 200);
    EXPECT_EQ(send("GET", "/api/state").status, 401);
    EXPECT_EQ(post("/api/befehl", R"({"command":"05"})").status, 401);
    // The same origin as the page but no session cookie: the right origin alone does not open a
    // socket once a login is needed.
    PageSocket anonymous(port, origin, {}, address);
    EXPECT_FALSE(anonymous.open());
    // A wrong password is slowed and said in the journal, without the password.
    QElapsedTimer since;
    since.start();
    EXPECT_EQ(post("/api/login", R"({"password":"falsch1"})").status, 401);
    // The 100 ms are slack for timer accuracy. Only a lower bound is checked, so a slow machine
    // cannot fail the test.
    EXPECT_GE(since.elapsed(), FirstFailureDelayMs - 100);
    // Ends the test if nothing was written, since last() must not be called on an empty list.
    ASSERT_FALSE(journal.isEmpty());
    EXPECT_TRUE(journal.last().contains(u"falsches Passwort")) << journal.last().toStdString();
    // Searches all lines together, so the password may not turn up in any earlier line either.
    EXPECT_FALSE(journal.join(u'\n').contains(u"falsch1"));
    // The next failure in a row waits longer.
    since.restart();
    EXPECT_EQ(post("/api/login", R"({"password":"falsch2"})").status, 401);
    // The second failure in a row has to wait at least twice the first delay, again less 100 ms of
    // slack.
    EXPECT_GE(since.elapsed(), 2 * FirstFailureDelayMs - 100);
    EXPECT_TRUE(journal.last().contains(u"2.")) << journal.last().toStdString();
    const HttpReply ok = post("/api/login", R"({"password":"geheim"})");
    ASSERT_EQ(ok.status, 204);
    const QByteArray cookie = ok.headers.value("set-cookie");
    EXPECT_TRUE(cookie.startsWith("glimmora_session=")) << cookie.constData();
    // No Secure flag on plain HTTP, where a browser would not send such a cookie back. The HTTPS
    // test expects the flag.
    EXPECT_TRUE(cookie.contains("HttpOnly") && cookie.contains("SameSite=Strict") &&
                !cookie.contains("Secure"))
        << cookie.constData();
    // Keeps "glimmora_session=" and its value and drops the attributes after the first semicolon,
    // which is the form a Cookie header takes.
    const QByteArray session = cookie.split(';').value(0);
    // The name and its equals sign are 17 characters, so mid(17) is the session value alone.
    // Whoever reads the journal must not be able to take over the session.
    EXPECT_FALSE(journal.join(u'\n').contains(QString::fromLatin1(session.mid(17))));
    EXPECT_EQ(send("GET", "/api/state", {}, {"Cookie: " + session}).status, 200);
    EXPECT_TRUE(send("GET", "/api/state", {}, {"Cookie: " + session})
                    .json()
                    .value(QStringLiteral("login"))
                    .toBool());
    // The session stands second in the Cookie header, so the face has to look through all the
    // pairs and not just the first.
    EXPECT_EQ(post("/api/befehl", R"({"command":"05"})", {"Cookie: a=b; " + session}).status, 200);
    PageSocket withSession(port, origin, session, address);
    EXPECT_TRUE(withSession.open());
    // HTTP Basic with the same password, for scripts (no Origin).
    const QByteArray basic = "Authorization: Basic " + QByteArray("x:geheim").toBase64();
    // A request without an Origin is accepted here because it brings the password along.
    EXPECT_EQ(send("POST", "/api/befehl", "05", {basic, "Content-Type: text/plain"}).status, 200);
    // The same request without the password is 403, while on the loopback face without a login a
    // request with no Origin was served.
    EXPECT_EQ(send("POST", "/api/befehl", "05", {"Content-Type: text/plain"}).status, 403);
    // The session ends on logout.
    EXPECT_EQ(post("/api/logout", {}, {"Cookie: " + session}).status, 204);
    // The client still sends the old cookie. It is refused because the face itself has forgotten
    // the session, not because the cookie was deleted.
    EXPECT_EQ(send("GET", "/api/state", {}, {"Cookie: " + session}).status, 401);
    // A wrong Basic password is slowed as a wrong login.
    since.restart();
    const QByteArray wrong = "Authorization: Basic " + QByteArray("x:nein").toBase64();
    EXPECT_EQ(send("GET", "/api/state", {}, {wrong}).status, 401);
    EXPECT_GE(since.elapsed(), FirstFailureDelayMs - 100);
}

// Runs one flood after another against the same face. Ordinary requests in between show that it
// still serves, so the order matters: what one step leaves behind would be felt by the next.
TEST_F(WebFaceTest, AttacksLeaveTheFaceServing) {
    start();
    // Headers and bodies of a MiB end their connection; nothing reaches the clock.
    const QByteArray big(1024 * 1024, 'a');
    // Any status but 200 will do, because the connection may end with an error answer or be cut
    // before one arrives.
    EXPECT_NE(
        httpRequest(port, "GET / HTTP/1.1\r\nHost: " + host + "\r\nX-Big: " + big + "\r\n\r\n")
            .status,
        200);
    EXPECT_NE(httpRequest(port, "GET /" + big + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n").status,
              200);
    EXPECT_NE(
        send("POST", "/api/befehl", big, {"Origin: " + origin, "Content-Type: text/plain"}).status,
        200);
    // Announces 99999999 bytes and sends about a hundredth of them. The face has to refuse by the
    // announced length or by what arrives, not wait for the rest.
    EXPECT_NE(httpRequest(port, "POST /api/befehl HTTP/1.1\r\nHost: " + host +
                                    "\r\nContent-Length: 99999999\r\n\r\n" + big)
                  .status,
              200);
    EXPECT_TRUE(clock.submitted.isEmpty());
    // Junk instead of HTTP.
    httpRequest(port, QByteArray(4096, '\x01'), 2000);
    httpRequest(port, "\r\n\r\n\r\n", 2000);
    // Slow clients: far more connections than are served at once, each a request begun.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 500; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QStringLiteral("127.0.0.1"), port);
        slow.push_back(std::move(s));
    }
    // Waits until each connection is either made or has failed. The result is not checked, since
    // with this many some may not come through.
    waitUntil([&] {
        return std::all_of(slow.begin(), slow.end(), [](const auto& s) {
            return s->state() != QAbstractSocket::ConnectingState &&
                   s->state() != QAbstractSocket::HostLookupState;
        });
    });
    // The last header line has no end, so each request stays unfinished and holds its connection
    // for as long as the face allows.
    for (auto& s : slow) {
        s->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    }
    // Face and clients share this process's event loop, so events have to run for the face to
    // accept these connections and read from them.
    pumpEvents(500);
    EXPECT_EQ(send("GET", "/").status, 200);
    EXPECT_EQ(post("/api/befehl", R"({"command":"05"})").status, 200);
    // Looks at the sockets the face owns, which shows that connections beyond the limit are not
    // kept. The 8 leaves room for sockets just arriving or being deleted.
    EXPECT_LE(face->findChildren<QTcpSocket*>().size(), MaxConnections + 8);
    slow.clear();
    // Nothing of theirs stays once they are gone.
    EXPECT_TRUE(waitUntil([&] { return face->findChildren<QTcpSocket*>().size() < 10; }))
        << face->findChildren<QTcpSocket*>().size();
    // A WebSocket message over 1024 bytes, and a binary one, close their socket.
    PageSocket huge(port, origin);
    ASSERT_TRUE(huge.open());
    huge.socket().sendTextMessage(QString(2048, u'x'));
    EXPECT_TRUE(huge.waitClosed());
    PageSocket binary(port, origin);
    ASSERT_TRUE(binary.open());
    // The content would be a valid command as text, so the socket can only be closed because the
    // message is binary.
    binary.socket().sendBinaryMessage("05");
    EXPECT_TRUE(binary.waitClosed());
    // Frames that are no WebSocket frames at all: of unknown opcodes, of a length beyond
    // any message, and plain noise.
    const QByteArray junkFrames[] = {
        QByteArray("\x83\x80\x01\x02\x03\x04", 6),                  // opcode 3
        QByteArray("\x81\xff\x7f\xff\xff\xff\xff\xff\xff\xff", 10), // 2^63 bytes
        QByteArray(4096, '\xa5'),
    };
    // Each piece of junk gets a fresh connection and a correct upgrade first. Without the upgrade
    // the bytes would meet the HTTP parser and never reach the frame reader.
    for (const QByteArray& junk : junkFrames) {
        QTcpSocket raw;
        raw.connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(waitUntil([&] { return raw.state() == QAbstractSocket::ConnectedState; }));
        raw.write(
            "GET /api/ws HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + origin +
            "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QByteArray got;
        ASSERT_TRUE(waitUntil([&] {
            got += raw.readAll();
            return got.contains("\r\n\r\n");
        }));
        ASSERT_TRUE(got.startsWith("HTTP/1.1 101"));
        raw.write(junk);
        // Goes on reading while it waits, so that data still in the buffer does not hide the end
        // of the connection.
        EXPECT_TRUE(waitUntil([&] {
            raw.readAll();
            return raw.state() == QAbstractSocket::UnconnectedState;
        })) << junk.toHex().left(20).constData();
    }
    EXPECT_EQ(send("GET", "/").status, 200);
    // A burst of commands from a page: a bounded number wait for the clock.
    clock.answering = false;
    clock.submitted.clear();
    PageSocket burst(port, origin);
    ASSERT_TRUE(burst.open());
    for (int i = 0; i < 10000; ++i) {
        burst.send({{QStringLiteral("type"), QStringLiteral("command")},
                    {QStringLiteral("command"), QStringLiteral("05")}});
    }
    // The clock is silent, so the only messages expected are the replies to commands beyond the
    // limit: 10000 less MaxOpenWebCommands.
    waitUntil([&] { return burst.received.size() >= 10000 - MaxOpenWebCommands; }, 60000);
    // Exactly the limit, not one more: the commands beyond it are turned away before they reach
    // the clock.
    EXPECT_EQ(clock.submitted.size(), MaxOpenWebCommands);
    // Each command that was turned away gets one message and each one still waiting gets none, so
    // the two numbers add up to 10000.
    EXPECT_EQ(burst.received.size(), 10000 - MaxOpenWebCommands);
    // And over HTTP: beyond the requests that may wait, 503 at once.
    clock.submitted.clear();
    // Keeps the client sockets alive. A socket destroyed early would close its connection, and its
    // request would no longer occupy a waiting place.
    std::vector<std::unique_ptr<QTcpSocket>> waiting;
    int refused = 0;
    for (int i = 0; i < MaxWaitingRequests + 20; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        // The plain pointer stays valid when the unique_ptr moves into the vector, as only the
        // ownership moves and not the socket.
        QTcpSocket* raw = s.get();
        // Only the first piece of a reply begins with the status line, so a reply that arrives in
        // several pieces is still counted once.
        QObject::connect(raw, &QTcpSocket::readyRead, [raw, &refused] {
            if (raw->readAll().startsWith("HTTP/1.1 503")) {
                ++refused;
            }
        });
        s->connectToHost(QStringLiteral("127.0.0.1"), port);
        // Written before the connection is made: Qt keeps the data and sends it once connected. No
        // Origin is needed on this face, as it has no login.
        s->write(httpText("POST", "/api/befehl", port, "05", {"Content-Type: text/plain"}, host));
        waiting.push_back(std::move(s));
    }
    EXPECT_TRUE(waitUntil([&] { return refused == 20; }, 30000)) << refused;
    // The burst page's commands are still unanswered at this point, so the full number here shows
    // that waiting HTTP requests are counted apart from them.
    EXPECT_EQ(clock.submitted.size(), MaxWaitingRequests);
    clock.answering = true;
    // Served while the waiting requests still hold their places: their limit does not block
    // requests that need no answer from the clock.
    EXPECT_EQ(send("GET", "/api/state").status, 200);
}

// An HTTPS request with a client that trusts any certificate (the test's own).
HttpReply httpsRequest(const QString& address, quint16 port, const QByteArray& raw) {
    HttpReply reply;
    QSslSocket socket;
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    QByteArray data;
    socket.connectToHostEncrypted(address, port);
    // Also ends when the connection is lost, so a failed handshake returns the untouched reply at
    // once instead of waiting for the time to run out.
    if (!waitUntil([&] {
            return socket.isEncrypted() || socket.state() == QAbstractSocket::UnconnectedState;
        })) {
        return reply;
    }
    socket.write(raw);
    waitUntil([&] {
        data += socket.readAll();
        return data.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
    });
    // The wait above ends with the headers. This short pause lets the rest of the answer arrive
    // before it is read.
    pumpEvents(100);
    data += socket.readAll();
    const QList<QByteArray> lines = data.split('\n');
    // "HTTP/1.1 204 No Content" splits at the spaces and its second part gives 204. With no data
    // at all value() yields empty arrays and the status becomes 0.
    reply.status = lines.value(0).split(' ').value(1).toInt();
    for (const QByteArray& line : lines) {
        // Only the first colon divides name and value, so values may contain colons themselves.
        // Lines without one, such as the status line, are skipped.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            // Names are stored in lower case, the form in which the tests look them up. trimmed()
            // also removes the carriage return left over from splitting at the line feed.
            reply.headers.insert(line.left(colon).trimmed().toLower(),
                                 line.mid(colon + 1).trimmed());
        }
    }
    return reply;
}

TEST_F(WebFaceTest, HttpsServesThePageAndItsCookieIsSecure) {
    QTemporaryDir dir;
    QProcess openssl;
    // Makes a self-signed certificate and a key without a passphrase in the temporary directory,
    // which is removed with the test. It needs the openssl program on the search path.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem"))});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    QString error;
    const std::optional<QSslConfiguration> tls = loadWebTls(
        dir.filePath(QStringLiteral("cert.pem")), dir.filePath(QStringLiteral("key.pem")), &error);
    // Also catches an openssl run that ended with an error, since the wait above only tells that
    // the program finished.
    ASSERT_TRUE(tls) << error.toStdString();
    // The key file in the place of the certificate, and below the certificate in the place of the
    // key: each file must hold what its option names, and existing is not enough.
    EXPECT_FALSE(loadWebTls(dir.filePath(QStringLiteral("key.pem")),
                            dir.filePath(QStringLiteral("key.pem")), &error));
    EXPECT_FALSE(loadWebTls(dir.filePath(QStringLiteral("cert.pem")),
                            dir.filePath(QStringLiteral("cert.pem")), &error));
    start(QStringLiteral("127.0.0.2"), cryptHash("geheim"), tls);
    EXPECT_EQ(httpsRequest(address, port, httpText("GET", "/", port, {}, {}, host)).status, 200);
    const HttpReply login =
        httpsRequest(address, port,
                     httpText("POST", "/api/login", port, R"({"password":"geheim"})",
                              {"Origin: " + origin, "Content-Type: application/json"}, host));
    EXPECT_EQ(login.status, 204);
    // Under TLS the session cookie must never travel over plain HTTP, so here the flag is
    // required.
    EXPECT_TRUE(login.headers.value("set-cookie").contains("; Secure"))
        << login.headers.value("set-cookie").constData();
    // The http origin is not the page's own under TLS.
    EXPECT_EQ(
        httpsRequest(address, port,
                     httpText("POST", "/api/login", port, R"({"password":"geheim"})",
                              {"Origin: http://" + host, "Content-Type: application/json"}, host))
            .status,
        403);
    // Clients that never begin their handshake are let go, and nothing of theirs stays.
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < 20; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(address, port);
    }
    // The sockets have to be seen on the face's side first. Otherwise the next check for none left
    // could pass before any of them had arrived.
    EXPECT_TRUE(waitUntil([&] { return face->findChildren<QSslSocket*>().size() >= 20; }));
    // Allows for the time a request may take, one sweep after it and five seconds of slack,
    // because a silent client is only let go once its time is up and a sweep finds it.
    EXPECT_TRUE(waitUntil([&] { return face->findChildren<QSslSocket*>().isEmpty(); },
                          RequestMs + SweepMs + 5000))
        << face->findChildren<QSslSocket*>().size();
    // Plain HTTP on the HTTPS port gets nothing.
    EXPECT_EQ(httpRequest(port, httpText("GET", "/", port, {}, {}, host), 5000, address).status, 0);
}

} // namespace
