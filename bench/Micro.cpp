// Micro-benchmarks of the conversions and the frame encoder, each beside the plain
// Qt operation nearest to it as its reference. A reporter of our own collects the
// medians of the repetitions and prints table rows.
#include <QString>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

#include "Report.h"
#include "base/Conversions.h"
#include "link/Encoder.h"

namespace {

// Texts as users type them into the boxes.
const std::vector<QString>& boxTexts() {
    // Built at the first call and kept, so later passes time the conversions and not the making of
    // the strings.
    static const std::vector<QString> texts = {
        QStringLiteral("5"),       QStringLiteral("  120"), QStringLiteral("-32768"),
        QStringLiteral("12.75"),   QStringLiteral("1e3"),   QStringLiteral("&H1F"),
        QStringLiteral("  7 abc"), QStringLiteral("2359"),
    };
    return texts;
}

const std::vector<double>& values() {
    static const std::vector<double> v = {0, 5, -1, 120, -32768, 2359, 12.75, 65535};
    return v;
}

const std::vector<QString>& commandTexts() {
    static const std::vector<QString> texts = {
        QStringLiteral("0"),       QStringLiteral("05"), QStringLiteral("0-32768"),
        QStringLiteral("7123000"), QStringLiteral("41"), QStringLiteral("6080"),
        QStringLiteral("3-1"),     QStringLiteral("8"),
    };
    return texts;
}

// One iteration walks the whole list, so the library's time is for all the texts together; main
// divides it by the list's size.
void ValueOfTexts(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& t : boxTexts()) {
            // Keeps the result in use; without it the compiler could drop a call whose value
            // nobody reads.
            benchmark::DoNotOptimize(ValueOf(t));
        }
    }
}

void ToDoubleTexts(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& t : boxTexts()) {
            benchmark::DoNotOptimize(t.trimmed().toDouble());
        }
    }
}

void SignedTextValues(benchmark::State& state) {
    for (auto _ : state) {
        for (double v : values()) {
            benchmark::DoNotOptimize(SignedText(v));
        }
    }
}

void NumberValues(benchmark::State& state) {
    for (auto _ : state) {
        for (double v : values()) {
            benchmark::DoNotOptimize(QString::number(v));
        }
    }
}

void BuildFunctionFrames(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& t : commandTexts()) {
            benchmark::DoNotOptimize(buildFunctionFrame(t));
        }
    }
}

// The least a frame can cost: the bytes and the terminator, no checks, no echo text.
void AppendTerminators(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& t : commandTexts()) {
            benchmark::DoNotOptimize((t + QStringLiteral("++")).toLatin1());
        }
    }
}

// Each is registered under its function's name, which is the key main looks up later; a renamed
// function needs its new name in `pairs` too.
BENCHMARK(ValueOfTexts);
BENCHMARK(ToDoubleTexts);
BENCHMARK(SignedTextValues);
BENCHMARK(NumberValues);
BENCHMARK(BuildFunctionFrames);
BENCHMARK(AppendTerminators);

// `measured` and `reference` are registered function names, the other two strings are for the
// printed row. `items` is how many list entries one iteration handles, in both functions.
struct Pair {
    std::string measured;
    std::string measure;
    std::string reference;
    std::string referenceName;
    int items;
};

// Keeps each repetition's time per item (ns); prints nothing itself.
class Collector : public benchmark::BenchmarkReporter {
  public:
    // False would make the library skip the runs.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and standard
            // deviation; let in, they would count as further samples.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // The function's name carries no repetition suffix, so all repetitions of a
                // benchmark gather under one key. The time is per iteration, in ns as no other
                // unit is set.
                samples[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            }
        }
    }
    std::map<std::string, std::vector<double>> samples;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string minTime = "--benchmark_min_time=0.05";
    // Both defaults go in right behind the program's name, ahead of the user's own arguments:
    // flags are read in order, so one given on the command line wins. The two strings must live on
    // while `args` points into them.
    args.insert(args.begin() + 1, minTime.data());
    args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // Taken from the lists themselves, so an added entry changes the divisor with it.
    const int texts = static_cast<int>(boxTexts().size());
    const int nums = static_cast<int>(values().size());
    const int cmds = static_cast<int>(commandTexts().size());
    const std::vector<Pair> pairs = {
        {"ValueOfTexts", "ValueOf, per box text", "ToDoubleTexts", "QString::trimmed().toDouble()",
         texts},
        {"SignedTextValues", "SignedText, per value", "NumberValues", "QString::number", nums},
        {"BuildFunctionFrames", "buildFunctionFrame, per command", "AppendTerminators",
         "text + \"++\" as Latin-1", cmds},
    };
    for (const Pair& p : pairs) {
        std::vector<double> measured = collector.samples[p.measured];
        // From a pass over the list to a single item: 800 ns for the 8 box texts becomes 100 ns
        // each. The samples stay separate, as the row takes them all, while the reference is
        // reduced to its median.
        for (double& v : measured) {
            v /= p.items;
        }
        const double reference = bench::median(collector.samples[p.reference]) / p.items;
        bench::printRow({p.measure, measured, "ns", p.referenceName, reference, {}});
    }
    return 0;
}
