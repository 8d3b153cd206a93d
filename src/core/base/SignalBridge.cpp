/*
 * Turns stop signals into Qt signals through a non-blocking pipe: the handler records the first
 * number and writes one byte, and a socket notifier on the read end calls readPipe, which emits
 * the number. install() has to run before an object is made, since the constructor watches the
 * pipe only if it exists. Pipe and flags belong to the process and outlast the object.
 */
#include "base/SignalBridge.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array StopSignals{SIGINT, SIGTERM, SIGHUP};

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t firstCaught = 0;
volatile sig_atomic_t secondEndsAtOnce = 0;

// Only async-signal-safe calls; errno is the interrupted code's.
extern "C" void onStopSignal(int signalNumber) {
    const int saved = errno;
    if (firstCaught == 0) {
        firstCaught = signalNumber;
    }
    // The first signal restores the default action for all three, so the next one no longer comes
    // through here.
    if (secondEndsAtOnce != 0) {
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        for (int number : StopSignals) {
            ::sigaction(number, &plain, nullptr);
        }
    }
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void setAction(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

void SignalBridge::ignoreOutputSignals() {
    setAction(SIGPIPE, SIG_IGN);
    setAction(SIGXFSZ, SIG_IGN);
}

bool SignalBridge::install(Second second) {
    ignoreOutputSignals();
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
        // Back to -1, so that a later install() tries again and the constructor sees no pipe.
        pipeEnds[0] = pipeEnds[1] = -1;
        return false;
    }
    // Set before the handlers go in, so the first signal already finds the chosen mode.
    secondEndsAtOnce = second == Second::EndsAtOnce ? 1 : 0;
    for (int number : StopSignals) {
        setAction(number, onStopSignal);
    }
    return true;
}

int SignalBridge::caught() {
    return firstCaught;
}

SignalBridge::SignalBridge(QObject* parent) : QObject(parent) {
    if (pipeEnds[0] < 0) {
        return; // never installed: nothing is caught
    }
    notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &SignalBridge::readPipe);
}

SignalBridge::~SignalBridge() = default;

void SignalBridge::readPipe() {
    unsigned char bytes[64];
    const ssize_t n = ::read(pipeEnds[0], bytes, sizeof bytes);
    if (n > 0) {
        emit stopRequested(bytes[0]);
    }
}
