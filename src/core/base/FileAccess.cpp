/*
 * Converts paths between bytes and text, reads the start of files, creates folders and finds
 * entries through open folder descriptors. Text paths become bytes again before they reach a
 * system call, so names that are not UTF-8 survive the trip. The lookups hold a folder open and
 * ask for single names relative to it; resolveIn builds on this, replacing each folder descriptor
 * by the next and putting the parts of a link's target in front of what is left to walk. Failures
 * travel as errno values, either left in errno or stored in the result.
 */
#include "base/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <algorithm>
#include <bit>
#include <deque>
#include <vector>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

#include "base/ControlEscapes.h"

namespace {
// Exists for its tr(), which looks texts up in the context "FileAccess", the one that the header
// marks ForeignLinkText with.
class FileAccess {
    Q_DECLARE_TR_FUNCTIONS(FileAccess)
};
} // namespace

// --- Paths as text ---

namespace {

// Added to a byte from 0x80 to 0xFF it gives U+DC80 to U+DCFF: the Latin-1 byte 0xFC becomes
// U+DCFC. Valid UTF-8 never decodes to a lone surrogate, so the two cannot be confused.
constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at the start of bytes, 0 if there is none.
qsizetype utf8SequenceAt(QByteArrayView bytes) {
    // The cast matters where char is signed, as bytes from 0x80 would compare as negative. at(0)
    // is read at once, so bytes must not be empty.
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        // 0x80 to 0xC1 and 0xF5 to 0xFF cannot start a sequence.
        return 0;
    }
    // Only the second byte has a range that depends on the lead: E0 80 fails because E0 needs at
    // least A0. The size is tested first, so that at(1) and the loop below stay inside bytes.
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (qsizetype i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The low half of a real pair can lie in this range too, so callers must also look at the
// character before it.
bool isEscapedByte(QChar c) {
    return c.unicode() >= EscapeBase + 0x80 && c.unicode() <= EscapeBase + 0xFF;
}

} // namespace

QString pathFromBytes(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype n = utf8SequenceAt(bytes.sliced(i));
        // Only one byte is escaped before the scan tries again, so a sequence cut short after E2
        // 82 becomes two characters, U+DCE2 and U+DC82.
        if (n == 0) {
            text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(i, n));
        i += n;
    }
    return text;
}

QByteArray pathToBytes(QStringView path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0; // of the text not yet converted
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        // An escaped byte stands alone; the low half of a pair never does.
        if (isEscapedByte(c) && (i == 0 || !path[i - 1].isHighSurrogate())) {
            // The ordinary text collected since the last escaped byte must go out first to keep
            // the order.
            bytes += path.sliced(start, i - start).toUtf8();
            bytes += static_cast<char>(c.unicode() - EscapeBase);
            start = i + 1;
        }
    }
    bytes += path.sliced(start).toUtf8();
    return bytes;
}

// Replacing one character by one keeps the indices valid during the loop. The result is for
// display only: with U+FFFD in it, it no longer leads back to the original bytes.
QString shownPath(const QString& path) {
    QString shown = QDir::cleanPath(path);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isEscapedByte(shown[i]) && (i == 0 || !shown[i - 1].isHighSurrogate())) {
            shown[i] = QChar::ReplacementCharacter;
        }
    }
    return escapedControls(shown);
}

QStringList argumentsFromBytes(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << pathFromBytes(argv[i]);
    }
    return arguments;
}

namespace {
// Empty when the folder cannot be told. ERANGE means that the buffer is too small; it is doubled
// until it exceeds 1 MiB.
QByteArray currentFolderBytes() {
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    while (::getcwd(buffer.data(), static_cast<size_t>(buffer.size())) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1 << 20)) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.truncate(qstrlen(buffer.constData()));
    return buffer.startsWith('/') ? buffer : QByteArray(); // "(unreachable)/..."
}
} // namespace

QString currentFolder() {
    const QByteArray here = currentFolderBytes();
    return here.isEmpty() ? QStringLiteral(".") : pathFromBytes(here);
}

QString absolutePath(const QString& path) {
    if (path.startsWith(u'/')) {
        return QDir::cleanPath(path);
    }
    return QDir::cleanPath(currentFolder() + u'/' + path);
}

// --- Descriptors ---

void Fd::reset() {
    // Setting fd to -1 makes a second reset harmless, so the destructor can follow an explicit
    // call.
    if (fd >= 0) {
        ::close(fd);
    }
    fd = -1;
}

std::optional<FileStart> readStart(int fd, qint64 maxBytes) {
    // One byte beyond the limit tells a file that holds more.
    const qint64 wanted = maxBytes + 1;
    // With maxBytes 100 up to 101 bytes are asked for: a file of 250 bytes fills all 101, so
    // cutOff is set and 100 are kept, while one of exactly 100 ends at 100 and is complete.
    QByteArray bytes(wanted, Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(wanted - got));
        // A signal arrived before any data; the same read is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    FileStart start;
    start.cutOff = got > maxBytes;
    bytes.truncate(std::min(got, maxBytes));
    start.bytes = bytes;
    return start;
}

