#pragma once
// The program's window with every port number on a pseudo-terminal's slave,
// switched on with "Ein" on port 3, as the latency and soak runs need it.

#include <QString>
#include <memory>

#include "PtyReader.h"
#include "window/Form1.h"

// Null, with the reason in `failure`, when the window or the port did not come up.
std::unique_ptr<Form1> formOnPty(PtyReader& pty, const QString& workDir, QString& failure);
