// The installed bash completion, sourced into a real bash under each program's
// name and called as bash calls it on a tab, with the installed programs.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "InstalledTree.h"
#include "commands/CommandWords.h"
#include "functions/CommandRules.h"

namespace {

using Words = std::set<QString>;

// The first words of glimmora-send's table: what a command begins with.
Words commandWordSet() {
    // A phrase counts by its first word only: "stoppuhr start" and "stoppuhr stop" both give
    // "stoppuhr", which the set keeps once. Entries without a word are left out.
    Words words;
    for (const CommandWord& entry : commandWords()) {
        if (!entry.word.isEmpty()) {
            words.insert(entry.word.section(u' ', 0, 0));
        }
    }
    return words;
}

// What may follow the first word of a command: the next words of its phrases, and
// the next command's first words when the word alone is a whole command.
Words after(const QString& first) {
    // The word is compared exactly, capitals included, so callers pass it as the table spells it.
    // A word that the table lacks gives an empty set.
    Words next;
    for (const CommandWord& entry : commandWords()) {
        if (entry.word.section(u' ', 0, 0) != first) {
            continue;
        }
        // Each entry of the word adds to the result in its own way. A phrase gives its second
        // word. A lone word gives all first words if it has no argument or an optional one, marked
        // by "[", because the command may end there. A lone word with a required argument adds
        // nothing: the user has to type that value.
        if (entry.word.contains(u' ')) {
            next.insert(entry.word.section(u' ', 1, 1));
        } else if (entry.arguments.isEmpty() || entry.arguments.startsWith(u'[')) {
            const Words firsts = commandWordSet();
            next.insert(firsts.begin(), firsts.end());
        }
    }
    return next;
}

// The words of a set that begin with a prefix.
Words beginning(const Words& words, const QString& prefix) {
    // An empty prefix lets every word through, as a tab on an empty word does.
    Words out;
    for (const QString& word : words) {
        if (word.startsWith(prefix)) {
            out.insert(word);
        }
    }
    return out;
}

// What is expected when neither a link nor an adapter narrows the choice down.
Words portsOneToThirtyTwo() {
    Words all;
    for (int n = 1; n <= 32; ++n) {
        all.insert(QString::number(n));
    }
    return all;
}

// Adapters of this machine that a port number leads to (n for /dev/ttyUSB<n-1> or
// /dev/ttyACM<n-1>).
Words adapterPorts() {
    // Read from the machine that runs the test, so that an adapter plugged in there does not fail
    // the port cases: they add these numbers to what they expect. /dev/ttyUSB0 and /dev/ttyACM0
    // both stand for 1, which is kept once.
    Words found;
    for (int n = 1; n <= 32; ++n) {
        for (const char* base : {"/dev/ttyUSB", "/dev/ttyACM"}) {
            if (QFile::exists(QString::fromLatin1(base) + QString::number(n - 1))) {
                found.insert(QString::number(n));
            }
        }
    }
    return found;
}

// The result of one tab. When ran is false the other fields say little about the completion, and
// err holds what bash wrote.
struct Completion {
    bool ran = false;
    QString registered; // the function that "complete -p NAME" names
    Words offered;
    QString err;
};

// Sources the script as bash-completion does (by the program's name), then calls the
// function that it registered for the name with COMP_WORDS and COMP_CWORD set.
Completion complete(const QString& script, const QStringList& words, const QString& cwd,
                    const QString& path) {
    // $1 is the script, $2 the index of the word being completed, and the command line begins at
    // $3. Status 9 means that the script could not be sourced, 8 that it registered nothing for
    // the name. The function gets the three arguments bash gives it: the command, the current word
    // and the one before. Its own return value does not count, since the last printf sets the
    // status of the whole run.
    static const QString Driver = QStringLiteral(R"sh(source "$1" || exit 9
name="${3##*/}"
registered="$(complete -p "$name")" || exit 8
function="${registered#*-F }"; function="${function%% *}"
printf '%s\n' "$function"
COMP_WORDS=("${@:3}"); COMP_CWORD=$2
COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
"$function" "$name" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\n' "${COMPREPLY[@]}")sh");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), path);
    // The user's configuration folder is looked for below HOME, so a case can fill it inside its
    // fresh folder. XDG_CONFIG_HOME has to go as well: if set, it could lead to the real
    // configuration of whoever runs the test.
    env.insert(QStringLiteral("HOME"), cwd);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    // The "bash" after the driver becomes $0, which makes the script $1. The last word is the one
    // completed: for {"glimmora-send", "-p", ""} the index is 2.
    const ToolRun run = runTool(QStringLiteral("/bin/bash"),
                                QStringList{QStringLiteral("--norc"), QStringLiteral("--noprofile"),
                                            QStringLiteral("-c"), Driver, QStringLiteral("bash"),
                                            script, QString::number(words.size() - 1)} +
                                    words,
                                env, cwd);
    Completion c;
    c.ran = run.finished && run.status == 0;
    c.err = QString::fromUtf8(run.err);
    // With an empty COMPREPLY printf still writes one empty line. Skipping empty parts turns that
    // into no offer instead of an offer of "".
    QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty()) {
        // The driver prints the function's name before the offers, so it must be taken off first
        // or it would count as an offered word.
        c.registered = lines.takeFirst();
    }
    c.offered = Words(lines.begin(), lines.end());
    return c;
}

// One command line and what a tab at its end must offer. words needs at least the program's name,
// from which check() finds the script. contains and excludes are checked even when exactly is set:
// there they guard against an expected set that is itself wrong because it was computed from the
// table.
struct Case {
    const char* name;
    QStringList words; // the line so far; the last is the word being completed
    std::function<void(const QString& cwd)> make = nullptr;
    std::function<Words()> exactly = nullptr; // else: contains and excludes
    Words contains = {};
    Words excludes = {};
};

// A failed assertion leaves only this function; the case that called it goes on and then fails on
// its offers too. The cases link to /dev/null, which exists without any adapter, so the links are
// not dangling.
void makeLink(const QString& target, const QString& link) {
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

// Needs the installed tree and /bin/bash; if either is missing, SetUp fails and the test body does
// not run.
class BashCompletion : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix = installedPrefix();
        ASSERT_FALSE(prefix.isEmpty()) << installProblem().toStdString();
        ASSERT_TRUE(QFile::exists(QStringLiteral("/bin/bash")));
    }

