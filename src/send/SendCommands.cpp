/*
 * Turns the arguments of glimmora-send into one checked SendLine and builds the texts the program
 * shows: help, version, word lists and message lines. The parser and the help draw on the same
 * list of options, so a new option reaches both. parseSendLine settles on a single action:
 * requests that only show something come first, then the values are read into the options, and a
 * problem on the way gives a usage line with its text. Sending is left to the caller.
 */
#include "send/SendCommands.h"

#include <QCoreApplication>

#include "Version.h"
#include "base/Language.h"
#include "base/ProgramOptions.h"
#include "commands/AdapterOptions.h"
#include "commands/CommandWords.h"

namespace {
// Gives the free functions here a tr() with a context of its own. Qt looks a translation up by
// context and source text, so a changed German text appears untranslated until the translations
// follow.
class SendText {
    Q_DECLARE_TR_FUNCTIONS(SendText)
};
} // namespace

namespace {

const QString Program = QStringLiteral("glimmora-send");

// The options, in the order of the help. Empty values are refused by each option's
// own check, with its own words.
std::vector<ProgramOption> optionSpecs() {
    // Built anew at each call, so the texts come in the language installed at that moment; a
    // static list would keep the language of its first use.
    std::vector<ProgramOption> specs = adapterOptions();
    specs.insert(specs.end(),
                 {
                     portsOption(),
                     {{"n", "dry-run"},
                      "",
                      SendText::tr("nichts senden, nur die Echozeilen zeigen, zu denselben\n"
                                   "Zeiten; braucht kein Gerät")},
                     pauseOption(),
                     {{"q", "quiet"}, "", SendText::tr("keine Echozeilen")},
                     clockStartOption(),
                     {{"list-words"},
                      "",
                      SendText::tr("alle Kommandowörter zeigen, eines je Zeile, wie sie\n"
                                   "getippt werden (für die Vervollständigung der Shell)")},
                     {{"list-values"},
                      "",
                      SendText::tr("die Werte der Wörter mit festen Werten zeigen, je Zeile\n"
                                   "das Wort, ein Tabulator und die Werte (für die Shell)")},
                     helpOption(),
                     versionOption(),
                 });
    return specs;
}

// The words of glimmora-send for what every program's options find.
UsageTexts sendUsageTexts() {
    // Keeps the shared adapter texts and replaces only the one for an unknown option: here a
    // command may itself begin with a minus sign, and the user needs the hint about the -- before
    // it.
    UsageTexts texts = adapterUsageTexts();
    texts.unknownOption = SendText::tr(
        "Unbekannte Option: „%2“ (ein Kommandotext, der mit - beginnt, braucht -- davor)");
    return texts;
}

SendLine usage(const QString& error) {
    // A fresh line, so options that parseSendLine had filled in before it met the problem do not
    // reach the caller.
    SendLine line;
    line.action = SendLine::Action::Usage;
    line.error = error;
    return line;
}

ProgramOptions sendOptions() {
    return ProgramOptions(Program, SendText::tr("[OPTIONEN] KOMMANDO..."), optionSpecs(),
                          ProgramOptions::Arguments::Trailing, sendUsageTexts());
}

} // namespace

