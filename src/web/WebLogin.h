#pragma once
// The login of the web face: one password as a crypt(3) hash in a file, sessions
// by random tokens, failed logins slowed and counted per address.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QString>

// The first line of the password file: a crypt(3) hash, or why it cannot be used.
struct PasswordHashRead {
    QByteArray hash;
    QString error;
};
PasswordHashRead readPasswordHash(const QString& path);

// crypt_r of the password with the hash's own settings gives the hash.
bool passwordMatches(const QByteArray& hash, const QByteArray& password);

// A token of the system's random generator (getrandom), hex; empty if it failed.
QByteArray randomToken();

inline constexpr qint64 SessionIdleMs = 24LL * 3600 * 1000;
inline constexpr int MaxSessions = 64;
inline constexpr int MaxCountedAddresses = 256;
inline constexpr int FirstFailureDelayMs = 1000;
inline constexpr int MaxFailureDelayMs = 8000;

class WebLogin {
  public:
    explicit WebLogin(QByteArray hash) : hash(std::move(hash)) {}

    bool needed() const { return !hash.isEmpty(); }
    bool check(const QByteArray& password) const;
    // A new session's token; the oldest session goes when MaxSessions are open.
    QByteArray openSession();
    // True, and the session's idle time starts again, for an open session's token.
    bool sessionValid(const QByteArray& token);
    void closeSession(const QByteArray& token);

    // A failed login from an address: how long its answer waits, and how many
    // have failed from there in a row. A success forgets the address.
    struct Failure {
        int delayMs;
        int count;
    };
    Failure failed(const QHostAddress& from);
    void succeeded(const QHostAddress& from);
    // While a slowed answer to an address is still due, no further password is tried.
    bool slowedDown(const QHostAddress& from) const;

  private:
    struct Count {
        int failures = 0;
        QElapsedTimer since; // the last failure
        int delayMs = 0;
    };
    QByteArray hash;
    QHash<QByteArray, QElapsedTimer> sessions;
    QHash<QString, Count> failures;
    mutable QByteArray lastGood; // the last password that matched, so Basic is checked once
};
