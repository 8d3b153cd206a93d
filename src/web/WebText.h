#pragma once
// The web face's own texts (usage errors of its options, the journal's lines),
// one context for their translations.
#include <QCoreApplication>

class WebText {
    Q_DECLARE_TR_FUNCTIONS(WebText)
};