SendLine parseSendLine(const QStringList& arguments) {
    ProgramOptions parser = sendOptions();
    // A call the parser rejects ends here, even if it also holds --help.
    if (const std::optional<QString> problem = parser.parse(arguments)) {
        return usage(*problem);
    }
    SendLine line;
    // The first match wins, so --help with --version shows the help. These four requests return
    // before the adapter values are read, so readAdapterChoice cannot refuse them.
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = SendLine::Action::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = SendLine::Action::Version;
        return line;
    }
    if (parser.isSet(QStringLiteral("list-words"))) {
        line.action = SendLine::Action::ListWords;
        return line;
    }
    if (parser.isSet(QStringLiteral("list-values"))) {
        line.action = SendLine::Action::ListValues;
        return line;
    }
    SendOptions& o = line.options;
    // Has to come before the --ports branch, which checks the port and the device stored here.
    if (const std::optional<QString> problem =
            readAdapterChoice(commandLineValues(parser, adapterOptions()), o.adapter)) {
        return usage(*problem);
    }
    if (parser.isSet(QStringLiteral("ports"))) {
        // Port 0 means that none was chosen. So --ports alone passes, while --ports -p 3 and
        // --ports uhr are refused.
        if (o.adapter.port != 0 || !o.adapter.device.isEmpty() ||
            !parser.positionalArguments().isEmpty()) {
            return usage(
                SendText::tr("--ports zeigt alle Ports: ohne --port, --device und Kommandos."));
        }
        line.action = SendLine::Action::Ports;
        return line;
    }
    // Without the option readPause is not called and the default of SendOptions stays. The same
    // holds for the clock start below.
    if (parser.isSet(QStringLiteral("pause"))) {
        if (const std::optional<QString> problem =
                readPause(parser.value(QStringLiteral("pause")), MaxPauseMs, o.pauseMs)) {
            return usage(*problem);
        }
    }
    if (parser.isSet(QStringLiteral("jetzt"))) {
        if (const std::optional<QString> problem =
                readClockStart(parser.value(QStringLiteral("jetzt")), o.clockStart)) {
            return usage(*problem);
        }
    }
    o.dryRun = parser.isSet(QStringLiteral("dry-run"));
    o.quiet = parser.isSet(QStringLiteral("quiet"));
    // The words are all read before the action becomes Send, so one wrong word refuses the whole
    // call, including the right ones before it.
    if (const std::optional<QString> error =
            readCommandWords(parser.positionalArguments(), o.commands)) {
        return usage(*error);
    }
    // Ensures that Send is not returned with an empty list, and gives a call without commands its
    // own message.
    if (o.commands.empty()) {
        return usage(SendText::tr("Kein Kommando angegeben."));
    }
    line.action = SendLine::Action::Send;
    return line;
}

