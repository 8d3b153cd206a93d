/*
 * Offers a pseudo-terminal under the name COM<n> in a folder. open() resolves and opens the
 * folder, looks for an entry of that name, makes the master and slave pair, and only then places a
 * symbolic link to the slave. From there on the folder is addressed through its open descriptor,
 * and the link's device and inode are remembered, so that removeLink() can tell the link made here
 * from a replacement. A failing open() leaves its reason in why.
 */
#include "monitor-program/VirtualPort.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/ErrnoText.h"
#include "monitor-program/LineSettings.h"

namespace {
class VirtualPortText {
    Q_DECLARE_TR_FUNCTIONS(VirtualPortText)
};
} // namespace

QString linkName(int port) {
    return QStringLiteral("COM%1").arg(port);
}

// The link goes first: after closing, the slave's name could be given to another terminal while
// COM<n> still pointed to it.
VirtualPort::~VirtualPort() {
    removeLink(nullptr);
    closeAll();
}

void VirtualPort::closeAll() {
    for (int* fd : {&slave, &master}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

// On failure the descriptors opened so far stay in master and slave, and open() closes them.
// Success leaves the master non-blocking, as the reading loop of Monitor needs it.
bool VirtualPort::openPty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        why = VirtualPortText::tr("Kein Pseudo-Terminal verfügbar: ") + errnoText(errno);
        return false;
    }
    const char* name = ::ptsname(master);
    if (name != nullptr) {
        slaveName = pathFromBytes(name);
        // Held open although nothing here reads from it: on Linux the master reports EIO once the
        // last open slave is closed, and Monitor would take a sender that leaves for a lost line.
        slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    if (slave < 0) {
        why = VirtualPortText::tr("Pseudo-Terminal nicht zu öffnen: ") + errnoText(errno);
        return false;
    }
    // A sender that leaves the line as it finds it, or restores it on closing,
    // then sees the adapter's own setting.
    if (!setExpectedLine(slave) || ::fcntl(master, F_SETFL, O_NONBLOCK) != 0) {
        why = VirtualPortText::tr("Pseudo-Terminal nicht einzustellen: ") + errnoText(errno);
        return false;
    }
    return true;
}

namespace {
// The folder's path now, for messages: it may have been renamed since it was opened.
QString currentPathOf(int folder, const QString& fallback) {
    QByteArray path(4096, Qt::Uninitialized);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(folder);
    const ssize_t n = ::readlink(self.constData(), path.data(), static_cast<size_t>(path.size()));
    // readlink() cuts a long path silently, so a result that fills the buffer may be incomplete
    // and is not used.
    if (n <= 0 || n >= path.size() || path[0] != '/') {
        return fallback;
    }
    path.truncate(n);
    return path.endsWith(" (deleted)") ? fallback : pathFromBytes(path);
}
} // namespace

VirtualPort::Result VirtualPort::open(const QString& dirPath, int port) {
    const QString name = linkName(port);
    const QString shownDir = shownPath(absolutePath(dirPath));
    Resolved way = resolvePath(dirPath);
    if (way.foreignLink) {
        why = VirtualPortText::tr(
                  "Der Weg zum Ordner „%1“ führt über eine fremde Verknüpfung in einem "
                  "für alle beschreibbaren Ordner; ihr folgt glimmora-monitor nicht.")
                  .arg(shownDir);
        return Result::Failed;
    }
    if (way.error != 0 || !way.exists || !S_ISDIR(way.st.st_mode)) {
        why = VirtualPortText::tr("Der Ordner „%1“ existiert nicht.").arg(shownDir);
        return Result::Failed;
    }
    // An empty name means that way.folder is already the folder itself. Otherwise O_NOFOLLOW makes
    // openat() fail if the last component has become a link since it was resolved. O_PATH is
    // enough for the symlinkat(), fstatat() and unlinkat() calls that start from this descriptor.
    folder = way.name.isEmpty() ? std::move(way.folder)
                                : Fd(::openat(way.folder.get(), way.name.constData(),
                                              O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) {
        why = VirtualPortText::tr("Der Ordner „%1“ ist nicht zu öffnen: ").arg(shownDir) +
              errnoText(errno);
        return Result::Failed;
    }
    const QString shownFolder = shownPath(pathFromBytes(way.path));
    // The window finds COM<n> in any letter case; any such entry belongs to someone else.
    if (const std::optional<QByteArray> taken =
            findAnyCase(folder.get(), pathToBytes(name), true)) {
        why = VirtualPortText::tr("Im Ordner „%1“ gibt es schon „%2“. glimmora-monitor ersetzt "
                                  "keine Datei und keinen Link, den es nicht selbst angelegt hat: "
                                  "bitte „%2“ entfernen oder mit --port einen anderen Port wählen.")
                  .arg(shownFolder, shownPath(pathFromBytes(*taken)));
        return Result::NameTaken;
    }
    if (!openPty()) {
        closeAll();
        return Result::Failed;
    }
    // A slash is added unless there is one: /tmp gives /tmp/COM1, the root gives /COM1.
    const QString path =
        shownFolder + (shownFolder.endsWith(u'/') ? QString() : QStringLiteral("/")) + name;
    const QByteArray target = pathToBytes(slaveName);
    const QByteArray nameBytes = pathToBytes(name);
    // symlinkat() never replaces: an entry made meanwhile makes it fail.
    if (::symlinkat(target.constData(), folder.get(), nameBytes.constData()) != 0) {
        // Kept because close() inside closeAll() may change errno.
        const int error = errno;
        closeAll();
        if (error == EEXIST) {
            why =
                VirtualPortText::tr("Im Ordner „%1“ ist eben „%2“ entstanden; es bleibt unberührt.")
                    .arg(shownFolder, name);
            return Result::NameTaken;
        }
        why = VirtualPortText::tr("Link „%1“ nicht anzulegen: ").arg(path) + errnoText(error);
        return Result::Failed;
    }
    struct stat st {};
    if (::fstatat(folder.get(), nameBytes.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        linkDevice = st.st_dev;
        linkInode = st.st_ino;
    }
    // Set last: a link that is not empty tells removeLink() that there is something to remove.
    linkEntry = nameBytes;
    link = path;
    return Result::Open;
}

// True only if this call removed the link. note may be null, and it is left untouched when no link
// was made or an earlier call has dealt with it.
bool VirtualPort::removeLink(QString* note) {
    if (link.isEmpty()) {
        return false;
    }
    QString made = link;
    // Cleared before the attempt, so the destructor does not try again after an explicit call,
    // whatever its outcome.
    link.clear();
    // The folder may have moved since open(), so the message names its present path, or the path
    // at creation if that cannot be found.
    if (const QString now = currentPathOf(folder.get(), QString()); !now.isEmpty()) {
        made = shownPath(now + u'/' + pathFromBytes(linkEntry));
    }
    struct stat st {};
    if (::fstatat(folder.get(), linkEntry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (note != nullptr) {
            *note = VirtualPortText::tr("Der Link „%1“ ist schon entfernt.").arg(made);
        }
        return false;
    }
    if (!S_ISLNK(st.st_mode) || st.st_dev != linkDevice || st.st_ino != linkInode) {
        if (note != nullptr) {
            *note =
                VirtualPortText::tr("„%1“ wurde inzwischen ersetzt und bleibt stehen.").arg(made);
        }
        return false;
    }
    if (::unlinkat(folder.get(), linkEntry.constData(), 0) != 0) {
        if (note != nullptr) {
            *note =
                VirtualPortText::tr("Link „%1“ nicht zu entfernen: ").arg(made) + errnoText(errno);
        }
        return false;
    }
    if (note != nullptr) {
        *note = VirtualPortText::tr("Link „%1“ entfernt.").arg(made);
    }
    return true;
}
