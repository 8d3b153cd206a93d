#pragma once
// Another user's lock file for a device, whose writer is gone: in the folder where
// Qt Serial Port looks first, owned by daemon, naming a process that has ended.
// Needs root; removed again with its owner.

#include <QProcess>
#include <QString>
#include <QStringList>

class ForeignStaleLock {
  public:
    explicit ForeignStaleLock(const QString& device);
    ~ForeignStaleLock();
    ForeignStaleLock(const ForeignStaleLock&) = delete;
    ForeignStaleLock& operator=(const ForeignStaleLock&) = delete;

    bool made() const { return ok; }
    QString path() const { return file; }

  private:
    QString file;
    bool created = false;
    bool ok = false;
};

// Starts the program as the user nobody (through setpriv, in "/"); false when
// setpriv is not installed (Debian package util-linux).
bool startAsNobody(QProcess& process, const QString& program, const QStringList& arguments);
