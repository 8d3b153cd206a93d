#pragma once
// Safe access to files and folders. Paths are bytes on Linux; the lookups go
// entry by entry through open folders, so that another user's link cannot steer
// them and a folder renamed meanwhile is still the one that was opened.
// Needs Qt Core and the system only.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

// --- Paths as text ---

// A path's bytes as text, without loss: valid UTF-8 reads as usual, every other
// byte b becomes the lone surrogate U+DC00+b (as Python's "surrogateescape"), so
// that a folder named in Latin-1 can still be reached. Qt's own decoding turns
// such bytes into U+FFFD, which names another folder.
QString pathFromBytes(QByteArrayView bytes);
// The bytes again: pathToBytes(pathFromBytes(b)) == b for every b.
QByteArray pathToBytes(QStringView path);
// A path as a message shows it: cleaned (no "/./", "//" or "x/.."), every byte
// that is no text as U+FFFD and control characters escaped.
QString shownPath(const QString& path);
// The command line, every argument read as a path, so that a folder named there
// is reached by its own bytes.
QStringList argumentsFromBytes(int argc, const char* const* argv);
// The current folder, absolute; "." when the system cannot tell.
QString currentFolder();
// The path made absolute against the current folder, and cleaned.
QString absolutePath(const QString& path);

// --- Descriptors ---

// A file descriptor that closes with its owner.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd(fd) {}
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    void reset();

  private:
    int fd;
};

// What was read of a file: at most the limit from its start.
struct FileStart {
    QByteArray bytes;
    bool cutOff = false; // the file holds more than was read
};

// At most maxBytes from the open file fd, and whether it holds more; no value, with
// errno set, when a read fails. Open fd non-blocking and only on a regular file, so
// that nothing is ever waited on.
std::optional<FileStart> readStart(int fd, qint64 maxBytes);

// Creates the folder and its missing parents (as mkdir -p); 0 when it is there
// now, else the errno of the failure: EEXIST when the path names something that
// is no folder, ENOTDIR when something on the way is none.
int makeFolders(const QString& path);

// A folder opened for lookups only (O_PATH); invalid with errno set on failure.
Fd openFolderPath(const QString& path);

// --- Names in any letter case ---

// Names with more letters than this are never found (2^n spellings).
inline constexpr int MaxCaseLetters = 16;

// The entry of the open folder whose name matches name ignoring the case of its
// ASCII letters; if several match, always the same one: the spelling with the
// fewest capitals, and among those the one whose capitals come first. Each
// spelling is looked up directly, so the time does not grow with the folder and
// the folder need only be searchable, not readable.
std::optional<QByteArray> findAnyCase(int folder, const QByteArray& name, bool foldersToo);
// The same for a folder given by its path: the path of the entry found in dir,
// empty when none matches.
QString findFile(const QString& dir, const QString& name);
// The same, passing over folders.
QString findNonFolder(const QString& dir, const QString& name);

// --- Links ---

// The kernel's protected_symlinks rule, kept whatever the system sets: in a folder
// that is sticky and writable by all (like /tmp) only our own links and the folder
// owner's are followed, so that another user cannot point us elsewhere.
bool mayFollowLink(int folder, const struct stat& link);

// Why an entry is not used: a link that must not be followed, or no regular file.
inline const QString ForeignLinkText =
    QStringLiteral(QT_TRANSLATE_NOOP("FileAccess", "fremde Verknüpfung"));
QString notRegularFileText(mode_t mode);

// Where a path leads once every link on the way is followed, one entry at a time
// and by the rule above; the folder that holds the final entry stays open, so that
// a link swapped in afterwards cannot redirect the access.
struct Resolved {
    Fd folder;       // holds the final entry
    QByteArray name; // its name there; empty when the path ends in a folder ("x/", "x/.")
    QByteArray path; // the real path of the final entry: absolute, no links, "." or ".."
    bool exists = false;
    struct stat st {};        // of the final entry, when it exists
    int error = 0;            // the walk failed (errno); a missing final entry is no error
    bool foreignLink = false; // a link on the way must not be followed
};

// entry is walked from the open folder start, whose real path is startPath.
Resolved resolveIn(Fd start, const QByteArray& startPath, const QByteArray& entry);
// A whole path, from the root or the current folder.
Resolved resolvePath(const QString& path);
