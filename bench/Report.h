#pragma once
// One line per figure, "ROW|..." on standard output; scripts/bench gathers the
// lines of every benchmark program into one table.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// One figure in a printf format ("%.3f ms").
inline std::string format(const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

inline double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// A goal on the ratio figure / reference: "at most" or "below" a limit, or none.
struct Goal {
    enum class Kind { None, AtMost, Below } kind = Kind::None;
    double limit = 0;
    std::string text() const {
        char b[32];
        switch (kind) {
        case Kind::AtMost:
            std::snprintf(b, sizeof b, "<= %g", limit);
            return b;
        case Kind::Below:
            std::snprintf(b, sizeof b, "< %g", limit);
            return b;
        default:
            return "-";
        }
    }
    std::string verdict(double ratio) const {
        switch (kind) {
        case Kind::AtMost:
            return ratio <= limit ? "met" : "MISSED";
        case Kind::Below:
            return ratio < limit ? "met" : "MISSED";
        default:
            return "-";
        }
    }
};

inline Goal atMost(double limit) {
    return {Goal::Kind::AtMost, limit};
}
inline Goal below(double limit) {
    return {Goal::Kind::Below, limit};
}

struct Figure {
    std::string measure;
    std::vector<double> samples; // of the measure, in `unit`
    std::string unit;
    std::string reference;
    double referenceMedian = 0; // same unit
    Goal goal;
};

// measure | median | p95 | reference | reference median | ratio | goal | verdict
inline void printRow(const Figure& f) {
    const double m = median(f.samples);
    const double p95 = percentile(f.samples, 0.95);
    const double ratio = f.referenceMedian > 0 ? m / f.referenceMedian : 0;
    std::printf("ROW|%s|%.4g %s|%.4g %s|%s|%.4g %s|%.3f|%s|%s\n", f.measure.c_str(), m,
                f.unit.c_str(), p95, f.unit.c_str(), f.reference.c_str(), f.referenceMedian,
                f.unit.c_str(), ratio, f.goal.text().c_str(), f.goal.verdict(ratio).c_str());
    std::fflush(stdout);
}

// A line for the footnotes below the table.
inline void printNote(const std::string& text) {
    std::printf("NOTE|%s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace bench
