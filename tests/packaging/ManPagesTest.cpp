// The installed manual pages as man shows them, German and English: no groff warning,
// the headings of their language, no word split at a line's end, one date; each
// English page has the sections and options of its German one.
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <ostream>
#include <set>

#include "InstalledTree.h"

namespace {

const QStringList Programs{"glimmora", "glimmora-send", "glimmora-monitor", "glimmora-mqtt"};

struct PageLanguage {
    const char* name;
    const char* folder;   // under share/man
    const char* title;    // in the middle of the first line
    QStringList headings; // on every page
    QStringList foreign;  // on none
};

// For the names of the test cases.
void PrintTo(const PageLanguage* language, std::ostream* os) {
    *os << language->name;
}

const PageLanguage German{"German",
                          "de/man1",
                          "Benutzerbefehle",
                          {"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN", "EXIT-STATUS",
                           "BEISPIELE", "SIEHE AUCH"},
                          {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXAMPLES", "EXIT STATUS",
                           "SEE ALSO", "RÜCKGABEWERT"}};

const PageLanguage English{
    "English",
    "man1",
    "User Commands",
    {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES", "SEE ALSO"},
    {"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN", "EXIT-STATUS", "BEISPIELE",
     "SIEHE AUCH", "RÜCKGABEWERT"}};

// Every German heading and its English.
const std::map<QString, QString> HeadingInEnglish{{"BEZEICHNUNG", "NAME"},
                                                  {"ÜBERSICHT", "SYNOPSIS"},
                                                  {"BESCHREIBUNG", "DESCRIPTION"},
                                                  {"KOMMANDOS", "COMMANDS"},
                                                  {"THEMEN", "TOPICS"},
                                                  {"OPTIONEN", "OPTIONS"},
                                                  {"AUSGABE", "OUTPUT"},
                                                  {"DATEIEN", "FILES"},
                                                  {"UMGEBUNG", "ENVIRONMENT"},
                                                  {"EXIT-STATUS", "EXIT STATUS"},
                                                  {"BEISPIELE", "EXAMPLES"},
                                                  {"SIEHE AUCH", "SEE ALSO"},
                                                  {"HOME ASSISTANT", "HOME ASSISTANT"}};

class ManPages : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix = installedPrefix();
        ASSERT_FALSE(prefix.isEmpty()) << installProblem().toStdString();
        man = QStandardPaths::findExecutable(QStringLiteral("man"));
        if (man.isEmpty()) {
            GTEST_SKIP() << "man is not installed (Debian package man-db)";
        }
    }
    QString page(const PageLanguage& language, const QString& program) const {
        return prefix + "/share/man/" + language.folder + "/" + program + ".1.gz";
    }
    // The page as man renders it, with the warnings of groff on standard error. Without
    // a width as lintian asks for them (device utf8, 80 columns: man ignores MANWIDTH
    // when given a device); with one as a terminal of that width shows it.
    ToolRun render(const QString& file, int width = 0) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("MANROFFSEQ"), QString());
        QStringList arguments{QStringLiteral("--warnings"), QStringLiteral("-E"),
                              QStringLiteral("UTF-8"), QStringLiteral("-l")};
        if (width == 0) {
            arguments << QStringLiteral("-Tutf8");
        } else {
            env.insert(QStringLiteral("MANWIDTH"), QString::number(width));
        }
        ToolRun run = runTool(man, arguments << file, env);
        // Bold and underline are written by overstriking: a character, a backspace.
        run.out =
            QString::fromUtf8(run.out).remove(QRegularExpression(QStringLiteral(".\x08"))).toUtf8();
        return run;
    }
    // The rendered page's lines without the header and the footer line.
    static QStringList body(const ToolRun& run) {
        QStringList lines = QString::fromUtf8(run.out).trimmed().split(u'\n');
        if (lines.size() >= 2) {
            lines = lines.mid(1, lines.size() - 2);
        }
        return lines;
    }
    // Headings are the lines that begin at the left margin.
    static QStringList headings(const ToolRun& run) {
        QStringList found;
        for (const QString& line : body(run)) {
            if (!line.isEmpty() && !line.front().isSpace()) {
                found << line.trimmed();
            }
        }
        return found;
    }
    QString prefix;
    QString man;
};

class InstalledManPages : public ManPages,
                          public ::testing::WithParamInterface<const PageLanguage*> {};

TEST_P(InstalledManPages, EveryProgramHasOneThatRendersWithoutWarnings) {
    const PageLanguage& language = *GetParam();
    const QStringList pages = QDir(prefix + "/share/man/" + language.folder)
                                  .entryList({QStringLiteral("*.1.gz")}, QDir::Files);
    QStringList expected;
    for (const QString& program : Programs) {
        expected << program + ".1.gz";
    }
    expected.sort();
    EXPECT_EQ(pages.join(u' ').toStdString(), expected.join(u' ').toStdString());
    for (const QString& program : Programs) {
        SCOPED_TRACE(program.toStdString());
        const ToolRun run = render(page(language, program));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QString header = QString::fromUtf8(run.out).trimmed().section(u'\n', 0, 0);
        EXPECT_TRUE(header.contains(QLatin1String(language.title))) << header.toStdString();
        const QStringList found = headings(run);
        for (const QString& heading : language.headings) {
            EXPECT_TRUE(found.contains(heading)) << heading.toStdString();
        }
        for (const QString& heading : language.foreign) {
            EXPECT_FALSE(found.contains(heading)) << heading.toStdString();
        }
    }
}

