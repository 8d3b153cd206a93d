/*
 * Builds the options that say where the adapter is and turns their values into a folder, a port
 * number and a device path. commandLineValues collects what was typed, commandLineFirst lays it
 * over a file's values, and readAdapterChoice checks the merged map into an AdapterChoice. From
 * that, adapterFolder gives the folder and adapterTarget the device or port. The checks return
 * nullopt for success and a finished message for a problem.
 */
#include "commands/AdapterOptions.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <sys/stat.h>

#include "base/FileAccess.h"
#include "base/Language.h"
#include "commands/CommandWords.h"
#include "link/PortNames.h"
#include "link/TxPort.h"
#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"

namespace {
// Gives the free functions a tr() with a context of its own. Translations are looked up by this
// class name, so renaming it loses them.
class AdapterOptionsText {
    Q_DECLARE_TR_FUNCTIONS(AdapterOptionsText)
};

// Options that choose the same thing: the command line's replaces the file's.
const std::vector<QStringList> SameKind{{QStringLiteral("port"), QStringLiteral("device")},
                                        {QStringLiteral("dir"), QStringLiteral("user-config")}};
} // namespace

std::vector<ProgramOption> adapterOptions() {
    return {
        {{"p", "port"},
         "N",
         AdapterOptionsText::tr("serieller Port N (1...32) wie COM01...COM32 im Fenster:\n"
                                "ein Link COM<N> im Ordner, sonst /dev/ttyUSB<N-1>,\n"
                                "/dev/ttyACM<N-1> oder /dev/ttyS<N-1>. Ohne --port und\n"
                                "--device: der Port aus Zeile 1 von tavello.ini im Ordner")},
        {{"device"},
         AdapterOptionsText::tr("PFAD"),
         AdapterOptionsText::tr("dieses Gerät statt eines Ports, z. B. /dev/ttyUSB0; ein\n"
                                "Name ohne / im aktuellen Ordner, sonst unter /dev")},
        folderOption(),
        userConfigOption(),
    };
}

ProgramOption folderValueOption() {
    ProgramOption folder = folderOption();
    folder.valueNoun = AdapterOptionsText::tr("einen Ordner");
    folder.emptyIsMissing = true;
    return folder;
}

ProgramOption pauseOption() {
    return {{"pause"},
            "MS",
            AdapterOptionsText::tr("Pause zwischen zwei Kommandos in ms (Vorgabe: 2000)")};
}

ProgramOption clockStartOption() {
    return {{"jetzt"},
            AdapterOptionsText::tr("ZEIT"),
            AdapterOptionsText::tr("nur für Tests: die Uhr des PCs beginnt bei ZEIT\n"
                                   "(JJJJ-MM-TTThh:mm:ss, Jahr 1...9999) und läuft von dort\n"
                                   "weiter")};
}

ProgramOption helpOption() {
    return {{"h", "help"}, "", AdapterOptionsText::tr("diese Hilfe zeigen")};
}

ProgramOption versionOption() {
    return {{"v", "version"}, "", AdapterOptionsText::tr("die Version zeigen")};
}

UsageTexts adapterUsageTexts() {
    UsageTexts texts;
    texts.missingValue = AdapterOptionsText::tr("Der Wert zu %1 fehlt.");
    texts.unexpectedValue = AdapterOptionsText::tr("%1 nimmt keinen Wert.");
    texts.givenTwice = AdapterOptionsText::tr("%1 nur einmal angeben.");
    return texts;
}

OptionValues commandLineValues(const ProgramOptions& parser,
                               const std::vector<ProgramOption>& options) {
    OptionValues values;
    for (const ProgramOption& option : options) {
        // The last name is the long one: {"p", "port"} is stored under "port", the key that
        // readAdapterChoice looks up.
        const QString key = option.names.constLast();
        if (parser.isSet(key)) {
            values[key] = option.takesValue() ? parser.value(key) : QStringLiteral("1");
        }
    }
    return values;
}

