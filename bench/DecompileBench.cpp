// Writing the conversion script: DecompileRun against the bare cost of writing
// the same bytes with one std::ofstream.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "QuietServices.h"
#include "RatioReporter.h"
#include "TempFolder.h"
#include "decompile/DecompileRun.h"

namespace {

namespace fs = std::filesystem;

// A folder with q3map2 and maps beneath it and one small map, made afresh by each benchmark.
struct Workplace {
    Workplace() {
        fs::create_directories(root / "q3map2");
        fs::create_directories(root / "maps");
        // A real map header: the decompile reads it before writing.
        std::ofstream(root / "maps/box.bsp", std::ios::binary)
            << std::string("IBSP\x2e\0\0\0", 8) << std::string(4096, '\0');
    }
    TempFolder folder{"corvane-bench-decompile"};
    // Bound after folder is built, since members are initialised in declaration order.
    const fs::path& root = folder.path();
};

ProgramState stateIn(const Workplace& place) {
    ProgramState state;
    state.q3map = (place.root / "q3map2/q3map2").string();
    state.q3mapdir = (place.root / "q3map2").string();
    state.gamemode = kGameQuake3;
    return state;
}

void BM_DecompileRun(benchmark::State& bench) {
    Workplace place;
    ProgramState state = stateIn(place);
    const WindowInputs inputs{true, (place.root / "maps").string(), ""};
    QuietDialogs dialogs;
    NoLaunch launcher;
    Utf8ScriptEncoder encoder;
    DecompileServices services{dialogs, launcher, encoder, kNativeSeparator, {}};
    const std::string bspPath = (place.root / "maps/box.bsp").string();
    for (auto _ : bench) {
        // Set again each iteration: a run that goes through leaves bspPath empty, which the check
        // after the loop relies on.
        state.bspPath = bspPath;
        DecompileRun(state, inputs, services);
    }
    if (!state.bspPath.empty()) bench.SkipWithError("the decompile did not go through");
}
BENCHMARK(BM_DecompileRun);

void BM_WriteWithOneOfstream(benchmark::State& bench) {
    Workplace place;
    // The very bytes the decompile writes.
    ProgramState state = stateIn(place);
    state.bspPath = (place.root / "maps/box.bsp").string();
    QuietDialogs dialogs;
    NoLaunch launcher;
    Utf8ScriptEncoder encoder;
    DecompileServices services{dialogs, launcher, encoder, kNativeSeparator, {}};
    DecompileRun(state, {true, "", ""}, services);
    const fs::path script = place.root / "q3map2/bsp2map.bat";
    std::ifstream in(script, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    for (auto _ : bench) {
        // Truncated each time, so every iteration writes the whole script afresh.
        std::ofstream out(script, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}
BENCHMARK(BM_WriteWithOneOfstream);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_DecompileRun", "BM_WriteWithOneOfstream", 2.0}});
    return runWithRatios(argc, argv, reporter);
}
