// Window start-up of real programs, measured from outside on the X server of
// $DISPLAY: from spawning the process to the server mapping its window, and to
// the window showing its complete first picture; then the processor time and
// peak resident memory the process used up to that moment.
//
//   bench_window [--trace] [--goals NAME] ROUNDS NAME=PROGRAM [NAME=PROGRAM...]
//
// The first NAME is the reference for the ratios. Each program first starts
// twice untimed (the first start warms the caches and writes its first-run
// files, the second records the picture its window settles on); then the
// programs run round-robin, ROUNDS times each, every start in a fresh empty
// working directory.
//
// Map: a MapNotify of a top-level window whose _NET_WM_PID is the started
// process, seen through SubstructureNotify on the root window.
// Paint: XDamage on that window reports every drawing into it; after each burst
// the window's pixels are read back (asynchronously, so that event stamps stay
// exact) and compared with the settled picture. The paint time is the stamp of
// the last damage event the server sent before it read the matching pixels
// (told apart by the request sequence number each event carries). A few pixels
// may differ (a blinking text cursor).
// CPU and peak RSS: the process is killed 0.5 s after the map (or when its picture
// is complete, if that is later), and wait4() gives its processor time (user +
// system) and peak resident memory; the outside measurement of the start-up goal
// reads the same figures from /proc at that moment.
// (The peak also covers the runner's pages the child held between fork and
// exec; the runner stays at about 12 MiB, far below any measured program.)
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "RunnerOptions.h"

namespace {

using bench::Clock;
using bench::column;
using bench::msBetween;

// Pixels that may differ from the settled picture: a text cursor in one of its
// blink phases, not a missing control.
constexpr double TolerancePerMille = 1.0;
constexpr int SettleQuietMs = 600;  // no drawing for this long: the picture has settled
constexpr int SettleLimitMs = 4000; // a blinking cursor never lets it be quiet
constexpr int LaunchTimeoutMs = 15000;
constexpr std::chrono::milliseconds FiguresAfterMap{500};
// For the program given with --goals, as ratios to the reference.
constexpr double MapGoal = 1.25;
constexpr double RssGoal = 1.2;

struct Picture {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

long differingPixels(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h || a.pixels.size() != b.pixels.size()) {
        return -1;
    }
    long n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        n += ((a.pixels[i] ^ b.pixels[i]) & 0xffffffu) != 0;
    }
    return n;
}

// For --trace: how many pixels differ and the box around them.
std::string differenceText(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h || a.pixels.size() != b.pixels.size()) {
        return "size " + std::to_string(a.w) + "x" + std::to_string(a.h);
    }
    long n = 0;
    int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const size_t i =
                static_cast<size_t>(y) * static_cast<size_t>(a.w) + static_cast<size_t>(x);
            if (((a.pixels[i] ^ b.pixels[i]) & 0xffffffu) != 0) {
                ++n;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (n == 0) {
        return "0";
    }
    return std::to_string(n) + " in " + std::to_string(x1 - x0 + 1) + "x" +
           std::to_string(y1 - y0 + 1) + "+" + std::to_string(x0) + "+" + std::to_string(y0);
}

bool closeEnough(const Picture& shown, const Picture& settled) {
    const long diff = differingPixels(shown, settled);
    return diff >= 0 && static_cast<double>(diff) <=
                            TolerancePerMille / 1000.0 * static_cast<double>(settled.pixels.size());
}

struct Sample {
    double mapMs = 0;
    double paintMs = 0;
    double cpuMs = 0;
    double rssMiB = 0;
};

struct Program {
    std::string name;
    std::string path;
    std::optional<Picture> settled;
    std::vector<Sample> samples;
    int failedRounds = 0;
    std::string failure; // the last one
};

