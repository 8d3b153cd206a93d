// The installed manual pages as man shows them, German and English: no groff warning,
// the headings of their language, no word split at a line's end, one date; each
// English page has the sections and options of its German one.
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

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
                          "man1",
                          "Benutzerbefehle",
                          {"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN", "EXIT-STATUS",
                           "BEISPIELE", "SIEHE AUCH"},
                          {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXAMPLES", "EXIT STATUS",
                           "SEE ALSO", "RÜCKGABEWERT"}};

const PageLanguage English{
    "English",
    "en/man1",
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

} // namespace
