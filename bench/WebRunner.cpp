// glimmora-mqtt's web face measured from outside: the time from a command sent
// over HTTP, and over the page's WebSocket, to the last byte of its frame on a
// pseudo-terminal; the bridge's wake-ups while it idles with one page open, and
// its peak resident memory with that page.
//
//   bench_web [--idle SECONDS] COMMANDS BRIDGE
//
// The bridge runs without a broker (--web 127.0.0.1:PORT --device PTY --pause 0).
// Each command waits for its answer before the next, so the queue is empty each
// time. Wake-ups: the voluntary context switches of all the bridge's threads over
// SECONDS (default 60) with the page's WebSocket open and silent. Last, 100 pages
// open at once: the time from a command to the moment the last of them has its answer.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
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

// Command and Frame belong together: timedCommand() compares the bytes on the pseudo-terminal with
// Frame exactly, so a change to one needs the matching change to the other.
const std::string Command = "05";
const std::string Frame = "05++";
// Each timed series runs this many rounds first and drops their times, so first-use costs stay out
// of the medians.
constexpr int WarmRounds = 20;
// Limits one whole wait in readUntil() or everyPageAnswered(), however many reads it takes.
constexpr int StepTimeoutMs = 10000;
constexpr int SliceMs = 20;            // of the idle time
constexpr double LatencySlackMs = 2.0; // over the frame's wire time, at the median
constexpr double WakeupsPerMinute = 2;
constexpr double RssMiB = 16;
constexpr int Pages = 100;
constexpr int FanOutRounds = 100;
constexpr double FanOutMs = 50; // median, to the last page

// Stays -1 until the fork. fail() signals it only when it is above 0, because kill() with -1 or 0
// would reach many processes instead of one.
pid_t bridge = -1;

void row(const std::string& text) {
    std::printf("WEB|%s\n", text.c_str());
}
void note(const std::string& text) {
    std::printf("WEBNOTE|%s\n", text.c_str());
}
// Ends the run from any depth, so callers need no error path after it. The bridge is killed first,
// as it would otherwise outlive the runner.
[[noreturn]] void fail(const std::string& text) {
    note("the web face not measured: " + text);
    if (bridge > 0) {
        ::kill(bridge, SIGKILL);
    }
    std::exit(1);
}

// Returns -1 when nobody listens yet; main() relies on that to retry until the bridge is up.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    // Without this, Nagle's algorithm could hold a small write back until earlier data is
    // acknowledged, and that delay would count as the bridge's latency.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// A write may take only part of the data, hence the loop. Callers ignore the result: a failed send
