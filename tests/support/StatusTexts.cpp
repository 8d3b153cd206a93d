/*
 * Calls the builders of frames, refusals and messages directly and gathers the texts they return
 * into one list. The inputs are chosen for their texts: boxes one step over a limit, empty
 * arguments, a very long device path. From each result only the text field is taken and the rest
 * is dropped. The list keeps the order of the calls, and nothing here filters out empty or
 * repeated entries.
 */
#include "support/StatusTexts.h"

#include "adapter/AdapterFrames.h"
#include "adapter/PulseRules.h"
#include "base/Language.h"
#include "functions/CommandRules.h"
#include "link/Encoder.h"
#include "link/PortNames.h"
#include "link/TxPort.h"
#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"

QStringList everyStatusText() {
    QStringList texts{shownText("Form1", QStringLiteral(" Zuerst COM-Port einschalten!")),
                      shownText("Frame", NoPortText), shownText("CommandRules", NotAvailableText)};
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
    // One box at a time goes to 256, one above the 255 used just before, while the others stay at
    // 1: i = 1 gives 1, 256, 1, 1, 1. A text that names the box at fault is thus gathered once for
    // each box. The array has five places, so PulseNames must not grow beyond five without it.
    for (std::size_t i = 0; i < PulseNames.size(); ++i) {
        std::array<QString, 5> boxes{"1", "1", "1", "1", "1"};
        boxes[i] = QStringLiteral("256");
        texts << uploadFrame(boxes).status;
    }
    texts << stepUp(198).message << stepDown(0, 16).message;
    // Only the refusal is kept. The alarm is tried twice against the clock 10:15:00: with 1915,
    // and with 1015, the digits of the clock's own hour and minute.
    texts << countStep(99999, 0).refusal << stopwatchStart(QStringLiteral("-1")).refusal
          << timerRunTime(QStringLiteral("-1")).refusal
          << alarmCountdown(QStringLiteral("10:15:00"), QStringLiteral("1915")).refusal
          << alarmCountdown(QStringLiteral("10:15:00"), QStringLiteral("1015")).refusal
          << alarmSet(QString()).refusal << clockSet(QString()).refusal
          << rgbCommand(6, QStringLiteral("1000")).refusal << dataCommand(QString()).refusal
          << patternCommand(QString()).refusal;

    const QString device =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-"
                       "port0-with-a-very-long-name");
    // Four kinds of failure times three access records make twelve texts, so a wording that
    // depends on both is gathered too.
    for (auto kind : {PortFailure::Missing, PortFailure::Busy, PortFailure::NoAccess,
                      PortFailure::OpenFailed}) {
        for (const DeviceAccess& access : {DeviceAccess{true, "root", "dialout", true},
                                           DeviceAccess{false, "root", "dialout", true},
                                           DeviceAccess{false, "root", "root", false}}) {
            texts << openErrorMessage(LastPort, device, kind,
                                      QStringLiteral("Input/output error, a long system reason"),
                                      access)
                         .text;
        }
    }
    texts << lostConnectionMessage(LastPort, device, QStringLiteral("Input/output error")).text;
    texts << reconnectedMessage(LastPort, device).text;
    // Each file alone, then both together, as the text may change with the number of names.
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
