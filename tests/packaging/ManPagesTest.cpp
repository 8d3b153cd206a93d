// The installed manual pages as man shows them: no groff warning, German headings,
// no word split by English hyphenation, one date format.
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <set>

#include "InstalledTree.h"

namespace {

const QStringList Programs{"glimmora", "glimmora-send", "glimmora-monitor", "glimmora-mqtt"};

class InstalledManPages : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix = installedPrefix();
        ASSERT_FALSE(prefix.isEmpty()) << installProblem().toStdString();
        man = QStandardPaths::findExecutable(QStringLiteral("man"));
        if (man.isEmpty()) {
            GTEST_SKIP() << "man is not installed (Debian package man-db)";
        }
    }
    QString page(const QString& program) const {
        return prefix + "/share/man/man1/" + program + ".1.gz";
    }
    // The page as man renders it for a terminal of the given width, with the
    // warnings of groff on standard error, as lintian asks for them.
    ToolRun render(const QString& program, int width) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("MANROFFSEQ"), QString());
        env.insert(QStringLiteral("MANWIDTH"), QString::number(width));
        ToolRun run =
            runTool(man,
                    {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                     QStringLiteral("-l"), QStringLiteral("-Tutf8"), page(program)},
                    env);
        // Bold and underline are written by overstriking: a character, a backspace.
        run.out =
            QString::fromUtf8(run.out).remove(QRegularExpression(QStringLiteral(".\x08"))).toUtf8();
        return run;
    }
    QString prefix;
    QString man;
};

TEST_F(InstalledManPages, EveryProgramHasOneThatRendersWithoutWarnings) {
    const QStringList pages =
        QDir(prefix + "/share/man/man1").entryList({QStringLiteral("*.1.gz")}, QDir::Files);
    QStringList expected;
    for (const QString& program : Programs) {
        expected << program + ".1.gz";
    }
    expected.sort();
    EXPECT_EQ(pages, expected);
    const QStringList headings{"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN",
                               "EXIT-STATUS", "BEISPIELE", "SIEHE AUCH"};
    const QStringList english{"NAME",     "SYNOPSIS",    "DESCRIPTION", "OPTIONS",
                              "EXAMPLES", "EXIT STATUS", "SEE ALSO",    "RÜCKGABEWERT"};
    for (const QString& program : Programs) {
        SCOPED_TRACE(program.toStdString());
        const ToolRun run = render(program, 80);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
        // Headings are the lines that begin at the left margin.
        std::set<QString> found;
        for (const QString& line : lines) {
            if (!line.isEmpty() && !line.front().isSpace()) {
                found.insert(line.trimmed());
            }
        }
        for (const QString& heading : headings) {
            EXPECT_TRUE(found.count(heading)) << heading.toStdString();
        }
        for (const QString& heading : english) {
            EXPECT_FALSE(found.count(heading)) << heading.toStdString();
        }
    }
}

// groff hyphenates with English patterns, which split German words wrongly
// ("Ze-ichen"); a hyphen it adds is U+2010 at the end of a line.
TEST_F(InstalledManPages, NoWordIsSplitAtAnyWidth) {
    for (const QString& program : Programs) {
        for (const int width : {40, 57, 80}) {
            SCOPED_TRACE(program.toStdString() + " at " + std::to_string(width));
            const ToolRun run = render(program, width);
            ASSERT_TRUE(run.finished);
            for (const QString& line : QString::fromUtf8(run.out).split(u'\n')) {
                EXPECT_FALSE(line.endsWith(QChar(0x2010))) << line.toStdString();
            }
        }
    }
}

TEST_F(InstalledManPages, AllCarryTheSameDateInOneFormat) {
    std::set<QString> dates;
    const QRegularExpression footer(QStringLiteral(R"(^\S.*\s(\d{4}-\d{2}-\d{2})\s+\S+\(1\)$)"));
    for (const QString& program : Programs) {
        SCOPED_TRACE(program.toStdString());
        const ToolRun run = render(program, 80);
        ASSERT_TRUE(run.finished);
        const QStringList lines =
            QString::fromUtf8(run.out).trimmed().split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // The last line: the source, the date of .TH and the page's name again.
        const QRegularExpressionMatch match = footer.match(lines.last());
        ASSERT_TRUE(match.hasMatch()) << lines.last().toStdString();
        dates.insert(match.captured(1));
    }
    EXPECT_EQ(dates.size(), 1u);
}

} // namespace
