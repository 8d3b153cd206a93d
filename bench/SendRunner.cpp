// One frame from the command line, measured from outside: each program is
// started as a process that writes to the slave of a fresh pseudo-terminal,
// and the runner reads the master. Timed from just before fork() to the read
// that brought the frame's last byte, and to the process's end; wait4() gives
// its processor time (user + system) and peak resident memory.
//
//   bench_send [--trace] [--goals NAME [[--against REF] (--at-most | --below) LIMIT]...]
//              ROUNDS FRAME NAME=ARG0 [ARG...] [\; NAME=ARG0 [ARG...]...]
//
// "@DEV@" in an argument stands for the slave's path. The first program is the
// reference for the ratios. Each program first runs twice untimed (caches);
// then the programs take turns, ROUNDS times each, the order rotating each round.
// A goal is judged on the time to the end (the script that called the program goes
// on then), as the outside measurement judges it; REF is the first program unless
// named.
// The runner keeps the slave open itself, so that a program closing it never
// hangs up the line before the master has been read.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "PtyPair.h"
#include "RunnerOptions.h"

namespace {

using bench::Clock;
using bench::column;
using bench::msBetween;

// The limit for a whole run, counted from just before fork(), not for a single wait.
constexpr int RunTimeoutMs = 10000;

// One successful run. The fields are all doubles so that column() and ratioOf can pick one by
// member pointer.
struct Sample {
    double lastByteMs = 0;
    double exitMs = 0;
    double cpuMs = 0;
    double rssMiB = 0;
};

// bench::takeTurns fills samples, failedRounds and failure, so these names must stay as they are;
// warm-up runs leave no trace in them.
struct Program {
    std::string name;
    std::vector<std::string> args;
    std::vector<Sample> samples;
    int failedRounds = 0;
    std::string failure; // the last one
};

// With ok false, failure holds the reason and the sample keeps its zeros, since runOnce fills it
// only at the very end.
struct Run {
    bool ok = false;
    std::string failure;
    Sample sample;
};

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Makes bytes readable in a failure message: "A" stays, a carriage return becomes \x0d. The loop
// variable is unsigned so that 0xff gives \xff and not a sign-extended number.
std::string shown(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f) {
            s += static_cast<char>(c);
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            s += b;
        }
    }
    return s;
}

