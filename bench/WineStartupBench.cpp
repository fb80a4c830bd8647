// Start-up of the Windows program under Wine: from process start to frmMain
// shown with its list of maps, against the least a Win32 window program with
// text does (a window registered, created, shown and painted with one STATIC
// label); both as whole processes through the same wine, on the display and
// prefix scripts/bench set up.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "ChildProcess.h"
#include "EmptyFiles.h"
#include "RatioReporter.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMapCount = 200;
constexpr int kRepetitions = 31;
constexpr double kTimeTarget = 1.3;

std::string wine;
std::string programExe;
std::string floorExe;

void runStartups(benchmark::State& bench, const std::string& exe) {
    for (auto _ : bench) {
        const ChildRun run = runChild({wine, exe});
        if (run.exitStatus != EXIT_SUCCESS) {
            bench.SkipWithError(("exit status " + std::to_string(run.exitStatus)).c_str());
            break;
        }
        bench.SetIterationTime(run.seconds);
    }
}

void BM_WineStartFrmMain(benchmark::State& bench) {
    runStartups(bench, programExe);
}
BENCHMARK(BM_WineStartFrmMain)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_WineStartOneLabel(benchmark::State& bench) {
    runStartups(bench, floorExe);
}
BENCHMARK(BM_WineStartOneLabel)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Wine shows the Linux file system as drive Z:.
std::string windowsPath(const fs::path& path) {
    std::string text = "Z:" + path.string();
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    wine = environment("CORVANE_WINE");
    programExe = environment("CORVANE_STARTUP_PROGRAM_EXE");
    floorExe = environment("CORVANE_STARTUP_FLOOR_EXE");
    if (wine.empty() || programExe.empty() || floorExe.empty()) {
        std::cerr << "bench_startup_wine: run it through scripts/bench, which builds the Windows "
                     "programs and sets CORVANE_WINE, CORVANE_STARTUP_PROGRAM_EXE and "
                     "CORVANE_STARTUP_FLOOR_EXE.\n";
        return EXIT_FAILURE;
    }
    // The program lists the Quake 3 map folder its settings name: a few
    // hundred maps, as the Linux start-up pair has.
    const TempFolder maps{"corvane-bench-maps"};
    addEmptyFiles(maps.path(), "map", kMapCount, ".bsp");
    const std::string key =
        "HKCU\\Software\\Corvane\\" + fs::path(programExe).stem().string() + "\\a";
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"q3dir", windowsPath(maps.path())},
          {"gamemode", " 0"}}) {
        if (runChild({wine, "reg", "add", key, "/v", name, "/d", value, "/f"}).exitStatus != 0) {
            std::cerr << "bench_startup_wine: could not write the settings with wine reg\n";
            return EXIT_FAILURE;
        }
    }
    RatioReporter reporter({{"BM_WineStartFrmMain", "BM_WineStartOneLabel", kTimeTarget}});
    return runWithRatios(argc, argv, reporter, kInterleavedRepetitions);
}
