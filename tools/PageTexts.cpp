// Writes the web page's table of the window (src/web/page/texts.json) from the
// window's control table, the core's rules and the translations: sections in their
// order, every control with its name, caption, tool tip and initial text in German
// and English, and the command word each button sends. The page reads this table
// and decides nothing itself; a test compares the file with this program's output.
//
//     glimmora_page_texts OUT.json
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

#include "adapter/PulseRules.h"
#include "base/Language.h"
#include "commands/CommandWords.h"
#include "functions/CommandRules.h"
#include "functions/FixedCommands.h"
#include "settings/SettingsFile.h"
#include "window/ControlTable.h"

using namespace Qt::StringLiterals;

namespace {

// The page's own texts, which the window has not.
struct PageText {
    const char* key;
    const char* german;
};
// clang-format off
const PageText PageTexts[] = {
    {"history",   QT_TRANSLATE_NOOP("WebPage", "Letzte Befehle")},
    {"time",      QT_TRANSLATE_NOOP("WebPage", "Zeit")},
    {"source",    QT_TRANSLATE_NOOP("WebPage", "Von")},
    {"words",     QT_TRANSLATE_NOOP("WebPage", "Befehl")},
    {"bytes",     QT_TRANSLATE_NOOP("WebPage", "Bytes")},
    {"status",    QT_TRANSLATE_NOOP("WebPage", "Status")},
    {"clock",     QT_TRANSLATE_NOOP("WebPage", "Uhr")},
    {"thisClock", QT_TRANSLATE_NOOP("WebPage", "diese Uhr")},
    {"allClocks", QT_TRANSLATE_NOOP("WebPage", "alle Uhren")},
    {"offline",   QT_TRANSLATE_NOOP("WebPage", "Keine Verbindung zur Bridge, neuer Versuch läuft …")},
    {"password",  QT_TRANSLATE_NOOP("WebPage", "Passwort")},
    {"login",     QT_TRANSLATE_NOOP("WebPage", "Anmelden")},
    {"queued",    QT_TRANSLATE_NOOP("WebPage", "angenommen, Antwort folgt")},
    {"language",  QT_TRANSLATE_NOOP("WebPage", "English")},
};
// clang-format on

// What a button does on the page: the window's command word with its box, or a
// step of a shown value that the core's table gives.
struct Action {
    QString word;     // sent, with the box's text after it
    QString box;      // the box whose text follows the word
    QJsonArray local; // done on the page: ["colour", display, dir], ...
};

QJsonArray local(std::initializer_list<QJsonValue> items) {
    return QJsonArray(items);
}

std::map<QString, Action> actions() {
    std::map<QString, Action> a{
        {u"Z_Plus"_s, {QString::fromLatin1(CountWord), u"Z_Dat"_s, {}}},
        {u"S_Set"_s, {QString::fromLatin1(StopwatchWord), u"S_Zeit"_s, {}}},
        {u"T_Set"_s, {QString::fromLatin1(RunTimeWord), u"T_Zeit"_s, {}}},
        {u"Command3"_s, {QString::fromLatin1(AlarmInWord), u"T_Zeit"_s, {}}},
        {u"A_Set"_s, {QString::fromLatin1(AlarmWord), u"A_Dat"_s, {}}},
        {u"U_Set"_s, {QString::fromLatin1(ClockSetWord), u"U_Dat"_s, {}}},
        {u"U_PCU"_s, {QString::fromLatin1(ClockWord), {}, {}}},
        {u"U_PCD"_s, {QString::fromLatin1(DateWord), {}, {}}},
        {u"R_Muster"_s, {QString::fromLatin1(PatternWord), u"R_Dat"_s, {}}},
        {u"SetTa"_s, {QString::fromLatin1(NotAvailableWord), {}, {}}},
        {u"Ta"_s, {{}, {}, local({u"key"_s})}},
        {u"Preset"_s, {{}, {}, local({u"preset"_s})}},
        {u"I_Set"_s, {{}, {}, local({u"upload"_s, u"impulse"_s})}},
        {u"A_FIdxSet(0)"_s, {{}, {}, local({u"digits"_s, QString::fromLatin1(DigitColoursWord)})}},
    };
    for (const FixedCommand& f : Fixed::All) {
        a[QString::fromLatin1(f.control)] = {f.commandWord(), {}, {}};
    }
    for (const AdapterByte& pulse : PulseBytes) {
        a[QString::fromLatin1(pulse.control)] = {pulse.commandWord(), {}, {}};
    }
    for (int k = 0; k < 2; ++k) {
        a[u"D_Send(%1)"_s.arg(k)] = {QString::fromLatin1(DataWord), u"D_Dat(%1)"_s.arg(k), {}};
        const QString word = QString::fromLatin1(DisplayColourWords[std::size_t(k)]);
        a[u"A_FSet(%1)"_s.arg(k)] = {{}, {}, local({u"colourSet"_s, k, word})};
        a[u"A_Fup(%1)"_s.arg(k)] = {{}, {}, local({u"colour"_s, k, 1})};
        a[u"A_Fdwn(%1)"_s.arg(k)] = {{}, {}, local({u"colour"_s, k, -1})};
    }
    for (int k = 0; k < 10; ++k) {
        a[u"A_Hell(%1)"_s.arg(k)] = {
            QString::fromLatin1(BrightnessWord) + u' ' + brightnessWord(k), {}, {}};
        a[u"Send(%1)"_s.arg(k)] = {QString::fromLatin1(DirectWord), u"TxDat(%1)"_s.arg(k), {}};
    }
    for (int k = 1; k <= 6; ++k) {
        a[u"A_FITx(%1)"_s.arg(k)] = {
            QString::fromLatin1(RgbWord) + u" %1"_s.arg(k), u"A_FIDat(%1)"_s.arg(k), {}};
    }
    for (int k = 0; k < 6; ++k) {
        a[u"A_FIdxup(%1)"_s.arg(k)] = {{}, {}, local({u"digit"_s, k, 1})};
        a[u"A_FIdxdwn(%1)"_s.arg(k)] = {{}, {}, local({u"digit"_s, k, -1})};
    }
    for (int k = 0; k < 5; ++k) {
        a[u"msUp(%1)"_s.arg(k)] = {{}, {}, local({u"pulse"_s, k, 1})};
        a[u"msDown(%1)"_s.arg(k)] = {{}, {}, local({u"pulse"_s, k, -1})};
    }
    return a;
}

// A word that the command lines do not know would be refused by the bridge.
void checkWord(const QString& word, const QStringList& known) {
    QString part = word;
    while (!part.isEmpty() && !known.contains(part)) {
        part.truncate(std::max<qsizetype>(part.lastIndexOf(u' '), 0));
    }
    if (part.isEmpty()) {
        std::fprintf(stderr, "no command word: %s\n", qPrintable(word));
        std::exit(1);
    }
}

// A text in both languages: one string when they are the same.
QJsonValue both(const std::function<QString()>& text) {
    installLanguage(Language::German, QtTexts::Skipped);
    const QString german = text();
    installLanguage(Language::English, QtTexts::Skipped);
    const QString english = text();
    if (german == english) {
        return german;
    }
    return QJsonArray{german, english};
}

// The controls the page has: the bridge holds the port, so the port list, its
// switches and "Ende" stay in the window.
bool onPage(const ControlSpec& row) {
    static const QStringList portControls{u"COM_Port"_s, u"StartKdo"_s, u"StopKdo"_s, u"RS5"_s,
                                          u"EndKdo"_s,   u"Line4"_s,    u"Timer1"_s};
    return !portControls.contains(row.name);
}

QString kindOf(const ControlSpec& row) {
    if (row.kind == Kind::Button) {
        return u"b"_s;
    }
    if (row.kind == Kind::Label) {
        return u"l"_s;
    }
    // A box that the program writes: the lamp, the colour names, the pulse times.
    return (row.flags & (MenuBackground | FaceBackground)) ? u"d"_s : u"x"_s;
}

// The arrays whose elements of one index belong together (a box over its buttons and
// label, a colour between its arrows): on a narrow screen they stay together.
bool inColumns(const ControlSpec& row) {
    static const QStringList stacked{u"A_Fdwn"_s, u"A_FSet"_s,    u"A_Fup"_s,     u"A_FIDat"_s,
                                     u"A_FITx"_s, u"A_FIdxDat"_s, u"A_FIdxdwn"_s, u"A_FIdxup"_s,
                                     u"ms"_s,     u"msDown"_s,    u"msUp"_s,      u"K_Lbl"_s};
    return row.index != NoIndex && stacked.contains(row.name);
}

QJsonObject control(const ControlSpec& row, int line, const std::map<QString, Action>& acts,
                    const QStringList& words) {
    QJsonObject c{{u"id"_s, row.objectName()}, {u"k"_s, kindOf(row)}, {u"r"_s, line}};
    if (inColumns(row)) {
        c[u"col"_s] = row.index;
    }
    const QJsonValue caption = both([&] { return shownCaption(row); });
    if (caption != QJsonValue(QString())) {
        c[u"c"_s] = caption;
    }
    if (!row.toolTip.isEmpty()) {
        c[u"t"_s] = both([&] { return shownToolTip(row); });
    }
    if (row.kind == Kind::Button) {
        const auto found = acts.find(row.objectName());
        if (found == acts.end()) {
            std::fprintf(stderr, "no action for %s\n", qPrintable(row.objectName()));
            std::exit(1);
        }
        const Action& a = found->second;
        if (!a.word.isEmpty()) {
            checkWord(a.word, words);
            c[u"w"_s] = a.word;
        }
        if (!a.box.isEmpty()) {
            c[u"box"_s] = a.box;
        }
        if (!a.local.isEmpty()) {
            if (a.local.size() > 1 && a.local.last().isString()) {
                checkWord(a.local.last().toString(), words);
            }
            c[u"do"_s] = a.local;
        }
    }
    return c;
}

QJsonArray sections() {
    const std::map<QString, Action> acts = actions();
    const QStringList words = commandWordList();
    QJsonArray out;
    QJsonObject current;
    QJsonArray controls;
    int line = 0;
    int lineY = -1000;
    const auto flush = [&] {
        if (!current.isEmpty()) {
            current[u"controls"_s] = controls;
            out.append(current);
        }
        controls = {};
        line = 0;
        lineY = -1000;
    };
    for (const ControlSpec& row : controlTable()) {
        if (row.kind == Kind::Section) {
            flush();
            current = {{u"id"_s, row.name}, {u"c"_s, both([&] { return shownCaption(row); })}};
            continue;
        }
        if (!onPage(row)) {
            continue;
        }
        // Controls within 150 twips of height stand on one line of the section.
        const int y = row.section == OnWindow ? row.y - 12480 : row.y;
        if (y - lineY > 150) {
            ++line;
            lineY = y;
        }
        controls.append(control(row, line, acts, words));
    }
    flush();
    return out;
}

QJsonObject colours() {
    QJsonArray up;
    QJsonArray down;
    QJsonArray word;
    for (int n = 0; n <= LastColour; ++n) {
        up.append(colourUp(n));
        down.append(colourDown(n));
        word.append(colourWord(n));
    }
    const auto names = [](bool caption) {
        return both([caption] {
            const QString all = shownText("CommandRules", QString::fromLatin1(ColourNamesText));
            QStringList list;
            for (int n = 0; n <= LastColour; ++n) {
                list << (caption ? colourCaption(all, n) : colourName(all, n));
            }
            return list.join(u'|');
        });
    };
    return {{u"up"_s, up},
            {u"down"_s, down},
            {u"word"_s, word},
            {u"name"_s, names(false)},
            {u"caption"_s, names(true)}};
}

// The arrows of the pulse times, as the core steps each value 0..255: the new value
// (two hexadecimal digits for each value), and the status text as an index into "say"
// (0: none); a refused step keeps the value and every box as it is.
QJsonObject pulses() {
    QStringList said{QString()};
    const auto sayIndex = [&said](const QString& german) {
        qsizetype at = said.indexOf(german);
        if (at < 0) {
            said << german;
            at = said.size() - 1;
        }
        return QString::number(at);
    };
    installLanguage(Language::German, QtTexts::Skipped);
    const auto hex = [](int value) { return u"%1"_s.arg(value, 2, 16, QChar(u'0')); };
    QString up;
    QString upSay;
    for (int v = 0; v < 256; ++v) {
        const PulseStep s = stepUp(static_cast<quint8>(v));
        up += hex(s.value);
        upSay += sayIndex(s.message);
    }
    QJsonArray down;
    QJsonArray downSay;
    QJsonArray refused;
    for (int k = 0; k < 5; ++k) {
        QString values;
        QString say;
        QString no;
        for (int v = 0; v < 256; ++v) {
            const PulseStep s = stepDown(k, static_cast<quint8>(v));
            values += hex(s.value);
            say += sayIndex(s.message);
            no += s.refused ? u'1' : u'0';
        }
        down.append(values);
        downSay.append(say);
        refused.append(no);
    }
    QJsonArray texts;
    for (const QString& german : said) {
        texts.append(both([&german] { return shownText("PulseRules", german); }));
    }
    QJsonArray presets;
    for (quint8 v : PulsePresets) {
        presets.append(int(v));
    }
    return {{u"up"_s, up},           {u"upSay"_s, upSay},     {u"down"_s, down},
            {u"downSay"_s, downSay}, {u"refused"_s, refused}, {u"say"_s, texts},
            {u"presets"_s, presets}};
}

QJsonObject pageTexts() {
    QJsonObject page;
    for (const PageText& t : PageTexts) {
        page[QString::fromLatin1(t.key)] =
            both([&t] { return QCoreApplication::translate("WebPage", t.german); });
    }
    return {{u"sections"_s, sections()}, {u"colours"_s, colours()},
            {u"pulses"_s, pulses()},     {u"page"_s, page},
            {u"boxMax"_s, MaxBoxText},   {u"title"_s, both([] { return formCaption(); })}};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: glimmora_page_texts OUT.json\n");
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    out.write(QJsonDocument(pageTexts()).toJson(QJsonDocument::Compact));
    out.write("\n");
    return out.flush() ? 0 : 1;
}
