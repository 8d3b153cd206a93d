// The plain rules of the web face: listen addresses, served names, origins, page
// paths, languages, and the password file with crypt(3) hashes.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "WebClient.h"
#include "support/QtPrinters.h"
#include "web/WebFace.h"
#include "web/WebLogin.h"
#include "web/WebRules.h"

// A port alone means the loopback pair, an address needs its port, and IPv6 needs brackets. Ports
// run from 1 to 65535 in plain digits: "0", "65536" and "+80" are refused, and so are host names
// and addresses with a scope.
TEST(WebRules, ListenAddresses) {
    const struct {
        const char* text;
        bool ok;
        const char* address; // "" for the loopback pair
        int port;
        bool loopbackOnly;
    } cases[] = {
        {"8080", true, "", 8080, true},
        {"127.0.0.1:8080", true, "127.0.0.1", 8080, true},
        {"[::1]:8080", true, "::1", 8080, true},
        {"127.0.0.2:80", true, "127.0.0.2", 80, false},
        {"0.0.0.0:8080", true, "0.0.0.0", 8080, false},
        {"[::]:8080", true, "::", 8080, false},
        {"192.168.1.5:1", true, "192.168.1.5", 1, false},
        {"0", false, "", 0, false},
        {"65536", false, "", 0, false},
        {"+80", false, "", 0, false},
        {"", false, "", 0, false},
        {"host.example:8080", false, "", 0, false},
        {"[::1]8080", false, "", 0, false},
        {"[fe80::1%eth0]:80", false, "", 0, false},
        {"1.2.3.4:", false, "", 0, false},
    };
    for (const auto& c : cases) {
        QString error;
        const std::optional<WebListen> l = parseWebListen(QString::fromLatin1(c.text), &error);
        // Ends the test on a mismatch, because the lines below read from the result and it must
        // not be empty there.
        ASSERT_EQ(l.has_value(), c.ok) << c.text;
        if (!c.ok) {
            // The message has to begin with the option it is about, so that whoever starts the
            // program sees which argument to change.
            EXPECT_TRUE(error.startsWith(QStringLiteral("--web: "))) << c.text;
            continue;
        }
        EXPECT_EQ(l->port, c.port) << c.text;
        // No address, the loopback pair, becomes an empty string here. Qt treats a null and an
        // empty QString as equal, so this matches the "" in the table.
        EXPECT_EQ(l->address ? l->address->toString() : QString(), QString::fromLatin1(c.address))
            << c.text;
        EXPECT_EQ(l->loopbackOnly(), c.loopbackOnly) << c.text;
    }
}

// The three flags say whether a password, a certificate and a key were given. An empty text means
// no problem, and otherwise the text names the option that is missing: a certificate alone asks
// for --web-key, a key alone for --web-cert.
TEST(WebRules, BeyondLoopbackNeedsAPasswordAndTlsNeedsBothFiles) {
    QString error;
    // Read without a check, which is only right because this text is a valid one in the table of
    // listen addresses.
    const WebListen loopback = *parseWebListen(QStringLiteral("8080"), &error);
    const WebListen wide = *parseWebListen(QStringLiteral("0.0.0.0:8080"), &error);
    EXPECT_TRUE(webSetupProblem(loopback, false, false, false).isEmpty());
    EXPECT_TRUE(webSetupProblem(wide, true, false, false).isEmpty());
    EXPECT_TRUE(webSetupProblem(wide, false, false, false).contains(u"--web-password-file"));
    EXPECT_TRUE(webSetupProblem(loopback, false, true, false).contains(u"--web-key"));
    EXPECT_TRUE(webSetupProblem(loopback, false, false, true).contains(u"--web-cert"));
}

