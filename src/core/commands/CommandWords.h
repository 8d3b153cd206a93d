#pragma once
// The command words that glimmora-send reads from its command line and
// glimmora-mqtt from each message: one table of the words beside their help,
// and the reading of a list of words into commands. What a command sends is
// decided by the core's rules, exactly as the window's buttons decide it.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "adapter/AdapterFrames.h"
#include "base/ProgramOptions.h"

struct Command {
    enum class Kind {
        Text,   // a command text, as a direct-command box sends it
        Clock,  // "Uhr": hours and minutes, then the seconds
        Date,   // "Dat."
        Upload, // "Set" of the pulse durations
        Pulse,  // "1000", "200", "Start"
        Key,    // "Ta" pressed, held, released
    };
    Kind kind = Kind::Text;
    QString text;                                // Text
    std::optional<std::array<QString, 5>> times; // Upload: as given; none: from the file
    Pulse pulse = Pulse::Ms1000;                 // Pulse
    int holdMs = 0;                              // Key
};

// A word as the help shows it. The word is typed in any letter case; empty for a
// bare command text.
struct CommandWord {
    QString word;
    QString arguments; // for the help
    QString help;
};
const std::vector<CommandWord>& commandWords();

// Reads the words into commands; the reason when they cannot be read: an unknown
// word, a value missing, out of range or one that no box could hold (the window's
// own words then). That is a wrong call, not a refusal of a rule.
std::optional<QString> readCommandWords(const QStringList& words, std::vector<Command>& out);

inline constexpr int MaxHoldMs = 60000;

// The options by which both command-line faces find the window's files and links.
ProgramOption folderOption();     // --dir ORDNER
ProgramOption userConfigOption(); // --user-config
ProgramOption portsOption();      // --ports