// shows up as an answer that never comes.
bool writeAll(int fd, const std::string& data) {
    for (std::size_t at = 0; at < data.size();) {
        const ssize_t n = ::write(fd, data.data() + at, data.size() - at);
        if (n <= 0) {
            return false;
        }
        at += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads from fd until done(buffer) or the time is up.
template <typename Done> bool readUntil(int fd, std::string& buffer, Done done) {
    const Clock::time_point start = Clock::now();
    // The buffer is tested before the first poll, so bytes left from an earlier read can satisfy
    // the wait alone. The test may also remove what it accepts from the buffer.
    while (!done(buffer)) {
        const int left = StepTimeoutMs - static_cast<int>(msBetween(start, Clock::now()));
        pollfd p{fd, POLLIN, 0};
        // The check for left comes first because a negative timeout would make poll() wait without
        // limit.
        if (left <= 0 || ::poll(&p, 1, left) <= 0) {
            return false;
        }
        char b[65536];
        const ssize_t n = ::read(fd, b, sizeof b);
        if (n <= 0) {
            return false;
        }
        buffer.append(b, static_cast<std::size_t>(n));
    }
    return true;
}

// One whole HTTP response taken from the front of buffer.
bool takeResponse(std::string& buffer, std::string* status) {
    const std::size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) {
        return false;
    }
    // The header counts only if it lies before the blank line, so the same words in a body are
    // ignored. Its name, colon and space are the 16 characters skipped; without the header the
    // body is taken as empty.
    const std::size_t cl = buffer.find("Content-Length: ");
    const std::size_t length = cl != std::string::npos && cl < end
                                   ? std::strtoul(buffer.c_str() + cl + 16, nullptr, 10)
                                   : 0;
    // For "HTTP/1.1 200 OK", "Content-Length: 2" and the body "ok", the head ends at 34, so 34 + 4
    // + 2 = 40 bytes must be there. Until then the buffer stays untouched.
    if (buffer.size() < end + 4 + length) {
        return false;
    }
    *status = buffer.substr(9, 3);
    buffer.erase(0, end + 4 + length);
    return true;
}

// HTTP/1.1 keeps the connection open by default, so one socket serves all requests. The
// Content-Length is sent even when it is 0, and Origin names the same host and port as Host.
std::string request(const std::string& method, const std::string& path, int port,
                    const std::string& body = {}) {
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nOrigin: http://127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// A masked WebSocket text frame, as a browser sends it.
std::string wsText(const std::string& text) {
    // The protocol requires a client to mask its frames. The key travels in the frame and the
    // server undoes the XOR with it, so a fixed one works. 0x81 marks a final text frame.
    const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
    std::vector<unsigned char> f{0x81};
    // Lengths up to 125 fit in the second byte beside the mask bit: the 44-byte command message
    // gives 0x80 | 44 = 0xac. Longer texts put 126 there and two length bytes after it, high byte
    // first, so a text must stay below 65536 bytes.
    if (text.size() < 126) {
        f.push_back(static_cast<unsigned char>(0x80 | text.size()));
    } else {
        f.push_back(0x80 | 126);
        f.push_back(static_cast<unsigned char>(text.size() >> 8));
        f.push_back(static_cast<unsigned char>(text.size() & 0xff));
    }
    f.insert(f.end(), mask, mask + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        f.push_back(static_cast<unsigned char>(text[i]) ^ mask[i % 4]);
    }
    return std::string(f.begin(), f.end());
}

// One whole unmasked frame from the server, its payload taken from buffer.
bool takeWsMessage(std::string& buffer, std::string* payload) {
    // False means that more bytes are needed, and the buffer is then unchanged. The first byte,
    // which holds the frame's type, is not looked at; callers recognise an answer by its text.
    if (buffer.size() < 2) {
        return false;
    }
    std::size_t length = static_cast<unsigned char>(buffer[1]) & 0x7f;
    std::size_t head = 2;
    if (length == 126) {
        if (buffer.size() < 4) {
            return false;
        }
        // The high byte comes first: 0x01 0x2c gives 256 + 44 = 300.
        length = (static_cast<std::size_t>(static_cast<unsigned char>(buffer[2])) << 8) |
                 static_cast<unsigned char>(buffer[3]);
        head = 4;
    } else if (length == 127) {
        fail("a frame of more than 64 KiB from the bridge");
    }
    if (buffer.size() < head + length) {
        return false;
    }
    *payload = buffer.substr(head, length);
    buffer.erase(0, head + length);
    return true;
}

// A page's WebSocket, as a browser opens it; what came after the upgrade's answer
// is left in buffer.
int openPage(int port, std::string& buffer) {
    const int ws = connectTo(port);
    writeAll(ws, "GET /api/ws HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                     "\r\nOrigin: http://127.0.0.1:" + std::to_string(port) +
                     "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                     "Sec-WebSocket-Version: 13\r\n\r\n");
    // A failed connect is caught here, before anything is read. Of the reply only the status 101
    // is checked, not the accept key.
    if (ws < 0 ||
        !readUntil(ws, buffer,
                   [](const std::string& b) { return b.find("\r\n\r\n") != std::string::npos; }) ||
        buffer.compare(0, 12, "HTTP/1.1 101") != 0) {
        fail("no WebSocket");
    }
    // Only the head is removed, since the server's first messages may have arrived in the same
    // read.
    buffer.erase(0, buffer.find("\r\n\r\n") + 4);
    return ws;
}

// Takes the server's messages from the front of buffer; true once an answer was among them.
bool takeAnswer(std::string& buffer) {
    std::string payload;
    bool answer = false;
    // Takes every complete message, even after an answer was found, so that none of them can pass
    // for the answer to the next command. An incomplete one stays for the next read.
    while (takeWsMessage(buffer, &payload)) {
        answer = answer || payload.find("\"type\":\"answer\"") != std::string::npos;
    }
    return answer;
}

// Waits until each page has an answer; false when the time ran out first.
bool everyPageAnswered(const std::vector<int>& pages, std::vector<std::string>& buffers) {
    std::vector<bool> got(pages.size(), false);
    std::size_t left = pages.size();
    const Clock::time_point start = Clock::now();
    std::vector<pollfd> waiting;
    // which[k] is the page behind waiting[k]. If pages 0 and 2 of four have answered, waiting
    // holds pages 1 and 3, and which[1] is 3.
    std::vector<std::size_t> which;
    while (left > 0) {
        waiting.clear();
        which.clear();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // Pages that have answered leave the poll set; further messages to them would
            // otherwise keep waking the loop while it waits for the others.
            if (!got[i]) {
                waiting.push_back({pages[i], POLLIN, 0});
                which.push_back(i);
            }
        }
        const int ms = StepTimeoutMs - static_cast<int>(msBetween(start, Clock::now()));
        if (ms <= 0 || ::poll(waiting.data(), waiting.size(), ms) <= 0) {
            return false;
        }
        for (std::size_t k = 0; k < waiting.size(); ++k) {
            // Hang-ups and errors go on to read() as well, which then returns 0 or less and ends
            // the wait, where skipping them would make the loop spin.
            if ((waiting[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            const std::size_t i = which[k];
            char b[65536];
            const ssize_t n = ::read(pages[i], b, sizeof b);
            if (n <= 0) {
                return false;
            }
            buffers[i].append(b, static_cast<std::size_t>(n));
            if (takeAnswer(buffers[i])) {
                got[i] = true;
                --left;
            }
        }
    }
    return true;
}

// Sends, then times to the read that brought the frame's last byte.
double timedCommand(int pty, const std::function<void()>& sendIt) {
    std::string seen;
    // The clock starts before sendIt(), so building the request and writing it are part of the
    // time.
    const Clock::time_point start = Clock::now();
    sendIt();
    if (!readUntil(pty, seen, [](const std::string& b) { return b.size() >= Frame.size(); })) {
        fail("the frame never came");
    }
    const double ms = msBetween(start, Clock::now());
    // The wait ends at four bytes or more, so this also catches surplus bytes that came with the
    // same read.
    if (seen != Frame) {
        fail("unexpected bytes on the adapter");
    }
    return ms;
}

} // namespace

// The phases build on each other: HTTP commands, WebSocket commands, the idle time, then the 100
// pages. The first page's WebSocket stays open from the second phase to the end, while the HTTP
// connection closes before the idle time.
int main(int argc, char** argv) {
    int idleSeconds = 60;
    int arg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--idle") == 0) {
        idleSeconds = std::atoi(argv[2]);
        arg = 3;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: bench_web [--idle SECONDS] COMMANDS BRIDGE\n");
        return 2;
    }
    // At least one command, also when the argument is not a number, so that the medians have a
    // value.
    const int commands = std::max(1, std::atoi(argv[arg]));
    const std::string program = argv[arg + 1];
    // A write to a closed connection then returns an error instead of ending the runner, and
    // fail() can still report and kill the bridge. The bridge inherits the setting across exec.
    std::signal(SIGPIPE, SIG_IGN);

    bench::PtyPair adapter;
    if (!adapter.open()) {
        fail("no pseudo-terminal");
    }
    const int port = freeLocalPort();
    bridge = ::fork();
    if (bridge == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        const std::string web = "127.0.0.1:" + std::to_string(port);
        ::execl(program.c_str(), program.c_str(), "--web", web.c_str(), "--device",
                adapter.path.c_str(), "--pause", "0", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int http = -1;
    // Up to 500 tries 10 ms apart, about 5 s. The connection that succeeds is kept for all later
    // HTTP requests.
    for (int i = 0; i < 500 && http < 0; ++i) {
        std::this_thread::sleep_for(10ms);
        http = connectTo(port);
    }
    if (http < 0) {
        fail("the bridge never listened");
    }
    std::string buffer;
    std::string status;
    // The bridge listens before it opens the adapter: its state says when it is open.
    bool open = false;
    for (int i = 0; i < 500 && !open; ++i) {
        writeAll(http, request("GET", "/api/state", port));
        if (!readUntil(http, buffer, [&](std::string& b) {
                // Looked up before takeResponse() erases the body, but counted only once the
                // response is complete.
                const bool says = b.find("\"open\":true") != std::string::npos;
                if (!takeResponse(b, &status)) {
                    return false;
                }
                open = says;
                return true;
            })) {
            fail("no answer to GET /api/state");
        }
        if (!open) {
            std::this_thread::sleep_for(10ms);
        }
    }
    if (!open) {
        fail("the adapter never opened");
    }
    // The page itself, as a browser loads it.
    for (const char* path : {"/", "/app.css", "/app.js", "/api/state"}) {
        writeAll(http, request("GET", path, port));
        if (!readUntil(http, buffer, [&](std::string& b) { return takeResponse(b, &status); })) {
            fail(std::string("no answer to GET ") + path);
        }
    }
    std::vector<double> httpMs;
    for (int i = 0; i < WarmRounds + commands; ++i) {
        // The time ends at the pseudo-terminal. The HTTP answer is read afterwards, outside the
        // time, so that the next round starts with nothing outstanding.
        const double ms = timedCommand(
            adapter.master, [&] { writeAll(http, request("POST", "/api/befehl", port, Command)); });
        if (!readUntil(http, buffer, [&](std::string& b) { return takeResponse(b, &status); }) ||
            status != "200") {
            fail("no answer over HTTP");
        }
        if (i >= WarmRounds) {
            httpMs.push_back(ms);
        }
    }
    std::string wsBuffer;
    const int ws = openPage(port, wsBuffer);
    const std::string message = R"({"type":"command","command":")" + Command + R"(","clock":""})";
    std::vector<double> wsMs;
    for (int i = 0; i < WarmRounds + commands; ++i) {
        const double ms = timedCommand(adapter.master, [&] { writeAll(ws, wsText(message)); });
        std::string payload;
        if (!readUntil(ws, wsBuffer, [&](std::string& b) {
                return takeWsMessage(b, &payload) &&
                       payload.find("\"type\":\"answer\"") != std::string::npos;
            })) {
            fail("no answer over the WebSocket");
        }
        if (i >= WarmRounds) {
            wsMs.push_back(ms);
        }
    }
    ::close(http); // the page stays open by its WebSocket
    // Lets the work set off by the last commands die down before the idle count begins.
    std::this_thread::sleep_for(1s);
    // The bridge watches the folder of its device: other programs opening
    // pseudo-terminals wake it. Only slices of time without a change there (nor in
    // the slice before) count.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, "/dev/pts", IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE);
    const long long before = voluntarySwitches(switchesOf(bridge));
    const Clock::time_point idleStart = Clock::now();
    long long seen = before;
    long long quietWakeups = 0;
    double quietMs = 0;
    bool changedBefore = false;
    while (msBetween(idleStart, Clock::now()) < idleSeconds * 1000.0) {
        const Clock::time_point sliceStart = Clock::now();
        // A change in the folder ends the poll early, so a slice can be shorter than SliceMs; that
        // is why quietMs adds measured times.
        pollfd fd{watch, POLLIN, 0};
        ::poll(&fd, 1, SliceMs);
        bool changed = false;
        alignas(inotify_event) char events[4096];
        // Empties the queue, since one leftover event would end the next poll at once and mark
        // that slice as changed too.
        while (::read(watch, events, sizeof events) > 0) {
            changed = true;
        }
        const long long now = voluntarySwitches(switchesOf(bridge));
        // After a change in slice 5, slices 5 and 6 are dropped and 7 counts again, as the bridge
        // may react a little after the change.
        if (!changed && !changedBefore) {
            quietWakeups += now - seen;
            quietMs += msBetween(sliceStart, Clock::now());
        }
        // Moves on in dropped slices too; otherwise their switches would be added to the next
        // quiet one.
        seen = now;
        changedBefore = changed;
    }
    ::close(watch);
    const long long wakeups = seen - before;
    const double idleMinutes = msBetween(idleStart, Clock::now()) / 60000.0;
    // Read before the 100 pages open: VmHWM is a peak that does not fall again, so later it would
    // include them.
    const std::string procStatus = statusText("/proc/" + std::to_string(bridge) + "/status");
    const double hwmMiB = static_cast<double>(statusField(procStatus, "VmHWM:")) / 1024.0;
    // 100 pages at once, each to have the answer of a command from the first page.
    std::vector<std::string> buffers(Pages);
    std::vector<int> pages;
    for (int i = 0; i < Pages; ++i) {
        pages.push_back(openPage(port, buffers[static_cast<std::size_t>(i)]));
    }
    std::vector<double> fanOutMs;
    for (int i = 0; i < WarmRounds + FanOutRounds; ++i) {
        const Clock::time_point start = Clock::now();
        // The sending page is not in pages, so 101 WebSockets are open during this series.
        writeAll(ws, wsText(message));
        if (!everyPageAnswered(pages, buffers)) {
            fail("a page of " + std::to_string(Pages) + " never had the answer");
        }
        const double ms = msBetween(start, Clock::now());
        std::string seenFrame;
        // Takes the sender's own answer and the frame after the time is stopped. Left unread, they
        // would still be there in the next round.
        if (!readUntil(ws, wsBuffer, takeAnswer) ||
            !readUntil(adapter.master, seenFrame,
                       [](const std::string& b) { return b.size() >= Frame.size(); })) {
            fail("no answer to the page that sent");
        }
        if (i >= WarmRounds) {
            fanOutMs.push_back(ms);
        }
    }
    for (const int page : pages) {
        ::close(page);
    }
    ::close(ws);
    ::kill(bridge, SIGTERM);
    ::waitpid(bridge, nullptr, 0);

    const double wire = wireMs(Frame.size());
    const double goal = LatencySlackMs + wire;
    // Uses quiet slices only: 3 wake-ups in 45 s of quiet time are 3 / 0.75 = 4 per minute.
    // Without any quiet slice the rate is set to 0 to avoid dividing by zero.
    const double perMinute =
        quietMs > 0 ? static_cast<double>(quietWakeups) / (quietMs / 60000.0) : 0;
    row("| Measure | Median | p99 | Goal | |");
    row("|---|---:|---:|---|---|");
    for (const auto& [what, v] :
         {std::pair<std::string, const std::vector<double>*>{"HTTP POST /api/befehl", &httpMs},
          {"WebSocket command", &wsMs}}) {
        // The median alone decides whether the goal is met; the 99th percentile is only shown.
        const double m = bench::median(*v);
        row("| glimmora-mqtt --web: " + what + " `" + Command + "` to the frame's last byte | " +
            format("%.3f ms", m) + " | " + format("%.3f ms", bench::percentile(*v, 0.99)) +
            " | median ≤ " + format("%.2f ms", goal) + " (2 ms + " + format("%.2f ms", wire) +
            " wire time) | " + (m <= goal ? "met" : "MISSED") + " |");
    }
    const double fanOut = bench::median(fanOutMs);
    row("| glimmora-mqtt --web: " + std::to_string(Pages) + " pages open, a command `" + Command +
        "` until the last page has its answer | " + format("%.3f ms", fanOut) + " | " +
        format("%.3f ms", bench::percentile(fanOutMs, 0.99)) + " | median ≤ " +
        format("%g ms", FanOutMs) + " | " + (fanOut <= FanOutMs ? "met" : "MISSED") + " |");
    row("| wake-ups of the idle bridge with one page open, per minute | " +
        format("%.1f", perMinute) + " | | ≤ " + format("%g", WakeupsPerMinute) + " | " +
        (perMinute <= WakeupsPerMinute ? "met" : "MISSED") + " |");
    row("| peak RSS of the bridge with one page open (VmHWM) | " + format("%.1f MiB", hwmMiB) +
        " | | ≤ " + format("%g MiB", RssMiB) + " | " + (hwmMiB <= RssMiB ? "met" : "MISSED") +
        " |");
    note(std::to_string(commands) + " commands each way, after " + std::to_string(WarmRounds) +
         " untimed; " + std::to_string(FanOutRounds) + " to " + std::to_string(Pages) +
         " pages, after " + std::to_string(WarmRounds) + " untimed; idle " +
         format("%.0f", idleMinutes * 60) + " s: " + std::to_string(wakeups) +
         " wake-ups of all the bridge's threads in all, " + std::to_string(quietWakeups) +
         " in the " + format("%.1f", quietMs / 1000) +
         " s without a change in /dev/pts (which the bridge watches).");
    // A missed goal shows only in the table. The exit status is 1 when fail() ended the
    // measurement and 2 for wrong arguments.
    return 0;
}
