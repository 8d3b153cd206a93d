#include "send/SendCommands.h"

#include <QCoreApplication>

#include "Version.h"
#include "base/Language.h"
#include "base/ProgramOptions.h"
#include "commands/CommandWords.h"
#include "link/PortNames.h"

namespace {
class SendText {
    Q_DECLARE_TR_FUNCTIONS(SendText)
};
} // namespace

namespace {

const QString Program = QStringLiteral("glimmora-send");

// The options, in the order of the help. Empty values are refused by each option's
// own check below, with its own words.
std::vector<ProgramOption> optionSpecs() {
    return {
        {{"p", "port"},
         "N",
         SendText::tr("serieller Port N (1...32) wie COM01...COM32 im Fenster:\n"
                      "ein Link COM<N> im Ordner, sonst /dev/ttyUSB<N-1>,\n"
                      "/dev/ttyACM<N-1> oder /dev/ttyS<N-1>. Ohne --port und\n"
                      "--device: der Port aus Zeile 1 von tavello.ini im Ordner")},
        {{"device"},
         SendText::tr("PFAD"),
         SendText::tr("dieses Gerät statt eines Ports, z. B. /dev/ttyUSB0; ein\n"
                      "Name ohne / im aktuellen Ordner, sonst unter /dev")},
        folderOption(),
        userConfigOption(),
        portsOption(),
        {{"n", "dry-run"},
         "",
         SendText::tr("nichts senden, nur die Echozeilen zeigen, zu denselben\n"
                      "Zeiten; braucht kein Gerät")},
        {{"pause"}, "MS", SendText::tr("Pause zwischen zwei Kommandos in ms (Vorgabe: 2000)")},
        {{"q", "quiet"}, "", SendText::tr("keine Echozeilen")},
        {{"jetzt"},
         SendText::tr("ZEIT"),
         SendText::tr("nur für Tests: die Uhr des PCs beginnt bei ZEIT\n"
                      "(JJJJ-MM-TTThh:mm:ss, Jahr 1...9999) und läuft von dort\n"
                      "weiter")},
        {{"list-words"},
         "",
         SendText::tr("alle Kommandowörter zeigen, eines je Zeile, wie sie\n"
                      "getippt werden (für die Vervollständigung der Shell)")},
        {{"list-values"},
         "",
         SendText::tr("die Werte der Wörter mit festen Werten zeigen, je Zeile\n"
                      "das Wort, ein Tabulator und die Werte (für die Shell)")},
        {{"h", "help"}, "", SendText::tr("diese Hilfe zeigen")},
        {{"v", "version"}, "", SendText::tr("die Version zeigen")},
    };
}

// The words of glimmora-send for what every program's options find.
UsageTexts sendUsageTexts() {
    UsageTexts texts;
    texts.unknownOption = SendText::tr(
        "Unbekannte Option: „%2“ (ein Kommandotext, der mit - beginnt, braucht -- davor)");
    texts.missingValue = SendText::tr("Der Wert zu %1 fehlt.");
    texts.unexpectedValue = SendText::tr("%1 nimmt keinen Wert.");
    texts.givenTwice = SendText::tr("%1 nur einmal angeben.");
    return texts;
}

SendLine usage(const QString& error) {
    SendLine line;
    line.action = SendLine::Action::Usage;
    line.error = error;
    return line;
}

ProgramOptions sendOptions() {
    return ProgramOptions(Program, SendText::tr("[OPTIONEN] KOMMANDO..."), optionSpecs(),
                          ProgramOptions::Arguments::Trailing, sendUsageTexts());
}

// The PC clock's start for tests: a time that exists in the local zone, in a year
// that the clock's date can show.
std::optional<QString> readClockStart(const QString& text, std::optional<QDateTime>& out) {
    const QString format = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    const QDateTime start = QDateTime::fromString(text, format);
    if (start.isValid()) {
        if (start.date().year() < 1) {
            return SendText::tr("--jetzt: das Jahr %1 liegt nicht in 1...9999.")
                .arg(start.date().year());
        }
        out = start;
        return std::nullopt;
    }
    // A date and a time that each exist, but not together: skipped by the change to
    // summer time.
    const QDate date = QDate::fromString(text.section(u'T', 0, 0), format.section(u'T', 0, 0));
    const QTime time = QTime::fromString(text.section(u'T', 1), format.section(u'T', 1));
    if (date.isValid() && time.isValid() && text.count(u'T') == 1) {
        return SendText::tr("--jetzt: %1 gibt es in der Zeitzone dieses Rechners nicht "
                            "(Zeitumstellung).")
            .arg(quotedArgument(text));
    }
    return SendText::tr("--jetzt: eine Zeit JJJJ-MM-TTThh:mm:ss, nicht %1.")
        .arg(quotedArgument(text));
}

} // namespace