// Starts the program once on a pseudo-terminal of its own, collects what it sends until it ends or
// the time is up, and accepts the run only if the exit status is 0 and the bytes equal the frame.
Run runOnce(const Program& p, const std::string& frame, bool trace) {
    Run result;
    bench::PtyPair pty;
    if (!pty.open()) {
        result.failure = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return result;
    }
    std::vector<std::string> args;
    for (const std::string& a : p.args) {
        args.push_back(replaced(a, "@DEV@", pty.path));
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so that vector must be complete before this
    // loop and must not change until execvp().
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        result.failure = "fork failed";
        return result;
    }
    if (pid == 0) {
        // The child's input and output go to /dev/null, which keeps its text out of the table on
        // standard output; its error output is let through with --trace only. The
        // pseudo-terminal's descriptors are close-on-exec, so the program has to open the slave by
        // its path. If it can't be started, the child ends with 127, reported as "exit status
        // 127".
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        if (!trace) {
            ::dup2(null, 2);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // A pidfd becomes readable when the process ends, so a single poll() can wait for bytes and
    // for the end. A child that has ended already can still be opened, because nothing has reaped
    // it yet.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        result.failure = std::string("pidfd_open: ") + std::strerror(errno);
        return result;
    }
    std::string got;
    Clock::time_point lastByte{};
    Clock::time_point ended{};
    rusage usage{};
    int status = 0;
    for (;;) {
        // Worked out anew on each turn, so bytes that trickle in don't extend the limit: 2500 ms
        // after the start, poll() may wait 7500 ms at most.
        const int left = RunTimeoutMs - static_cast<int>(msBetween(start, Clock::now()));
        if (left <= 0) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            result.failure = "no end after " + std::to_string(RunTimeoutMs) + " ms";
            break;
        }
        pollfd fds[2] = {{pty.master, POLLIN, 0}, {pidfd, POLLIN, 0}};
        if (::poll(fds, 2, left) < 0) {
            continue; // EINTR
        }
        if (fds[0].revents & POLLIN) {
            char buffer[256];
            const ssize_t n = ::read(pty.master, buffer, sizeof buffer);
            if (n > 0) {
                // Taken before the append, so that only the read that crosses the frame's length
                // is stamped. With a frame of 5 bytes and reads of 3, 2 and 1, the second read
                // sets the time and the surplus byte leaves it alone.
                const bool complete = got.size() >= frame.size();
                got.append(buffer, static_cast<size_t>(n));
                if (!complete && got.size() >= frame.size()) {
                    lastByte = Clock::now();
                }
            }
        }
        // Reaps the child and fills in the usage of this process alone; the end is stamped once
        // that has succeeded.
        if ((fds[1].revents & POLLIN) && ::wait4(pid, &status, 0, &usage) == pid) {
            ended = Clock::now();
            break;
        }
    }
    ::close(pidfd);
    // Bytes that came after the end.
    char buffer[256];
    // The master is non-blocking and the runner's own slave is still open, so read() fails instead
    // of waiting once nothing is left. These bytes count in the comparison with the frame.
    for (ssize_t n; (n = ::read(pty.master, buffer, sizeof buffer)) > 0;) {
        got.append(buffer, static_cast<size_t>(n));
    }
    // Comes before the status check, which would otherwise report a timeout as the signal of our
    // own SIGKILL.
    if (!result.failure.empty()) {
        return result;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.failure = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                           : "signal " + std::to_string(WTERMSIG(status));
        return result;
    }
    // Surplus bytes fail the run just as missing or wrong ones do.
    if (got != frame) {
        result.failure = "sent \"" + shown(got) + "\" instead of \"" + shown(frame) + "\"";
        return result;
    }
    result.ok = true;
    result.sample.lastByteMs = msBetween(start, lastByte);
    result.sample.exitMs = msBetween(start, ended);
    result.sample.cpuMs = bench::cpuMs(usage);
    result.sample.rssMiB = bench::peakMiB(usage);
    return result;
}

