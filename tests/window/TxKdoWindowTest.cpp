// The encoder through the real window onto a real pseudo-terminal: every outcome
// with the bytes on the line, TxStr, both lines and the status colour.
#include <QLabel>

#include "base/Conversions.h"
#include "support/FormFixture.h"

namespace {

// Feeds one table of inputs to TxKdo in a single form, so the port state carries over from row to
// row and is switched only where a row needs the other state. Before each call the line is drained
// and TxStr, the echo and the colour get marker values. An output left alone can thus be told from
// one that was cleared.
struct Outcome {
    const char* name;
    bool portOpen;
    const char* kdo;
    std::vector<int> written;
    // Null expects the marker "before" to survive, while "" expects TxStr to have been emptied.
    const char* txStr; // nullptr: unchanged
    const char* echo;  // nullptr: unchanged
    const char* status;
};

class TxKdoOutcomes : public FormFixture {};

TEST_F(TxKdoOutcomes, StateAfterEachOutcome) {
    const char* bad = " Fehler! Nur Zeichen 0...9 und -  zugelassen!";
    // Accepted input ends in two 43s on the line but one in TxStr and the echo: "05" is written as
    // 48 53 43 43 and kept as "05+". A refusal at the third character writes nothing, yet "31"
    // stays in TxStr. With the port closed, that message wins over the length and empty checks.
    const std::vector<Outcome> outcomes = {
        {"sent", true, "05", {48, 53, 43, 43}, "05+", "[48] [53] [43]", " Kdo. \"05\" gesendet."},
        {"seven",
         true,
         "0-32768",
         {48, 45, 51, 50, 55, 54, 56, 43, 43},
         "0-32768+",
         "[48] [45] [51] [50] [55] [54] [56] [43]",
         " Kdo. \"0-32768\" gesendet."},
        {"dash alone", true, "-", {45, 43, 43}, "-+", "[45] [43]", " Kdo. \"-\" gesendet."},
        {"too long", true, "01234567", {}, "", "", "Zu viele Parameter (8), maximal 7!"},
        {"first refused", true, ".5", {}, "", "", bad},
        {"third refused", true, "31 ", {}, "31", "[51] [49] ", bad},
        {"empty, open", true, "", {}, nullptr, nullptr, " Keine Daten eingegeben!"},
        {"closed", false, "05", {}, nullptr, nullptr, " Kein COM-Port aktiviert!"},
        {"closed, too long", false, "01234567", {}, nullptr, nullptr, " Kein COM-Port aktiviert!"},
        {"closed, empty", false, "", {}, nullptr, nullptr, " Kein COM-Port aktiviert!"},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        if (o.portOpen && !form->TxPort->PortOpen()) {
            switchOn(3);
        } else if (!o.portOpen && form->TxPort->PortOpen()) {
            click(form->StopKdo);
        }
        // Bytes left from switching the port or from the previous row would otherwise count as
        // this row's output.
        pty.drain(20);
        form->TxStr = QStringLiteral("before");
        form->TxKontrolle->setText(QStringLiteral("[1] [2] [43]"));
        // Blue is neither expected colour, so TxKdo itself must set red or black.
        form->setHilfeFarbe(QColor(0, 0, 255));

        form->TxKdo(QString::fromUtf8(o.kdo));

        // With no bytes expected there is no count to wait for, so the line is drained instead and
        // must yield nothing.
        const std::vector<int> got =
            o.written.empty() ? codes(pty.drain(100)) : received(int(o.written.size()));
        EXPECT_EQ(got, o.written);
        EXPECT_EQ(form->TxStr, o.txStr ? QString::fromUtf8(o.txStr) : QStringLiteral("before"));
        EXPECT_EQ(echo(), o.echo ? QString::fromUtf8(o.echo) : QStringLiteral("[1] [2] [43]"));
        EXPECT_EQ(status(), QString::fromUtf8(o.status));
        // Red goes with every row that writes nothing, black with every row that sends.
        EXPECT_EQ(statusColour(), o.written.empty() ? Red : Black);
    }
}

} // namespace