// Tries each prefix in turn: "/a/b" makes "/a", then "/a/b". The search starts behind the first
// character, so a leading slash is no step of its own, and slash turns negative on the last step,
// which ends the loop.
int makeFolders(const QString& path) {
    const QByteArray bytes = pathToBytes(QDir::cleanPath(path));
    qsizetype slash = 0;
    while (slash >= 0) {
        slash = bytes.indexOf('/', slash + 1);
        const QByteArray step = slash < 0 ? bytes : bytes.left(slash);
        if (::mkdir(step.constData(), 0777) == 0) {
            continue;
        }
        // Saved before stat can overwrite it. A failed mkdir is no failure if a folder is there,
        // whatever the reason, so existing parents that we may not write to are passed; stat
        // follows links, so a link to a folder counts as one.
        const int error = errno;
        struct stat st {};
        if (::stat(step.constData(), &st) != 0) {
            return error;
        }
        if (!S_ISDIR(st.st_mode)) {
            return slash < 0 ? EEXIST : ENOTDIR;
        }
    }
    return 0;
}

Fd openFolderPath(const QString& path) {
    return Fd(::open(pathToBytes(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// --- Names in any letter case ---

std::optional<QByteArray> findAnyCase(int folder, const QByteArray& name, bool foldersToo) {
    // Starts from lower case and remembers where the letters are; other bytes stay the same in
    // each spelling.
    QByteArray spelling = name.toLower();
    std::vector<qsizetype> letters;
    for (qsizetype i = 0; i < spelling.size(); ++i) {
        if (spelling[i] >= 'a' && spelling[i] <= 'z') {
            letters.push_back(i);
        }
    }
    const int n = static_cast<int>(letters.size());
    // A slash would lead the lookup out of the open folder, and the limit on n keeps the shift
    // below within 32 bits.
    if (n > MaxCaseLetters || spelling.isEmpty() || spelling.contains('/')) {
        return std::nullopt;
    }
    // The spellings in a fixed order: fewest capitals first, and among those the
    // one whose capitals come first. Bit k of a mask makes letter n-1-k a capital.
    const quint32 all = (1u << n) - 1;
    for (int count = 0; count <= n; ++count) {
        // Counts down from all to 0, since a higher mask has its capitals further in front. For
        // "ab" the order is "ab", "Ab", "aB", "AB".
        for (quint32 capitals = all + 1; capitals-- > 0;) {
            if (std::popcount(capitals) != count) {
                continue;
            }
            for (int k = 0; k < n; ++k) {
                char& c = spelling[letters[static_cast<std::size_t>(k)]];
                const bool capital = capitals & (1u << (n - 1 - k));
                // Upper and lower case of an ASCII letter differ in the bit 0x20 alone.
                c = static_cast<char>(capital ? (c & ~0x20) : (c | 0x20));
            }
            struct stat st {};
            // A link is judged as the link itself, so one that leads to a folder or to nothing is
            // still found when foldersToo is false.
            if (::fstatat(folder, spelling.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                (foldersToo || !S_ISDIR(st.st_mode))) {
                return spelling;
            }
        }
    }
    return std::nullopt;
}

namespace {
// The folder is opened once, so that all spellings are tried in the same one even if dir is
// renamed meanwhile.
QString findSpelling(const QString& dir, const QString& name, bool foldersToo) {
    const Fd folder = openFolderPath(dir);
    if (!folder.valid()) {
        return {};
    }
    const std::optional<QByteArray> found =
        findAnyCase(folder.get(), pathToBytes(name), foldersToo);
    return found ? QDir(dir).filePath(pathFromBytes(*found)) : QString();
}
} // namespace

QString findFile(const QString& dir, const QString& name) {
    return findSpelling(dir, name, true);
}

QString findNonFolder(const QString& dir, const QString& name) {
    return findSpelling(dir, name, false);
}

// --- Links ---

bool mayFollowLink(int folder, const struct stat& link) {
    if (link.st_uid == ::geteuid()) {
        return true;
    }
    struct stat f {};
    // If the folder cannot be examined, the link counts as foreign.
    if (::fstat(folder, &f) != 0) {
        return false;
    }
    // Both bits must be set for the owner to matter: in a folder of mode 1777 the link must belong
    // to the folder's owner, in one of mode 0755 any link passes.
    return (f.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH) || f.st_uid == link.st_uid;
}

// Expects a mode already known not to be a regular file's; it does not test for that, and such a
// mode would get the last text.
QString notRegularFileText(mode_t mode) {
    if (S_ISDIR(mode)) {
        return FileAccess::tr("Ziel ist ein Ordner");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileAccess::tr("Ziel ist ein Gerät");
    }
    if (S_ISFIFO(mode)) {
        return FileAccess::tr("Ziel ist eine Pipe");
    }
    if (S_ISSOCK(mode)) {
        return FileAccess::tr("Ziel ist ein Socket");
    }
    return FileAccess::tr("Ziel ist keine normale Datei");
}

namespace {

// The kernel's limit on links followed in one lookup.
constexpr int MaxLinks = 40;

// The empty name makes readlinkat read the link that linkFd itself refers to. A result that fills
// the buffer may have been cut off, so it counts as a failure, which is an empty text.
QByteArray linkText(int linkFd) {
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(linkFd, "", text.data(), static_cast<size_t>(text.size()));
    if (n <= 0 || n >= text.size()) {
        return {};
    }
    text.truncate(n);
    return text;
}

// The root already ends in a slash; this avoids "//name".
QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The parent of "/a" and of "/" itself is "/", as the kernel treats ".." in the root. Cutting the
// text is enough because resolveIn keeps links out of the path.
QByteArray parentOf(const QByteArray& folder) {
    const qsizetype slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : folder.left(slash);
}

} // namespace

// Walks the path one entry at a time, as the kernel would, but never lets it
// follow a link or open anything but a folder on its own.
Resolved resolveIn(Fd start, const QByteArray& startPath, const QByteArray& entry) {
    Resolved r;
    r.folder = std::move(start);
    r.path = startPath;
    // Relies on errno still being the one from the open that produced start.
    if (!r.folder.valid()) {
        r.error = errno;
        return r;
    }
    const auto fromRoot = [&r] {
        r.folder = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        r.path = "/";
        return r.folder.valid();
    };
    if (entry.startsWith('/') && !fromRoot()) {
        r.error = errno;
        return r;
    }
    const QList<QByteArray> first = entry.split('/');
    // A queue that can also grow at the front, where the parts of a link's target go. Doubled
    // slashes give empty parts, which are skipped; an empty last part, as in "x/", means that the
    // path ends in a folder.
    std::deque<QByteArray> rest(first.begin(), first.end());
    int links = 0;
    while (!rest.empty()) {
        const QByteArray part = rest.front();
        rest.pop_front();
        const bool last = rest.empty();
        if (part.isEmpty() || part == ".") {
            if (last) {
                r.exists = ::fstat(r.folder.get(), &r.st) == 0; // the path ends in a folder
            }
            continue;
        }
        struct stat st {};
        if (::fstatat(r.folder.get(), part.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Only a missing last entry is no error: name and path are filled and exists stays
            // false. A gap further up ends the walk with ENOENT.
            if (errno == ENOENT && last && part != "..") {
                r.name = part; // missing: it may be created here
                r.path = joined(r.path, part);
            } else {
                r.error = errno;
            }
            return r;
        }
        if (S_ISLNK(st.st_mode)) {
            // Counted over the whole walk, so links that point at each other end here at the 41st.
            if (++links > MaxLinks) {
                r.error = ELOOP;
                return r;
            }
            // The link itself, so that its owner and its text belong together.
            const Fd link(
                ::openat(r.folder.get(), part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            // The entry may have been exchanged since fstatat saw it. From here on st describes
            // the opened link, and EAGAIN reports that it is no longer one.
            if (!link.valid() || ::fstat(link.get(), &st) != 0 || !S_ISLNK(st.st_mode)) {
                r.error = link.valid() ? EAGAIN : errno;
                return r;
            }
            if (!mayFollowLink(r.folder.get(), st)) {
                r.foreignLink = true;
                return r;
            }
            const QByteArray text = linkText(link.get());
            if (text.isEmpty()) {
                r.error = ENOENT;
                return r;
            }
            // An absolute target restarts at the root; a relative one goes on from r.folder, which
            // is still the folder that holds the link.
            if (text.startsWith('/') && !fromRoot()) {
                r.error = errno;
                return r;
            }
            const QList<QByteArray> parts = text.split('/');
            // With "link/c" and link pointing to "../b", rest becomes "..", "b", "c". If the link
            // was the last part, the target's last part takes its place, so a final link is
            // followed as well.
            rest.insert(rest.begin(), parts.begin(), parts.end());
            continue;
        }
        if (last && part != "..") {
            r.name = part;
            r.path = joined(r.path, part);
            r.exists = true;
            r.st = st;
            return r;
        }
        // O_NOFOLLOW makes this fail if a link has been put here since the check, and O_DIRECTORY
        // if the entry is no folder.
        Fd next(::openat(r.folder.get(), part.constData(),
                         O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            r.error = errno;
            return r;
        }
        // The assignment closes the previous folder, so the walk holds one folder open at a time.
        r.folder = std::move(next);
        r.path = part == ".." ? parentOf(r.path) : joined(r.path, part);
        // Reached when the path ends in "..": name stays empty and st describes the folder itself.
        if (last) {
            r.exists = ::fstat(r.folder.get(), &r.st) == 0;
        }
    }
    return r;
}

Resolved resolvePath(const QString& path) {
    const QByteArray bytes = pathToBytes(path);
    if (bytes.startsWith('/')) {
        return resolveIn(Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)), "/", bytes);
    }
    // The walk itself uses the descriptor; the folder's text only serves to build the path in the
    // result. An empty path yields one empty part and so resolves to the current folder.
    return resolveIn(Fd(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)), currentFolderBytes(),
                     bytes);
}
