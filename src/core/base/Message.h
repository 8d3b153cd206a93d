#pragma once
// A problem as the programs report it: a short text that fits the status line,
// and the whole explanation (device or file path, the system's reason, what
// helps) for its tool tip and standard error.

#include <QString>

struct Message {
    QString text;
    QString details;
};
