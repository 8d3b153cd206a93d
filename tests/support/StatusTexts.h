#pragma once
// Every text the program can put on the status line, at its widest: the longest
// port number, the widest values. Made in the language the program speaks.

#include <QStringList>

QStringList everyStatusText();
