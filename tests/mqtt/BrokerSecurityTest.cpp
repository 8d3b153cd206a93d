// A broker that wants a password or speaks TLS: the bridge gets in with the
// right ones and ends with its own status and a clear message with wrong ones.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "BridgeProcess.h"
#include "mqtt/BridgeOptions.h"
#include "support/Broker.h"
#include "support/Pty.h"

namespace {

// Drives a real bridge process against a real broker, using keys, certificates and password files
// that openssl and mosquitto_passwd generate in a temporary folder. The fixture owns that folder
// and the pseudo-terminal handed to the bridge as its device. A test first writes its files, then
// starts the broker on them, then the bridge, because both programs are given paths to files that
// must already exist. Accepted logins are judged by polling the bridge's error output for its
// ready text, refused ones by its exit code plus the message it left there.
bool run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Waits until the bridge says it is ready (or, with `failure`, that it failed), or ends.
bool becomesReady(BridgeProcess& bridge, const QString& failure = {}) {
    // One limit of 10 s covers the whole wait, not a single pass. The ready text is looked for
    // first, so it wins if both texts are present. A false result does not tell the failure text
    // from an early end or a timeout; a caller that cares must look at errors() itself.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (bridge.errors().contains(QStringLiteral("Bereit:"))) {
            return true;
        }
        if (!failure.isEmpty() && bridge.errors().contains(failure)) {
            return false;
        }
        if (bridge.finished(20)) {
            return false;
        }
    }
    return false;
}

class BrokerSecurity : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // could not be created.
    void SetUp() override { ASSERT_TRUE(keys.isValid()); }
    QString key(const QString& name) const { return keys.filePath(name); }
    // A certificate authority of its own: NAME.pem and NAME.key.
    bool makeAuthority(const QString& name) {
        // The names are relative, so the files land in the temporary folder only because openssl
        // runs there. -nodes leaves the key unencrypted; otherwise openssl would ask for a
        // passphrase, which nobody answers here.
        return run(QStringLiteral("openssl"),
                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "2", "-subj", "/CN=Test-CA " + name, "-keyout",
                    name + ".key", "-out", name + ".pem"},
                   keys.path());
    }
    // The broker's certificate (for 127.0.0.1 unless told), signed by the authority;
    // days -1: it expired yesterday.
    bool makeServerCertificate(const QString& authority,
                               const QString& subjectAltName = QStringLiteral("IP:127.0.0.1"),
                               const QString& days = QStringLiteral("2")) {
        // Opening with WriteOnly empties the file, so a second call leaves nothing of the previous
        // name behind. By default the content is the single line subjectAltName=IP:127.0.0.1. It
        // has to be closed before openssl reads it, since closing flushes the buffer.
        QFile extensions(key(QStringLiteral("server.ext")));
        if (!extensions.open(QIODevice::WriteOnly)) {
            return false;
        }
        extensions.write(("subjectAltName=" + subjectAltName + "\n").toUtf8());
        extensions.close();
        // Two steps: a new key with a signing request, then the authority's signature on that
        // request. && skips the signing if the request failed. The alternative name is given at
        // signing through -extfile, because the request does not contain it. server.key and
        // server.pem are overwritten by each call.
        return run(QStringLiteral("openssl"),
                   {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-subj", "/CN=127.0.0.1", "-keyout", "server.key", "-out", "server.csr"},
                   keys.path()) &&
               run(QStringLiteral("openssl"),
                   {"x509", "-req", "-in", "server.csr", "-CA", authority + ".pem", "-CAkey",
                    authority + ".key", "-CAcreateserial", "-days", days, "-extfile", "server.ext",
                    "-out", "server.pem"},
                   keys.path());
    }
    QStringList bridgeArguments(const Broker& broker, const QString& scheme) const {
        return {QStringLiteral("--broker"), broker.url(scheme),         QStringLiteral("--id"),
                QStringLiteral("uhr1"),     QStringLiteral("--device"), pty.slavePath()};
    }

    // Outlives the brokers and bridges, which are locals of the test bodies, so their files stay
    // in place until those are destroyed.
    QTemporaryDir keys;
    Pty pty;
};

TEST_F(BrokerSecurity, TlsTrustsOnlyTheGivenAuthority) {
    ASSERT_TRUE(makeAuthority(QStringLiteral("ca")));
    // A well-formed authority that signed nothing the broker uses, so the second case can fail
    // only for lack of trust.
    ASSERT_TRUE(makeAuthority(QStringLiteral("fremd")));
    ASSERT_TRUE(makeServerCertificate(QStringLiteral("ca")));
    Broker broker({QStringLiteral("cafile ") + key(QStringLiteral("ca.pem")),
                   QStringLiteral("certfile ") + key(QStringLiteral("server.pem")),
                   QStringLiteral("keyfile ") + key(QStringLiteral("server.key"))});
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    const struct {
        const char* authority;
        bool trusted;
    } cases[] = {{"ca.pem", true}, {"fremd.pem", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.authority);
        BridgeProcess bridge;
        ASSERT_TRUE(bridge.start(
            bridgeArguments(broker, QStringLiteral("mqtts")) +
            QStringList{QStringLiteral("--cafile"), key(QString::fromLatin1(c.authority))}));
        // An accepted bridge keeps running, so this case must not go on to the wait for its end
        // below.
        if (c.trusted) {
            EXPECT_TRUE(becomesReady(bridge)) << bridge.errors().toStdString();
            continue;
        }
        // Fatal on purpose: the exit code means nothing while the process is still running.
        ASSERT_TRUE(bridge.finished(10000));
        EXPECT_EQ(bridge.exitCode(), BridgeTlsFailed);
        EXPECT_TRUE(bridge.errors().contains(QStringLiteral("nicht vertrauenswürdig")))
            << bridge.errors().toStdString();
    }
    // Plain MQTT on the TLS port is no TLS at all: the bridge tries again, never hangs.
    BridgeProcess plain;
    ASSERT_TRUE(plain.start(bridgeArguments(broker, QStringLiteral("mqtt"))));
    // False alone would also fit a timeout or an early end, so the next check makes sure that the
    // expected message really came.
    EXPECT_FALSE(becomesReady(plain, QStringLiteral("nicht erreichbar")));
    EXPECT_TRUE(plain.errors().contains(QStringLiteral("nicht erreichbar")))
        << plain.errors().toStdString();
    plain.terminate();
    EXPECT_TRUE(plain.finished());
    // Shows that the bridge was still retrying until terminate(): had it given up over TLS, the
    // status would be a different one.
    EXPECT_EQ(plain.exitCode(), BridgeEnded);
}

