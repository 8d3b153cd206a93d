/*
 * Checks the password of the web face against a crypt(3) hash and keeps the sessions and failure
 * counts that follow from it. The hash is read and tried out once from its file; later a password
 * is compared by hashing it again with the hash's own settings. Sessions and failures live in
 * memory in two tables of limited size, where the entry untouched for longest makes room for a new
 * one. Entries are not cleared by a timer: they go when looked up too late, closed, forgiven or
 * displaced.
 */
#include "web/WebLogin.h"

#include <QCryptographicHash>
#include <optional>

#include <crypt.h>
#include <memory>
#include <sys/random.h>

#include "base/FileAccess.h"
#include "web/WebText.h"

namespace {

constexpr qint64 MaxPasswordFileBytes = 4096;

// "$6$salt$..." passes, as its second '$' is at index 2. "$$abc" fails because the id is empty,
// and "$abc" because there is no second '$'.
bool looksLikeHash(const QByteArray& line) {
    // "$id$...", as crypt(3) writes its hashes; anything else would be a plain password.
    return line.size() > 3 && line.startsWith('$') && line.indexOf('$', 1) > 1 &&
           !line.contains(' ');
}

} // namespace

// Fills either hash or error, not both. Just the first line counts: if it is blank, a hash on the
// second line is not found.
PasswordHashRead readPasswordHash(const QString& path) {
    PasswordHashRead out;
    QString error;
    // A file, never a pipe or a device that would hold the bridge up.
    const std::optional<QByteArray> bytes =
        readSmallFile(path, shownPath(path), MaxPasswordFileBytes, &error);
    if (!bytes) {
        out.error = QStringLiteral("--web-password-file: ") + error;
        return out;
    }
    const QByteArray line = bytes->split('\n').value(0).trimmed();
    if (line.isEmpty()) {
        out.error = WebText::tr("--web-password-file: in %1 steht kein Hash.").arg(shownPath(path));
        return out;
    }
    if (!looksLikeHash(line)) {
        out.error = WebText::tr("--web-password-file: in %1 steht kein crypt(3)-Hash, sondern "
                                "wohl ein Passwort. Einen Hash erzeugt „openssl passwd -6“ oder "
                                "„mkpasswd -m yescrypt“.")
                        .arg(shownPath(path));
        return out;
    }
    // crypt_r refuses settings it does not know with a hash starting with '*'.
    auto data = std::make_unique<crypt_data>();
    // Tried here so that an unknown method is reported while reading; otherwise passwordMatches
    // would turn down every password without a reason.
    const char* probe = crypt_r("", line.constData(), data.get());
    if (probe == nullptr || probe[0] == '*') {
        out.error =
            WebText::tr("--web-password-file: die C-Bibliothek kennt das Verfahren des Hashs "
                        "in %1 nicht.")
                .arg(shownPath(path));
        return out;
    }
    out.hash = line;
    return out;
}

bool passwordMatches(const QByteArray& hash, const QByteArray& password) {
    // crypt_r reads a C string and would stop at a NUL, so a password with more text after the NUL
    // would match as its beginning alone.
    if (hash.isEmpty() || password.contains('\0')) {
        return false;
    }
    auto data = std::make_unique<crypt_data>(); // large: not on the stack
    const char* result = crypt_r(password.constData(), hash.constData(), data.get());
    if (result == nullptr || result[0] == '*') {
        return false;
    }
    const QByteArray got(result);
    // Compared in full, whatever differs first.
    if (got.size() != hash.size()) {
        return false;
    }
    // Gathers the differing bits of all positions without leaving early, so the time taken does
    // not tell where the first difference is.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < got.size(); ++i) {
        diff |= static_cast<unsigned char>(got[i] ^ hash[i]);
    }
    return diff == 0;
}

// 32 random bytes become 64 hex characters. getrandom may be interrupted or give fewer bytes than
// asked, hence the loop; callers must treat an empty result as failure.
QByteArray randomToken() {
    QByteArray bytes(32, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::getrandom(bytes.data() + got, static_cast<size_t>(bytes.size() - got), 0);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            return {};
        }
        got += n;
    }
    return bytes.toHex();
}

// crypt_r is slow by design, so the SHA-256 of the last matching password answers repeated checks.
// It is stored after a full match, so a wrong password still takes the slow way.
bool WebLogin::check(const QByteArray& password) const {
    const QByteArray digest = QCryptographicHash::hash(password, QCryptographicHash::Sha256);
    if (!lastGood.isEmpty() && digest == lastGood) {
        return true;
    }
    if (!passwordMatches(hash, password)) {
        return false;
    }
    lastGood = digest;
    return true;
}

QByteArray WebLogin::openSession() {
    const QByteArray token = randomToken();
    if (token.isEmpty()) {
        return {};
    }
    // The token is drawn before this, so a failing generator costs no open session. sessionValid
    // restarts the times compared here, so the session unused for longest goes, not the one opened
    // first.
    if (sessions.size() >= MaxSessions) {
        auto oldest = sessions.begin();
        for (auto it = sessions.begin(); it != sessions.end(); ++it) {
            if (it->nsecsElapsed() > oldest->nsecsElapsed()) {
                oldest = it;
            }
        }
        sessions.erase(oldest);
    }
    QElapsedTimer since;
    since.start();
    sessions.insert(token, since);
    return token;
}

bool WebLogin::sessionValid(const QByteArray& token) {
    const auto it = sessions.find(token);
    if (token.isEmpty() || it == sessions.end()) {
        return false;
    }
    // An expired session is removed when its token is shown again; until then it still takes up
    // one of the MaxSessions places.
    if (it->elapsed() > SessionIdleMs) {
        sessions.erase(it);
        return false;
    }
    it->restart();
    return true;
}

void WebLogin::closeSession(const QByteArray& token) {
    sessions.remove(token);
}

WebLogin::Failure WebLogin::failed(const QHostAddress& from) {
    const QString key = from.toString();
    // An address already counted needs no new entry, so it must not push out another one.
    if (!failures.contains(key) && failures.size() >= MaxCountedAddresses) {
        auto oldest = failures.begin();
        for (auto it = failures.begin(); it != failures.end(); ++it) {
            if (it->since.nsecsElapsed() > oldest->since.nsecsElapsed()) {
                oldest = it;
            }
        }
        failures.erase(oldest);
    }
    Count& c = failures[key];
    ++c.failures;
    c.since.start();
    // Doubles from 1000 ms: 2000, 4000, then 8000 from the fourth failure on. The inner min also
    // keeps the shift small however high the count climbs.
    c.delayMs = std::min(MaxFailureDelayMs, FirstFailureDelayMs << std::min(c.failures - 1, 3));
    return {c.delayMs, c.failures};
}

void WebLogin::succeeded(const QHostAddress& from) {
    failures.remove(from.toString());
}

// After a first failure this holds for 900 ms. The entry outlives the delay, so a later failure
// goes on from the same count.
bool WebLogin::slowedDown(const QHostAddress& from) const {
    const auto it = failures.constFind(from.toString());
    // A little less than the delay: the slowed answer itself may come a moment early.
    return it != failures.constEnd() && it->since.elapsed() < it->delayMs - 100;
}
