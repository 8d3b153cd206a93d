#pragma once
// What the two outside runners (window start-up, command line) share: their leading
// options, the figures taken from a process, taking turns, and how a spread is written.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "Report.h"

namespace bench {

// A goal of the subject against one other program (empty: the first program).
struct GoalAgainst {
    std::string reference;
    Goal goal;
};

struct RunnerOptions {
    bool trace = false;
    std::string subject;            // the program the goals apply to
    std::vector<GoalAgainst> goals; // where the runner takes them
    int next = 1;                   // the first argument after the options
};

// [--trace] [--goals NAME] [[--against NAME] (--at-most LIMIT | --below LIMIT)]... ...
inline RunnerOptions runnerOptions(int argc, char** argv) {
    RunnerOptions o;
    const auto goal = [&o]() -> Goal& {
        if (o.goals.empty() || o.goals.back().goal.kind != Goal::Kind::None) {
            o.goals.push_back({});
        }
        return o.goals.back().goal;
    };
    for (; o.next < argc && std::string(argv[o.next]).rfind("--", 0) == 0; ++o.next) {
        const std::string option = argv[o.next];
        if (option == "--trace") {
            o.trace = true;
        } else if (option == "--goals" && o.next + 1 < argc) {
            o.subject = argv[++o.next];
        } else if (option == "--against" && o.next + 1 < argc) {
            o.goals.push_back({argv[++o.next], {}});
        } else if (option == "--at-most" && o.next + 1 < argc) {
            goal() = atMost(std::atof(argv[++o.next]));
        } else if (option == "--below" && o.next + 1 < argc) {
            goal() = below(std::atof(argv[++o.next]));
        } else {
            break;
        }
    }
    return o;
}

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor time (user + system) and peak resident memory of a process that ended.
inline double cpuMs(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}
inline double peakMiB(const rusage& usage) {
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One figure of every sample of a program.
template <class Program, class Sample>
std::vector<double> column(const Program& p, double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : p.samples) {
        v.push_back(s.*field);
    }
    return v;
}

// "median (lowest–highest)", each in `format`.
inline std::string spread(const std::vector<double>& v, const char* format) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const std::string f = std::string(format) + " (" + format + "–" + format + ")";
    char b[96];
    std::snprintf(b, sizeof b, f.c_str(), median(v), *lo, *hi);
    return b;
}

// The programs take turns, `rounds` times each, the first one a further program
// each round, so that no program always follows the same one. `runOnce(program,
// round)` returns whether it ran, the failure, and the sample.
template <class Program, class RunOnce>
void takeTurns(int rounds, std::vector<Program>& programs, RunOnce runOnce) {
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
            const auto [ok, failure, sample] = runOnce(p, round);
            if (ok) {
                p.samples.push_back(sample);
            } else if (!failure.empty()) {
                ++p.failedRounds;
                p.failure = failure;
            }
        }
    }
}

} // namespace bench