TEST(WebRules, HostsServed) {
    QString error;
    const WebListen loopback = *parseWebListen(QStringLiteral("8080"), &error);
    const WebListen one = *parseWebListen(QStringLiteral("192.168.1.5:8080"), &error);
    const WebListen any = *parseWebListen(QStringLiteral("0.0.0.0:8080"), &error);
    const QList<QHostAddress> mine{QHostAddress(QStringLiteral("10.0.0.7"))};
    const struct {
        const WebListen* listen;
        const char* host;
        bool allowed;
    } cases[] = {
        {&loopback, "127.0.0.1:8080", true},
        {&loopback, "localhost:8080", true},
        {&loopback, "LOCALHOST:8080", true},
        {&loopback, "[::1]:8080", true},
        {&loopback, "localhost", true},
        {&loopback, "uhrpc:8080", true},
        {&loopback, "uhrpc.local:8080", true},
        {&loopback, "localhost:8081", false},    // another port
        {&loopback, "evil.example:8080", false}, // DNS rebinding
        {&loopback, "127.0.0.1.evil.example:8080", false},
        {&loopback, "", false},
        {&loopback, ":8080", false},
        {&one, "192.168.1.5:8080", true},
        {&one, "127.0.0.1:8080", false},
        {&one, "10.0.0.7:8080", false},
        {&any, "10.0.0.7:8080", true},
        {&any, "10.0.0.8:8080", false},
    };
    for (const auto& c : cases) {
        // The machine name goes in as "UhrPC" and is asked for as "uhrpc" and "uhrpc.local", so
        // upper and lower case must not matter.
        const QStringList names = servedNames(*c.listen, QStringLiteral("UhrPC"), mine);
        // A host without a port passes, a host with a port must name 8080. The name has to match
        // as a whole: "127.0.0.1.evil.example" begins like a served name and is still refused.
        EXPECT_EQ(hostAllowed(c.host, names, 8080), c.allowed) << c.host;
    }
}

TEST(WebRules, OriginIsThePagesOwn) {
    const struct {
        const char* origin;
        const char* host;
        bool tls;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080", "127.0.0.1:8080", false, true},
        {"http://LOCALHOST:8080", "localhost:8080", false, true},
        {"https://uhr:8443", "uhr:8443", true, true},
        {"http://uhr:8443", "uhr:8443", true, false}, // another scheme
        {"https://uhr:8443", "uhr:8443", false, false},
        {"http://evil.example", "127.0.0.1:8080", false, false},
        {"http://127.0.0.1:8081", "127.0.0.1:8080", false, false},
        {"null", "127.0.0.1:8080", false, false},
        {"http://127.0.0.1:8080", "", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(originAllowed(c.origin, c.host, c.tls), c.allowed) << c.origin << " " << c.host;
    }
}

TEST(WebRules, OnlyPlainNamesArePageFiles) {
    // An empty file name means that the path is not served. Only "/" and a single plain name pass:
    // a second slash, a leading dot, two dots in a row or an encoded slash or null make the result
    // empty.
    const struct {
        const char* path;
        const char* file;
    } cases[] = {
        {"/", "index.html"},     {"/app.js", "app.js"},
        {"/app.css", "app.css"}, {"/texts.json", "texts.json"},
        {"/../etc/passwd", ""},  {"/..", ""},
        {"/%2e%2e/x", ""},       {"/a%2Fb", ""},
        {"/a/b.js", ""},         {"//app.js", ""},
        {"/.hidden", ""},        {"/app.js/", ""},
        {"/app..js", ""},        {"", ""},
        {"/index.html%00", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageFileOf(c.path), QString::fromLatin1(c.file)) << c.path;
    }
}

TEST(WebRules, Language) {
    // A known language in the query comes first, then the header, then German. "fr-FR, en;q=0.5,
    // de;q=0.3" gives English as the best language there is, "fr" alone falls back to German, and
    // the unknown "xx" is passed over in favour of the header.
    const struct {
        const char* accept;
        const char* query;
        const char* language;
    } cases[] = {
        {"", "", "de"},
        {"en-US,en;q=0.9", "", "en"},
        {"fr-FR, en;q=0.5, de;q=0.3", "", "en"},
        {"de-AT,de;q=0.9,en;q=0.8", "", "de"},
        {"fr", "", "de"},
        {"en", "de", "de"},
        {"de", "en", "en"},
        {"de", "xx", "de"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageOf(c.accept, QString::fromLatin1(c.query)),
                  QString::fromLatin1(c.language))
            << c.accept << " " << c.query;
    }
}

TEST(WebLoginFile, HashesAreCheckedAndPlainPasswordsRefused) {
    QTemporaryDir dir;
    const QByteArray hash = cryptHash("geheim");
    ASSERT_TRUE(hash.startsWith("$6$")) << hash.constData();
    // The hash is taken from the file without its line ending, be it LF or CRLF, and a comment
    // line after it does no harm. A password in plain text is refused with a hint on how to make a
    // hash, even when it starts with a dollar sign.
    const struct {
        const char* name;
        QByteArray content;
        const char* error; // empty: taken
    } cases[] = {
        {"hash", hash + "\n", ""},
        {"hash-crlf", hash + "\r\n# a comment\n", ""},
        {"plain", "geheim\n", "openssl passwd -6"},
        {"dollar-plain", "$geheim\n", "mkpasswd -m yescrypt"},
        {"empty", "", "kein Hash"},
        {"unknown-method", "$99$abc$def\n", "Verfahren"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        // Closed before the file is read, as the content may otherwise still sit in the buffer of
        // QFile.
        f.close();
        const PasswordHashRead read = readPasswordHash(path);
        if (*c.error == 0) {
            EXPECT_EQ(read.hash, hash) << c.name;
            EXPECT_TRUE(read.error.isEmpty()) << c.name << read.error.toStdString();
        } else {
            // Hash and error exclude each other: a refused file must leave no hash that a caller
            // could go on to use.
            EXPECT_TRUE(read.hash.isEmpty()) << c.name;
            EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.error)))
                << c.name << " " << read.error.toStdString();
            EXPECT_FALSE(read.error.contains(u"geheim")) << c.name; // never the password itself
        }
    }
    // A missing file is an error too and not the same as having no password.
    EXPECT_FALSE(readPasswordHash(dir.filePath(QStringLiteral("missing"))).error.isEmpty());
    EXPECT_TRUE(passwordMatches(hash, "geheim"));
    EXPECT_FALSE(passwordMatches(hash, "Geheim"));
    EXPECT_FALSE(passwordMatches(hash, ""));
    // The 8 bytes are "geheim", a null byte and "x". crypt works on C strings and would stop at
    // the null, so the longer input has to be refused before it is taken for the right password.
    EXPECT_FALSE(passwordMatches(hash, QByteArray("geheim\0x", 8)));
}

