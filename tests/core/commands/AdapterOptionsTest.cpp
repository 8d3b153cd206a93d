// Where the adapter is: the rule of --device NAME, and how a configuration file's
// choice gives way to the command line's.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "commands/AdapterOptions.h"
#include "support/QtPrinters.h"

namespace {

TEST(AdapterOptions, DeviceNamesAreFoundHereOrUnderDev) {
    QTemporaryDir dir;
    const QString here = dir.path();
    QFile file(here + "/ttyUSB7");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(here + "/fehlt", here + "/COM9")); // leads nowhere
    const struct {
        const char* name;
        QString device;
    } cases[] = {
        {"ttyUSB0", "/dev/ttyUSB0"}, // not here: under /dev
        {"null", "/dev/null"},
        {"ttyUSB7", here + "/ttyUSB7"},   // here: this one
        {"COM9", here + "/COM9"},         // a link here counts even when it leads nowhere
        {"sub/tty", here + "/sub/tty"},   // a path: from the current folder
        {"./ttyUSB0", here + "/ttyUSB0"}, // never under /dev
        {"/dev/ttyS0", "/dev/ttyS0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(deviceNamed(QString::fromUtf8(c.name), here), c.device);
    }
}

TEST(AdapterOptions, TheCommandLineReplacesTheFilesChoiceOfTheSameKind) {
    const struct {
        const char* what;
        OptionValues file;
        OptionValues commandLine;
        OptionValues taken;
    } cases[] = {
        {"a device for the file's port",
         {{"port", "3"}},
         {{"device", "/dev/ttyS0"}},
         {{"device", "/dev/ttyS0"}}},
        {"a port for the file's device", {{"device", "x"}}, {{"port", "2"}}, {{"port", "2"}}},
        {"--user-config for the file's folder",
         {{"dir", "/srv/uhr"}, {"port", "3"}},
         {{"user-config", "1"}},
         {{"user-config", "1"}, {"port", "3"}}},
        {"a folder for the file's --user-config",
         {{"user-config", "1"}},
         {{"dir", "/srv"}},
         {{"dir", "/srv"}}},
        {"the same option",
         {{"port", "3"}, {"id", "a"}},
         {{"port", "4"}},
         {{"port", "4"}, {"id", "a"}}},
        {"nothing on the command line",
         {{"port", "3"}, {"dir", "x"}},
         {},
         {{"port", "3"}, {"dir", "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(commandLineFirst(c.file, c.commandLine), c.taken);
        AdapterChoice choice;
        EXPECT_FALSE(readAdapterChoice(commandLineFirst(c.file, c.commandLine), choice));
    }
    // Within one source the two of a kind still exclude each other.
    AdapterChoice choice;
    EXPECT_EQ(readAdapterChoice({{"port", "3"}, {"device", "x"}}, choice),
              QStringLiteral("--port und --device schließen einander aus."));
    EXPECT_EQ(readAdapterChoice({{"dir", "a"}, {"user-config", "1"}}, choice),
              QStringLiteral("--dir und --user-config schließen einander aus."));
}

} // namespace
