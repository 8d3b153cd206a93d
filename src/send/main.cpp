// glimmora-send: the clock's commands from the command line, without a display.
#include <QCoreApplication>

#include <csignal>

#include "base/ProgramOptions.h"
#include "send/Sender.h"
#include "settings/ProcessLimits.h"

int main(int argc, char* argv[]) {
    holdClosedStandardStreams();
    ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN); // a closed output pipe must not end a run half sent
    StopSignals stop;
    SendEnvironment env = systemEnvironment();
    env.stop = &stop;
    return runSend(app.arguments().mid(1), env);
}
