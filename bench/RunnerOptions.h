#pragma once
// What the two outside runners (window start-up, command line) share: their
// leading options and the way a spread of runs is written.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Report.h"

namespace bench {

struct RunnerOptions {
    bool trace = false;
    std::string subject; // the program the goals apply to
    Goal goal;           // its goal against the first program, where the runner takes one
    int next = 1;        // the first argument after the options
};

// [--trace] [--goals NAME] [--at-most LIMIT | --below LIMIT] ...
inline RunnerOptions runnerOptions(int argc, char** argv) {
    RunnerOptions o;
    for (; o.next < argc && std::string(argv[o.next]).rfind("--", 0) == 0; ++o.next) {
        const std::string option = argv[o.next];
        if (option == "--trace") {
            o.trace = true;
        } else if (option == "--goals" && o.next + 1 < argc) {
            o.subject = argv[++o.next];
        } else if (option == "--at-most" && o.next + 1 < argc) {
            o.goal = atMost(std::atof(argv[++o.next]));
        } else if (option == "--below" && o.next + 1 < argc) {
            o.goal = below(std::atof(argv[++o.next]));
        } else {
            break;
        }
    }
    return o;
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