void note(const std::string& text) {
    std::printf("CMDNOTE|%s\n", text.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const bench::RunnerOptions options = bench::runnerOptions(argc, argv);
    const bool trace = options.trace;
    const std::string& subject = options.subject;
    int arg = options.next;
    if (argc - arg < 3) {
        std::fprintf(stderr,
                     "usage: %s [--trace] [--goals NAME (--at-most | --below) LIMIT] ROUNDS "
                     "FRAME NAME=ARG0 [ARG...] [\\; NAME=ARG0 [ARG...]...]\n",
                     argv[0]);
        return 2;
    }
    // atoi() gives 0 for text that is no number, which becomes one round.
    const int rounds = std::max(1, std::atoi(argv[arg++]));
    const std::string frame = argv[arg++];
    std::vector<Program> programs;
    for (; arg < argc; ++arg) {
        const std::string given = argv[arg];
        if (given == ";") {
            continue;
        }
        // A program begins at the first argument and after each ";". "a=x 1 ; b=y" gives a with
        // the arguments x and 1, and b with y. Only the first "=" separates, so ARG0 may contain
        // more of them.
        if (programs.empty() || std::string(argv[arg - 1]) == ";") {
            const size_t eq = given.find('=');
            if (eq == std::string::npos) {
                std::fprintf(stderr, "not NAME=ARG0: %s\n", given.c_str());
                return 2;
            }
            programs.push_back({given.substr(0, eq), {given.substr(eq + 1)}, {}, 0, {}});
        } else {
            programs.back().args.push_back(given);
        }
    }

    const auto show = [&](const Program& p, const std::string& what, const Run& r) {
        if (trace) {
            std::fprintf(stderr, "%s %s: %s %.2f ms to the last byte, %.2f ms to the end\n",
                         p.name.c_str(), what.c_str(), r.ok ? "ok" : r.failure.c_str(),
                         r.sample.lastByteMs, r.sample.exitMs);
        }
    };
    // The results are only traced: a failure here is not counted, and the program still takes its
    // turns.
    for (Program& p : programs) {
        for (int k = 0; k < 2; ++k) {
            show(p, "warm-up", runOnce(p, frame, trace));
        }
    }
    bench::takeTurns(rounds, programs, [&](const Program& p, int round) {
        const Run r = runOnce(p, frame, trace);
        show(p, "round " + std::to_string(round), r);
        // takeTurns unpacks these by position: whether it ran, the failure, the sample.
        return std::tuple(r.ok, r.failure, r.sample);
    });

    const Program& first = programs.front();
    // The ratio of the medians, not the median of ratios: 6 ms against 4 ms gives 1.50. Both
    // programs need samples, since the median of none is 0; the callers check that first.
    const auto ratioOf = [&](const Program& p, const Program& to, double Sample::*field) {
        return bench::median(column(p, field)) / bench::median(column(to, field));
    };
    const auto ratio = [&](const Program& p, double Sample::*field) {
        if (first.samples.empty()) {
            return std::string("-");
        }
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", ratioOf(p, first, field));
        return std::string(b);
    };
    // "CMD|" is the prefix of the line; the second bar already belongs to the Markdown table.
    std::printf("CMD|| Program | To the last byte, ms | To the end, ms | CPU, ms | Peak RSS, MiB "
                "| Ratio, last byte | Ratio, end |\n");
    std::printf("CMD||---|---:|---:|---:|---:|---:|---:|\n");
    for (const Program& p : programs) {
        // spread() reads the lowest and highest value, so a program without a successful run must
        // not get that far.
        if (p.samples.empty()) {
            std::printf("CMD|| %s | failed: %s | | | | | |\n", p.name.c_str(), p.failure.c_str());
            continue;
        }
        std::printf("CMD|| %s | %s | %s | %s | %s | %s | %s |\n", p.name.c_str(),
                    bench::spread(column(p, &Sample::lastByteMs), "%.2f").c_str(),
                    bench::spread(column(p, &Sample::exitMs), "%.2f").c_str(),
                    bench::spread(column(p, &Sample::cpuMs), "%.1f").c_str(),
                    bench::spread(column(p, &Sample::rssMiB), "%.1f").c_str(),
                    ratio(p, &Sample::lastByteMs).c_str(), ratio(p, &Sample::exitMs).c_str());
        // The row above covers the successful rounds alone, so the note says how many are absent
        // from it.
        if (p.failedRounds > 0) {
            note(p.name + ": " + std::to_string(p.failedRounds) + " of " + std::to_string(rounds) +
                 " runs failed, the last: " + p.failure);
        }
    }
    // Of several programs with one name, the first is found. The pointer stays valid because the
    // list no longer grows.
    const auto named = [&](const std::string& name) -> const Program* {
        for (const Program& p : programs) {
            if (p.name == name) {
                return &p;
            }
        }
        return nullptr;
    };
    const Program* subjectProgram = named(subject);
    for (const bench::GoalAgainst& g : options.goals) {
        const Program* ref = g.reference.empty() ? &first : named(g.reference);
        // A goal that can't be judged is passed over without a note: an unknown name, a program
        // without samples, or an --against that no limit followed.
        if (subjectProgram == nullptr || ref == nullptr || subjectProgram->samples.empty() ||
            ref->samples.empty() || g.goal.kind == bench::Goal::Kind::None) {
            continue;
        }
        // Only this ratio is judged: 0.45 meets "<= 0.5", 0.55 misses it. The one for the last
        // byte is given for information.
        const double end = ratioOf(*subjectProgram, *ref, &Sample::exitMs);
        char b[320];
        std::snprintf(b, sizeof b,
                      "Goal for %s against %s: %.2fx to the end (%s: %s); %.2fx to the last "
                      "byte.",
                      subject.c_str(), ref->name.c_str(), end, g.goal.text().c_str(),
                      g.goal.verdict(end).c_str(),
                      ratioOf(*subjectProgram, *ref, &Sample::lastByteMs));
        note(b);
    }
    // Failed runs and missed goals show in the printed lines only; the exit status 2 is kept for
    // wrong arguments.
    return 0;
}
