// Launches the two start-up harnesses alternately, each in a fresh empty working
// directory, and reports the medians: time from launch to the first painted
// frame, the processor time used by then (less disturbed by other load on the
// machine) and the peak resident memory at that moment.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Report.h"

namespace {

struct Sample {
    double ms = 0;
    double kb = 0;
    double cpuMs = 0;
};

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool launch(const std::string& program, Sample& out) {
    char pattern[] = "/tmp/glimmora-start-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    int pipeFds[2];
    if (!dir || ::pipe(pipeFds) != 0) {
        return false;
    }
    const std::string stamp = std::to_string(monotonicNs());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (::chdir(dir) != 0) {
            ::_exit(127);
        }
        ::execl(program.c_str(), program.c_str(), stamp.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove_all(dir);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(text.c_str(), "%lf %lf %lf", &out.ms, &out.kb, &out.cpuMs) == 3;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FORM-HARNESS BARE-HARNESS [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string form = std::filesystem::absolute(argv[1]).string();
    const std::string bare = std::filesystem::absolute(argv[2]).string();
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 21;
    std::vector<double> formMs, bareMs, formKb, bareKb, formCpu, bareCpu;
    // One untimed round first: it warms the file cache and the font cache.
    for (int round = -1; round < rounds; ++round) {
        // Alternate the order so that neither always runs on a just-warmed cache.
        const bool formFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isForm = (turn == 0) == formFirst;
            Sample s;
            if (!launch(isForm ? form : bare, s)) {
                std::fprintf(stderr, "start-up harness failed: %s\n",
                             (isForm ? form : bare).c_str());
                return 1;
            }
            if (round < 0) {
                continue;
            }
            (isForm ? formMs : bareMs).push_back(s.ms);
            (isForm ? formKb : bareKb).push_back(s.kb / 1024.0);
            (isForm ? formCpu : bareCpu).push_back(s.cpuMs);
        }
    }
    bench::printRow({"start-up to first paint", formMs, "ms", "bare window, one button",
                     bench::median(bareMs), bench::atMost(1.5)});
    bench::printRow({"processor time to first paint",
                     formCpu,
                     "ms",
                     "bare window, one button",
                     bench::median(bareCpu),
                     {}});
    bench::printRow({"peak resident memory (VmHWM)", formKb, "MiB", "bare window, one button",
                     bench::median(bareKb), bench::atMost(1.3)});
    return 0;
}
