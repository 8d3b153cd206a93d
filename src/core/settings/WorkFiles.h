#pragma once
// Access to the program's files in its working directory. The names are
// compared without regard to letter case, so that "tavello.ini" and
// "Tavello.ini" reach one and the same file on every file system.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "base/FileAccess.h"
#include "base/Message.h"

// The per-user configuration folder of the programs, e.g. ~/.config/glimmora, where
// the menu entry starts the window; empty when the environment names none (no HOME).
QString userConfigFolder();

// The path under which name is used: the matching entry, else dir/name.
QString filePathFor(const QString& dir, const QString& name);

// Creates an empty file under name when no entry matches it; failure is ignored.
void createIfMissing(const QString& dir, const QString& name);

// At most maxBytes from the start of the matching file; no value when there is
// no such file, it cannot be read or it is no regular file (a pipe, a terminal,
// a device: nothing is ever waited on), or when a link on the way must not be
// followed (see writeFileAtomically). The limit is well above what the program
// writes (see settingsFileBytes). whyNotRead, when given, is set to the reason an
// existing entry was not read (in German), and cleared for a missing one.
inline constexpr qint64 MaxFileBytes = 64 * 1024;
std::optional<FileStart> readFileStart(const QString& dir, const QString& name,
                                       qint64 maxBytes = MaxFileBytes,
                                       QString* whyNotRead = nullptr);

// Replaces the matching file (or creates dir/name) atomically: on failure the
// old file stays whole. Only a regular file is replaced; a link to one is
// followed and stays, but in a folder that is sticky and writable by all only
// when it is ours or the folder owner's (the kernel's protected_symlinks rule).
// Gives an empty text on success, else why it failed, in German.
QString writeFileAtomically(const QString& dir, const QString& name, const QByteArray& bytes);

struct StoreFailure {
    QString name;
    QString reason;
};
// The report of files that were not stored: one line names them, the details
// give each one's reason and the folder.
Message notStoredMessage(const QString& dir, const std::vector<StoreFailure>& failures);
// The status line text for a file of which only the start was read.
QString cutOffText(const QString& name);
// The text for a file that is there but was not read, and why.
QString notReadText(const QString& name, const QString& reason);
