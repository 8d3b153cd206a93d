// The package's documentation: the README and docs/ installed beside the copyright,
// every link between them leading to an installed file; the package's description
// names every program.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "InstalledTree.h"

namespace {

// Names as the user types them; the description is searched for each.
const QStringList Programs{"glimmora", "glimmora-send", "glimmora-monitor", "glimmora-mqtt"};

// A file that cannot be opened reads as empty, so callers must check the text or a match in it
// before they rely on it.
QString read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(InstalledDocumentation, ReadmeAndDocsWithEveryLinkBetweenThem) {
    const QString prefix = installedPrefix();
    ASSERT_FALSE(prefix.isEmpty()) << installProblem().toStdString();
    const QDir doc(prefix + "/share/doc/glimmora");
    ASSERT_TRUE(doc.exists("README.md"));
    ASSERT_TRUE(doc.exists("copyright"));
    // Every page of docs/ in the repository is installed.
    const QStringList pages =
        QDir(QStringLiteral(GLIMMORA_SOURCE_DIR "/docs")).entryList({"*.md", "*.png"}, QDir::Files);
    // Without pages the comparison below would hold for two empty lists and prove nothing.
    ASSERT_FALSE(pages.isEmpty());
    // entryList sorts both lists by name in the same way, so a page too many fails as well as one
    // too few.
    EXPECT_EQ(QDir(doc.filePath("docs")).entryList({"*.md", "*.png"}, QDir::Files), pages);

    // Takes the target up to a "#", a space or the closing bracket: "](mqtt.md#web)" gives
    // "mqtt.md". A link within the page, "](#web)", does not match. Images are found too.
    const QRegularExpression link(QStringLiteral(R"(\]\(([^)#\s]+)[^)]*\))"));
    QStringList texts{"README.md"};
    for (const QString& page : pages) {
        if (page.endsWith(".md")) {
            texts << "docs/" + page;
        }
    }
    for (const QString& name : texts) {
        SCOPED_TRACE(name.toStdString());
        const QString text = read(doc.filePath(name));
        ASSERT_FALSE(text.isEmpty());
        // Links are relative to the page that holds them: "../README.md" in docs/ leads to the
        // README.
        const QDir from = QFileInfo(doc.filePath(name)).dir();
        for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
            const QString target = m.captured(1);
            if (target.contains(QLatin1String("://"))) {
                continue;
            }
            EXPECT_TRUE(QFileInfo::exists(from.filePath(target))) << target.toStdString();
        }
    }
}

TEST(PackageDescription, NamesEveryProgramInLinesDebianTakes) {
    const QString config = read(QStringLiteral(GLIMMORA_BUILD_DIR "/CPackConfig.cmake"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"re(set\(CPACK_PACKAGE_DESCRIPTION "([^"]*)"\))re"))
            .match(config);
    ASSERT_TRUE(m.hasMatch());
    const QString description = m.captured(1);
    for (const QString& program : Programs) {
        // White space must follow the name, so "glimmora-send" does not count as "glimmora". A
        // name before a comma or at the very end does not count either.
        EXPECT_TRUE(QRegularExpression("(^|\\s)" + QRegularExpression::escape(program) + "\\s")
                        .match(description)
                        .hasMatch())
            << program.toStdString();
    }
    // Checked line by line; the captured text keeps its line breaks.
    for (const QString& line : description.split(u'\n')) {
        EXPECT_LE(line.size(), 80) << line.toStdString();
    }
}

} // namespace
