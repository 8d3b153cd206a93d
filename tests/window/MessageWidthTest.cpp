// Every text the program can put on the status line fits it: one line, nothing
// cut, measured with the label's own font against its width.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseRules.h"
#include "functions/CommandRules.h"
#include "link/Encoder.h"
#include "link/PortNames.h"
#include "link/TxPort.h"
#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"
#include "support/FormFixture.h"

namespace {

// The status texts at their widest: the longest port number, the widest values.
QStringList everyStatusText() {
    QStringList texts{QStringLiteral(" Zuerst COM-Port einschalten!"), NoPortText,
                      NotAvailableText};
    // Different lengths and forms of input lead to different status texts. Only the status is
    // collected here, whether or not a frame is built.
    for (const char* kdo : {"", "8888888", "88888888", "8.", "0-0-0-0"}) {
        texts << commandFrame(QString::fromLatin1(kdo)).status;
    }
    // The longest text a box can hold makes the longest count in the length message.
    texts << commandFrame(QString(32767, u'8')).status;
    for (Pulse p : AllPulses) {
        texts << pulseFrame(p).status;
    }
    texts << keyFrame(true).status << keyFrame(false).status;
    texts << uploadFrame({"255", "255", "255", "255", "255"}).status;
    // Only one box at a time is out of range, so that each position gets its own message. boxes
    // has five places, which PulseNames must not exceed.
    for (std::size_t i = 0; i < PulseNames.size(); ++i) {
        std::array<QString, 5> boxes{"1", "1", "1", "1", "1"};
        boxes[i] = QStringLiteral("256");
        texts << uploadFrame(boxes).status;
    }
    texts << stepUp(198).message << stepDown(0, 16).message;
    // The inputs must be ones that are refused: an empty refusal has no width and would pass the
    // check unnoticed. For the alarm, 1915 lies nine hours after the clock time and 1015 is equal
    // to it.
    texts << countStep(99999, 0).refusal << stopwatchStart(QStringLiteral("-1")).refusal
          << timerRunTime(QStringLiteral("-1")).refusal
          << alarmCountdown(QStringLiteral("10:15:00"), QStringLiteral("1915")).refusal
          << alarmCountdown(QStringLiteral("10:15:00"), QStringLiteral("1015")).refusal
          << alarmSet(QString()).refusal << clockSet(QString()).refusal
          << rgbCommand(6, QStringLiteral("1000")).refusal << dataCommand(QString()).refusal
          << patternCommand(QString()).refusal;

    // Longer than usual device names, to show that the status text fits even then.
    const QString device =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-"
                       "port0-with-a-very-long-name");
    // Four errors with three kinds of access give twelve texts, since the wording may depend on
    // both.
    for (auto error : {QSerialPort::DeviceNotFoundError, QSerialPort::PermissionError,
                       QSerialPort::OpenError, QSerialPort::UnknownError}) {
        for (const DeviceAccess& access : {DeviceAccess{true, "root", "dialout", true},
                                           DeviceAccess{false, "root", "dialout", true},
                                           DeviceAccess{false, "root", "root", false}}) {
            texts << openErrorMessage(LastPort, device, error,
                                      QStringLiteral("Input/output error, a long system reason"),
                                      access)
                         .text;
        }
    }
    texts << lostConnectionMessage(LastPort, device, QStringLiteral("Input/output error")).text;
    texts << reconnectedMessage(LastPort, device).text;
    // Each file alone and then both together, as the text for two files is worded differently. The
    // reasons stay empty because only the text is measured.
    texts << notStoredMessage(QStringLiteral("/tmp"), {{QStringLiteral("tavello.ini"), {}}}).text
          << notStoredMessage(QStringLiteral("/tmp"), {{QStringLiteral("Tavello.imp"), {}}}).text
          << notStoredMessage(QStringLiteral("/tmp"), {{QStringLiteral("tavello.ini"), {}},
                                                       {QStringLiteral("Tavello.imp"), {}}})
                 .text;
    for (const char* name : {"tavello.ini", "Tavello.imp"}) {
        texts << cutOffText(QString::fromLatin1(name)) << textCutText(QString::fromLatin1(name));
    }
    return texts;
}

// Adds nothing to the fixture; TEST_F needs a class with the name of the suite.
class MessageWidth : public FormFixture {};

TEST_F(MessageWidth, EveryStatusTextFitsTheStatusLine) {
    const QLabel* line = form->Hilfe;
    // The status line's face stands in for "System"; without it the widths say nothing.
    ASSERT_EQ(QFontInfo(line->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    const QFontMetrics metrics(line->font());
    // The contents rectangle leaves out the frame and margins of the label, where no text is
    // drawn.
    const int room = line->contentsRect().width();
    for (const QString& text : everyStatusText()) {
        SCOPED_TRACE(text.toStdString());
        // Needs its own check, because the width alone does not tell whether a text takes more
        // than one line.
        EXPECT_FALSE(text.contains(u'\n'));
        // An EXPECT rather than an ASSERT, so one run reports every text that is too wide, each
        // named by the trace.
        EXPECT_LE(metrics.horizontalAdvance(text), room);
    }
}

} // namespace
