#include "link/PortWatch.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "base/FileAccess.h"
#include "link/TxPort.h"

namespace {

// The folder itself or, while it is missing (no adapter made /dev/serial yet),
// the nearest one above it that is there.
QString existingFolder(QString folder) {
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder) {
            return {};
        }
        folder = up;
    }
    return folder;
}

// The slaves of Linux's pseudo-terminals: their numbers go to whichever program
// asks for a new one next.
bool isPseudoTerminal(const struct stat& st) {
    return S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

QString folderOf(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(absolutePath(path)).absolutePath();
}

} // namespace

PortWatch::PortWatch(TxPort& port, QObject* parent) : QObject(parent), port(port) {
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &PortWatch::onFolderChanged);
    slowLook.setInterval(LostLookIntervalMs);
    connect(&slowLook, &QTimer::timeout, this, &PortWatch::onSlowLook);
}

void PortWatch::watchOpen() {
    stop();
    name = port.device();
    const Resolved real = resolvePath(name);
    realDevice = real.error == 0 && real.exists ? pathFromBytes(real.path) : QString();
    linkThen = {};
    ::lstat(pathToBytes(name).constData(), &linkThen);
    mode = Mode::Open;
    // An adapter unplugged takes its device out of /dev; a pseudo-terminal that
    // ends, its entry in /dev/pts; a virtual port's link goes from the folder.
    watchFolders({folderOf(name), folderOf(realDevice)});
}

void PortWatch::awaitReturn() {
    const bool wasOpen = mode == Mode::Open;
    forgetFolders();
    if (!wasOpen && mode != Mode::Awaiting) {
        return; // lost before it was ever watched: nothing known to wait for
    }
    mode = Mode::Awaiting;
    seenBack = false;
    slowLook.start();
    // Already back (plugged in again before the loss showed): at once, but after
    // the report of the loss has been handled.
    QTimer::singleShot(0, this, &PortWatch::onFolderChanged);
}

void PortWatch::stop() {
    mode = Mode::Idle;
    slowLook.stop();
    forgetFolders();
}

void PortWatch::forgetFolders() {
    if (!watcher.directories().isEmpty()) {
        watcher.removePaths(watcher.directories());
    }
}

void PortWatch::watchFolders(const QStringList& paths) {
    const QStringList watched = watcher.directories();
    for (const QString& path : paths) {
        const QString folder = existingFolder(path);
        if (!folder.isEmpty() && !watched.contains(folder) &&
            !watcher.directories().contains(folder)) {
            watcher.addPath(folder);
        }
    }
}

// Back when the port names what it named when it opened, and that leads to a
// device: the same device plugged in again, a link to a by-id name whose adapter
// came back under another number, or a link made anew (a virtual port started
// again). A pseudo-terminal counts only through a link made anew: the number of
// one that ended goes to any program, and the clock's commands must not follow it.
bool PortWatch::back() const {
    if (port.device() != name) {
        return false;
    }
    const Resolved real = resolvePath(name);
    if (real.foreignLink || real.error != 0 || !real.exists || !S_ISCHR(real.st.st_mode)) {
        return false;
    }
    if (!isPseudoTerminal(real.st)) {
        return true;
    }
    struct stat now {};
    return S_ISLNK(linkThen.st_mode) && ::lstat(pathToBytes(name).constData(), &now) == 0 &&
           S_ISLNK(now.st_mode) &&
           (now.st_ino != linkThen.st_ino || now.st_dev != linkThen.st_dev ||
            now.st_ctim.tv_sec != linkThen.st_ctim.tv_sec ||
            now.st_ctim.tv_nsec != linkThen.st_ctim.tv_nsec);
}

void PortWatch::onFolderChanged() {
    switch (mode) {
    case Mode::Idle:
        return;
    case Mode::Open:
        port.checkDevice();
        return;
    case Mode::Awaiting:
        break;
    }
    // The folders on the way may have come or gone with the device.
    QString target;
    const QFileInfo link(name);
    if (link.isSymLink()) {
        target = link.symLinkTarget();
    }
    watchFolders({folderOf(name), folderOf(target), folderOf(realDevice)});
    seenBack = back();
    if (seenBack && !port.PortOpen()) {
        emit returned();
    }
}

// Only a change from gone to there counts here: a device that is there but does
// not open (busy) is not tried again and again.
void PortWatch::onSlowLook() {
    if (mode != Mode::Awaiting) {
        return;
    }
    const bool now = back();
    const bool arrived = now && !seenBack;
    seenBack = now;
    if (arrived && !port.PortOpen()) {
        emit returned();
    }
}
