#pragma once
// The virtual adapter's end of the line: a pseudo-terminal whose slave the
// window opens through a link COM<n> in its folder. The link is made only
// where no entry of that name exists, in any letter case, and removed again
// only while it is still the link made here, in the folder opened at the start
// even when that was renamed meanwhile.

#include <QString>
#include <sys/types.h>

#include "base/FileAccess.h"

class VirtualPort {
  public:
    enum class Result { Open, NameTaken, Failed };

    VirtualPort() = default;
    ~VirtualPort();
    VirtualPort(const VirtualPort&) = delete;
    VirtualPort& operator=(const VirtualPort&) = delete;

    // Opens the pseudo-terminal and links COM<port> in dir to its slave. The way to
    // dir follows another user's link in a shared folder no more than the window does.
    Result open(const QString& dir, int port);
    QString error() const { return why; } // German, after a result other than Open

    int masterFd() const { return master; }
    int slaveFd() const { return slave; }
    QString slavePath() const { return slaveName; }
    QString linkPath() const { return link; } // as messages show it

    // Removes the link if it is still the one made here; says why not otherwise.
    bool removeLink(QString* note);

  private:
    bool openPty();
    void closeAll();

    int master = -1;
    int slave = -1; // held open, so the master stays readable between senders
    QString slaveName;
    Fd folder;            // where the link is
    QByteArray linkEntry; // its name there
    QString link;
    dev_t linkDevice = 0;
    ino_t linkInode = 0;
    QString why;
};

// The name the window's port n looks for: COM<n>.
QString linkName(int port);
