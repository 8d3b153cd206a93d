#include "commands/CommandWords.h"

#include "adapter/PulseRules.h"
#include "base/ProgramOptions.h"

namespace {

const QString Kdo = QStringLiteral("kdo");
const QString Uhr = QStringLiteral("uhr");
const QString Datum = QStringLiteral("datum");
const QString Impulse = QStringLiteral("impulse");
const QString Impuls1000 = QStringLiteral("impuls1000");
const QString Impuls200 = QStringLiteral("impuls200");
const QString Startimpuls = QStringLiteral("startimpuls");
const QString Taste = QStringLiteral("taste");

bool isCommandWord(const QString& argument) {
    for (const CommandWord& entry : commandWords()) {
        if (!entry.word.isEmpty() && argument.compare(entry.word, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A word among the commands that looks like an option: one letter after the dash.
bool looksLikeOption(const QString& argument) {
    const QString rest = argument.startsWith(QStringLiteral("--")) ? argument.mid(2)
                         : argument.startsWith(QLatin1Char('-'))   ? argument.mid(1)
                                                                   : QString();
    return !rest.isEmpty() && rest.at(0).isLetter();
}

} // namespace

const std::vector<CommandWord>& commandWords() {
    static const std::vector<CommandWord> words{
        {"", "TEXT",
         "ein Kommandotext wie ein Direktkommando („Senden“),\n"
         "z. B. 05, 1100, 6-: 1 bis 7 Zeichen 0...9 und -. Jedes\n"
         "Argument, das nicht mit einem Buchstaben beginnt, ist\n"
         "ein Kommandotext; beginnt der erste mit -, steht --\n"
         "davor"},
        {Kdo, "TEXT", "derselbe Kommandotext, ausdrücklich"},
        {Uhr, "",
         "die Uhrzeit des PCs wie „Uhr“: Stunden und Minuten\n"
         "sofort, 2000 ms später die Sekunden dieses Augenblicks\n"
         "(ist es dann eine neue Minute, vor ihnen deren Stunden\n"
         "und Minuten)"},
        {Datum, "", "das Datum des PCs wie „Dat.“"},
        {Impulse, "[START BASIS ZIFFER TRENN ENDE]",
         "die fünf Impulszeiten in ms (je 0...255) in den\n"
         "Adapter laden wie „Set“. Ohne Werte: die Zeiten aus\n"
         "Tavello.imp im Ordner, wie das Fenster sie beim Start\n"
         "liest (ohne Datei: 60 50 30 50 80)"},
        {Impuls1000, "", "ein Impuls von 1000 ms („1000“)"},
        {Impuls200, "", "ein Impuls von 200 ms („200“)"},
        {Startimpuls, "", "nur der Startimpuls („Start“)"},
        {Taste, "MS",
         "die Glimmora-Taste drücken, MS ms (0...60000) halten,\n"
         "loslassen („Ta“)"},
    };
    return words;
}

std::optional<QString> readCommandWords(const QStringList& words, std::vector<Command>& out) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        const QString lower = word.toLower();
        Command command;
        if (lower == Kdo) {
            if (i + 1 >= words.size()) {
                return QStringLiteral("kdo: der Kommandotext fehlt.");
            }
            command.text = words[++i];
        } else if (lower == Uhr) {
            command.kind = Command::Kind::Clock;
        } else if (lower == Datum) {
            command.kind = Command::Kind::Date;
        } else if (lower == Impulse) {
            command.kind = Command::Kind::Upload;
            qsizetype given = 0;
            while (given < 5 && i + 1 + given < words.size() &&
                   !isCommandWord(words[i + 1 + given])) {
                ++given;
            }
            if (given == 5) {
                std::array<QString, 5> times;
                for (QString& time : times) {
                    time = words[++i];
                }
                // A value no box could hold makes the call wrong: the window's words.
                if (const UploadFrame built = buildUploadFrame(times); !built.ok) {
                    return built.error;
                }
                command.times = times;
            } else if (given != 0) {
                return QStringLiteral("impulse: fünf Werte (START BASIS ZIFFER TRENN ENDE) oder "
                                      "keiner, nicht %1.")
                    .arg(given);
            }
        } else if (lower == Impuls1000 || lower == Impuls200 || lower == Startimpuls) {
            command.kind = Command::Kind::Pulse;
            command.pulse = lower == Impuls1000  ? Pulse::Ms1000
                            : lower == Impuls200 ? Pulse::Ms200
                                                 : Pulse::Start;
        } else if (lower == Taste) {
            command.kind = Command::Kind::Key;
            const std::optional<int> ms =
                i + 1 < words.size() ? wholeNumber(words[i + 1], 0, MaxHoldMs) : std::nullopt;
            if (!ms) {
                return QStringLiteral(
                           "taste: die Haltezeit in ms (0...%1) fehlt oder passt nicht%2.")
                    .arg(MaxHoldMs)
                    .arg(i + 1 < words.size() ? QStringLiteral(": ") + quotedArgument(words[i + 1])
                                              : QString());
            }
            command.holdMs = *ms;
            ++i;
        } else if (looksLikeOption(word)) {
            return QStringLiteral("Optionen stehen vor den Kommandos: ") + quotedArgument(word);
        } else if (!word.isEmpty() && word.at(0).isLetter()) {
            return QStringLiteral("Unbekanntes Kommando: ") + quotedArgument(word);
        } else {
            command.text = word; // the encoder decides, as for a direct-command box
        }
        out.push_back(command);
    }
    return std::nullopt;
}

ProgramOption folderOption() {
    return {{QStringLiteral("dir")},
            QStringLiteral("ORDNER"),
            QStringLiteral("Ordner von tavello.ini, Tavello.imp und den COM<N>-Links\n"
                           "(Vorgabe: der aktuelle Ordner); schreibt nichts")};
}

ProgramOption userConfigOption() {
    return {{QStringLiteral("user-config")},
            QString(),
            QStringLiteral("der Ordner der Dateien des Fensters aus dem Menü:\n"
                           "$XDG_CONFIG_HOME/glimmora, meist ~/.config/glimmora")};
}

ProgramOption portsOption() {
    return {{QStringLiteral("ports")},
            QString(),
            QStringLiteral("die Ports zeigen, die es im Ordner und auf dem Rechner\n"
                           "gibt, je Zeile: PORT ZUSTAND GERÄT BY-ID ADAPTER\n"
                           "(mit Tabulatoren; ZUSTAND frei, belegt, verweigert,\n"
                           "fehlt, fremd oder fehler); öffnet jedes Gerät kurz")};
}