QString sendHelpText() {
    QString out =
        SendText::tr("Aufruf: ") + Program +
        SendText::tr(" [OPTIONEN] KOMMANDO [KOMMANDO...]\n"
                     "\n"
                     "Sendet Kommandos an die Glimmora-Uhr über den seriellen Adapter (9600 Baud,\n"
                     "8N1), mit denselben Regeln, Bytes und Meldungen wie das Fenster glimmora.\n"
                     "Braucht keine Anzeige; für Skripte und cron.\n"
                     "\n"
                     "Optionen (vor den Kommandos):\n");
    std::vector<ProgramOption> specs = optionSpecs();
    // Added for the help alone: optionSpecs, from which the parser is built, does not hold the
    // language option.
    specs.push_back(languageOption());
    out += optionEntries(specs);
    out += SendText::tr("\n"
                        "Kommandos (Wörter in beliebiger Schreibweise, daneben der Knopf des\n"
                        "Fensters, für den es steht; Ablehnungen mit dessen Texten):\n");
    std::vector<std::pair<QString, QString>> commands;
    for (const CommandWord& entry : commandWords()) {
        const QString arguments = shownText("CommandWords", entry.arguments);
        // An entry may lack its word or its arguments, and the space is set only between two parts
        // that exist. Word X with arguments Y gives "X Y", X alone gives "X", and an entry without
        // a word shows just "Y".
        const QString left = entry.word.isEmpty()  ? arguments
                             : arguments.isEmpty() ? entry.word
                                                   : entry.word + QStringLiteral(" ") + arguments;
        // The button text and the arguments go through shownText, but the word is shown as it
        // stands, since that is what the user has to type.
        commands.emplace_back(left, shownText("CommandWords", entry.button));
    }
    out += helpEntries(commands);
    // The exit statuses and the examples are fixed text, not derived from any constant here.
    // Whoever changes a status or a command word has to change this text by hand too.
    out += SendText::tr(
        "\n"
        "Jedes Wort erklärt: man glimmora-send; alle Wörter, eines je Zeile:\n"
        "glimmora-send --list-words\n"
        "\n"
        "Ausgabe:\n"
        "  Jeder gesendete Rahmen zeigt seine Echozeile auf der Standardausgabe, wie\n"
        "  das Fenster sie zeigt. Ablehnungen und Fehler stehen mit den Texten der\n"
        "  Statuszeile des Fensters auf der Standardfehlerausgabe, ein Fehler des\n"
        "  Ports mit der ganzen Erklärung in der Zeile darunter. Alle Kommandos\n"
        "  werden vor dem Öffnen des Ports geprüft; ein abgelehntes sendet nichts.\n"
        "  Vor dem Ende gehen alle Bytes an das Gerät, außer nach einem Abbruch:\n"
        "  dann wird verworfen und genannt, was noch wartet.\n"
        "\n"
        "Exit-Status:\n"
        "  0  alles gesendet\n"
        "  1  ein Kommando von der Regel seines Knopfs abgelehnt (nichts gesendet)\n"
        "  2  Aufruf fehlerhaft: unbekannte Option oder unbekanntes Kommando, ein Wert\n"
        "     falsch geschrieben oder außerhalb seines Bereichs, eine Option doppelt;\n"
        "     auch wenn Hilfe oder Version nicht auszugeben sind\n"
        "  3  Port fehlt oder ist belegt, ging verloren, oder das Gerät nimmt die\n"
        "     Bytes nicht an: später noch einmal versuchen\n"
        "  4  kein Port bekannt: der Ordner fehlt (bei --user-config: das Fenster\n"
        "     wurde noch nie aus dem Menü gestartet), oder kein Port angegeben und\n"
        "     keiner in tavello.ini\n"
        "  5  kein Zugriff auf den Port (Rechte, ein fremder Link)\n"
        "  6  glimmora-mqtt hält den Port: Kommandos gehen über die Brücke\n"
        "  129, 130, 143  abgebrochen (SIGHUP, Strg+C, SIGTERM); eine gedrückte\n"
        "                 Taste wird vorher losgelassen\n"
        "\n"
        "Beispiele:\n"
        "  glimmora-send -p 3 uhr                     die Uhrzeit des PCs an COM03\n"
        "  glimmora-send uhr datum                    Uhrzeit, danach das Datum\n"
        "  glimmora-send --pause 500 05 0             Zähler: Schritt 5, dann weiter\n"
        "  glimmora-send zaehlen 5 helligkeit 75      um 5 zählen, Helligkeit 75 %\n"
        "  glimmora-send farbe zeit gn rgb 3 777      Farbe und RGB-Wert setzen\n"
        "  glimmora-send -p 1 impulse 60 50 30 50 80  Impulszeiten laden\n"
        "  glimmora-send -n kdo 6-                    zeigt nur [54] [45] [43]\n"
        "  glimmora-send --ports                      welche Ports es gibt\n");
    return out;
}

QString sendVersionText() {
    return Program + QStringLiteral(" ") + QStringLiteral(GLIMMORA_VERSION);
}

QString sendWordListText() {
    // The line break stands only between words, so the text ends without one; the same goes for
    // the value list below.
    return commandWordList().join(u'\n');
}

QString sendWordValuesText() {
    QStringList lines;
    for (const WordValues& entry : commandWordValues()) {
        // The tab ends the word and spaces part its values, so a shell script can split at the tab
        // first: word X with values a and b gives X, a tab, then "a b".
        lines << entry.word + u'\t' + entry.values.join(u' ');
    }
    return lines.join(u'\n');
}

QString sendUsageHint() {
    // Builds the whole set of options again just for the hint, so it speaks the current language.
    return sendOptions().usageHint();
}

QString sendMessageLine(const QString& text) {
    // A text that brings its own leading space gets none added: "x" and " x" both give
    // "glimmora-send: x", and a deeper indentation is kept.
    return Program + (text.startsWith(u' ') ? QStringLiteral(":") : QStringLiteral(": ")) + text;
}