// Works in two passes: keys of a kind that the command line touches are dropped, then its values
// are written over the rest. With port=3 in the file and --device /dev/ttyUSB0 typed, port goes
// first; left in, the map would hold both and readAdapterChoice would reject it.
OptionValues commandLineFirst(OptionValues file, const OptionValues& commandLine) {
    for (const QStringList& kind : SameKind) {
        const bool chosen = std::any_of(kind.begin(), kind.end(), [&](const QString& key) {
            return commandLine.contains(key);
        });
        for (const QString& key : kind) {
            // When the command line names neither of a kind, a file that sets both keeps both, and
            // readAdapterChoice still reports the conflict.
            if (chosen) {
                file.remove(key);
            }
        }
    }
    for (auto it = commandLine.begin(); it != commandLine.end(); ++it) {
        file[it.key()] = it.value();
    }
    return file;
}

// Stops at the first problem, so out may be partly filled when a message comes back. Expects a
// fresh AdapterChoice, since the conflict checks look at the fields stored in it.
std::optional<QString> readAdapterChoice(const OptionValues& v, AdapterChoice& out) {
    if (v.contains(QStringLiteral("port"))) {
        const QString text = v.value(QStringLiteral("port"));
        const std::optional<int> port = wholeNumber(text, 1, LastPort);
        if (!port) {
            return AdapterOptionsText::tr("--port: eine Portnummer 1...%1, nicht %2.")
                .arg(LastPort)
                .arg(quotedArgument(text));
        }
        out.port = *port;
    }
    if (v.contains(QStringLiteral("device"))) {
        out.device = v.value(QStringLiteral("device"));
        // An empty device means "none given" to adapterTarget, which would quietly go on to the
        // stored port.
        if (out.device.isEmpty()) {
            return AdapterOptionsText::tr("--device: der Pfad des Geräts fehlt.");
        }
        if (out.port != 0) {
            return AdapterOptionsText::tr("--port und --device schließen einander aus.");
        }
    }
    if (v.contains(QStringLiteral("dir"))) {
        out.dir = v.value(QStringLiteral("dir"));
        // Likewise an empty dir would stand for the current folder.
        if (out.dir.isEmpty()) {
            return AdapterOptionsText::tr("--dir: der Ordner fehlt.");
        }
    }
    out.userConfig = v.contains(QStringLiteral("user-config"));
    if (out.userConfig && !out.dir.isEmpty()) {
        return AdapterOptionsText::tr("--dir und --user-config schließen einander aus.");
    }
    return std::nullopt;
}

// out is written only on success, so a value the caller put there survives a rejected text.
std::optional<QString> readPause(const QString& text, int maxMs, int& out) {
    const std::optional<int> pause = wholeNumber(text, 0, maxMs);
    if (!pause) {
        return AdapterOptionsText::tr("--pause: eine ganze Zahl 0...%1 (ms), nicht %2.")
            .arg(maxMs)
            .arg(quotedArgument(text));
    }
    out = *pause;
    return std::nullopt;
}

std::optional<QString> readClockStart(const QString& text, std::optional<QDateTime>& out) {
    const QString format = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    const QDateTime start = QDateTime::fromString(text, format);
    if (start.isValid()) {
        if (start.date().year() < 1) {
            return AdapterOptionsText::tr("--jetzt: das Jahr %1 liegt nicht in 1...9999.")
                .arg(start.date().year());
        }
        out = start;
        return std::nullopt;
    }
    // A date and a time that each exist, but not together: skipped by the change to
    // summer time.
    const QDate date = QDate::fromString(text.section(u'T', 0, 0), format.section(u'T', 0, 0));
    const QTime time = QTime::fromString(text.section(u'T', 1), format.section(u'T', 1));
    // If both halves parse alone, the form is right and only the local time fails: where clocks go
    // from 02:00 to 03:00, 02:30 of that day ends here. An hour of 25 makes the time invalid and
    // gets the message about the form below.
    if (date.isValid() && time.isValid() && text.count(u'T') == 1) {
        return AdapterOptionsText::tr("--jetzt: %1 gibt es in der Zeitzone dieses Rechners nicht "
                                      "(Zeitumstellung).")
            .arg(quotedArgument(text));
    }
    return AdapterOptionsText::tr("--jetzt: eine Zeit JJJJ-MM-TTThh:mm:ss, nicht %1.")
        .arg(quotedArgument(text));
}

