#pragma once
// The clock service's own texts (refusals, the journal's lines of the adapter, the
// queue and the schedule), one context for their translations.
#include <QCoreApplication>

class ServiceText {
    Q_DECLARE_TR_FUNCTIONS(ServiceText)
};

// First on every journal line of the service and its faces.
inline const QString JournalPrefix = QStringLiteral("glimmora-mqtt: ");