SendLine parseSendLine(const QStringList& arguments) {
    ProgramOptions parser = sendOptions();
    if (const std::optional<QString> problem = parser.parse(arguments)) {
        return usage(*problem);
    }
    SendLine line;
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
    if (parser.isSet(QStringLiteral("port"))) {
        const QString text = parser.value(QStringLiteral("port"));
        const std::optional<int> port = wholeNumber(text, 1, LastPort);
        if (!port) {
            return usage(SendText::tr("--port: eine Portnummer 1...%1, nicht %2.")
                             .arg(LastPort)
                             .arg(quotedArgument(text)));
        }
        o.port = *port;
    }
    if (parser.isSet(QStringLiteral("device"))) {
        o.device = parser.value(QStringLiteral("device"));
        if (o.device.isEmpty()) {
            return usage(SendText::tr("--device: der Pfad des Geräts fehlt."));
        }
        if (o.port != 0) {
            return usage(SendText::tr("--port und --device schließen einander aus."));
        }
    }
    if (parser.isSet(QStringLiteral("dir"))) {
        o.dir = parser.value(QStringLiteral("dir"));
        if (o.dir.isEmpty()) {
            return usage(SendText::tr("--dir: der Ordner fehlt."));
        }
    }
    o.userConfig = parser.isSet(QStringLiteral("user-config"));
    if (o.userConfig && !o.dir.isEmpty()) {
        return usage(SendText::tr("--dir und --user-config schließen einander aus."));
    }
    if (parser.isSet(QStringLiteral("ports"))) {
        if (o.port != 0 || !o.device.isEmpty() || !parser.positionalArguments().isEmpty()) {
            return usage(
                SendText::tr("--ports zeigt alle Ports: ohne --port, --device und Kommandos."));
        }
        line.action = SendLine::Action::Ports;
        return line;
    }
    if (parser.isSet(QStringLiteral("pause"))) {
        const QString text = parser.value(QStringLiteral("pause"));
        const std::optional<int> pause = wholeNumber(text, 0, MaxPauseMs);
        if (!pause) {
            return usage(SendText::tr("--pause: eine ganze Zahl 0...%1 (ms), nicht %2.")
                             .arg(MaxPauseMs)
                             .arg(quotedArgument(text)));
        }
        o.pauseMs = *pause;
    }
    if (parser.isSet(QStringLiteral("jetzt"))) {
        if (const std::optional<QString> problem =
                readClockStart(parser.value(QStringLiteral("jetzt")), o.clockStart)) {
            return usage(*problem);
        }
    }
    o.dryRun = parser.isSet(QStringLiteral("dry-run"));
    o.quiet = parser.isSet(QStringLiteral("quiet"));
    if (const std::optional<QString> error =
            readCommandWords(parser.positionalArguments(), o.commands)) {
        return usage(*error);
    }
    if (o.commands.empty()) {
        return usage(SendText::tr("Kein Kommando angegeben."));
    }
    line.action = SendLine::Action::Send;
    return line;
}

namespace {

// "  first   help line 1\n                    help line 2\n" for each entry.
void appendEntries(QString& out, const std::vector<std::pair<QString, QString>>& entries) {
    constexpr qsizetype Column = 22;
    for (const auto& [left, help] : entries) {
        out += QStringLiteral("  ") + left;
        const QStringList lines = help.split(u'\n');
        if (2 + left.size() + 2 > Column) {
            out += u'\n' + QString(Column, u' ');
        } else {
            out += QString(Column - 2 - left.size(), u' ');
        }
        out += lines.join(u'\n' + QString(Column, u' ')) + u'\n';
    }
}

} // namespace

QString sendHelpText() {
    QString out =
        SendText::tr("Aufruf: ") + Program +
        SendText::tr(" [OPTIONEN] KOMMANDO [KOMMANDO...]\n"
                     "\n"
                     "Sendet Kommandos an die Glimmora-Uhr über den seriellen Adapter (9600 Baud,\n"
                     "8N1), mit denselben Regeln, Bytes und Meldungen wie das Fenster glimmora.\n"
                     "Braucht keine Anzeige; für Skripte und cron.\n"
                     "\n"
                     "Kommandos (Wörter in beliebiger Schreibweise, unter jedem der Knopf des\n"
                     "Fensters, für den es steht; Ablehnungen mit dessen Texten):\n");
    std::vector<std::pair<QString, QString>> commands;
    for (const CommandWord& entry : commandWords()) {
        const QString arguments = shownText("CommandWords", entry.arguments);
        const QString left = entry.word.isEmpty()  ? arguments
                             : arguments.isEmpty() ? entry.word
                                                   : entry.word + QStringLiteral(" ") + arguments;
        commands.emplace_back(left, shownText("CommandWords", entry.button) + u'\n' +
                                        shownText("CommandWords", entry.help));
    }
    appendEntries(out, commands);
    out += SendText::tr("\nOptionen (vor den Kommandos):\n");
    std::vector<std::pair<QString, QString>> options;
    std::vector<ProgramOption> specs = optionSpecs();
    specs.push_back(languageOption());
    for (const ProgramOption& entry : specs) {
        options.emplace_back(entry.synopsis(), entry.help);
    }
    appendEntries(out, options);
    out += SendText::tr(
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
    return commandWordList().join(u'\n');
}

QString sendWordValuesText() {
    QStringList lines;
    for (const WordValues& entry : commandWordValues()) {
        lines << entry.word + u'\t' + entry.values.join(u' ');
    }
    return lines.join(u'\n');
}

QString sendUsageHint() {
    return sendOptions().usageHint();
}

QString sendMessageLine(const QString& text) {
    return Program + (text.startsWith(u' ') ? QStringLiteral(":") : QStringLiteral(": ")) + text;
}