class XServer {
  public:
    bool connect() {
        int screenNumber = 0;
        conn = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(conn)) {
            return false;
        }
        // Started programs must not inherit the connection.
        ::fcntl(xcb_get_file_descriptor(conn), F_SETFD, FD_CLOEXEC);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&it);
        }
        root = it.data->root;
        screenW = it.data->width_in_pixels;
        screenH = it.data->height_in_pixels;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn, &xcb_damage_id);
        if (!damage || !damage->present) {
            return false;
        }
        damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
        // The pointer in a corner, away from every window: no hover effects.
        xcb_warp_pointer(conn, XCB_NONE, root, 0, 0, 0, 0, static_cast<int16_t>(screenW - 1),
                         static_cast<int16_t>(screenH - 1));
        pidAtom = atom("_NET_WM_PID");
        xcb_flush(conn);
        return true;
    }

    ~XServer() {
        if (conn) {
            xcb_disconnect(conn);
        }
    }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        free(reply);
        return a;
    }

    long pidOf(xcb_window_t window) {
        auto* reply = xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        long pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4) {
            pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        }
        free(reply);
        return pid;
    }

    // The part of the window on screen, in root coordinates.
    bool visibleRect(xcb_window_t window, Picture& p) {
        auto* geo = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
        if (!geo) {
            return false;
        }
        auto* pos = xcb_translate_coordinates_reply(
            conn, xcb_translate_coordinates(conn, window, root, 0, 0), nullptr);
        if (!pos) {
            free(geo);
            return false;
        }
        const int x0 = std::max(0, static_cast<int>(pos->dst_x));
        const int y0 = std::max(0, static_cast<int>(pos->dst_y));
        const int x1 = std::min(screenW, pos->dst_x + geo->width);
        const int y1 = std::min(screenH, pos->dst_y + geo->height);
        free(geo);
        free(pos);
        p.x = x0;
        p.y = y0;
        p.w = std::max(0, x1 - x0);
        p.h = std::max(0, y1 - y0);
        return p.w > 0 && p.h > 0;
    }

    xcb_connection_t* conn = nullptr;
    xcb_window_t root = XCB_NONE;
    int screenW = 0, screenH = 0;
    uint8_t damageEvent = 0;
    xcb_atom_t pidAtom = XCB_NONE;
};

// Whether an event was sent before the server handled our request `request`: an
// event carries the (16-bit) sequence number of our last request handled by then.
bool sequenceBefore(uint16_t event, unsigned int request) {
    return static_cast<int16_t>(static_cast<uint16_t>(event - static_cast<uint16_t>(request))) < 0;
}

struct Launch {
    bool ok = false;
    std::string failure;
    Sample sample;
    std::optional<Picture> settled; // when settling
    std::vector<std::string> trace;
};

pid_t spawn(const std::string& path, const std::string& dir, const std::string& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0); // helpers it starts die with it
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || ::chdir(dir.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// For --trace: processor time of all threads of a running process so far.
double runningCpuMs(pid_t pid) {
    double ns = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        if (FILE* f = std::fopen((task.path() / "schedstat").c_str(), "r")) {
            unsigned long long onCpu = 0;
            if (std::fscanf(f, "%llu", &onCpu) == 1) {
                ns += static_cast<double>(onCpu);
            }
            std::fclose(f);
        }
    }
    return ns / 1e6;
}