    // One completion per case, in a fresh folder, by each name the script is
    // installed under.
    void check(const std::vector<Case>& cases, const QString& path) {
        // A run that fails ends the whole list, since ASSERT returns from check(). Wrong offers
        // are only recorded, and the next case follows.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QTemporaryDir cwd;
            if (c.make) {
                c.make(cwd.path());
            }
            // Only the part after the last slash names the script, so "glimmora-send" and a full
            // path ending in it lead to the same file.
            const QString name = c.words.first().section(u'/', -1);
            const QString script = prefix + "/share/bash-completion/completions/" + name;
            const Completion got = complete(script, c.words, cwd.path(), path);
            ASSERT_TRUE(got.ran) << got.err.toStdString();
            // All programs share one function; the name it is called with tells it which program's
            // words to offer.
            EXPECT_EQ(got.registered, QStringLiteral("_glimmora_complete"));
            // Sets are compared, so a surplus word fails as much as a lacking one, but the order
            // and repeated offers go unnoticed.
            if (c.exactly) {
                EXPECT_EQ(got.offered, c.exactly());
            }
            for (const QString& word : c.contains) {
                EXPECT_TRUE(got.offered.count(word)) << word.toStdString();
            }
            for (const QString& word : c.excludes) {
                EXPECT_FALSE(got.offered.count(word)) << word.toStdString();
            }
        }
    }

    QString bin() const { return prefix + "/bin"; }
    // Without the prefix's bin/, for the runs in which the installed program is reached by the
    // path typed or is to be replaced by another.
    QString systemPath() const { return QStringLiteral("/usr/bin:/bin"); }

    QString prefix;
};

