#pragma once
// The names of the serial ports as the port list shows them.

#include <QString>
#include <QStringList>

// The warning of "Ein" with no port chosen.
inline const QString ChoosePortText =
    QStringLiteral(QT_TRANSLATE_NOOP("PortNames", "Erst COM-Port auswählen!"));

// The highest port number the port list holds.
inline constexpr int LastPort = 32;

// The port list: "(COM-Port)", then "COM01" .. "COM32", so position n is port n.
QStringList portListEntries();

// The port number in a port-list entry: "COM07" gives 7; 0 for "(COM-Port)".
int portNumberOf(const QString& entry);
