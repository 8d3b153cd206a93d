#pragma once
// One value for everything that goes out to the adapter: the bytes of one
// write and what the status and echo lines show afterwards, or a refusal.
// The window applies it in one place; the command-line programs print it.

#include <QByteArray>
#include <QString>
#include <optional>

// How a text is shown on the status line.
enum class StatusColour {
    Unchanged, // the text alone; the colour stays as the last coloured write left it
    Red,
    Black,
    Green,
};

inline const QString NoPortText =
    QStringLiteral(QT_TRANSLATE_NOOP("Frame", " Kein COM-Port aktiviert!"));

struct Frame {
    QByteArray bytes;                              // written in one write; empty: nothing goes out
    bool needsPort = true;                         // false: a refusal made before the port is asked
    StatusColour closedColour = StatusColour::Red; // how NoPortText shows on a closed port
    bool blankEchoFirst = false;  // the echo line becomes one blank before the port is asked
    std::optional<QString> txStr; // the frame variable TxStr afterwards
    std::optional<QString> echo;  // the echo line afterwards
    QString status;               // the status line afterwards
    StatusColour colour = StatusColour::Unchanged;

    bool sends() const { return !bytes.isEmpty(); }
};

// A refusal that does not depend on the port.
Frame refusalFrame(const QString& text, StatusColour colour);
