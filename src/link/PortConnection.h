#pragma once

#include <QString>

// The port number in a port-list entry: "COM07" gives 7; 0 for "(COM-Port)".
int portNumberOf(const QString& entry);
