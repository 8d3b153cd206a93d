#pragma once
// The bridge's own texts (help, usage errors, the journal's lines, refusals and the
// names that Home Assistant shows), one context for their translations.
#include <QCoreApplication>

class BridgeText {
    Q_DECLARE_TR_FUNCTIONS(BridgeText)
};