// One start of a program. With `settled` the start is timed and ends at the first
// picture close to it; without, it runs until its window is quiet and records it.
Launch launchOnce(XServer& x, const std::string& path, const Picture* settled, bool trace) {
    Launch result;
    char pattern[] = "/tmp/bench-window-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        result.failure = "no temporary folder";
        return result;
    }
    const std::string dir = made;
    const std::string log = dir + ".log";

    // Events from a previous start are of no interest.
    while (xcb_generic_event_t* ev = xcb_poll_for_event(x.conn)) {
        free(ev);
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(path, dir, log);
    if (pid < 0) {
        result.failure = "fork failed";
        return result;
    }

    xcb_window_t window = XCB_NONE;
    xcb_damage_damage_t damage = XCB_NONE;
    Clock::time_point mapped{}, lastDamage{}, paintAt{};
    bool dirty = false, done = false;
    // The last damage stamp per sequence number of our requests, to tell which
    // drawings a read-back includes.
    struct Damage {
        uint16_t sequence;
        Clock::time_point at;
    };
    std::vector<Damage> damages;
    bool pending = false; // a read-back in flight
    unsigned int pendingSequence = 0;
    Picture pendingRect, latest;
    Clock::time_point pendingAt{};
    int exitStatus = 0;
    bool exited = false;
    rusage usage{};

    const auto requestPicture = [&](Clock::time_point now) {
        if (!x.visibleRect(window, pendingRect)) {
            return;
        }
        pendingSequence =
            xcb_get_image(x.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, x.root,
                          static_cast<int16_t>(pendingRect.x), static_cast<int16_t>(pendingRect.y),
                          static_cast<uint16_t>(pendingRect.w),
                          static_cast<uint16_t>(pendingRect.h), ~0u)
                .sequence;
        pending = true;
        pendingAt = now;
        xcb_flush(x.conn);
        dirty = false;
    };

    while (!done) {
        const Clock::time_point before = Clock::now();
        if (msBetween(start, before) > LaunchTimeoutMs) {
            result.failure = window ? "the window did not settle in time" : "no window in time";
            break;
        }
        pollfd p{xcb_get_file_descriptor(x.conn), POLLIN, 0};
        ::poll(&p, 1, 5);
        const Clock::time_point now = Clock::now();
        if (xcb_connection_has_error(x.conn)) {
            result.failure = "lost the X connection";
            break;
        }
        if (::wait4(pid, &exitStatus, WNOHANG, &usage) == pid) {
            exited = true;
            result.failure = "the program ended by itself";
            break;
        }
        while (xcb_generic_event_t* ev = xcb_poll_for_event(x.conn)) {
            const uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (!e->override_redirect && x.pidOf(e->window) == pid) {
                    window = e->window;
                    mapped = now;
                    damage = xcb_generate_id(x.conn);
                    xcb_damage_create(x.conn, damage, window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    lastDamage = now;
                    dirty = true; // in case it drew before the damage object existed
                    if (trace) {
                        result.trace.push_back("map " + std::to_string(msBetween(start, now)) +
                                               " cpu " + std::to_string(runningCpuMs(pid)));
                    }
                }
            } else if (type == x.damageEvent) {
                const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
                if (e->damage == damage) {
                    lastDamage = now;
                    damages.push_back({e->sequence, now});
                    dirty = true;
                }
            }
            free(ev);
        }
        if (pending) {
            xcb_get_image_reply_t* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            if (xcb_poll_for_reply(x.conn, pendingSequence, reinterpret_cast<void**>(&reply),
                                   &error)) {
                const unsigned int sequence = pendingSequence;
                pending = false;
                if (reply) {
                    Picture shown = pendingRect;
                    const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
                    shown.pixels.assign(data, data + xcb_get_image_data_length(reply) / 4);
                    // The last drawing the read-back includes.
                    Clock::time_point drawn = pendingAt;
                    bool any = false;
                    for (const Damage& d : damages) {
                        if (sequenceBefore(d.sequence, sequence)) {
                            drawn = d.at;
                            any = true;
                        }
                    }
                    if (!any) {
                        // Drawn before the damage object existed, a fraction of a
                        // millisecond after the map.
                        drawn = mapped;
                    }
                    if (trace) {
                        result.trace.push_back(
                            "picture " + std::to_string(msBetween(start, drawn)) + " differs " +
                            (settled ? differenceText(shown, *settled) : "?"));
                    }
                    if (settled && closeEnough(shown, *settled)) {
                        paintAt = drawn;
                        done = true;
                    }
                    latest = std::move(shown);
                }
                free(reply);
                free(error);
            }
        }
        if (done) {
            break;
        }
        if (window && dirty && !pending) {
            requestPicture(now);
        }
        if (!settled && window && !pending && !dirty) {
            const double quiet = msBetween(lastDamage, now);
            const double since = msBetween(mapped, now);
            if ((quiet >= SettleQuietMs || since >= SettleLimitMs) && !latest.pixels.empty()) {
                result.settled = latest;
                paintAt = lastDamage;
                done = true;
            }
        }
    }

    if (done && !exited) {
        std::this_thread::sleep_until(mapped + FiguresAfterMap);
    }
    if (!exited) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        ::wait4(pid, &exitStatus, 0, &usage);
    }
    if (damage != XCB_NONE) {
        xcb_damage_destroy(x.conn, damage);
        xcb_flush(x.conn);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (done) {
        result.ok = true;
        std::filesystem::remove(log, ignored);
        result.sample.mapMs = msBetween(start, mapped);
        result.sample.paintMs = msBetween(start, paintAt);
        result.sample.cpuMs = bench::cpuMs(usage);
        result.sample.rssMiB = bench::peakMiB(usage);
    } else {
        result.failure += " (output in " + log + ")";
    }
    return result;
}