// An empty dir leaves currentDir with a trailing slash, which cleanPath removes: /home/a/ becomes
// /home/a. cleanPath works on the text alone, so ../b from /home/a gives /home/b without asking
// the disk.
QString adapterFolder(const AdapterChoice& choice, const QString& currentDir) {
    if (choice.userConfig) {
        return userConfigFolder();
    }
    if (choice.dir.startsWith(u'/')) {
        return QDir::cleanPath(choice.dir);
    }
    return QDir::cleanPath(currentDir + u'/' + choice.dir);
}

std::optional<QString> folderProblem(const QString& folder) {
    if (folder.isEmpty()) {
        return AdapterOptionsText::tr("kein Konfigurationsordner bekannt (HOME nicht gesetzt)");
    }
    // stat follows links, so a link to a folder counts as one. A folder that cannot be reached for
    // lack of rights gets the same text as a missing one.
    if (struct stat st{};
        ::stat(pathToBytes(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return AdapterOptionsText::tr("kein Ordner „%1“").arg(shownPath(folder));
    }
    return std::nullopt;
}

// With currentDir /home/a, ./x becomes /home/a/x whether it exists or not, while ttyUSB0 becomes
// /home/a/ttyUSB0 only if that name is there, otherwise /dev/ttyUSB0.
QString deviceNamed(const QString& name, const QString& currentDir) {
    if (name.startsWith(u'/')) {
        return name;
    }
    const QString here = QDir::cleanPath(currentDir + u'/' + name);
    if (name.contains(u'/')) {
        return here;
    }
    // Whatever has the name here counts, even a link that leads nowhere: the user
    // meant it, and a device under /dev of the same name is another one.
    struct stat st {};
    if (::lstat(pathToBytes(here).constData(), &st) == 0) {
        return here;
    }
    return QStringLiteral("/dev/") + name;
}

int storedPortNumber(const QString& folder, const std::function<void(const QString&)>& say) {
    QString whyNotRead;
    const std::optional<FileStart> file =
        readFileStart(folder, SettingsReadName, MaxFileBytes, &whyNotRead);
    // No file and no reason gives 0 without a word; only a reason goes to say, which has to hold a
    // function by then.
    if (!file) {
        if (!whyNotRead.isEmpty()) {
            say(notReadText(SettingsWriteName, whyNotRead));
        }
        return 0;
    }
    // A file cut off is still read: the port comes from the bytes that did arrive.
    if (file->cutOff) {
        say(cutOffText(SettingsWriteName));
    }
    return readSettings(file->bytes).comNr.value_or(0);
}

std::optional<AdapterTarget> adapterTarget(const AdapterChoice& choice, const QString& folder,
                                           const QString& currentDir,
                                           const std::function<void(const QString&)>& say) {
    if (!choice.device.isEmpty()) {
        const QString device = deviceNamed(choice.device, currentDir);
        // The resolver holds its own copy of the path and ignores its number, so it works on after
        // choice and currentDir are gone.
        return AdapterTarget{0, [device](int) { return device; }};
    }
    // The file is opened only when no port was given, so an unreadable one is not mentioned to a
    // user who named a port.
    const int number = choice.port != 0 ? choice.port : storedPortNumber(folder, say);
    if (number == 0) {
        return std::nullopt;
    }
    // The device is looked up when the resolver is called, not here, so a link made in the
    // meantime can still count.
    return AdapterTarget{number, [folder](int n) { return TxPort::defaultDevice(n, folder); }};
}

QString noPortText(const QString& folder) {
    return shownText("PortNames", ChoosePortText) +
           AdapterOptionsText::tr(" Port mit --port N oder --device PFAD angeben, oder in "
                                  "Zeile 1 von tavello.ini in ") +
           shownPath(folder) + QStringLiteral(".");
}
