#pragma once
// Text from outside (a command, a file or link name, a device's description) as a
// message or a listing shows it: every character that would act on a terminal or
// move the text around instead of being seen is written as an escape.

#include <QString>

// Tab, line feed and carriage return as \t, \n, \r; other control characters as
// \xHH; line and paragraph separators and the invisible format characters (the
// direction marks among them) as \uHHHH or \UHHHHHHHH. Everything else stays.
QString escapedControls(const QString& text);
