#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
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
        double target;  // kReference: shown to explain the others, with no target
    };
    static constexpr double kReference = 0;

    // Colours only on a terminal: the tables also go into logs and documents.
    explicit RatioReporter(std::vector<Pair> pairs)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string name = pairName(run);
            seconds_[name] = run.GetAdjustedRealTime();
            for (const auto& [counterName, counter] : run.counters)
                counters_[name + "/" + counterName] = counter.value;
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
    // Repetitions, iteration counts, manual time and aggregates decorate the
    // reported name; a pair names the function and its arguments only.
    static std::string pairName(const Run& run) {
        const benchmark::BenchmarkName& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    static void printRatio(const std::string& ours, const std::string& floor,
                           const std::map<std::string, double>& values, const std::string& key,
                           double target) {
        auto a = values.find(ours + key), b = values.find(floor + key);
        if (a == values.end() || b == values.end() || b->second == 0) return;
        const double ratio = a->second / b->second;
        if (target == kReference) {
            std::printf("%-44s %-44s %8.2f %8s reference\n", (ours + key).c_str(),
                        (floor + key).c_str(), ratio, "-");
            return;
        }
        std::printf("%-44s %-44s %8.2f %8.2f %s\n", (ours + key).c_str(), (floor + key).c_str(),
                    ratio, target, ratio <= target ? "met" : "MISSED");
    }

    std::vector<Pair> pairs_;
    std::vector<std::pair<std::string, Pair>> counterPairs_;
    std::map<std::string, double> seconds_;
    std::map<std::string, double> counters_;
};

// The main of every benchmark program: run what the command line selects, then
// print the ratios. defaultArguments come before the command line's own, which
// can override them.
inline int runWithRatios(int argc, char** argv, RatioReporter& reporter,
                         const std::vector<std::string>& defaultArguments = {}) {
    std::vector<char*> arguments(argv, argv + argc);
    std::vector<std::string> defaults = defaultArguments;
    for (auto it = defaults.rbegin(); it != defaults.rend(); ++it)
        arguments.insert(arguments.begin() + 1, it->data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

// A shared machine drifts over a run of many seconds: the repetitions of ours
// and of the floor are run in a shuffled order, so a drift falls on both alike.
inline const std::vector<std::string> kInterleavedRepetitions = {
    "--benchmark_enable_random_interleaving=true"};
