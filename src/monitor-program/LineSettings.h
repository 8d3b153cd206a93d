#pragma once
// The line settings of a serial device or pseudo-terminal, as its termios show
// them, and the one setting the adapter expects: 9600 baud, 8N1, raw.

#include <QString>
#include <QStringList>
#include <optional>

struct LineSettings {
    int baud = 0; // 0: a rate the table does not know
    int dataBits = 8;
    char parity = 'N'; // N, E or O
    int stopBits = 1;
    QStringList cooked; // the flags of a cooked line that are set; empty when raw

    bool operator==(const LineSettings&) const = default;
    bool expected() const;
};

// The settings of the terminal behind fd; none if fd is no terminal.
std::optional<LineSettings> lineSettingsOf(int fd);
// Sets 9600 baud, 8N1, raw, no flow control, receiver on. False on failure (errno set).
bool setExpectedLine(int fd);

// "9600 Baud, 8 Datenbits, keine Parität, 1 Stoppbit, roh"
QString lineSettingsText(const LineSettings& settings);
QString expectedLineText();
