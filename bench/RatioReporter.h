#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Prints, after the usual table, each of our measurements divided by the floor
// measured beside it in the same run: absolute times vary between machines,
// the ratio much less.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Pair {
        std::string ours;
        std::string floor;
        double target;
    };

    explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            seconds_[baseName(run.benchmark_name())] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                counters_[baseName(run.benchmark_name()) + "/" + name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Also compares a counter of the two, such as peak memory.
    void addCounterPair(const std::string& counter, Pair pair) {
        counterPairs_.push_back({counter, std::move(pair)});
    }

    void printRatios() const {
        std::printf("\n%-44s %-44s %8s %8s\n", "ours", "floor", "ratio", "target");
        for (const Pair& pair : pairs_)
            printRatio(pair.ours, pair.floor, seconds_, "", pair.target);
        for (const auto& [counter, pair] : counterPairs_)
            printRatio(pair.ours, pair.floor, counters_, "/" + counter, pair.target);
    }

  private:
    // Repetitions and aggregates carry suffixes; the pair is named without them.
    static std::string baseName(const std::string& name) {
        for (const char* suffix : {"_median", "_mean", "_stddev", "_cv"})
            if (name.ends_with(suffix)) return name.substr(0, name.size() - std::strlen(suffix));
        return name;
    }

    static void printRatio(const std::string& ours, const std::string& floor,
                           const std::map<std::string, double>& values, const std::string& key,
                           double target) {
        auto a = values.find(ours + key), b = values.find(floor + key);
        if (a == values.end() || b == values.end() || b->second == 0) return;
        const double ratio = a->second / b->second;
        std::printf("%-44s %-44s %8.2f %8.2f %s\n", (ours + key).c_str(), (floor + key).c_str(),
                    ratio, target, ratio <= target ? "met" : "MISSED");
    }

    std::vector<Pair> pairs_;
    std::vector<std::pair<std::string, Pair>> counterPairs_;
    std::map<std::string, double> seconds_;
    std::map<std::string, double> counters_;
};

// The main of every benchmark program: run what the command line selects, then
// print the ratios.
inline int runWithRatios(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
