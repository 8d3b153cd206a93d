// The service template as systemd reads it.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The unit is checked twice: first its text for the settings that must stay, then a copy of it by
// systemd-analyze itself.
TEST(SystemdUnit, TemplateVerifies) {
    const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    if (analyze.isEmpty()) {
        GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd)";
    }
    QFile source(QStringLiteral(GLIMMORA_SOURCE_DIR "/packaging/systemd/glimmora-mqtt@.service"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray unit = source.readAll();
    // The installed program is not here: the built one stands in for it.
    unit.replace("/usr/bin/glimmora-mqtt", GLIMMORA_MQTT_PROGRAM);
    // Compared as plain bytes, so another value (ProtectSystem=full) or another order of the
    // address families fails here, even if systemd would accept it.
    for (const char* needed : {"SupplementaryGroups=dialout", "ProtectSystem=strict",
                               "ProtectHome=yes", "PrivateTmp=yes", "NoNewPrivileges=yes",
                               "RestrictAddressFamilies=AF_UNIX AF_INET AF_INET6",
                               "DeviceAllow=char-ttyUSB rw", "/etc/glimmora/%i.conf"}) {
        EXPECT_TRUE(unit.contains(needed)) << needed;
    }
    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("glimmora-mqtt@.service")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(unit);
    copy.close();
    // systemd takes the instance from the file name: through this link %i becomes "wohnzimmer",
    // and the unit is verified as an instance, not as a bare template.
    ASSERT_TRUE(QFile::link(copy.fileName(),
                            dir.filePath(QStringLiteral("glimmora-mqtt@wohnzimmer.service"))));
    QProcess verify;
    verify.setProcessChannelMode(QProcess::MergedChannels);
    verify.start(analyze, {QStringLiteral("verify"), QStringLiteral("--man=no"),
                           dir.filePath(QStringLiteral("glimmora-mqtt@wohnzimmer.service"))});
    ASSERT_TRUE(verify.waitForFinished(30000));
    const QString output = QString::fromUtf8(verify.readAll());
    EXPECT_EQ(verify.exitCode(), 0) << output.toStdString();
    // systemd-analyze can print a warning about a unit and still exit with 0. Messages that name
    // this unit therefore fail the test, while those about other units of the machine do not.
    EXPECT_FALSE(output.contains(QStringLiteral("glimmora-mqtt@"))) << output.toStdString();
}

} // namespace
