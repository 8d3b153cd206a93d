#pragma once
// The command line of glimmora-send: its options, and the core's command words
// after them, read into a list of commands.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "commands/AdapterOptions.h"
#include "commands/CommandWords.h"

// The exit status of glimmora-send.
enum SendExit : int {
    ExitSent = 0,         // everything sent
    ExitRefused = 1,      // a command refused by its rule; nothing is sent
    ExitUsage = 2,        // the command line cannot be read
    ExitPortError = 3,    // the port missing, busy or lost, or it did not take every byte
    ExitNoPort = 4,       // no folder for the files, or no port given and none in tavello.ini
    ExitNoAccess = 5,     // the port is there but not this user's to open
    ExitHeldByBridge = 6, // glimmora-mqtt holds the port: the clock is its to command
};

struct SendOptions {
    std::vector<Command> commands;
    AdapterChoice adapter;
    bool dryRun = false;
    bool quiet = false;
    int pauseMs = 2000;                  // between two commands
    std::optional<QDateTime> clockStart; // for tests: the PC clock starts here and runs on
};

struct SendLine {
    enum class Action { Send, Ports, Help, Version, ListWords, ListValues, Usage };
    Action action = Action::Usage;
    SendOptions options;
    QString error; // why the line cannot be read (Usage)
};

// Reads the arguments that follow the program name.
SendLine parseSendLine(const QStringList& arguments);

QString sendHelpText();
QString sendVersionText();
// Every command word, one a line, as typed: for shell completion.
QString sendWordListText();
// Each word that takes one of a fixed set of values: the word, a tab, the values
// separated by blanks; one word a line.
QString sendWordValuesText();
// The line after every usage error.
QString sendUsageHint();
// A message as glimmora-send prints it on standard error: its name, then the text
// (the window's status texts begin with a blank of their own).
QString sendMessageLine(const QString& text);

inline constexpr int MaxPauseMs = 3600000;
