// The script: bsp2map-run running the lines DecompileRun writes, with the
// stand-in converter on a 10 MB map and the pause answered by the end of its
// input, against the same copy, convert, delete, copy and delete done by a
// bare /bin/sh script. Both as whole processes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ChildProcess.h"
#include "QuietServices.h"
#include "RatioReporter.h"
#include "TempFolder.h"
#include "decompile/DecompileRun.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMapBytes = 10 * 1000 * 1000;
constexpr char kQuake3Header[] = {'I', 'B', 'S', 'P', 46, 0, 0, 0};  // magic, then version 46
constexpr std::size_t kLumpTableBytes = 17 * 8;                        // offset and length of each
constexpr int kRepetitions = 10;
constexpr double kTarget = 1.1;

// A converter folder holding the stand-in as q3map2, and a folder with one
// large Quake 3 map.
class Workplace {
  public:
    Workplace() {
        fs::create_directories(converterFolder());
        fs::create_directories(mapFolder());
        fs::copy_file(STAND_IN_CONVERTER_PATH, converter());
        std::ofstream map(bspPath(), std::ios::binary);
        map.write(kQuake3Header, sizeof kQuake3Header);
        // An empty lump table: the map is whole, its bytes are only weight.
        map << std::string(kLumpTableBytes, '\0');
        std::string body(kMapBytes, '\0');
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 31 % 251);
        map << body;
    }

    fs::path converterFolder() const { return root_.path() / "q3map2"; }
    fs::path mapFolder() const { return root_.path() / "maps"; }
    std::string converter() const { return (converterFolder() / "q3map2").string(); }
    std::string bspPath() const { return (mapFolder() / "big.bsp").string(); }
    std::string workPath() const { return (converterFolder() / "big.bsp").string(); }
    std::string convertedPath() const { return convertedPathOf(workPath()); }
    std::string mapPath() const { return mapPathOf(bspPath(), kNativeSeparator); }
    fs::path root() const { return root_.path(); }

  private:
    TempFolder root_{"corvane-bench-script"};
};

// Runs program once per iteration, each time from a map folder without the
// .map, which the script would otherwise ask about keeping.
void runScripts(benchmark::State& bench, const Workplace& place,
                const std::vector<std::string>& program) {
    for (auto _ : bench) {
        const ChildRun run = runChild(program);
        bench.SetIterationTime(run.seconds);
        if (run.exitStatus != EXIT_SUCCESS || !fs::remove(place.mapPath()) ||
            fs::exists(place.workPath()) || fs::exists(place.convertedPath())) {
            bench.SkipWithError("the script did not leave exactly the .map behind");
            break;
        }
    }
}

void BM_Bsp2mapRun(benchmark::State& bench) {
    const Workplace place;
    ProgramState state;
    state.q3map = place.converter();
    state.q3mapdir = place.converterFolder().string();
    state.gamemode = kGameQuake3;
    state.bspPath = place.bspPath();
    const WindowInputs inputs{/*pauseTicked=*/true, place.mapFolder().string(), ""};
    QuietDialogs dialogs;
    NoLaunch launcher;
    Utf8ScriptEncoder encoder;
    DecompileServices services{dialogs, launcher, encoder, kNativeSeparator, {}};
    DecompileRun(state, inputs, services);

    // The script of one map: it copies the map in and runs the converter.
    const std::string script = scriptPathIn(state.q3mapdir, kNativeSeparator);
    std::ifstream written(script);
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    if (text.find(" -convert ") == std::string::npos ||
        text.find("big.bsp") == std::string::npos) {
        bench.SkipWithError("DecompileRun wrote no script for the map");
        return;
    }
    runScripts(bench, place, {BSP2MAP_RUN_PATH, script});
}
BENCHMARK(BM_Bsp2mapRun)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

std::string shellQuoted(const std::string& path) {
    return "'" + path + "'";  // the scratch paths hold no quote
}

void BM_ShellScript(benchmark::State& bench) {
    const Workplace place;
    const fs::path script = place.root() / "bsp2map.sh";
    std::ofstream(script) << "cp " << shellQuoted(place.bspPath()) << ' '
                          << shellQuoted(place.workPath()) << '\n'
                          << shellQuoted(place.converter()) << " -convert -format map "
                          << shellQuoted(place.workPath()) << '\n'
                          << "rm " << shellQuoted(place.workPath()) << '\n'
                          << "cp " << shellQuoted(place.convertedPath()) << ' '
                          << shellQuoted(place.mapPath()) << '\n'
                          << "rm " << shellQuoted(place.convertedPath()) << '\n';
    runScripts(bench, place, {"/bin/sh", script.string()});
}
BENCHMARK(BM_ShellScript)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_Bsp2mapRun", "BM_ShellScript", kTarget}});
    return runWithRatios(argc, argv, reporter, kInterleavedRepetitions);
}
