#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Application.h"
#include "DecompileResults.h"
#include "Form.h"
#include "GuiFakes.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct ResultsHost : Form {
    Label lblProgress{*this, "lblProgress"};
    ResultsList lstResults{*this, "lstResults"};
};

// Hands out one watch at a time and lets the test say when the file changed.
class ManualWatcher : public FileWatcher {
  public:
    // A watch handle whose destruction clears the watcher's callback, so once the results drop
    // their watch, appendStatus calls nothing.
    struct Watch : FileWatch {
        explicit Watch(ManualWatcher& watcher) : watcher(watcher) {}
        ~Watch() override { watcher.changed = nullptr; }
        ManualWatcher& watcher;
    };
    // Records every watched path but keeps only the latest callback; a second watch replaces the
    // first one's.
    std::unique_ptr<FileWatch> watch(const std::string& path,
                                     std::function<void()> onChange) override {
        watched.push_back(path);
        changed = std::move(onChange);
        return std::make_unique<Watch>(*this);
    }
    std::vector<std::string> watched;
    std::function<void()> changed;
};

// One line per row, each cell followed by " | ", so a whole table compares as one string; an empty
// cell shows as two spaces between bars.
std::string rowsOf(const ResultsList& list) {
    std::string text;
    for (std::size_t row = 0; row < list.rowCount(); ++row) {
        for (const std::string& cell : list.row(row)) text += cell + " | ";
        text += "\n";
    }
    return text;
}

class DecompileResultsTest : public testing::Test {
  protected:
    // Lets deferred work queued during the test run before the fixture's members are destroyed.
    void TearDown() override { Application::processEvents(); }

    // A started run of the named maps, reporting to the status file.
    StartedDecompile startedRun(const std::vector<std::string>& names, bool reports = true) {
        // Fields in order: started, left-out reasons, maps and status-file path; with reports
        // false the path is empty.
        StartedDecompile started{true, {}, {}, reports ? status_.string() : ""};
        for (const std::string& name : names) {
            const std::string mapPath = (folder_.path() / (name + ".map")).string();
            // Each map records its .bsp name, the .map path it should produce and mapFileStamp of
            // that path, taken before the run.
            started.maps.push_back({name + ".bsp", mapPath, mapFileStamp(mapPath)});
        }
        return started;
    }
    void appendStatus(const std::string& text) {
        // Binary append keeps the "\r\n" endings as written, and the stream closes at the end of
        // the statement, so the text is on disk before the callback fires.
        std::ofstream(status_, std::ios::binary | std::ios::app) << text;
        if (watcher_.changed) watcher_.changed();
        Application::processEvents();
    }

    TempFolder folder_{"corvane-results-area"};
    const fs::path status_ = folder_.path() / "bsp2map-status.txt";
    ResultsHost host_;
    RecordingLauncher launcher_;
    ManualWatcher watcher_;
    std::vector<std::string> opened_;
    // Declared last, so it is built after and destroyed before the host, launcher and watcher it
    // refers to.
    DecompileResults results_{host_.lstResults, host_.lblProgress, launcher_, &watcher_,
                              [this](const std::string& folder) {
                                  opened_.push_back(folder);
                                  return true;
                              }};
};

TEST_F(DecompileResultsTest, RowsFollowEachMapAndASecondDecompileWaitsItsTurn) {
    std::ofstream(folder_.path() / "kept.map") << "the good map";
    // Four names but three started maps: leftOut gives bad.bsp its reason and the others empty
    // strings, so bad.bsp fails at once and the status file numbers box, kept and odd 1 to 3.
    results_.add({"box.bsp", "bad.bsp", "kept.bsp", "odd.bsp"}, [&] {
        StartedDecompile started = startedRun({"box", "kept", "odd"});
        started.leftOut = {"", "the map is damaged: it ends before its contents do", "", ""};
        return started;
    });
    int secondStarts = 0;
    // Added while the first run is active, so its start function is not yet called; the check
    // below proves it.
    results_.add({"later.bsp"}, [&] {
        ++secondStarts;
        return startedRun({"later"}, false);
    });
    EXPECT_EQ(secondStarts, 0);
    EXPECT_EQ(rowsOf(host_.lstResults),
              "waiting | box.bsp |  | \n"
              "failed | bad.bsp | the map is damaged: it ends before its contents do | \n"
              "waiting | kept.bsp |  | \n"
              "waiting | odd.bsp |  | \n"
              "waiting | later.bsp | queued: starts when the decompile before it has ended | \n");
    EXPECT_EQ(host_.lblProgress.caption(),
              "Decompiling: 0 of 3 maps done, 1 more decompile waiting");
    EXPECT_EQ(watcher_.watched, std::vector<std::string>{status_.string()});

    // "map 1 begun" moves box.bsp's row to converting.
    appendStatus("map 1 begun \r\n");
    EXPECT_EQ(host_.lstResults.row(0), (std::vector<std::string>{"converting", "box.bsp", ""}));
    // The map must exist when map 1 ends, because the written row takes its counts and path from
    // that file.
    fs::copy_file(testData("testbox_converted.map"), folder_.path() / "box.map");
    appendStatus("map 1 ended \r\nmap 2 begun \r\n");
    const std::string boxMap = (folder_.path() / "box.map").string();
    EXPECT_EQ(host_.lstResults.row(0),
              (std::vector<std::string>{"written", "box.bsp",
                                        "6 brushes, 0 patches, 2 entities in " + boxMap}));
    EXPECT_EQ(host_.lblProgress.caption(),
              "Decompiling: 1 of 3 maps done, 1 more decompile waiting");

    // kept.map is unchanged since the run began, so map 2's row says kept; map 3 fails. The
    // script's end then removes the status file and starts the queued run.
    appendStatus("map 2 ended \r\nmap 3 begun \r\nmap 3 converter failed \r\nmap 3 ended \r\n");
    launcher_.end(ScriptEnded{"bsp2map.bat"});
    Application::processEvents();
    EXPECT_EQ(rowsOf(host_.lstResults),
              "written | box.bsp | 6 brushes, 0 patches, 2 entities in " + boxMap +
                  " | \n"
                  "failed | bad.bsp | the map is damaged: it ends before its contents do | \n"
                  "kept | kept.bsp | existing .map kept: " +
                  (folder_.path() / "kept.map").string() +
                  " | \n"
                  "failed | odd.bsp | converter failed | \n"
                  "converting | later.bsp |  | \n");
    EXPECT_EQ(secondStarts, 1);
    EXPECT_FALSE(fs::exists(status_)) << "the status file is tidied away";
    EXPECT_EQ(host_.lblProgress.caption(), "Decompiling: 0 of 1 maps done");

    // Double clicks open a row's folder; the failed row 3 opens nothing and only row 0 reaches
    // opened_.
    host_.lstResults.doubleClickRow(3);
    host_.lstResults.doubleClickRow(0);
    EXPECT_EQ(opened_, std::vector<std::string>{folder_.path().string()});

    // The second run had no status file, so at its end its map is failed with no .map, and the
    // label clears.
    launcher_.end(ScriptEnded{"bsp2map.bat"});
    Application::processEvents();
    EXPECT_EQ(host_.lstResults.row(4),
              (std::vector<std::string>{"failed", "later.bsp", "no .map came out"}));
    EXPECT_EQ(host_.lblProgress.caption(), "");
    EXPECT_FALSE(results_.running());
}