// The bridge connects to an address it looked up itself, and the certificate is
// still checked against the name it was given; what is wrong with a certificate
// is said in so many words.
TEST_F(BrokerSecurity, CertificateIsCheckedAgainstTheNameAndItsDates) {
    ASSERT_TRUE(makeAuthority(QStringLiteral("ca")));
    const struct {
        const char* subjectAltName;
        const char* days;
        const char* host;
        const char* failure; // none: accepted
    } cases[] = {
        {"DNS:localhost", "2", "localhost", nullptr},
        {"DNS:anderer.example", "2", "localhost", "gilt nicht für localhost"},
        {"IP:127.0.0.1", "-1", "127.0.0.1", "abgelaufen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subjectAltName);
        // Has to come before the broker of this pass is started, since it replaces the server.key
        // and server.pem that broker is configured with.
        ASSERT_TRUE(makeServerCertificate(QStringLiteral("ca"),
                                          QString::fromLatin1(c.subjectAltName),
                                          QString::fromLatin1(c.days)));
        Broker broker({QStringLiteral("cafile ") + key(QStringLiteral("ca.pem")),
                       QStringLiteral("certfile ") + key(QStringLiteral("server.pem")),
                       QStringLiteral("keyfile ") + key(QStringLiteral("server.key"))});
        ASSERT_TRUE(broker.start()) << broker.log().toStdString();
        BridgeProcess bridge;
        // The arguments are spelled out because the host in the URL changes per case, while
        // bridgeArguments() lets the caller choose only the scheme.
        ASSERT_TRUE(bridge.start(
            {QStringLiteral("--broker"),
             QStringLiteral("mqtts://%1:%2").arg(QString::fromLatin1(c.host)).arg(broker.port()),
             QStringLiteral("--id"), QStringLiteral("uhr1"), QStringLiteral("--device"),
             pty.slavePath(), QStringLiteral("--cafile"), key(QStringLiteral("ca.pem"))}));
        if (!c.failure) {
            EXPECT_TRUE(becomesReady(bridge)) << bridge.errors().toStdString();
            continue;
        }
        ASSERT_TRUE(bridge.finished(10000));
        EXPECT_EQ(bridge.exitCode(), BridgeTlsFailed);
        // The expected text contains an umlaut, two bytes in UTF-8. fromLatin1, enough for the
        // plain ASCII fields, would make two characters of it and the search would not match.
        EXPECT_TRUE(bridge.errors().contains(QString::fromUtf8(c.failure)))
            << bridge.errors().toStdString();
    }
}

TEST_F(BrokerSecurity, PasswordIsCheckedByTheBroker) {
    const QString passwords = key(QStringLiteral("passwd"));
    // -c creates the file and -b takes the password from the command line, so the tool does not
    // stop to prompt for it.
    ASSERT_TRUE(run(QStringLiteral("mosquitto_passwd"), {"-c", "-b", passwords, "uhr", "richtig"},
                    keys.path()));
    Broker broker({QStringLiteral("password_file ") + passwords});
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    const struct {
        // Written to the file with its line end, while the broker's entry was made without one.
        // The accepted case therefore also shows that the line end does not count as part of the
        // password.
        const char* password;
        bool accepted;
    } cases[] = {{"richtig\n", true}, {"daneben-42\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // Both passes reuse this file: Truncate drops the previous password, and close() flushes
        // the new one before the bridge is started.
        QFile file(key(QStringLiteral("uhr.passwort")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.password);
        file.close();
        BridgeProcess bridge;
        ASSERT_TRUE(bridge.start(bridgeArguments(broker, QStringLiteral("mqtt")) +
                                 QStringList{QStringLiteral("--user"), QStringLiteral("uhr"),
                                             QStringLiteral("--password-file"), file.fileName()}));
        if (c.accepted) {
            EXPECT_TRUE(becomesReady(bridge)) << bridge.errors().toStdString();
            continue;
        }
        ASSERT_TRUE(bridge.finished(10000));
        EXPECT_EQ(bridge.exitCode(), BridgeLoginRefused);
        EXPECT_TRUE(bridge.errors().contains(QStringLiteral("lehnt die Anmeldung ab")))
            << bridge.errors().toStdString();
        // The rejected password must not turn up in the bridge's messages. It is an unusual
        // string, so ordinary message text will hardly match it by accident.
        EXPECT_FALSE(bridge.errors().contains(QStringLiteral("daneben-42")));
    }
}

} // namespace
