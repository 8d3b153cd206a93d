// glimmora-mqtt measured from outside, against a mosquitto the runner starts on
// 127.0.0.1 at a free port: the time from a command's publish to the last byte of
// its frame on a pseudo-terminal, against starting glimmora-send for each command;
// then the bridge's wake-ups while it idles, and its peak resident memory.
//
//   bench_mqtt [--trace] [--idle SECONDS] COMMANDS BRIDGE SEND
//
// BRIDGE and SEND are the programs. The bridge and glimmora-send take turns, one
// command each, COMMANDS times (after untimed ones); glimmora-send gets a fresh
// pseudo-terminal each time, as a script that calls it meets its port.
// Wake-ups: the voluntary context switches of all the bridge's threads over
// SECONDS (default 60) of idling; each is one return from a wait. The keepalive's
// own are two a ping (the timer that sends it, the answer's arrival); the broker,
// logging everything, tells how many pings came in the window.
#include <mosquitto.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "LocalPort.h"
#include "ProcStatus.h"
#include "PtyPair.h"
#include "Report.h"
#include "RunnerOptions.h"

namespace {

using namespace bench;
using namespace std::chrono_literals;

const std::string Id = "bench";
const std::string Command = "05";
const std::string Frame = "05++";
constexpr int WarmRounds = 20;
constexpr int StepTimeoutMs = 10000;
constexpr int SliceMs = 20;            // of the idle time
constexpr double LatencySlackMs = 1.0; // over the frame's wire time, at the median
constexpr double WakeupsPerMinute = 2; // beyond the keepalive's
constexpr double RssMiB = 12;

bool trace = false;

void row(const std::string& text) {
    std::printf("MQTT|%s\n", text.c_str());
}
void note(const std::string& text) {
    std::printf("MQTTNOTE|%s\n", text.c_str());
}
[[noreturn]] void fail(const std::string& text) {
    note("glimmora-mqtt not measured: " + text);
    std::fflush(stdout);
    std::exit(1);
}

// --- processes ---

pid_t spawn(const std::vector<std::string>& args, const std::string& errorFile) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        if (!trace) {
            ::dup2(errorFile.empty()
                       ? null
                       : ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                   2);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Ends a process: SIGTERM, then SIGKILL after waitMs.
void end(pid_t pid, int waitMs) {
    if (pid <= 0) {
        return;
    }
    ::kill(pid, SIGTERM);
    const Clock::time_point start = Clock::now();
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (msBetween(start, Clock::now()) > waitMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

bool acceptsConnections(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// --- the runner's own MQTT client: publishes the commands, reads the answers ---

struct Probe {
    mosquitto* client = nullptr;
    std::string prefix;
    bool online = false;
    bool adapterOpen = false;
    int answers = 0;
    std::string lastAnswer;

    explicit Probe(std::string topicPrefix) : prefix(std::move(topicPrefix)) {}
    ~Probe() {
        if (client != nullptr) {
            mosquitto_destroy(client);
        }
    }
    static void onMessage(mosquitto*, void* self, const mosquitto_message* m) {
        Probe& p = *static_cast<Probe*>(self);
        const std::string topic = m->topic;
        const std::string payload(static_cast<const char*>(m->payload),
                                  static_cast<std::size_t>(m->payloadlen));
        if (topic == p.prefix + "status") {
            p.online = payload == "online";
        } else if (topic == p.prefix + "adapter") {
            p.adapterOpen = payload.find("\"open\":true") != std::string::npos;
        } else if (topic == p.prefix + "ergebnis") {
            ++p.answers;
            p.lastAnswer = payload;
        }
    }
    bool connect(int port) {
        client = mosquitto_new("glimmora-bench-probe", true, this);
        if (client == nullptr) {
            return false;
        }
        mosquitto_message_callback_set(client, &Probe::onMessage);
        if (mosquitto_connect(client, "127.0.0.1", port, 60) != MOSQ_ERR_SUCCESS) {
            return false;
        }
        const char* topics[] = {"status", "adapter", "ergebnis"};
        for (const char* t : topics) {
            const std::string topic = prefix + t;
            mosquitto_subscribe(client, nullptr, topic.c_str(), 1);
        }
        return true;
    }
    // Runs the client until `done` or timeoutMs.
    template <class Done> bool pumpUntil(Done done, int timeoutMs) {
        const Clock::time_point start = Clock::now();
        while (!done()) {
            if (msBetween(start, Clock::now()) > timeoutMs) {
                return false;
            }
            if (mosquitto_loop(client, 50, 1) != MOSQ_ERR_SUCCESS) {
                return false;
            }
        }
        return true;
    }
    bool publish(const std::string& topic, const std::string& payload) {
        // Not threaded: the message is written to the socket within this call.
        return mosquitto_publish(client, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                 payload.data(), 0, false) == MOSQ_ERR_SUCCESS;
    }
    void disconnect() {
        mosquitto_disconnect(client);
        mosquitto_loop(client, 50, 1);
    }
};

// Reads the master until `frame` has come (the time of the read that completed
// it) or the time is up.
bool awaitFrame(int master, const std::string& frame, Clock::time_point start, std::string* got,
                Clock::time_point* lastByte) {
    while (got->size() < frame.size()) {
        const int left = StepTimeoutMs - static_cast<int>(msBetween(start, Clock::now()));
        if (left <= 0) {
            return false;
        }
        pollfd fd{master, POLLIN, 0};
        if (::poll(&fd, 1, left) <= 0 || !(fd.revents & POLLIN)) {
            continue;
        }
        char buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            got->append(buffer, static_cast<std::size_t>(n));
            *lastByte = Clock::now();
        }
    }
    return true;
}

void drain(int master) {
    char buffer[256];
    while (::read(master, buffer, sizeof buffer) > 0) {
    }
}

struct SendSample {
    double lastByteMs = 0;
    double rssMiB = 0;
};

// One glimmora-send, on a fresh pseudo-terminal, from fork() to the frame's last byte.
bool sendOnce(const std::string& program, const std::string& errorFile, SendSample* sample,
              std::string* failure) {
    bench::PtyPair pty;
    if (!pty.open()) {
        *failure = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn({program, "-q", "--device", pty.path, Command}, errorFile);
    std::string got;
    Clock::time_point lastByte{};
    const bool arrived = awaitFrame(pty.master, Frame, start, &got, &lastByte);
    if (!arrived) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!arrived || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != Frame) {
        *failure = "glimmora-send: " +
                   (arrived ? "sent \"" + got + "\"" : std::string("no frame in time")) +
                   (WIFEXITED(status) ? ", status " + std::to_string(WEXITSTATUS(status))
                                      : ", signal " + std::to_string(WTERMSIG(status))) +
                   "; it said: " + readText(errorFile);
        return false;
    }
    sample->lastByteMs = msBetween(start, lastByte);
    sample->rssMiB = bench::peakMiB(usage);
    return true;
}

std::string medianMs(const std::vector<double>& v) {
    return format("%.3f ms", bench::median(v));
}

} // namespace

int main(int argc, char** argv) {
    int idleSeconds = 60;
    int arg = 1;
    for (; arg < argc && std::string(argv[arg]).rfind("--", 0) == 0; ++arg) {
        const std::string option = argv[arg];
        if (option == "--trace") {
            trace = true;
        } else if (option == "--idle" && arg + 1 < argc) {
            idleSeconds = std::max(1, std::atoi(argv[++arg]));
        } else {
            break;
        }
    }
    if (argc - arg != 3) {
        std::fprintf(stderr, "usage: %s [--trace] [--idle SECONDS] COMMANDS BRIDGE SEND\n",
                     argv[0]);
        return 2;
    }
    const int commands = std::max(1, std::atoi(argv[arg]));
    const std::string bridgeProgram = argv[arg + 1];
    const std::string sendProgram = argv[arg + 2];
    std::signal(SIGPIPE, SIG_IGN);

    char folderName[] = "/tmp/glimmora-bench-mqtt.XXXXXX";
    if (::mkdtemp(folderName) == nullptr) {
        fail("no temporary folder");
    }
    const std::string folder = folderName;
    const std::string config = folder + "/mosquitto.conf";
    const std::string brokerLog = folder + "/mosquitto.log";
    const std::string bridgeLog = folder + "/bridge.log";
    const std::string sendLog = folder + "/send.log";
    const auto cleanUp = [&] {
        for (const std::string& f : {config, brokerLog, bridgeLog, sendLog}) {
            ::unlink(f.c_str());
        }
        ::rmdir(folder.c_str());
    };

    // The broker logs everything, the bridge's pings too.
    const int port = freeLocalPort();
    {
        std::ofstream c(config);
        c << "per_listener_settings false\npersistence false\n"
          << (::geteuid() == 0 ? "user root\n" : "") // mosquitto would change to its user
          << "log_dest file " << brokerLog << "\nlog_type all\n"
          << "listener " << port << " 127.0.0.1\nallow_anonymous true\n";
    }
    const std::string mosquitto =
        ::access("/usr/sbin/mosquitto", X_OK) == 0 ? "/usr/sbin/mosquitto" : "mosquitto";
    const pid_t broker = spawn({mosquitto, "-c", config}, {});
    for (int i = 0; !acceptsConnections(port); ++i) {
        if (i > 500 || ::waitpid(broker, nullptr, WNOHANG) != 0) {
            end(broker, 1000);
            cleanUp();
            fail("mosquitto did not start on 127.0.0.1:" + std::to_string(port));
        }
        std::this_thread::sleep_for(10ms);
    }

    bench::PtyPair adapter;
    if (!adapter.open()) {
        end(broker, 1000);
        cleanUp();
        fail("no pseudo-terminal");
    }
    // No pause between commands: the runner sends the next one only after the
    // answer to the last, so the queue is empty each time, as after a pause.
    const pid_t bridge =
        spawn({bridgeProgram, "--broker", "mqtt://127.0.0.1:" + std::to_string(port), "--id", Id,
               "--device", adapter.path, "--pause", "0"},
              bridgeLog);
    const auto stopAll = [&] {
        end(bridge, 5000);
        end(broker, 2000);
        cleanUp();
    };
    const auto failAll = [&](const std::string& text) {
        const std::string log = readText(bridgeLog);
        stopAll();
        fail(text + (log.empty() ? "" : "; the bridge said: " + log));
    };

    mosquitto_lib_init();
    Probe probe("glimmora/" + Id + "/");
    if (!probe.connect(port)) {
        failAll("the runner's client did not connect");
    }
    if (!probe.pumpUntil([&] { return probe.online && probe.adapterOpen; }, 10000)) {
        failAll("the bridge did not come online with its adapter open");
    }

    const std::string commandTopic = probe.prefix + "befehl";
    std::vector<double> bridgeMs;
    std::vector<double> sendMs;
    std::vector<double> sendRss;
    int sendFailures = 0;
    std::string sendFailure;
    for (int round = -WarmRounds; round < commands; ++round) {
        // The bridge: publish, the frame's last byte, then its answer.
        drain(adapter.master);
        const int answered = probe.answers;
        std::string got;
        Clock::time_point lastByte{};
        const Clock::time_point start = Clock::now();
        if (!probe.publish(commandTopic, Command)) {
            failAll("publish failed");
        }
        if (!awaitFrame(adapter.master, Frame, start, &got, &lastByte) || got != Frame) {
            failAll("the bridge sent \"" + got + "\" instead of \"" + Frame + "\"");
        }
        if (!probe.pumpUntil([&] { return probe.answers > answered; }, StepTimeoutMs) ||
            probe.lastAnswer.find("\"ok\":true") == std::string::npos) {
            failAll("no answer \"ok\" (" + probe.lastAnswer + ")");
        }
        // glimmora-send, a new process on a new pseudo-terminal.
        // A run that fails is counted and left out, as the other runners do.
        SendSample s;
        std::string failure;
        const bool sent = sendOnce(sendProgram, sendLog, &s, &failure);
        if (!sent) {
            ++sendFailures;
            sendFailure = failure;
        }
        if (trace) {
            std::fprintf(stderr, "round %d: bridge %.3f ms, glimmora-send %.3f ms\n", round,
                         msBetween(start, lastByte), s.lastByteMs);
        }
        if (round >= 0) {
            bridgeMs.push_back(msBetween(start, lastByte));
            if (sent) {
                sendMs.push_back(s.lastByteMs);
                sendRss.push_back(s.rssMiB);
            }
        }
    }
    probe.disconnect();

    // Idling: nothing reaches the bridge but the broker's answers to its pings, and
    // whatever changes in the folder of its device, which it watches for the device
    // going away: other programs opening pseudo-terminals wake it. The runner watches
    // that folder with the same events and looks at the bridge's wake-ups in slices:
    // those in a slice with a change, or right after one, are the folder's.
    std::this_thread::sleep_for(1s); // the last acknowledgements
    char real[PATH_MAX];
    const std::string deviceFolder = ::realpath(adapter.path.c_str(), real) != nullptr
                                         ? std::string(real).substr(0, std::string(real).rfind('/'))
                                         : "/dev/pts";
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, deviceFolder.c_str(),
                        IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF);
    const std::string pingLine = "Received PINGREQ from glimmora-mqtt-" + Id;
    const std::size_t pingsBefore = count(readText(brokerLog), pingLine);
    const std::map<int, ThreadSwitches> before = switchesOf(bridge);
    const Clock::time_point idleStart = Clock::now();
    long long folderEvents = 0;
    long long quietWakeups = 0; // in slices without a change in the folder
    double quietMs = 0;
    long long seen = voluntarySwitches(switchesOf(bridge));
    bool changedBefore = false;
    for (;;) {
        const int left = idleSeconds * 1000 - static_cast<int>(msBetween(idleStart, Clock::now()));
        if (left <= 0) {
            break;
        }
        const Clock::time_point sliceStart = Clock::now();
        pollfd fd{watch, POLLIN, 0};
        ::poll(&fd, 1, std::min(left, SliceMs));
        bool changed = false;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                ++folderEvents;
                changed = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        const long long now = voluntarySwitches(switchesOf(bridge));
        if (!changed && !changedBefore) {
            quietWakeups += now - seen;
            quietMs += msBetween(sliceStart, Clock::now());
        }
        seen = now;
        changedBefore = changed;
    }
    const std::map<int, ThreadSwitches> after = switchesOf(bridge);
    const double idleMinutes = msBetween(idleStart, Clock::now()) / 60000.0;
    ::close(watch);
    const std::size_t pings = count(readText(brokerLog), pingLine) - pingsBefore;
    const std::string status = statusText("/proc/" + std::to_string(bridge) + "/status");
    stopAll();

    long long wakeups = 0;
    long long forced = 0;
    std::string perThread;
    for (const auto& [tid, t] : after) {
        const auto was = before.find(tid);
        const long long v = t.voluntary - (was == before.end() ? 0 : was->second.voluntary);
        const long long f = t.forced - (was == before.end() ? 0 : was->second.forced);
        wakeups += v;
        forced += f;
        perThread += (perThread.empty() ? "" : ", ") + t.name + " " + std::to_string(v);
    }
    const long long keepalive = 2 * static_cast<long long>(pings);
    const double quietMinutes = quietMs / 60000.0;
    const double beyond =
        quietMinutes > 0
            ? static_cast<double>(std::max(0LL, quietWakeups - keepalive)) / quietMinutes
            : 0;
    const double hwmMiB = static_cast<double>(statusField(status, "VmHWM:")) / 1024.0;
    const double rssMiB = static_cast<double>(statusField(status, "VmRSS:")) / 1024.0;

    const double wire = wireMs(Frame.size());
    const double bridgeMedian = bench::median(bridgeMs);
    const double latencyGoal = LatencySlackMs + wire;
    row("| Measure | Median | p99 | Goal | |");
    row("|---|---:|---:|---|---|");
    row("| glimmora-mqtt: publish of `" + Command + "` to the frame's last byte | " +
        medianMs(bridgeMs) + " | " + format("%.3f ms", bench::percentile(bridgeMs, 0.99)) +
        " | median ≤ " + format("%.2f ms", latencyGoal) + " (1 ms + " + format("%.2f ms", wire) +
        " wire time of " + std::to_string(Frame.size()) + " bytes) | " +
        (bridgeMedian <= latencyGoal ? "met" : "MISSED") + " |");
    row("| glimmora-send --device PTY " + Command + ": start to the frame's last byte | " +
        medianMs(sendMs) + " | " + format("%.3f ms", bench::percentile(sendMs, 0.99)) + " | " +
        format("%.1fx the bridge's median", bench::median(sendMs) / bridgeMedian) + " | |");
    row("| wake-ups of the idle bridge beyond the keepalive, per minute | " +
        format("%.1f", beyond) + " | | ≤ " + format("%g", WakeupsPerMinute) + " | " +
        (beyond <= WakeupsPerMinute ? "met" : "MISSED") + " |");
    row("| peak RSS of the bridge (VmHWM) | " + format("%.1f MiB", hwmMiB) + " | | ≤ " +
        format("%g MiB", RssMiB) + " | " + (hwmMiB <= RssMiB ? "met" : "MISSED") + " |");
    if (sendFailures > 0) {
        note(std::to_string(sendFailures) +
             " runs of glimmora-send failed, the last: " + sendFailure);
    }
    note(std::to_string(commands) + " commands each, after " + std::to_string(WarmRounds) +
         " untimed; glimmora-send's peak RSS " + format("%.1f MiB", bench::median(sendRss)) +
         " (median).");
    note("Idle " + format("%.1f", idleMinutes * 60) + " s: " + std::to_string(wakeups) +
         " wake-ups in all (voluntary context switches: " + perThread + "; " +
         std::to_string(forced) + " preemptions besides); " + std::to_string(folderEvents) +
         " change(s) in " + deviceFolder + ", which the bridge watches, by other programs; " +
         format("%.1f", quietMs / 1000) + " s without a change, in which it woke " +
         std::to_string(quietWakeups) + " times; " + std::to_string(pings) +
         " keepalive ping(s) at the broker, " + std::to_string(keepalive) +
         " wake-ups of them. RSS at the end " + format("%.1f MiB", rssMiB) + ".");
    return 0;
}
