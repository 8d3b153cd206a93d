// glimmora-send: the clock's commands from the command line, without a display.
#include <QCoreApplication>

#include <cerrno>
#include <unistd.h>

#include "base/FileAccess.h"
#include "base/LineOutput.h"
#include "base/ProgramOptions.h"
#include "base/SignalBridge.h"
#include "send/Sender.h"

int main(int argc, char* argv[]) {
    // A stream that was closed must not be taken by the serial device.
    const bool outputOpen = holdStandardStream(STDOUT_FILENO);
    holdStandardStream(STDIN_FILENO);
    holdStandardStream(STDERR_FILENO);
    // Before the port is opened: a signal then lets the run release a held key and
    // put the line's settings back. A second signal ends the program at once.
    SignalBridge::install(SignalBridge::Second::EndsAtOnce);
    const QStringList arguments = argumentsFromBytes(argc, argv); // folders by their own bytes
    QCoreApplication app(argc, argv);
    installLanguage(callLanguage(arguments.mid(1)), QtTexts::Skipped);
    SignalBridge stop;
    LineOutput out(STDOUT_FILENO);
    LineOutput err(STDERR_FILENO);
    if (!outputOpen) {
        out.markFailed(EBADF);
    }
    SendEnvironment env = systemEnvironment(out, err);
    env.stop = &stop;
    return finishOutput(runSend(arguments.mid(1), env), out, err);
}