// groff hyphenates with English patterns, which split German words wrongly
// ("Ze-ichen") and paths, options and variables in either language
// ("XDG_CON-FIG_HOME"); a hyphen it adds is U+2010 at the end of a line.
TEST_P(InstalledManPages, NoWordIsSplitAtAnyWidth) {
    const PageLanguage& language = *GetParam();
    for (const QString& program : Programs) {
        for (const int width : {40, 57, 80}) {
            SCOPED_TRACE(program.toStdString() + " at " + std::to_string(width));
            const ToolRun run = render(page(language, program), width);
            ASSERT_TRUE(run.finished);
            const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
            // groff fits the header into the width: it took effect.
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_LE(lines.front().size(), width);
            for (const QString& line : lines) {
                EXPECT_FALSE(line.endsWith(QChar(0x2010))) << line.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, InstalledManPages, ::testing::Values(&German, &English),
                         [](const ::testing::TestParamInfo<const PageLanguage*>& info) {
                             return std::string(info.param->name);
                         });

TEST_F(ManPages, AllCarryTheSameDateInOneFormat) {
    std::set<QString> dates;
    const QRegularExpression footer(QStringLiteral(R"(^\S.*\s(\d{4}-\d{2}-\d{2})\s+\S+\(1\)$)"));
    for (const PageLanguage* language : {&German, &English}) {
        for (const QString& program : Programs) {
            SCOPED_TRACE(program.toStdString() + " in " + language->name);
            const ToolRun run = render(page(*language, program));
            ASSERT_TRUE(run.finished);
            const QStringList lines =
                QString::fromUtf8(run.out).trimmed().split(u'\n', Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            // The last line: the source, the date of .TH and the page's name again.
            const QRegularExpressionMatch match = footer.match(lines.last());
            ASSERT_TRUE(match.hasMatch()) << lines.last().toStdString();
            dates.insert(match.captured(1));
        }
    }
    EXPECT_EQ(dates.size(), 1u);
}

// An English page that lags behind its German one lacks a section or an option.
TEST_F(ManPages, EachEnglishPageHasTheSectionsAndOptionsOfItsGermanOne) {
    const QRegularExpression option(QStringLiteral(R"(--[a-z][a-z-]*)"));
    // Sorted and joined, so that a difference reads as text.
    const auto options = [&](const ToolRun& run) {
        std::set<QString> found;
        for (const QRegularExpressionMatch& m : option.globalMatch(QString::fromUtf8(run.out))) {
            found.insert(m.captured());
        }
        return QStringList(found.begin(), found.end()).join(u' ').toStdString();
    };
    for (const QString& program : Programs) {
        SCOPED_TRACE(program.toStdString());
        const ToolRun german = render(page(German, program));
        const ToolRun english = render(page(English, program));
        ASSERT_TRUE(german.finished && english.finished);
        QStringList translated;
        for (const QString& heading : headings(german)) {
            const auto known = HeadingInEnglish.find(heading);
            EXPECT_TRUE(known != HeadingInEnglish.end())
                << "no English for " << heading.toStdString();
            translated << (known == HeadingInEnglish.end() ? heading : known->second);
        }
        EXPECT_EQ(headings(english).join(u'|').toStdString(), translated.join(u'|').toStdString());
        EXPECT_EQ(options(english), options(german));
    }
}

// man takes the folder of the locale's language when the system has that locale, and
// the plain man1 otherwise: a locale that is not installed reaches man as "C". The
// programs speak English there all the same, and so must the page that man finds.
TEST_F(ManPages, ManFindsThePageInTheLanguageOfThePrograms) {
    QTemporaryDir locales; // LOCPATH: the locales this test gives the system
    ASSERT_TRUE(locales.isValid());
    const bool german =
        runTool(QStringLiteral("localedef"),
                {"-i", "de_DE", "-f", "UTF-8", locales.filePath(QStringLiteral("de_DE.UTF-8"))})
            .status == 0;
    struct Case {
        const char* name;
        const char* lang;
        const char* language; // LANGUAGE
        QStringList options;
        const PageLanguage* page;
        bool needsGerman = false;
    };
    const std::vector<Case> cases = {
        {"an English locale the system lacks", "en_GB.UTF-8", "", {}, &English},
        {"English chosen by LANGUAGE", "C.UTF-8", "en", {}, &English},
        {"a German locale", "de_DE.UTF-8", "", {}, &German, true},
        {"German asked for by name", "C.UTF-8", "", {"-L", "de"}, &German},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsGerman && !german) {
            std::cout << "no German locale made (localedef, Debian package locales): " << c.name
                      << " left out\n";
            continue;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "MANOPT", "MANPAGER"}) {
            env.remove(QLatin1String(variable));
        }
        env.insert("LOCPATH", locales.path());
        env.insert("LANG", QLatin1String(c.lang));
        env.insert("LANGUAGE", QLatin1String(c.language));
        env.insert("MANPATH", prefix + "/share/man");
        env.insert("MAN_NO_LOCALE_WARNING", "1");
        for (const QString& program : Programs) {
            SCOPED_TRACE(program.toStdString());
            const ToolRun where = runTool(man, QStringList(c.options) << "-w" << program, env);
            ASSERT_TRUE(where.finished);
            EXPECT_EQ(QString::fromUtf8(where.out).trimmed(), page(*c.page, program));
            // As shown: the headings of its language, whole on a terminal of any charset.
            const ToolRun shown = runTool(man,
                                          QStringList(c.options) << "-P"
                                                                 << "cat" << program,
                                          env);
            ASSERT_TRUE(shown.finished);
            const QString text =
                QString::fromUtf8(shown.out).remove(QRegularExpression(QStringLiteral(".\x08")));
            EXPECT_TRUE(text.contains(c.page->headings.front())) << text.left(300).toStdString();
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        }
    }
}

} // namespace
