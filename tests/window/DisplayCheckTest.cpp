// Whether a window can open: no display named, a local X display nobody listens on,
// and one a real socket of this test answers for.
#include <QFile>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "window/DisplayCheck.h"

namespace {

// A listening socket under the abstract name of X display n, as an X server has.
class FakeXServer {
  public:
    bool listen(int n) {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(n);
        std::memcpy(addr.sun_path + 1, name.constData(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        return fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0 &&
               ::listen(fd, 1) == 0;
    }
    ~FakeXServer() {
        if (fd >= 0) {
            ::close(fd);
        }
    }

  private:
    int fd = -1;
};

// A display number no X server of this machine uses.
int freeDisplay(FakeXServer& server) {
    for (int n = 4711; n < 4800; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && server.listen(n)) {
            return n;
        }
    }
    return -1;
}

const QString NoDisplay = QStringLiteral(
    "glimmora: Keine grafische Anzeige gefunden (DISPLAY und WAYLAND_DISPLAY nicht gesetzt). "
    "/ No display found (DISPLAY and WAYLAND_DISPLAY not set).");

QString unreachable(const QString& display) {
    return QStringLiteral("glimmora: Grafische Anzeige %1 nicht erreichbar (kein X-Server). / "
                          "Cannot reach display %1 (no X server).")
        .arg(display);
}

} // namespace

TEST(DisplayCheck, SaysWhyNoWindowCanOpen) {
    FakeXServer server;
    const int n = freeDisplay(server);
    ASSERT_GE(n, 0);
    const QString live = QString::number(n);
    // Another number whose socket nobody holds.
    int dead = -1;
    for (int m = n + 1; m < n + 100 && dead < 0; ++m) {
        FakeXServer probe;
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(m)) && probe.listen(m)) {
            dead = m; // released again when probe ends
        }
    }
    ASSERT_GE(dead, 0);
    const QString none = QString::number(dead);

    struct Case {
        DisplayEnvironment env;
        QString problem;
    };
    const std::vector<Case> cases = {
        {{"", "", ""}, NoDisplay},
        {{":" + none, "", ""}, unreachable(":" + none)},
        {{":" + none + ".0", "", ""}, unreachable(":" + none + ".0")},
        {{"unix:" + none, "", ""}, unreachable("unix:" + none)},
        {{":" + live, "", ""}, QString()},
        {{":" + live + ".0", "", ""}, QString()},
        {{"unix:" + live, "", ""}, QString()},
        // Left to Qt: a chosen platform, Wayland, a display on another host.
        {{"", "", "offscreen"}, QString()},
        {{":" + none, "", "offscreen"}, QString()},
        {{"", "wayland-0", ""}, QString()},
        {{"rechner.example:0", "", ""}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(("DISPLAY=" + c.env.display + " WAYLAND_DISPLAY=" + c.env.waylandDisplay +
                      " QT_QPA_PLATFORM=" + c.env.platform)
                         .toStdString());
        EXPECT_EQ(displayProblem(c.env), c.problem);
    }
}
