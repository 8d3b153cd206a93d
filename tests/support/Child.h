#pragma once
// Runs a piece of code in a forked child process, so that a call that blocks for
// ever or kills its process fails the test instead of hanging or ending it.

#include <QString>
#include <functional>

struct ChildEnd {
    bool inTime = false; // ended before the time was up (else it was killed)
    bool exited = false; // by returning, not by a signal
    int code = -1;       // what body returned, or the signal that ended it
};

// body runs in the child only; it must not use test assertions, it reports
// through its result (0..255). The limit only ends a child that hangs: a loaded
// machine under the sanitizers takes seconds for what takes milliseconds alone.
ChildEnd runInChild(const std::function<int()>& body, int timeoutMs = 30000);

// Runs body in a child for which dir may be searched (entries looked up by
// name) but not listed. Root passes over permissions, so as root the child
// first takes the ids of a user that owns nothing.
ChildEnd runWhereFolderCannotBeListed(const QString& dir, const std::function<int()>& body);

// The result of a child whose folder could be listed after all.
inline constexpr int FolderWasListable = 99;
