#include "settings/WorkFiles.h"

#include "base/ErrnoText.h"
#include "base/FileAccess.h"
#include "base/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// By the XDG rule: $XDG_CONFIG_HOME when it is absolute, else $HOME/.config; a
// relative name means nothing, and without HOME there is no such folder.
QString userConfigFolder() {
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (config.startsWith('/')) {
        return QDir::cleanPath(pathFromBytes(config) + QStringLiteral("/glimmora"));
    }
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/')) {
        return QDir::cleanPath(pathFromBytes(home) + QStringLiteral("/.config/glimmora"));
    }
    return {};
}

QString filePathFor(const QString& dir, const QString& name) {
    const QString found = findFile(dir, name);
    return found.isEmpty() ? QDir(dir).filePath(name) : found;
}

void createIfMissing(const QString& dir, const QString& name) {
    if (!findFile(dir, name).isEmpty()) {
        return;
    }
    // Only a new entry: an entry that appeared meanwhile (a pipe, a device, a
    // dangling link) is neither opened nor followed.
    const int fd =
        ::open(pathToBytes(QDir(dir).filePath(name)).constData(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
    }
}

namespace {

// Where an entry of the working directory leads, or why it must not be used: a
// link that must not be followed, or an end that is no regular file.
struct Target {
    Resolved r;
    QString refusal;
};

Target resolve(const QString& dir, const QString& entry) {
    Target t{resolveIn(openFolderPath(dir), pathToBytes(dir), pathToBytes(entry)), {}};
    if (t.r.foreignLink) {
        t.refusal = shownText("FileAccess", ForeignLinkText);
    } else if (t.r.error == 0 && t.r.exists && (t.r.name.isEmpty() || !S_ISREG(t.r.st.st_mode))) {
        t.refusal = notRegularFileText(t.r.name.isEmpty() ? S_IFDIR : t.r.st.st_mode);
    }
    return t;
}

// The matching entry of dir, else name itself.
QString entryName(const QString& dir, const QString& name) {
    const Fd folder = openFolderPath(dir);
    const std::optional<QByteArray> found =
        folder.valid() ? findAnyCase(folder.get(), pathToBytes(name), true) : std::nullopt;
    return found ? pathFromBytes(*found) : name;
}

// A descriptor for reading the file the entry leads to, or why there is none
// (why stays empty for a missing file). A pipe or a terminal would hold the caller
// for ever and opening a device can act on it, so neither is opened; the opened
// file is checked again in case something was swapped in meanwhile.
Fd openRegularFile(const QString& dir, const QString& entry, QString* why) {
    const Target t = resolve(dir, entry);
    if (!t.refusal.isEmpty()) {
        *why = t.refusal;
        return Fd();
    }
    if (t.r.error != 0) {
        *why = errnoText(t.r.error);
        return Fd();
    }
    if (!t.r.exists) {
        *why = errnoText(ENOENT); // a link that leads nowhere
        return Fd();
    }
    Fd fd(::openat(t.r.folder.get(), t.r.name.constData(),
                   O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
        *why = errnoText(errno);
        return Fd();
    }
    if (!S_ISREG(st.st_mode)) {
        *why = notRegularFileText(st.st_mode);
        return Fd();
    }
    return fd;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

std::optional<FileStart> readFileStart(const QString& dir, const QString& name, qint64 maxBytes,
                                       QString* whyNotRead) {
    QString why;
    const auto notRead = [&] {
        if (whyNotRead != nullptr) {
            *whyNotRead = why;
        }
        return std::nullopt;
    };
    const QString found = findFile(dir, name);
    if (found.isEmpty()) {
        return notRead();
    }
    const Fd fd = openRegularFile(dir, found.mid(found.lastIndexOf(u'/') + 1), &why);
    if (!fd.valid()) {
        return notRead();
    }
    std::optional<FileStart> start = readStart(fd.get(), maxBytes);
    if (!start) {
        why = errnoText(errno);
        return notRead();
    }
    return start;
}

// The new contents go into a fresh file beside the final target, which then
// takes the target's place in one step: the old file stays whole until then,
// and a link on the way stays a link. Only a regular file is ever replaced.
QString writeFileAtomically(const QString& dir, const QString& name, const QByteArray& bytes) {
    const Target target = resolve(dir, entryName(dir, name));
    if (!target.refusal.isEmpty()) {
        return target.refusal;
    }
    const Resolved& t = target.r;
    if (t.error != 0) {
        return errnoText(t.error);
    }
    // Replacing needs no write permission on the file itself; a file the user
    // made read-only is kept all the same.
    if (t.exists && ::faccessat(t.folder.get(), t.name.constData(), W_OK, AT_EACCESS) != 0) {
        return errnoText(errno);
    }
    QByteArray temp;
    Fd out;
    for (int attempt = 0; attempt < 16 && !out.valid(); ++attempt) {
        temp = t.name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // Private until it is complete; it takes the old file's permissions below.
        out = Fd(::openat(t.folder.get(), temp.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          t.exists ? 0600 : 0666));
        if (!out.valid() && errno != EEXIST) {
            return errnoText(errno);
        }
    }
    if (!out.valid()) {
        return errnoText(EEXIST);
    }
    const auto fail = [&](int error) {
        ::unlinkat(t.folder.get(), temp.constData(), 0);
        return errnoText(error);
    };
    if (t.exists && ::fchmod(out.get(), t.st.st_mode & 0777) != 0) {
        return fail(errno);
    }
    // A file system without fsync (EINVAL) keeps the data as well as it can.
    if (!writeAll(out.get(), bytes) || (::fsync(out.get()) != 0 && errno != EINVAL)) {
        return fail(errno);
    }
    // Something else put under the name meanwhile is not replaced either.
    struct stat now {};
    if (::fstatat(t.folder.get(), t.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(now.st_mode)) {
        ::unlinkat(t.folder.get(), temp.constData(), 0);
        return notRegularFileText(now.st_mode);
    }
    if (::renameat(t.folder.get(), temp.constData(), t.folder.get(), t.name.constData()) != 0) {
        return fail(errno);
    }
    return {};
}

namespace {
class WorkFiles {
    Q_DECLARE_TR_FUNCTIONS(WorkFiles)
};
} // namespace

Message notStoredMessage(const QString& dir, const std::vector<StoreFailure>& failures) {
    QStringList names;
    QStringList reasons;
    for (const StoreFailure& f : failures) {
        names << f.name;
        reasons << f.name + QStringLiteral(": ") + f.reason;
    }
    const QString text = names.size() == 1
                             ? WorkFiles::tr(" Datei %1 nicht gespeichert!").arg(names.first())
                             : WorkFiles::tr(" Dateien %1 nicht gespeichert!")
                                   .arg(names.join(WorkFiles::tr(" und ")));
    return {text, reasons.join(u'\n') + u'\n' +
                      WorkFiles::tr("Ordner: %1").arg(shownPath(absolutePath(dir)))};
}

QString cutOffText(const QString& name) {
    return WorkFiles::tr(" Datei %1 zu groß, Rest ignoriert!").arg(name);
}

QString notReadText(const QString& name, const QString& reason) {
    return WorkFiles::tr(" Datei %1 nicht gelesen: %2!").arg(name, reason);
}
