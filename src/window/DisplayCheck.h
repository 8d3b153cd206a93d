#pragma once
// Whether a window can open at all, asked before Qt is started: without a display
// Qt's platform plugin aborts the process, which helps nobody.

#include <QString>

struct DisplayEnvironment {
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString platform;       // QT_QPA_PLATFORM
    static DisplayEnvironment fromProcess();
};

// One line (German / English) why no window can open; empty when one may.
// A local X display (":N", "unix:N") must accept a connection on its socket;
// other displays are left to Qt.
QString displayProblem(const DisplayEnvironment& env);

// The line for a platform plugin that failed all the same.
QString displayFailedLine();