// A footnote of the window table.
void windowNote(const std::string& text) {
    std::printf("WINNOTE|%s\n", text.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const bench::RunnerOptions options = bench::runnerOptions(argc, argv);
    const bool trace = options.trace;
    const std::string& subject = options.subject;
    int arg = options.next;
    if (argc - arg < 2) {
        std::fprintf(stderr,
                     "usage: %s [--trace] [--goals NAME] ROUNDS NAME=PROGRAM [NAME=PROGRAM...]\n",
                     argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[arg++]));
    std::vector<Program> programs;
    for (; arg < argc; ++arg) {
        const std::string given = argv[arg];
        const size_t eq = given.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "not NAME=PROGRAM: %s\n", given.c_str());
            return 2;
        }
        Program p;
        p.name = given.substr(0, eq);
        p.path = given.substr(eq + 1);
        programs.push_back(std::move(p));
    }
    XServer x;
    if (!x.connect()) {
        std::fprintf(stderr, "no X server with the DAMAGE extension on $DISPLAY\n");
        return 1;
    }

    const auto show = [&](const Program& p, const std::string& what, const Launch& l) {
        if (trace) {
            std::fprintf(stderr, "%s %s:", p.name.c_str(), what.c_str());
            for (const std::string& t : l.trace) {
                std::fprintf(stderr, " [%s]", t.c_str());
            }
            std::fprintf(stderr, "%s\n", l.ok ? "" : (" " + l.failure).c_str());
        }
    };
    // Untimed, twice: the first start warms the caches and lets the program write
    // its first-run files; the second records the picture its window settles on.
    for (Program& p : programs) {
        for (int k = 0; k < 2; ++k) {
            Launch l = launchOnce(x, p.path, nullptr, trace);
            show(p, "settling", l);
            if (!l.ok || !l.settled) {
                p.failure = l.failure;
                p.settled.reset();
                break;
            }
            p.settled = std::move(l.settled);
        }
    }
    bench::takeTurns(rounds, programs, [&](const Program& p, int round) {
        if (!p.settled) {
            return std::tuple(false, std::string(), Sample{});
        }
        Launch l = launchOnce(x, p.path, &*p.settled, trace);
        show(p, "round " + std::to_string(round), l);
        return std::tuple(l.ok, l.failure, l.sample);
    });

    const Program& ref = programs.front();
    const auto ratioOf = [&](const Program& p, double Sample::*field) {
        return bench::median(column(p, field)) / bench::median(column(ref, field));
    };
    const auto ratio = [&](const Program& p, double Sample::*field) {
        if (ref.samples.empty()) {
            return std::string("-");
        }
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", ratioOf(p, field));
        return std::string(b);
    };
    std::printf("WIN|| Program | Time to map, ms | Time to paint, ms | CPU, ms | "
                "Peak RSS, MiB | Map ratio | Paint ratio | CPU ratio | RSS ratio |\n");
    std::printf("WIN||---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Program& p : programs) {
        if (p.samples.empty()) {
            std::printf("WIN|| %s | failed: %s | | | | | | | |\n", p.name.c_str(),
                        p.failure.c_str());
            continue;
        }
        std::printf("WIN|| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", p.name.c_str(),
                    bench::spread(column(p, &Sample::mapMs), "%.1f").c_str(),
                    bench::spread(column(p, &Sample::paintMs), "%.1f").c_str(),
                    bench::spread(column(p, &Sample::cpuMs), "%.0f").c_str(),
                    bench::spread(column(p, &Sample::rssMiB), "%.1f").c_str(),
                    ratio(p, &Sample::mapMs).c_str(), ratio(p, &Sample::paintMs).c_str(),
                    ratio(p, &Sample::cpuMs).c_str(), ratio(p, &Sample::rssMiB).c_str());
        if (p.failedRounds > 0) {
            windowNote(p.name + ": " + std::to_string(p.failedRounds) + " of " +
                       std::to_string(rounds) + " starts failed, the last: " + p.failure);
        }
    }
    for (const Program& p : programs) {
        if (p.name != subject || p.samples.empty() || ref.samples.empty()) {
            continue;
        }
        char b[256];
        const double map = ratioOf(p, &Sample::mapMs);
        const double rss = ratioOf(p, &Sample::rssMiB);
        std::snprintf(b, sizeof b,
                      "Goals for %s against %s: time to map %.2fx (<= %.2f: %s), peak RSS %.2fx "
                      "(<= %.2f: %s).",
                      p.name.c_str(), ref.name.c_str(), map, MapGoal,
                      map <= MapGoal ? "met" : "MISSED", rss, RssGoal,
                      rss <= RssGoal ? "met" : "MISSED");
        windowNote(b);
    }
    if (trace) {
        rusage self{};
        ::getrusage(RUSAGE_SELF, &self);
        std::fprintf(stderr, "runner peak RSS %ld KiB\n", self.ru_maxrss);
    }
    return 0;
}