// A decompile refused with an "Error" box has been told; one whose maps were
// all left out says why in their rows.
TEST_F(DecompileResultsTest, ADecompileThatDoesNotStartMakesWayAndOneNeverRunSaysSo) {
    // Not started and with no reasons: no rows, no progress, and nothing left running.
    results_.add({"first.bsp"}, [&] { return StartedDecompile{}; });
    EXPECT_EQ(rowsOf(host_.lstResults), "");
    EXPECT_EQ(host_.lblProgress.caption(), "");
    EXPECT_FALSE(results_.running());
    // Not started but with a reason: the map gets a failed row with that reason.
    results_.add({"bad.bsp"}, [&] { return StartedDecompile{false, {"cannot be read"}, {}, ""}; });
    EXPECT_EQ(rowsOf(host_.lstResults), "failed | bad.bsp | cannot be read | \n");

    results_.add({"a.bsp", "b.bsp"}, [&] { return startedRun({"a", "b"}); });
    // ScriptEnded with false means the console never ran the script, so every waiting map of the
    // run fails with that reason.
    launcher_.end(ScriptEnded{"bsp2map.bat", false});
    Application::processEvents();
    EXPECT_EQ(rowsOf(host_.lstResults),
              "failed | bad.bsp | cannot be read | \n"
              "failed | a.bsp | the console window never started the script | \n"
              "failed | b.bsp | the console window never started the script | \n");
    EXPECT_FALSE(results_.running());
}

// The console waits at the pause or the overwrite question after the
// converter: the row says so. Once every map is done the run is over for the
// window, though its console may still wait for a key.
TEST_F(DecompileResultsTest,
       AConvertedMapWaitingInTheConsoleSaysSoAndTheProgressGoesWhenAllAreDone) {
    results_.add({"box.bsp", "odd.bsp"}, [&] { return startedRun({"box", "odd"}); });
    // "converted" without "ended" means the converter has finished but the script has not moved
    // on.
    appendStatus("map 1 begun \r\nmap 1 converted \r\n");
    EXPECT_EQ(rowsOf(host_.lstResults),
              "converted | box.bsp | waiting in the console for a key or an answer | \n"
              "waiting | odd.bsp |  | \n");
    EXPECT_EQ(host_.lblProgress.caption(), "Decompiling: 0 of 2 maps done");
    results_.add({"later.bsp"}, [&] { return startedRun({"later"}); });

    fs::copy_file(testData("testbox_converted.map"), folder_.path() / "box.map");
    appendStatus("map 1 ended \r\nmap 2 begun \r\nmap 2 converter failed \r\nmap 2 ended \r\n");
    EXPECT_EQ(host_.lstResults.row(1),
              (std::vector<std::string>{"failed", "odd.bsp", "converter failed"}));
    // With every map of the first run done, the label drops the count and only reports the queued
    // run waiting for the console.
    EXPECT_EQ(host_.lblProgress.caption(),
              "1 more decompile waiting for the console window to close");

    // The first end closes the first run and starts the queued one; the second closes that, after
    // which the label is empty.
    launcher_.end(ScriptEnded{"bsp2map.bat"});
    Application::processEvents();
    launcher_.end(ScriptEnded{"bsp2map.bat"});
    Application::processEvents();
    EXPECT_EQ(host_.lblProgress.caption(), "");
}

}  // namespace