TEST_F(BashCompletion, OffersOptionsWordsAndPortsOfTheInstalledPrograms) {
    // Gives a function, not a set, so that the adapters are looked up when the case is checked.
    // links is captured by value because the function outlives the argument.
    const auto ports = [](const Words& links) {
        return [links] {
            Words want = links;
            const Words adapters = adapterPorts();
            want.insert(adapters.begin(), adapters.end());
            return want;
        };
    };
    // The words are split as bash splits them: "=" is a word of its own there, so "--port=" before
    // the cursor arrives as "--port", "=" and "". An empty last word is a tab after a space.
    const std::vector<Case> cases = {
        {"command words", {"glimmora-send", ""}, nullptr, commandWordSet},
        {"a word begun",
         {"glimmora-send", "imp"},
         nullptr,
         [] {
             // Written out instead of taken from the table, so that one case does not depend on
             // the table's own spelling and reading.
             return Words{"impulse", "impuls1000", "impuls200"};
         }},
        {"options",
         {"glimmora-send", "--"},
         nullptr,
         nullptr,
         {"--port", "--device", "--dir", "--user-config", "--dry-run", "--pause", "--quiet",
          "--help", "--version"},
         {"uhr"}},
        {"short options", {"glimmora-send", "-"}, nullptr, nullptr, {"-p", "-n", "-q", "--port"}},
        {"after an option's value",
         {"glimmora-send", "--pause", "500", ""},
         nullptr,
         commandWordSet},
        {"after a command",
         {"glimmora-send", "-p", "3", "uhr", "d"},
         nullptr,
         [] { return beginning(after("uhr"), "d"); }},
        {"the next word of a phrase",
         {"glimmora-send", "stoppuhr", ""},
         nullptr,
         [] { return after("stoppuhr"); },
         {"start", "stop", "reset"},
         {"uhr"}},
        {"a phrase or the next command",
         {"glimmora-send", "uhr", ""},
         nullptr,
         [] { return after("uhr"); },
         {"stellen", "datum"}},
        {"after a whole phrase",
         {"glimmora-send", "zaehler", "reset", ""},
         nullptr,
         commandWordSet},
        {"a phrase's own value is typed",
         {"glimmora-send", "timer", "alarm", ""},
         nullptr,
         [] { return Words{}; }},
        {"no options among the commands",
         {"glimmora-send", "uhr", "--p"},
         nullptr,
         [] { return Words{}; }},
        {"a word's own value is typed",
         {"glimmora-send", "taste", ""},
         nullptr,
         [] { return Words{}; }},
        {"the text of kdo is typed",
         {"glimmora-send", "uhr", "KDO", ""},
         nullptr,
         [] { return Words{}; }},
        {"ports of COM links in the folder",
         {"glimmora-send", "-p", ""},
         [](const QString& cwd) {
             // The names differ in case on purpose: COM and com must both count, and only the
             // number is offered.
             makeLink("/dev/null", cwd + "/COM3");
             makeLink("/dev/null", cwd + "/com12");
         },
         ports({"3", "12"})},
        {"ports of the folder given by --dir",
         {"glimmora-send", "--dir", "uhr", "--port", "1"},
         [](const QString& cwd) {
             // The folder is named like a command: after --dir, "uhr" has to be read as the
             // option's value. COM3 lies in the current folder, which --dir replaces; the begun
             // "1" would hide a 3 anyway.
             ASSERT_TRUE(QDir(cwd).mkdir("uhr"));
             makeLink("/dev/null", cwd + "/uhr/Com17");
             makeLink("/dev/null", cwd + "/COM3");
         },
         [] {
             // Adapters are filtered by the same begun word: port 12 stays, port 2 goes.
             Words want{"17"};
             for (const QString& n : adapterPorts()) {
                 if (n.startsWith(u'1')) {
                     want.insert(n);
                 }
             }
             return want;
         }},
        {"ports of the user's folder",
         {"glimmora-send", "--user-config", "--port", "=", ""},
         [](const QString& home) {
             // home is the case's fresh folder, which complete() sets as HOME.
             ASSERT_TRUE(QDir(home).mkpath(".config/glimmora"));
             makeLink("/dev/null", home + "/.config/glimmora/COM5");
         },
         ports({"5"})},
        {"all ports when none leads anywhere",
         {"glimmora-send", "-p", ""},
         nullptr,
         [] { return adapterPorts().empty() ? portsOneToThirtyTwo() : adapterPorts(); }},
        {"devices",
         {"glimmora-send", "--device", ""},
         [](const QString& cwd) { makeLink("/dev/null", cwd + "/COM2"); },
         nullptr,
         {"COM2"}},
        {"folders for --dir",
         {"glimmora-send", "--dir", ""},
         [](const QString& cwd) {
             ASSERT_TRUE(QDir(cwd).mkdir("uhr"));
             // A plain file beside the folder, which must not be offered: --dir takes folders
             // only.
             QFile file(cwd + "/datei");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         [] { return Words{"uhr"}; }},
        {"the languages",
         {"glimmora-send", "--sprache", ""},
         nullptr,
         [] {
             return Words{"de", "en"};
         }},
        {"a language begun",
         {"glimmora-send", "--sprache", "=", "e"},
         nullptr,
         [] { return Words{"en"}; }},
        {"commands after the language",
         {"glimmora-send", "--sprache", "en", ""},
         nullptr,
         commandWordSet},
        {"the brightness levels",
         {"glimmora-send", "helligkeit", ""},
         nullptr,
         [] {
             // Built with the program's own brightnessWord(), so a level added to the captions is
             // expected here without a change to the test.
             Words levels;
             for (int k = 0; k < int(BrightnessCaptions.size()); ++k) {
                 levels.insert(brightnessWord(k));
             }
             return levels;
         }},
        {"a level begun",
         {"glimmora-send", "uhr", "Helligkeit", "a"},
         nullptr,
         [] {
             // Two things at once: a command is completed behind another one, and "Helligkeit" is
             // recognised despite its capital.
             return Words{"auto", "auto-min"};
         }},
        {"the colours in either language",
         {"glimmora-send", "farbe", "zeit", ""},
         nullptr,
         [] {
             // Both languages are offered whatever language is set; a word that is the same in
             // both stands in the set once. LastColour is itself a colour, hence the <=. The few
             // words listed under contains are fixed by hand.
             Words colours{"<", ">"};
             for (int n = 0; n <= LastColour; ++n) {
                 colours.insert(colourWord(n));
                 colours.insert(englishColourWord(n));
             }
             return colours;
         },
         {"rt", "rd", "ye", "hlbl", "ltbl", "@@", "drgb"}},
        {"a colour begun",
         {"glimmora-send", "farbe", "datum", "r"},
         nullptr,
         [] {
             // The begun letter filters the words of both languages together.
             return Words{"rt", "rs", "rd"};
         }},
        {"commands after a colour",
         {"glimmora-send", "farbe", "zeit", "rd", ""},
         nullptr,
         commandWordSet},
        {"what is shown",
         {"glimmora-send", "anzeige", ""},
         nullptr,
         [] {
             return Words{"zeit", "datum"};
         }},
        {"the random numbers or the next command",
         {"glimmora-send", "zufall", ""},
         nullptr,
         nullptr,
         {"kurz", "lang", "stop", "muster", "uhr"}},
        {"the monitor's languages",
         {"glimmora-monitor", "--sprache", ""},
         nullptr,
         [] {
             return Words{"de", "en"};
         }},
        {"the bridge's languages",
         {"glimmora-mqtt", "--sprache", ""},
         nullptr,
         [] {
             return Words{"de", "en"};
         }},
        {"the monitor's options",
         {"glimmora-monitor", "--"},
         nullptr,
         nullptr,
         {"--dir", "--port", "--device", "--json", "--help", "--version"},
         {"--user-config", "--dry-run"}},
        {"the monitor has no commands", {"glimmora-monitor", ""}, nullptr, [] { return Words{}; }},
        {"the monitor's ports",
         {"glimmora-monitor", "--port", ""},
         [](const QString& cwd) { makeLink("/dev/null", cwd + "/COM4"); },
         ports({"4"})},
        {"the bridge's options",
         {"glimmora-mqtt", "--"},
         nullptr,
         nullptr,
         {"--broker", "--id", "--device", "--port", "--config", "--cafile", "--password-file",
          "--no-discovery", "--remove-discovery", "--web", "--web-password-file", "--web-cert",
          "--web-key"},
         {"--json"}},
        {"the bridge's files",
         {"glimmora-mqtt", "--config", ""},
         [](const QString& cwd) {
             // An empty file will do, as the completion offers names and the bridge is not
             // started. The name comes without a folder because bash runs inside cwd.
             QFile file(cwd + "/wohnzimmer.conf");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         [] { return Words{"wohnzimmer.conf"}; }},
        {"the web page's hash file",
         {"glimmora-mqtt", "--web-password-file", ""},
         [](const QString& cwd) {
             QFile file(cwd + "/web.hash");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         [] { return Words{"web.hash"}; }},
    };
    // By name through PATH, as installed, and by the path typed.
    check(cases, bin() + u':' + systemPath());
    // The same cases once more with the program's full path as first word. PATH now lacks the
    // prefix's bin/, so looking up the bare name does not lead to the installed program; the words
    // must still be complete.
    std::vector<Case> byPath;
    for (const Case& c : cases) {
        Case typed = c;
        // Changes the copy only. The script is still found, because check() cuts the folder off
        // again.
        typed.words[0] = bin() + u'/' + c.words[0];
        byPath.push_back(typed);
    }
    check(byPath, systemPath());
}

// A glimmora-send that does not know --list-words still has its words completed,
// from its help; one that is not there at all gets no completion and no error.
TEST_F(BashCompletion, WordsWithoutListWordsAndWithoutTheProgram) {
    QTemporaryDir older;
    QFile wrapper(older.filePath(QStringLiteral("glimmora-send")));
    ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
    // Refuses --list-words with a message and status 2, and hands every other call to the
    // installed program, so --help still gives the real text.
    wrapper.write("#!/bin/sh\n"
                  "[ \"$1\" = --list-words ] && { echo \"unbekannte Option\" >&2; exit 2; }\n"
                  "exec '" +
                  bin().toUtf8() + "/glimmora-send' \"$@\"\n");
    wrapper.close();
    // Without the execute bit the shell would pass over the wrapper when it searches PATH.
    ASSERT_TRUE(wrapper.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    // The wrapper's folder comes first in PATH, so it is found before a glimmora-send in /usr/bin.
    // The full set of command words is expected, as from the current program.
    check({{"older program", {"glimmora-send", ""}, nullptr, commandWordSet}},
          older.path() + u':' + systemPath());

    // Nothing but bash's builtins: not even an installed glimmora-send is found.
    QTemporaryDir cwd;
    // An empty folder as the whole PATH. bash itself still starts, because complete() calls it by
    // its absolute path.
    QTemporaryDir empty;
    const Completion none = complete(prefix + "/share/bash-completion/completions/glimmora-send",
                                     {"glimmora-send", "--"}, cwd.path(), empty.path());
    ASSERT_TRUE(none.ran) << none.err.toStdString();
    EXPECT_TRUE(none.offered.empty());
    // A "command not found" would land in the middle of the line the user is typing.
    EXPECT_TRUE(none.err.isEmpty()) << none.err.toStdString();
}

} // namespace
