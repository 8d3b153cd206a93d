#include "window/DisplayCheck.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connects without blocking; a server with a full queue is there all the same.
bool accepts(const QByteArray& address, bool abstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const int offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
    if (address.size() + offset >= static_cast<int>(sizeof addr.sun_path)) {
        return false;
    }
    std::memcpy(addr.sun_path + offset, address.constData(), address.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return true; // cannot tell; let Qt try
    }
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + address.size());
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0 ||
                    errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return ok;
}

// The X server of display n listens on /tmp/.X11-unix/Xn, on Linux also under the
// same abstract name; libxcb tries both.
bool localXServerAccepts(const QString& number) {
    const QByteArray path = "/tmp/.X11-unix/X" + number.toLatin1();
    return accepts(path, true) || accepts(path, false);
}

} // namespace

DisplayEnvironment DisplayEnvironment::fromProcess() {
    return {qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
            qEnvironmentVariable("QT_QPA_PLATFORM")};
}

QString displayProblem(const DisplayEnvironment& env) {
    if (!env.platform.isEmpty() || !env.waylandDisplay.isEmpty()) {
        return QString();
    }
    if (env.display.isEmpty()) {
        return QStringLiteral("glimmora: Keine grafische Anzeige gefunden (DISPLAY und "
                              "WAYLAND_DISPLAY nicht gesetzt). / No display found (DISPLAY "
                              "and WAYLAND_DISPLAY not set).");
    }
    static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch m = local.match(env.display);
    if (m.hasMatch() && !localXServerAccepts(m.captured(1))) {
        return QStringLiteral("glimmora: Grafische Anzeige %1 nicht erreichbar (kein X-Server). "
                              "/ Cannot reach display %1 (no X server).")
            .arg(env.display);
    }
    return QString();
}

QString displayFailedLine() {
    return QStringLiteral("glimmora: Grafische Anzeige kann nicht geöffnet werden (siehe oben). "
                          "/ Cannot open the display (see above).");
}
