// The installed AppStream metainfo: valid for the software centres, and naming
// what the package really holds.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "InstalledTree.h"
#include "Version.h"

namespace {

// Finds the one metainfo file under the installed prefix and holds it against the tree around it.
// The fixture sets the path anew for each test: one test gives the file to appstreamcli, the other
// parses it with readMetainfo into this struct and looks up the names on disk. A failed open or
// parse is reported only through the error field, so check that first: the other fields may be
// partly filled by then.
struct Metainfo {
    QString id;
    QStringList launchables; // desktop ids
    QStringList binaries;
    QStringList screenshots; // image URLs
    QStringList releases;    // versions, in the file's order
    QString error;
};

// Elements are matched by name at any depth, so their nesting is not checked. A second id would
// replace the first, while the lists keep duplicates.
Metainfo readMetainfo(const QString& path) {
    Metainfo m;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m.error = file.errorString();
        return m;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == u"id") {
            // Reads on to the closing tag. A child element inside raises a reader error, which
            // ends the loop and lands in the error field.
            m.id = xml.readElementText();
        } else if (name == u"launchable") {
            m.launchables << xml.readElementText();
        } else if (name == u"binary") {
            m.binaries << xml.readElementText();
        } else if (name == u"image") {
            m.screenshots << xml.readElementText();
        } else if (name == u"release") {
            // A release without a version still adds an empty string, so the positions stay those
            // of the file.
            m.releases << xml.attributes().value(QLatin1String("version")).toString();
        }
    }
    if (xml.hasError()) {
        m.error = xml.errorString();
    }
    return m;
}

class InstalledMetainfo : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix = installedPrefix();
        ASSERT_FALSE(prefix.isEmpty()) << installProblem().toStdString();
        const QStringList found = QDir(prefix + "/share/metainfo")
                                      .entryList({QStringLiteral("*.metainfo.xml")}, QDir::Files);
        // Must stop the test here: first() below needs a non-empty list, and a second file would
        // make the choice arbitrary.
        ASSERT_EQ(found.size(), 1) << found.join(u' ').toStdString();
        path = prefix + "/share/metainfo/" + found.first();
    }
    QString prefix;
    QString path;
};

TEST_F(InstalledMetainfo, ValidatesAsAppStream) {
    const QString appstreamcli = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (appstreamcli.isEmpty()) {
        GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
    }
    // Colour codes could stand before the letter at the start of a line and hide a note from the
    // pattern below.
    const ToolRun run =
        runTool(appstreamcli, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                               QStringLiteral("--pedantic"), QStringLiteral("--no-color"), path});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << (run.out + run.err).toStdString();
    // Every note, down to the pedantic ones, is a line "E: ", "W: ", "I: " or "P: ".
    EXPECT_FALSE(QString::fromUtf8(run.out).contains(
        QRegularExpression(QStringLiteral("^[EWIP]: "), QRegularExpression::MultilineOption)))
        << run.out.toStdString();
}

TEST_F(InstalledMetainfo, NamesTheMenuEntryProgramsScreenshotsAndThisRelease) {
    const Metainfo m = readMetainfo(path);
    ASSERT_TRUE(m.error.isEmpty()) << m.error.toStdString();
    // For an id "a.b" the file must be called "a.b.metainfo.xml".
    EXPECT_EQ(path.section(u'/', -1), m.id + ".metainfo.xml");
    ASSERT_EQ(m.launchables.size(), 1);
    EXPECT_TRUE(QFile::exists(prefix + "/share/applications/" + m.launchables.first()))
        << m.launchables.first().toStdString();
    // Compares the order too, not just the set of names.
    EXPECT_EQ(m.binaries,
              (QStringList{"glimmora", "glimmora-send", "glimmora-monitor", "glimmora-mqtt"}));
    for (const QString& binary : m.binaries) {
        EXPECT_TRUE(QFile::exists(prefix + "/bin/" + binary)) << binary.toStdString();
    }
    // Each screenshot is a picture of this repository, by its path there.
    ASSERT_FALSE(m.screenshots.isEmpty());
    for (const QString& shot : m.screenshots) {
        const QUrl url(shot);
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << shot.toStdString();
        EXPECT_TRUE(QFile::exists(QStringLiteral(GLIMMORA_SOURCE_DIR) + url.path()))
            << shot.toStdString();
    }
    // The newest release first, and it is this version.
    ASSERT_FALSE(m.releases.isEmpty());
    EXPECT_EQ(m.releases.first(), QStringLiteral(GLIMMORA_VERSION));
}

} // namespace
