#pragma once
// Applies a rule's answer to the window: the command goes to the encoder, a
// refusal to the status line in its colour.

#include "functions/CommandRules.h"
#include "ui/Form1.h"

inline void sendOrRefuse(Form1& form, const CommandOrRefusal& answer) {
    if (!answer.refused()) {
        form.TxKdo(answer.command);
    } else if (answer.colour == MessageColour::Red) {
        form.FehlerMeldung(answer.refusal);
    } else {
        form.setHilfeText(answer.refusal);
    }
}
