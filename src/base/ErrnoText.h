#pragma once
// A failed system call in German words, for files, devices and streams alike.

#include <QString>

// The German reason for errno values that users of a serial line and two small
// files meet; any other as "Systemfehler N (the system's own text)".
QString errnoText(int error);

// The German reason for a system's own text of an errno value, as Qt reports
// it (QSerialPort::errorString()); a text that is none of those stays as it is.
QString errnoTextOf(const QString& systemText);
