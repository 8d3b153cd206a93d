/*
 * Reads a program's command line from a table of options and words what is wrong with it. The
 * constructor registers the table with QCommandLineParser; parse() then runs it and gives back the
 * first problem found, or nothing, after which the values can be asked for. When Qt refuses the
 * call, the arguments are walked a second time to name the option at fault. callLanguage() needs
 * no table and can run earlier, so that the message texts can be made in the right language. Help
 * texts come from the same table, and their output is checked down to the flush.
 */
#include "base/ProgramOptions.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <unistd.h>

#include "base/ControlEscapes.h"
#include "base/ErrnoText.h"
#include "base/SignalBridge.h"

namespace {

// An argument as messages show it: a hostile megabyte is cut short.
QString cut(const QString& argument) {
    // 40 characters pass unchanged; 41 become the first 40 and three dots.
    constexpr qsizetype Shown = 40;
    return argument.size() > Shown ? argument.left(Shown) + QStringLiteral("...") : argument;
}

// One letter gets one dash, a longer name two. The dashes are added before the cut and so count
// towards its limit.
QString dashed(const QString& name) {
    return cut((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
}

// The pattern with %1 and %2 put in, in one pass; either may be missing from it.
QString fill(const QString& pattern, const QString& first, const QString& second = QString()) {
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A null character stands in at the end of the pattern, so a % in last place is copied as
        // it is. Inserted text is not scanned again: an argument that itself contains "%2" appears
        // literally, which chained arg() calls would not ensure.
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (pattern[i] == u'%' && (next == u'1' || next == u'2')) {
            out += next == u'1' ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

// Built from names alone; aliases are accepted on the command line but stay out of the help.
QString ProgramOption::synopsis() const {
    QStringList written;
    for (const QString& name : names) {
        written << dashed(name);
    }
    QString text = written.join(QStringLiteral(", "));
    if (takesValue()) {
        text += u' ' + valueName;
    }
    return text;
}

ProgramOption languageOption() {
    ProgramOption option{{QStringLiteral("sprache")},
                         QStringLiteral("de|en"),
                         QCoreApplication::translate("ProgramOptions",
                                                     "Sprache der Texte: de (Deutsch) oder en\n"
                                                     "(Englisch); sonst nach der Umgebung")};
    option.aliases = QStringList{QStringLiteral("language")};
    option.valueNoun = QCoreApplication::translate("ProgramOptions", "de oder en");
    // With this, "--sprache=" is reported as a missing value before parse() compares the value
    // with the known languages.
    option.emptyIsMissing = true;
    return option;
}

Language callLanguage(const QStringList& arguments) {
    const ProgramOption option = languageOption();
    // A plain search that knows no other option, since it needs neither the table nor the parser.
    // The first usable value wins: "--sprache fr --sprache en" gives English here, though parse()
    // refuses the repetition afterwards.
    for (qsizetype i = 0; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        const QString& argument = arguments[i];
        for (const QString& written : option.names + option.aliases) {
            const QString name = QStringLiteral("--") + written;
            std::optional<Language> asked;
            if (argument == name && i + 1 < arguments.size()) {
                asked = languageNamed(arguments[i + 1]);
            } else if (argument.startsWith(name + u'=')) {
                // The + 1 skips the equals sign: "--sprache=en" leaves "en".
                asked = languageNamed(argument.mid(name.size() + 1));
            }
            if (asked) {
                return *asked;
            }
        }
    }
    return systemLanguage();
}

ProgramOptions::ProgramOptions(QString program, QString synopsis,
                               std::vector<ProgramOption> options, Arguments arguments,
                               UsageTexts texts)
    : name(std::move(program)), synopsis(std::move(synopsis)), table(std::move(options)),
      arguments(arguments), texts(std::move(texts)) {
    // Added before the loop below, so that the parser learns this option together with the
    // program's own.
    table.push_back(languageOption());
    if (arguments == Arguments::Trailing) {
        parser.setOptionsAfterPositionalArgumentsMode(
            QCommandLineParser::ParseAsPositionalArguments);
    }
    // Names and aliases go in as one option, so a question by one name also finds what was given
    // under another. An empty valueName makes it a switch.
    for (const ProgramOption& option : table) {
        parser.addOption(
            QCommandLineOption(option.names + option.aliases, option.help, option.valueName));
    }
}

// The pointer leads into the table, which must not grow or shrink while it is in use;
// repeatedOption() also relies on one address for each option.
const ProgramOption* ProgramOptions::find(const QString& optionName) const {
    for (const ProgramOption& option : table) {
        if (option.names.contains(optionName) || option.aliases.contains(optionName)) {
            return &option;
        }
    }
    return nullptr;
}

// The first argument that the parser cannot take, found by walking the arguments
// the way QCommandLineParser does: its own error texts are English and do not
// say which of several problems they mean.
std::optional<QString> ProgramOptions::syntaxProblem(const QStringList& args) const {
    const auto missing = [this](const QString& written, const ProgramOption& option) {
        return fill(texts.missingValue, written, option.valueNoun);
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& argument = args[i];
        if (argument == QStringLiteral("--")) {
            return std::nullopt;
        }
        if (argument.startsWith(QStringLiteral("--"))) {
            // Only the part before the first = is the name: "--dir=a=b" looks up "dir".
            const QString optionName = argument.mid(2).section(u'=', 0, 0);
            const ProgramOption* option = find(optionName);
            if (option == nullptr) {
                return fill(texts.unknownOption, dashed(optionName), cut(argument));
            }
            const bool assigned = argument.contains(u'=');
            if (!option->takesValue() && assigned) {
                return fill(texts.unexpectedValue, dashed(optionName));
            }
            // Steps over the value in the next argument, even one that begins with a dash, so that
            // it is not read as an option. For a lone "--port", i goes from 0 to 1, the size of
            // the list, and the value is missing. The increment must stay last in the condition: a
            // switch or an assigned value uses up no further argument.
            if (option->takesValue() && !assigned && ++i == args.size()) {
                return missing(dashed(optionName), *option);
            }
        } else if (argument == QStringLiteral("-")) {
            continue; // an argument, but options may follow it
        } else if (argument.startsWith(u'-')) {
            // Short options run together; one that takes a value takes the rest.
            for (qsizetype k = 1; k < argument.size(); ++k) {
                const QString letter = argument.mid(k, 1);
                const ProgramOption* option = find(letter);
                if (option == nullptr) {
                    return fill(texts.unknownOption, dashed(letter), cut(argument));
                }
                if (option->takesValue()) {
                    // In "-vp5", with v a switch and p taking a value, the 5 is that value and the
                    // walk goes on with the next argument. In "-vp" the value is the next
                    // argument, if there is one.
                    if (k + 1 == argument.size() && ++i == args.size()) {
                        return missing(dashed(letter), *option);
                    }
                    break;
                }
            }
        } else if (arguments == Arguments::Trailing) {
            return std::nullopt; // the rest are arguments
        }
    }
    return std::nullopt;
}

// An option with a value given twice: which of the two was meant is not clear.
std::optional<QString> ProgramOptions::repeatedOption() const {
    std::map<const ProgramOption*, int> seen;
    // Holds an entry for each time an option was given, under the name used. Counting by table
    // entry makes "-p 1 --port 2" two uses of one option.
    for (const QString& found : parser.optionNames()) {
        const ProgramOption* option = find(found);
        if (option != nullptr && option->takesValue() && !option->repeatable &&
            ++seen[option] == 2) {
            return fill(texts.givenTwice, dashed(option->names.constLast()));
        }
    }
    return std::nullopt;
}

std::optional<QString> ProgramOptions::parse(const QStringList& args) {
    // Qt takes the first element for the program's name and skips it; without it the first real
    // argument would be lost.
    if (!parser.parse(QStringList{name} + args)) {
        // The walk names the problem; should it find none, Qt's own text still says it.
        return syntaxProblem(args).value_or(parser.errorText());
    }
    // The checks from here on need a parser that has read the arguments, and their order decides
    // which of several problems is reported.
    if (const std::optional<QString> repeated = repeatedOption()) {
        return repeated;
    }
    for (const ProgramOption& option : table) {
        // One name is enough to ask by, whichever was written; the message shows the last name in
        // the table entry.
        if (option.emptyIsMissing && parser.isSet(option.names.constFirst()) &&
            parser.value(option.names.constFirst()).isEmpty()) {
            return fill(texts.missingValue, dashed(option.names.constLast()), option.valueNoun);
        }
    }
    if (parser.isSet(QStringLiteral("sprache")) &&
        !languageNamed(parser.value(QStringLiteral("sprache")))) {
        return fill(texts.unknownLanguage, quotedArgument(parser.value(QStringLiteral("sprache"))));
    }
    if (arguments == Arguments::None && !parser.positionalArguments().isEmpty()) {
        return fill(texts.unexpectedArgument, cut(parser.positionalArguments().constFirst()));
    }
    return std::nullopt;
}

bool ProgramOptions::isSet(const QString& optionName) const {
    return parser.isSet(optionName);
}

// The last value when there are several, and empty when the option was not given; isSet() tells
// that from a value given as empty.
QString ProgramOptions::value(const QString& optionName) const {
    return parser.value(optionName);
}

QStringList ProgramOptions::values(const QString& optionName) const {
    return parser.values(optionName);
}

QStringList ProgramOptions::positionalArguments() const {
    return parser.positionalArguments();
}

QString ProgramOptions::usageHint() const {
    // Both values go in with one arg() call, so a % in the program's name is not taken for a
    // placeholder.
    return tr("Aufruf: %1 %2; mehr unter „%1 --help“.").arg(name, synopsis);
}

QStringList ProgramOptions::usageLines(const QString& problem) const {
    return {name + QStringLiteral(": ") + problem, usageHint()};
}

QString helpEntries(const std::vector<std::pair<QString, QString>>& entries) {
    constexpr qsizetype Column = 22;
    QString out;
    for (const auto& [left, help] : entries) {
        out += QStringLiteral("  ") + left;
        // Two spaces before LEFT and at least two after it: with 18 characters HELP still starts
        // at column 22 on the same line, with 19 it moves to the next. "-p, --port N" has 12
        // characters and gets 8 spaces.
        out += 2 + left.size() + 2 > Column ? u'\n' + QString(Column, u' ')
                                            : QString(Column - 2 - left.size(), u' ');
        out += help.split(u'\n').join(u'\n' + QString(Column, u' ')) + u'\n';
    }
    return out;
}

QString optionEntries(const std::vector<ProgramOption>& options) {
    std::vector<std::pair<QString, QString>> entries;
    for (const ProgramOption& option : options) {
        entries.emplace_back(option.synopsis(), option.help);
    }
    return helpEntries(entries);
}

QString quotedArgument(const QString& argument) {
    // Cut before escaping, so that the limit counts the argument's own characters and no escape is
    // cut in half.
    return ProgramOptions::tr("„%1“").arg(escapedControls(cut(argument)));
}

std::optional<int> wholeNumber(const QString& text, int min, int max) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count as digits too.
    if (text.isEmpty() || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (QChar c : text) {
        // Refuses signs, spaces and digits of other scripts. "42" goes from 0 to 4 to 42.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

QString outputFailedLine(const QString& program, int error) {
    return program + QStringLiteral(": ") +
           ProgramOptions::tr("Schreiben auf die Standardausgabe fehlgeschlagen: %1")
               .arg(errnoText(error));
}

int writeStandardOutput(const QByteArray& bytes) {
    // A reader that went away is an error to report, not a signal that ends the program.
    SignalBridge::ignoreOutputSignals();
    // Cleared so that an old value is not reported as the reason; a failure that sets none becomes
    // EIO.
    errno = 0;
    int error = 0;
    // fwrite may only fill the buffer, so a full disk can show up as late as fflush. Both have to
    // succeed.
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
            static_cast<size_t>(bytes.size()) ||
        std::fflush(stdout) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    return error;
}

int printProgramText(const QString& program, const QString& text) {
    // The text goes out in the locale's encoding. The result of writing to standard error is not
    // checked, as no stream is left to report it on.
    if (const int error = writeStandardOutput(text.toLocal8Bit())) {
        const QByteArray line = (outputFailedLine(program, error) + u'\n').toLocal8Bit();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        return UsageExitStatus;
    }
    return 0;
}
