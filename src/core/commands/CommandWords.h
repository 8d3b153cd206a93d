#pragma once
// The command words that glimmora-send reads from its command line and
// glimmora-mqtt from each message: one table of the words beside their help,
// and the reading of a list of words into commands. What a command sends is
// decided by the core's rules, exactly as the window's buttons decide it; the
// words of the buttons with a fixed text and of the adapter's bytes stand beside
// their data (FixedCommands.h, AdapterFrames.h) and are taken from there.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "adapter/AdapterFrames.h"
#include "base/ProgramOptions.h"
#include "functions/CommandRules.h"

struct Command {
    enum class Kind {
        Text,    // a command text, as a direct-command box sends it
        Rule,    // what a button's rule answered: its command text or its refusal
        AlarmIn, // ">Alarm": the span from the PC's clock to a clock time
        Clock,   // "Uhr": hours and minutes, then the seconds
        Date,    // "Dat."
        Upload,  // "Set" of the pulse durations
        Pulse,   // "1000", "200", "Start"
        Key,     // "Ta" pressed, held, released
    };
    Kind kind = Kind::Text;
    QString text;                                // Text; AlarmIn: the clock time hhmm
    CommandOrRefusal answer;                     // Rule
    bool typed = false;                          // Rule: a typed text, the echo line blanked first
    std::optional<std::array<QString, 5>> times; // Upload: as given; none: from the file
    Pulse pulse = Pulse::Ms1000;                 // Pulse
    int holdMs = 0;                              // Key
};

// What a face remembers between its commands, as the window does in its form
// variables: the colour indexes of the time and date display that "<" and ">"
// step from. glimmora-send starts each run where the window starts (all 0);
// the bridge keeps one for as long as it runs.
struct WordMemory {
    std::array<quint8, 2> colour{}; // FarbIdx(0..1)
};

struct WordArguments;

// A word as the help shows it, and how it is read. The word is typed in any
// letter case; a word of several parts is typed with its parts in order. Empty
// for a bare command text.
struct CommandWord {
    QString word;
    QString arguments; // for the help
    QString button;    // the window's button it stands for, for the help
    QString help;
    // Reads the word's arguments into commands; the reason when they cannot be read.
    std::function<std::optional<QString>(WordArguments&)> read;
};
const std::vector<CommandWord>& commandWords();

// Every word as it is typed, one after the other, for shell completion.
QStringList commandWordList();

// A word whose value is one of a fixed set, with the set as typed, for shell
// completion: the brightness levels; the colours as the window names them in
// either language, with < and >.
struct WordValues {
    QString word;
    QStringList values;
};
std::vector<WordValues> commandWordValues();

// Reads the words into commands; the reason when they cannot be read: an unknown
// word (with the nearest known one), a value missing, out of range or one that no
// box could hold (the window's own words then). That is a wrong call, not a refusal
// of a rule. Words are typed in any letter case, umlauts also as ae, oe, ue and ß as
// ss; an argument that begins with a word and holds blanks is read as its words.
// memory: what "<" and ">" step from; none: the window's start.
std::optional<QString> readCommandWords(const QStringList& words, std::vector<Command>& out,
                                        WordMemory* memory = nullptr);

// The words of a line between white space of any script (by hand: a regular
// expression would load the PCRE library into glimmora-mqtt for this alone).
QStringList wordsBetweenBlanks(const QString& text);

inline constexpr int MaxHoldMs = 60000;

// The options by which both command-line faces find the window's files and links.
ProgramOption folderOption();     // --dir ORDNER
ProgramOption userConfigOption(); // --user-config
ProgramOption portsOption();      // --ports