// A pipe or a device named for the login or the certificate is refused at once: the
// bridge never waits for a writer that does not come.
TEST(WebLoginFile, PipesAndDevicesAreRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // The two ways to hang: opening a fifo for reading waits for a writer, and /dev/zero can be
    // read without end.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        const PasswordHashRead read = readPasswordHash(path);
        EXPECT_TRUE(read.hash.isEmpty());
        EXPECT_TRUE(read.error.contains(QStringLiteral("keine gewöhnliche Datei")))
            << read.error.toStdString();
        QString error;
        // Both options get the same bad path, and the error names --web-cert, so the certificate
        // is looked at first.
        EXPECT_FALSE(loadWebTls(path, path, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("--web-cert: "))) << error.toStdString();
    }
}

TEST(WebLoginFile, SessionsAreRandomAndEndOnLogout) {
    WebLogin login(cryptHash("geheim"));
    const QByteArray a = login.openSession();
    const QByteArray b = login.openSession();
    // Always 64 characters, and two sessions opened one after the other differ.
    EXPECT_EQ(a.size(), 64);
    EXPECT_NE(a, b);
    EXPECT_TRUE(login.sessionValid(a));
    login.closeSession(a);
    EXPECT_FALSE(login.sessionValid(a));
    // Logging out ends one session only: a second browser stays logged in.
    EXPECT_TRUE(login.sessionValid(b));
    // An empty value, as from a request without a cookie, must not count as a session.
    EXPECT_FALSE(login.sessionValid({}));
    // The oldest session makes room for a new one.
    for (int i = 0; i < MaxSessions; ++i) {
        // After a was closed, b is the oldest session left. MaxSessions new ones on top of it are
        // one more than may exist, so b has to go.
        login.openSession();
    }
    EXPECT_FALSE(login.sessionValid(b));
}

TEST(WebLoginFile, FailuresAreSlowedMoreAndCountedPerAddress) {
    // No password is checked in this test, so the hash only has to be there.
    WebLogin login("$6$x$y");
    const QHostAddress one(QStringLiteral("127.0.0.1"));
    const QHostAddress two(QStringLiteral("127.0.0.2"));
    int last = 0;
    // Within six failures the delay must never shrink, never exceed MaxFailureDelayMs, and have
    // reached it by the sixth.
    for (int i = 1; i <= 6; ++i) {
        const WebLogin::Failure f = login.failed(one);
        EXPECT_EQ(f.count, i);
        EXPECT_GE(f.delayMs, last);
        EXPECT_LE(f.delayMs, MaxFailureDelayMs);
        last = f.delayMs;
    }
    EXPECT_EQ(last, MaxFailureDelayMs);
    EXPECT_TRUE(login.slowedDown(one));
    // Failures are kept per address, so guessing from one address does not slow down the login
    // from another.
    EXPECT_FALSE(login.slowedDown(two));
    EXPECT_EQ(login.failed(two).count, 1);
    login.succeeded(one);
    EXPECT_FALSE(login.slowedDown(one));
    // A success wipes the count for its address: the next failure is number 1 again and not number
    // 7.
    EXPECT_EQ(login.failed(one).count, 1);
}
