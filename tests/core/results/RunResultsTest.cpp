/*
 * Tests RunResults, which holds the run's maps and rereads the status file and the .map files on
 * each read(phase) call. The rows helper renders the results as a progress line plus one row of
 * cells per map. A RunMap's stamp is taken when it is built, and that stamp is what later reads
 * compare against. The last test covers keepMapAside with a WrittenMapCheck. A good .map copied
 * aside before the run is put back when the check finds the new .map broken or the copy back
 * failed, and the broken one is moved to NAME.damaged.map.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "results/KeptMap.h"
#include "results/RunResults.h"

namespace {

namespace fs = std::filesystem;

// Pairs run.maps()[i] with results[i], so read must return one result per map, in order. Every
// cell is followed by " | ", including the last.
std::string rows(RunResults& run, RunPhase phase) {
    const std::vector<MapResult> results = run.read(phase);
    std::string text = progressText(results) + "\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        for (const std::string& cell : resultCells(run.maps()[i], results[i])) text += cell + " | ";
        text += "\n";
    }
    return text;
}

class RunResultsTest : public testing::Test {
  protected:
    // The stamp is taken now, so a .map written before this call counts as already there, and one
    // written after counts as a change.
    RunMap mapNamed(const std::string& name) {
        const std::string mapPath = (folder_.path() / (name + ".map")).string();
        return {name + ".bsp", mapPath, mapFileStamp(mapPath)};
    }
    void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    TempFolder folder_{"corvane-results"};
    // Only the status path is fixed; the test writes to it as the run would.
    const fs::path status_ = folder_.path() / "status.txt";
};

TEST_F(RunResultsTest, RowsFollowTheRunAndAWrittenMapShowsItsCounts) {
    write(folder_.path() / "kept.map", "the good map");
    // kept.map exists before the stamps are taken; box.map and broken.map do not.
    RunResults run({mapNamed("box"), mapNamed("kept"), mapNamed("broken")}, status_.string());
    const std::string box = (folder_.path() / "box.map").string();
    const std::string kept = (folder_.path() / "kept.map").string();

    // Before any status line, all three maps are waiting and none is done.
    EXPECT_EQ(rows(run, RunPhase::Running),
              "0 of 3\n"
              "waiting | box.bsp |  | \n"
              "waiting | kept.bsp |  | \n"
              "waiting | broken.bsp |  | \n");

    write(status_, "map 1 begun \r\n");
    // Only map 1 has begun, so only it moves to converting.
    EXPECT_EQ(rows(run, RunPhase::Running),
              "0 of 3\n"
              "converting | box.bsp |  | \n"
              "waiting | kept.bsp |  | \n"
              "waiting | broken.bsp |  | \n");

    // box.map goes from absent to present, so it reads as written, and its row counts the blocks
    // in this file's contents.
    fs::copy_file(testData("testbox_converted.map"), box);
    write(status_,
          "map 1 begun \r\nmap 1 ended \r\nmap 2 begun \r\nmap 2 ended \r\n"
          "map 3 begun \r\nmap 3 converter failed \r\nmap 3 ended \r\n");
    // All three maps ended: box was written, kept's stamp is unchanged, and broken reports its
    // converter failure.
    EXPECT_EQ(rows(run, RunPhase::Ended),
              "3 of 3\n"
              "written | box.bsp | 6 brushes, 0 patches, 2 entities in " +
                  box +
                  " | \n"
                  "kept | kept.bsp | existing .map kept: " +
                  kept +
                  " | \n"
                  "failed | broken.bsp | converter failed | \n");
}

TEST_F(RunResultsTest, ASingleMapIsJudgedByItsMapFileAlone) {
    // An empty status path leaves only the .map to judge by; while running, the map shows as
    // converting.
    RunResults run({mapNamed("one")}, "");
    EXPECT_EQ(rows(run, RunPhase::Running), "0 of 1\nconverting | one.bsp |  | \n");
    // One worldspawn entity holding one patchDef2 block and no brushes, which the row reports in
    // singular forms.
    write(folder_.path() / "one.map",
          "{\n\"classname\" \"worldspawn\"\n{\npatchDef2\n{\n}\n}\n}\n");
    EXPECT_EQ(rows(run, RunPhase::Ended),
              "1 of 1\nwritten | one.bsp | 0 brushes, 1 patch, 1 entity in " +
                  (folder_.path() / "one.map").string() + " | \n");
}

// A good .map the run may replace is copied aside at the launch; once the
// map's outcome is known the copy goes back if the run broke the .map (the
// check finds it broken, or the copy back failed after writing), and is
// dropped otherwise.
TEST_F(RunResultsTest, AGoodMapIsPutBackWhenTheRunBrokeIt) {
    struct Case {
        const char* what;
        const char* status;    // the map's status lines
        const char* newText;   // what the run left in the .map; nothing: untouched
        const char* row;       // the row, with MAP for the .map's path
        const char* mapAfter;  // the .map afterwards
        bool damagedKept;      // NAME.damaged.map holds the broken result
    };
    // A sound result stays and the kept copy is dropped. A cut-off result, or a failed copy back,
    // restores the good map and keeps the new text as the damaged file. An untouched .map is kept.
    const Case cases[] = {
        {"a sound result replaces it", "map 1 begun \r\nmap 1 ended \r\n", "{\n}\n",
         "written | box.bsp | all of it in MAP | \n", "{\n}\n", false},
        {"a result cut off is moved aside", "map 1 begun \r\nmap 1 ended \r\n", "{\n\"cut",
         "cut off | box.bsp | cut off: the file ends inside a block; the .map that was there is "
         "back in MAP, this run's is kept as DAMAGED | \n",
         "the good map", true},
        {"a copy back that failed half-way",
         "map 1 begun \r\nmap 1 not copied back \r\nmap 1 ended \r\n", "{\n\"cu",
         "failed | box.bsp | the copy back failed half-way; the .map that was there is "
         "back in MAP, this run's is kept as DAMAGED | \n",
         "the good map", true},
        {"answered no", "map 1 begun \r\nmap 1 ended \r\n", nullptr,
         "kept | box.bsp | existing .map kept: MAP | \n", "the good map", false},
    };
    const std::string mapPath = (folder_.path() / "box.map").string();
    const std::string damaged = (folder_.path() / "box.damaged.map").string();
    // Stands for the check against the .bsp: a file ending inside a block is cut off.
    const WrittenMapCheck check = [](const RunMap& map) -> std::optional<WrittenCheck> {
        std::ifstream file(map.mapPath);
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        if (text.ends_with("}\n")) return WrittenCheck{"written", "all of it", "", false};
        return WrittenCheck{"cut off", "cut off: the file ends inside a block", "", true};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the last case's damaged file, so the exists check below holds for this case
        // alone.
        fs::remove(damaged);
        write(mapPath, "the good map");
        RunMap map = mapNamed("box");
        // The copy aside must succeed, or the restore checks below would mean nothing.
        map.keptCopy = keepMapAside(mapPath);
        ASSERT_FALSE(map.keptCopy.empty());
        RunResults run({map}, status_.string(), check);
        write(status_, c.status);
        if (c.newText) {
            write(mapPath, c.newText);
            // The write time is moved two seconds forward so the stamp surely differs from the one
            // mapNamed took just before.
            fs::last_write_time(mapPath, fs::last_write_time(mapPath) + std::chrono::seconds(2));
        }
        std::string expectedRow = c.row;
        // Only the first MAP and the first DAMAGED in each row are replaced with the real paths.
        for (const auto& [name, value] : {std::pair<std::string, std::string>{"MAP", mapPath},
                                          std::pair<std::string, std::string>{"DAMAGED", damaged}})
            if (const auto at = expectedRow.find(name); at != std::string::npos)
                expectedRow.replace(at, name.size(), value);

        EXPECT_EQ(rows(run, RunPhase::Ended), "1 of 1\n" + expectedRow);
        EXPECT_EQ(readBytes(mapPath), c.mapAfter);
        EXPECT_EQ(fs::exists(damaged), c.damagedKept);
        if (c.damagedKept) {
            EXPECT_EQ(readBytes(damaged), c.newText);
        }
        // The copy aside is removed in every case, whether or not it was used.
        EXPECT_FALSE(fs::exists(map.keptCopy)) << "the copy goes once the check has spoken";
    }
}

}  // namespace
