#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "results/RunResults.h"

namespace {

namespace fs = std::filesystem;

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
    RunMap mapNamed(const std::string& name) {
        const std::string mapPath = (folder_.path() / (name + ".map")).string();
        return {name + ".bsp", mapPath, mapFileStamp(mapPath)};
    }
    void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    TempFolder folder_{"corvane-results"};
    const fs::path status_ = folder_.path() / "status.txt";
};

TEST_F(RunResultsTest, RowsFollowTheRunAndAWrittenMapShowsItsCounts) {
    write(folder_.path() / "kept.map", "the good map");
    RunResults run({mapNamed("box"), mapNamed("kept"), mapNamed("broken")}, status_.string());
    const std::string box = (folder_.path() / "box.map").string();
    const std::string kept = (folder_.path() / "kept.map").string();

    EXPECT_EQ(rows(run, RunPhase::Running),
              "0 of 3\n"
              "waiting | box.bsp |  | \n"
              "waiting | kept.bsp |  | \n"
              "waiting | broken.bsp |  | \n");

    write(status_, "map 1 begun \r\n");
    EXPECT_EQ(rows(run, RunPhase::Running),
              "0 of 3\n"
              "converting | box.bsp |  | \n"
              "waiting | kept.bsp |  | \n"
              "waiting | broken.bsp |  | \n");

    fs::copy_file(testData("testbox_converted.map"), box);
    write(status_,
          "map 1 begun \r\nmap 1 ended \r\nmap 2 begun \r\nmap 2 ended \r\n"
          "map 3 begun \r\nmap 3 converter failed \r\nmap 3 ended \r\n");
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
    RunResults run({mapNamed("one")}, "");
    EXPECT_EQ(rows(run, RunPhase::Running), "0 of 1\nconverting | one.bsp |  | \n");
    write(folder_.path() / "one.map",
          "{\n\"classname\" \"worldspawn\"\n{\npatchDef2\n{\n}\n}\n}\n");
    EXPECT_EQ(rows(run, RunPhase::Ended),
              "1 of 1\nwritten | one.bsp | 0 brushes, 1 patch, 1 entity in " +
                  (folder_.path() / "one.map").string() + " | \n");
}

}  // namespace
