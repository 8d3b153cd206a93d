/*
 * Builds the fixed list of port entries and reads an entry's number back from its digits, so list
 * position and port number agree.
 */
#include "link/PortNames.h"

QStringList portListEntries() {
    QStringList entries{QStringLiteral("(COM-Port)")};
    for (int n = 1; n <= LastPort; ++n) {
        entries << QStringLiteral("COM%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return entries;
}

int portNumberOf(const QString& entry) {
    int number = 0;
    for (QChar c : entry) {
        if (c.isDigit()) {
            number = number * 10 + c.digitValue();
        }
    }
    return number;
}
