#pragma once
// The options of every program: QCommandLineParser underneath, German messages
// that name the option, exit status 2 for every call that cannot be read, and
// help and version texts whose write is checked.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "base/Language.h"

// A call that cannot be read, and help or version that could not be written.
inline constexpr int UsageExitStatus = 2;

struct ProgramOption {
    QStringList names; // without dashes: one letter for -x, longer for --name
    QString valueName; // empty: a switch
    QString help;      // for help texts built from the table
    // "„--dir“ braucht einen Ordner"
    QString valueNoun = QCoreApplication::translate("ProgramOptions", "einen Wert");
    bool emptyIsMissing = false; // "--dir=" and "--dir ''" say the value is missing
    QStringList aliases = {};    // names taken as the option, never shown
    bool repeatable = false;     // may be given more than once, each value kept

    bool takesValue() const { return !valueName.isEmpty(); }
    // "-p, --port N"
    QString synopsis() const;
};

// The programs' wording of the problems found here. %1 is the option as written
// ("-p", "--port"), for an unknown option %2 the whole argument; for a missing
// value %2 is the option's noun. unexpectedArgument: %1 the argument. What comes
// from the command line is cut short when long. unknownLanguage: %1 the value of
// --sprache, quoted. Made in the language the program speaks.
struct UsageTexts {
    Q_DECLARE_TR_FUNCTIONS(UsageTexts)

  public:
    QString unknownOption = tr("unbekannte Option „%1“");
    QString missingValue = tr("„%1“ braucht %2");
    QString unexpectedValue = tr("„%1“ nimmt keinen Wert");
    QString givenTwice = tr("%1 nur einmal angeben");
    QString unexpectedArgument = tr("unerwartetes Argument „%1“");
    QString unknownLanguage = tr("„--sprache“ nimmt de oder en, nicht %1");
};

// --sprache de|en (also --language): every program has it, after its own options.
ProgramOption languageOption();

// The language a call asks for: --sprache (or --language) with de or en among the
// arguments that follow the program name (up to a "--"), else the system's. A wrong value is left
// for parse() to refuse, in the system's language.
Language callLanguage(const QStringList& arguments);

class ProgramOptions {
    Q_DECLARE_TR_FUNCTIONS(ProgramOptions)

  public:
    enum class Arguments {
        None,     // every argument is an option or its value
        Trailing, // options first; from the first argument on everything is an argument
    };

    // synopsis: what follows the program's name in the usage line. languageOption()
    // is added to the options.
    ProgramOptions(QString program, QString synopsis, std::vector<ProgramOption> options,
                   Arguments arguments, UsageTexts texts = {});

    // Reads the arguments that follow the program name. Empty when they can be
    // read; else the problem, for usageLines().
    std::optional<QString> parse(const QStringList& arguments);

    // By any of an option's names.
    bool isSet(const QString& name) const;
    QString value(const QString& name) const;
    // Every value of a repeatable option, in the order given.
    QStringList values(const QString& name) const;
    QStringList positionalArguments() const;

    const QString& program() const { return name; }
    const std::vector<ProgramOption>& options() const { return table; }
    // "Aufruf: PROGRAM SYNOPSIS; mehr unter „PROGRAM --help“."
    QString usageHint() const;
    // The two lines of a usage error on standard error, without line ends.
    QStringList usageLines(const QString& problem) const;

  private:
    const ProgramOption* find(const QString& name) const;
    std::optional<QString> syntaxProblem(const QStringList& arguments) const;
    std::optional<QString> repeatedOption() const;

    QString name;
    QString synopsis;
    std::vector<ProgramOption> table;
    Arguments arguments;
    UsageTexts texts;
    QCommandLineParser parser;
};

// The entries of a help text: "  LEFT  HELP", each further line of HELP under its
// first one; a LEFT too long for its column stands on a line of its own.
QString helpEntries(const std::vector<std::pair<QString, QString>>& entries);
// The options' entries: the synopsis on the left, the help beside it.
QString optionEntries(const std::vector<ProgramOption>& options);

// An argument as messages quote it, „…“; a hostile megabyte is cut short.
QString quotedArgument(const QString& argument);

// A whole number written with decimal digits alone, within min...max.
std::optional<int> wholeNumber(const QString& text, int min, int max);

// Writes the bytes to standard output and flushes it: 0, or errno of the failure
// (a closed pipe included, which does not end the program).
int writeStandardOutput(const QByteArray& bytes);

// Writes help or version to standard output and checks that every byte went out.
// Gives 0, or UsageExitStatus after a line on standard error that says why not.
int printProgramText(const QString& program, const QString& text);

// "PROGRAM: Schreiben auf die Standardausgabe fehlgeschlagen: REASON"
QString outputFailedLine(const QString& program, int error);
