// Maps inside .pk3 archives. Listing: listFolderArchiveMaps on a folder of 20
// archives of 50 maps each, against reading the same tables of contents with
// minizip alone. Extracting: extractArchiveEntry of a 10 MB map, against
// `unzip -p` into a file.
#include <unzip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RatioReporter.h"
#include "TempFolder.h"
#include "ZipBuilder.h"
#include "archives/FolderArchiveMaps.h"
#include "archives/Pk3Archive.h"
#include "settings/PathRules.h"

namespace {

namespace fs = std::filesystem;

// 20 archives of 50 maps give 1,000 maps, each with a levelshot entry beside it, so 2,000 entries
// in all.
constexpr int kArchiveCount = 20;
constexpr int kMapsPerArchive = 50;
// Decimal megabytes: exactly 10,000,000 bytes, which the extraction checks compare the written
// file against.
constexpr std::size_t kLargeMapBytes = 10 * 1000 * 1000;
constexpr int kRepetitions = 10;
// RatioReporter prints "met" when ours divided by the floor is at most the target: listing may
// take up to 1.5 times minizip alone, extraction up to 1.2 times unzip.
constexpr double kListingTarget = 1.5;
constexpr double kExtractionTarget = 1.2;
const char* const kLargeMapEntry = "maps/large.bsp";

// The fixture map over and over, with about a third of its bytes changed by a
// fixed pseudo-random sequence: it deflates to about 65%, so inflating is real work.
std::string largeMap() {
    const std::string fixture = readBytes(testData("testbox.bsp"));
    std::string map;
    map.reserve(kLargeMapBytes);
    // A fixed seed, so every run builds the same bytes and the same compressed archive.
    std::uint32_t state = 12345;
    while (map.size() < kLargeMapBytes) {
        for (char c : fixture) {
            // A linear congruential step; state >> 28 is 0 to 15, so values below 5 replace about
            // 5 in 16 bytes, about 31%, with bits 20 to 27 of the state.
            state = state * 1664525u + 1013904223u;
            map += (state >> 28) < 5 ? static_cast<char>(state >> 20) : c;
        }
    }
    // The last pass over the fixture overshoots the size; this trims it to exactly kLargeMapBytes.
    map.resize(kLargeMapBytes);
    return map;
}

// Made once for the whole run.
class ArchiveFolders {
  public:
    // Archive a, map m gives maps/mapa_m.bsp and levelshots/mapa_m.jpg: archive 3, map 7 holds
    // maps/map3_7.bsp beside levelshots/map3_7.jpg.
    ArchiveFolders() {
        fs::create_directories(listing());
        const std::string map = readBytes(testData("testbox.bsp"));
        for (int a = 0; a < kArchiveCount; ++a) {
            std::vector<ZipEntrySpec> entries;
            for (int m = 0; m < kMapsPerArchive; ++m) {
                const std::string name = "map" + std::to_string(a) + "_" + std::to_string(m);
                entries.push_back({.name = "maps/" + name + ".bsp", .data = map});
                // The levelshot entries are what the listing must skip and what the bare minizip
                // loop still counts.
                entries.push_back({.name = "levelshots/" + name + ".jpg", .data = "jpeg"});
            }
            const fs::path archive = listing() / ("pak" + std::to_string(a) + ".pk3");
            writeBytes(archive, zipArchive(entries));
            archives_.push_back(archive.string());
        }
        fs::create_directories(extraction());
        // The large archive sits beside the listing folder, not in it, so the listing never sees
        // it.
        writeBytes(largeArchive(), zipArchive({{.name = kLargeMapEntry, .data = largeMap()}}));
    }
    fs::path listing() const { return root_.path() / "baseq3"; }
    fs::path extraction() const { return root_.path() / "extract"; }
    std::string largeArchive() const { return (root_.path() / "large.pk3").string(); }
    const std::vector<std::string>& archives() const { return archives_; }

