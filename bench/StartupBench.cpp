// Start-up: the program from process start to frmMain shown with its list of
// maps filled, against a bare QApplication showing one QLabel with one word;
// an empty QWidget is shown beside them for reference. All as whole processes
// on the offscreen platform, with their peak memory.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "EmptyFiles.h"
#include "RatioReporter.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMapCount = 200;
constexpr int kRepetitions = 15;
constexpr double kTimeTarget = 1.3;
constexpr double kMemoryTarget = 1.3;
constexpr const char* kPeakMemory = "peak_memory";

void runStartups(benchmark::State& bench, const std::string& program) {
    double peakBytes = 0;
    for (auto _ : bench) {
        const ChildRun run = runChild({program});
        if (run.exitStatus != EXIT_SUCCESS) {
            bench.SkipWithError(("exit status " + std::to_string(run.exitStatus)).c_str());
            break;
        }
        bench.SetIterationTime(run.seconds);
        peakBytes += static_cast<double>(run.peakResidentBytes);
    }
    bench.counters[kPeakMemory] = benchmark::Counter(peakBytes, benchmark::Counter::kAvgIterations,
                                                     benchmark::Counter::kIs1024);
}

void BM_StartFrmMain(benchmark::State& bench) {
    runStartups(bench, STARTUP_PROGRAM_PATH);
}
BENCHMARK(BM_StartFrmMain)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The floor: a window with one word. A program with text on its window
// cannot start faster, since the first word starts the font system
// (fontconfig reading its configuration, a font engine) and nothing else in
// the program's start-up costs as much.
void BM_StartOneLabel(benchmark::State& bench) {
    runStartups(bench, STARTUP_LABEL_PATH);
}
BENCHMARK(BM_StartOneLabel)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// Not the floor but a reference for reading the ratios: a window that draws
// no text, and so never starts the font system.
void BM_StartEmptyQWidget(benchmark::State& bench) {
    runStartups(bench, STARTUP_EMPTY_PATH);
}
BENCHMARK(BM_StartEmptyQWidget)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The program reads its settings from the user's configuration folder, under
// its executable's name: here a scratch folder whose Quake 3 map folder holds
// a few hundred maps, so that the list has something to show.
class StartupSettings {
  public:
    StartupSettings() {
        addEmptyFiles(maps_.path(), "map", kMapCount, ".bsp");
        const std::string application = fs::path(STARTUP_PROGRAM_PATH).stem().string();
        std::ofstream(config_.path() / (application + ".ini"))
            << "[a]\nq3dir=" << maps_.path().string() << "\ngamemode=0\n";
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    }

  private:
    TempFolder config_{"corvane-bench-config"};
    TempFolder maps_{"corvane-bench-maps"};
};

}  // namespace

int main(int argc, char** argv) {
    // Both programs inherit this: a window without a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const StartupSettings settings;
    RatioReporter reporter(
        {{"BM_StartFrmMain", "BM_StartOneLabel", kTimeTarget},
         {"BM_StartFrmMain", "BM_StartEmptyQWidget", RatioReporter::kReference}});
    reporter.addCounterPair(kPeakMemory, {"BM_StartFrmMain", "BM_StartOneLabel", kMemoryTarget});
    reporter.addCounterPair(kPeakMemory,
                            {"BM_StartFrmMain", "BM_StartEmptyQWidget", RatioReporter::kReference});
    return runWithRatios(argc, argv, reporter, kInterleavedRepetitions);
}
