#pragma once
// What the outside runners read of a process in /proc: the fields of its status
// and the context switches of each of its threads.

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/types.h>

namespace bench {

inline std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A status file (/proc/PID/status, /proc/PID/task/TID/status) with a newline in
// front, so that every field follows one.
inline std::string statusText(const std::string& path) {
    // Appended, not "\n" + text: GCC 12 at -O3 warns of an overlap in the latter (-Wrestrict).
    std::string text(1, '\n');
    text += readText(path);
    return text;
}

// A field of a status text ("VmHWM:", "voluntary_ctxt_switches:") as a number.
inline long long statusField(const std::string& status, const std::string& name) {
    const std::size_t at = status.find("\n" + name);
    return at == std::string::npos ? -1 : std::atoll(status.c_str() + at + 1 + name.size());
}

struct ThreadSwitches {
    std::string name;
    long long voluntary = 0;
    long long forced = 0;
};

// Every thread of a process, by its id.
inline std::map<int, ThreadSwitches> switchesOf(pid_t pid) {
    std::map<int, ThreadSwitches> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (dir == nullptr) {
        return threads;
    }
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') {
            continue;
        }
        const std::string base = tasks + "/" + e->d_name;
        const std::string status = statusText(base + "/status");
        std::string name = readText(base + "/comm");
        name.erase(name.find_last_not_of('\n') + 1);
        threads[std::atoi(e->d_name)] = {name, statusField(status, "voluntary_ctxt_switches:"),
                                         statusField(status, "nonvoluntary_ctxt_switches:")};
    }
    ::closedir(dir);
    return threads;
}

inline long long voluntarySwitches(const std::map<int, ThreadSwitches>& threads) {
    long long sum = 0;
    for (const auto& [tid, t] : threads) {
        sum += t.voluntary;
    }
    return sum;
}

} // namespace bench