  private:
    TempFolder root_{"corvane-bench-archives"};
    std::vector<std::string> archives_;
};

// Set by main before any benchmark runs, to an object that lives until main returns.
const ArchiveFolders* folders = nullptr;
constexpr std::size_t kExpectedMaps = std::size_t{kArchiveCount} * kMapsPerArchive;

void BM_ListFolderArchiveMaps(benchmark::State& bench) {
    std::size_t count = 0;
    for (auto _ : bench) {
        const FolderArchiveMaps listed =
            listFolderArchiveMaps(folders->listing().string(), kNativeSeparator);
        // Only the last iteration's count is kept and checked once the timing is over.
        count = listed.maps.size();
        benchmark::DoNotOptimize(listed.maps.data());
    }
    if (count != kExpectedMaps) bench.SkipWithError("the list missed maps");
}
BENCHMARK(BM_ListFolderArchiveMaps)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// Every entry's name from every archive's table of contents, and nothing else.
void BM_MinizipTablesOfContents(benchmark::State& bench) {
    std::size_t count = 0;
    for (auto _ : bench) {
        count = 0;
        for (const std::string& path : folders->archives()) {
            // An archive that does not open is skipped, so the count falls short and the run is
            // marked failed below.
            unzFile zip = unzOpen64(path.c_str());
            if (!zip) continue;
            for (int status = unzGoToFirstFile(zip); status == UNZ_OK;
                 status = unzGoToNextFile(zip)) {
                unz_file_info64 info;
                // Longer names are cut to the buffer, which does not matter since each entry is
                // only counted.
                char name[256];
                unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
                benchmark::DoNotOptimize(name);
                ++count;
            }
            unzClose(zip);
        }
    }
    // Two entries per map: 2 × 1,000 = 2,000.
    if (count != 2 * kExpectedMaps) bench.SkipWithError("the loop missed entries");
}
BENCHMARK(BM_MinizipTablesOfContents)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_ExtractArchiveEntry(benchmark::State& bench) {
    const std::string destination = (folders->extraction() / "ours.bsp").string();
    for (auto _ : bench) {
        // Manual time covers only the call, so the file_size check after it is not counted.
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> failure =
            extractArchiveEntry(folders->largeArchive(), kLargeMapEntry, destination);
        bench.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (failure || fs::file_size(destination) != kLargeMapBytes) {
            bench.SkipWithError("the map was not extracted");
            // Stops iterating once marked, so a failure is not repeated for every iteration.
            break;
        }
    }
}
BENCHMARK(BM_ExtractArchiveEntry)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The redirection needs a shell; starting dash is a millisecond of the floor.
void BM_UnzipIntoFile(benchmark::State& bench) {
    const std::string destination = (folders->extraction() / "unzip.bsp").string();
    // "sh" becomes $0 and the next three become $1 to $3; the quotes keep paths with spaces whole,
    // and exec leaves unzip as the measured process after the redirection.
    const std::vector<std::string> program = {"/bin/sh",
                                              "-c",
                                              "exec unzip -p \"$1\" \"$2\" > \"$3\"",
                                              "sh",
                                              folders->largeArchive(),
                                              kLargeMapEntry,
                                              destination};
    for (auto _ : bench) {
        const ChildRun run = runChild(program);
        // runChild's seconds span spawn to exit, the shell's start included.
        bench.SetIterationTime(run.seconds);
        // runChild gives -1 when the program could not start or did not exit normally, so a
        // missing unzip fails here too.
        if (run.exitStatus != EXIT_SUCCESS || fs::file_size(destination) != kLargeMapBytes) {
            bench.SkipWithError("unzip -p failed (is unzip installed?)");
            break;
        }
    }
}
BENCHMARK(BM_UnzipIntoFile)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Built before any timing starts and kept for the whole run through the global pointer.
    const ArchiveFolders made;
    folders = &made;
    RatioReporter reporter(
        {{"BM_ListFolderArchiveMaps", "BM_MinizipTablesOfContents", kListingTarget},
         {"BM_ExtractArchiveEntry", "BM_UnzipIntoFile", kExtractionTarget}});
    // The interleaving argument goes before the command line's own, which can still override it.
    return runWithRatios(argc, argv, reporter, kInterleavedRepetitions);
}
