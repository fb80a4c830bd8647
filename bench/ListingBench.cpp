// Listing a large map folder: frmMain's ListRefresh, which points the file list
// at the folder and so reads it again, against a bare loop over
// std::filesystem::directory_iterator that keeps the .bsp names and sorts them.
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "EmptyFiles.h"
#include "QuietServices.h"
#include "RatioReporter.h"
#include "TempFolder.h"
#include "frmMain.h"

namespace {

namespace fs = std::filesystem;

// 20,000 .bsp files among 100,000 in one folder; only these must reach the list.
constexpr int kMapCount = 20000;
// The other 80,000: what a game's folders hold beside the maps.
constexpr int kMapSourceCount = 20000;
constexpr int kTextureCount = 30000;
constexpr int kShaderCount = 15000;
constexpr int kLevelshotCount = 15000;
constexpr int kRepetitions = 5;
// Below 1: the form's listing must beat the bare loop, at most 0.8 of its time.
constexpr double kTarget = 0.8;

// Made once for the whole run: a hundred thousand files take seconds to create.
class LargeMapFolder {
  public:
    LargeMapFolder() {
        // The .bsp and .map files share stems (map0.bsp and map0.map), so only the extension tells
        // a map from its source.
        addEmptyFiles(folder_.path(), "map", kMapCount, ".bsp");
        addEmptyFiles(folder_.path(), "map", kMapSourceCount, ".map");
        addEmptyFiles(folder_.path(), "texture", kTextureCount, ".tga");
        addEmptyFiles(folder_.path(), "shader", kShaderCount, ".shader");
        addEmptyFiles(folder_.path(), "levelshot", kLevelshotCount, ".jpg");
    }
    std::string path() const { return folder_.path().string(); }

  private:
    TempFolder folder_{"corvane-bench-listing"};
};

const LargeMapFolder* largeFolder = nullptr;

void BM_ListRefresh(benchmark::State& bench) {
    ProgramState state;
    state.q3dir = largeFolder->path();
    state.gamemode = kGameQuake3;
    MemorySettings settings;
    QuietDialogs dialogs;
    NoLaunch launcher;
    Utf8ScriptEncoder encoder;
    NoConverter runner;
    ConverterWatch converter{state, runner};
    FormServices services{state, settings, "corvane-bench", dialogs, launcher, encoder, converter};
    // Built once outside the loop, so only ListRefresh is timed.
    frmMain form(services);
    for (auto _ : bench) form.ListRefresh();
    // The list must hold exactly the .bsp files and none of the other 80,000.
    if (form.filFile.entryCount() != kMapCount) bench.SkipWithError("the list missed maps");
}
BENCHMARK(BM_ListRefresh)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// Case-insensitive on the name's side only: "MAP7.BSP" matches, and names shorter than four
// characters never do.
bool hasBspExtension(const std::string& name) {
    constexpr std::string_view kExtension = ".bsp";
    if (name.size() < kExtension.size()) return false;
    return std::equal(
        kExtension.begin(), kExtension.end(), name.end() - kExtension.size(),
        [](char wanted, char c) { return wanted == std::tolower(static_cast<unsigned char>(c)); });
}

void BM_DirectoryIteratorAndSort(benchmark::State& bench) {
    const fs::path folder = largeFolder->path();
    std::size_t count = 0;
    for (auto _ : bench) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Folders and other non-regular entries are skipped, as a file list shows files only.
            if (!entry.is_regular_file()) continue;
            std::string name = entry.path().filename().string();
            if (hasBspExtension(name)) names.push_back(std::move(name));
        }
        // Sorted by byte order, so the loop pays for sorting as the list does.
        std::sort(names.begin(), names.end());
        count = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    if (count != kMapCount) bench.SkipWithError("the loop missed maps");
}
BENCHMARK(BM_DirectoryIteratorAndSort)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The list needs a QApplication but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    const LargeMapFolder folder;
    largeFolder = &folder;
    RatioReporter reporter({{"BM_ListRefresh", "BM_DirectoryIteratorAndSort", kTarget}});
    return runWithRatios(argc, argv, reporter, kInterleavedRepetitions);
}
