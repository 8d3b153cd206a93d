#pragma once
// A failed system call in German words, for files, devices and streams alike.

#include <QString>

// The German reason for errno values that users of a serial line and two small
// files meet; any other as "Systemfehler N (the system's own text)".
QString errnoText(int error);
