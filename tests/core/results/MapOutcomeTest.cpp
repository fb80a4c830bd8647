#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TempFolder.h"
#include "decompile/DecompileQueue.h"
#include "results/MapOutcome.h"

namespace {

// Renders one line per outcome; the reason is added in brackets only when non-empty.
std::string describe(const std::vector<MapOutcome>& outcomes) {
    std::string text;
    for (const MapOutcome& outcome : outcomes) {
        // Indexed by the state's int value, so this order has to match the state enum: waiting,
        // converting, converted, written, kept, failed.
        static const char* const kNames[] = {"waiting", "converting", "converted",
                                             "written", "kept",       "failed"};
        text += kNames[static_cast<int>(outcome.state)];
        if (!outcome.reason.empty()) text += " (" + outcome.reason + ")";
        text += "\n";
    }
    return text;
}

// The three stamps stand for absent, an earlier file and a rewritten one. A stamp that changes
// from before to now reads as written, and one that stays the same reads as kept.
const MapFileStamp kMissing{};
const MapFileStamp kOld{true, 100, 5};
const MapFileStamp kNew{true, 120, 9};

struct OutcomeCase {
    const char* what;
    RunPhase phase;
    bool reportsStatus;
    const char* statusText;
    std::vector<MapFileStamp> before;
    std::vector<MapFileStamp> now;
    const char* expected;
};

// Lets gtest print a failing case by its what text.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.what;
}

// In the finished batch, the first failure line wins: map 2 reports the converter, not the later
// lines, and map 5 reports the copy in. Map 6 has no .map before or after, so nothing came out. A
// begun map in an ended run stopped mid-way, and an unbegun one never started. A line counts only
// once its newline arrives; a bare LF is enough. With reportsStatus false, only the phase and
// stamps decide.
const OutcomeCase kOutcomeCases[] = {
    {"a batch half-way: done, converting, waiting",
     RunPhase::Running,
     true,
     "map 1 begun \r\nmap 1 ended \r\nmap 2 begun \r\n",
     {kMissing, kMissing, kMissing},
     {kNew, kMissing, kMissing},
     "written\nconverting\nwaiting\n"},
    {"every ending of a finished batch",
     RunPhase::Ended,
     true,
     "map 1 begun \r\nmap 1 ended \r\n"
     "map 2 begun \r\nmap 2 converter failed \r\nmap 2 converter failed \r\n"
     "map 2 no result \r\nmap 2 not copied back \r\nmap 2 ended \r\n"
     "map 3 begun \r\nmap 3 ended \r\n"
     "map 4 begun \r\nmap 4 not copied back \r\nmap 4 ended \r\n"
     "map 5 begun \r\nmap 5 not copied in \r\nmap 5 converter failed \r\nmap 5 ended \r\n"
     "map 6 begun \r\nmap 6 ended \r\n",
     {kOld, kOld, kOld, kOld, kMissing, kMissing},
     {kNew, kOld, kOld, kOld, kMissing, kMissing},
     "written\nfailed (converter failed)\nkept\nfailed (could not copy back)\n"
     "failed (could not copy the map in)\nfailed (no .map came out)\n"},
    {"the terminal closed half-way",
     RunPhase::Ended,
     true,
     "map 1 begun \r\n",
     {kMissing, kMissing},
     {kMissing, kMissing},
     "failed (the script stopped before this map was done)\n"
     "failed (the script stopped before this map)\n"},
    {"a line still being written is not read yet",
     RunPhase::Running,
     true,
     "map 1 begun \r\nmap 1 en",
     {kMissing},
     {kNew},
     "converting\n"},
    {"lines that are not the script's are ignored",
     RunPhase::Running,
     true,
     "garbage\r\nmap x begun\r\nmap 2begun\r\nmap 1 begun\n",
     {kMissing, kMissing},
     {kMissing, kMissing},
     "converting\nwaiting\n"},
    {"a converted map waits at the pause or the question, the next one has not begun",
     RunPhase::Running,
     true,
     "map 1 begun \r\nmap 1 converted \r\n",
     {kOld, kMissing},
     {kOld, kMissing},
     "converted\nwaiting\n"},
    {"a single map's converter failing beside an existing .map",
     RunPhase::Ended,
     true,
     "map 1 begun \r\nmap 1 converter failed \r\nmap 1 no result \r\n"
     "map 1 not copied back \r\nmap 1 ended \r\n",
     {kOld},
     {kOld},
     "failed (converter failed)\n"},
    {"a single map's script says nothing until it ends",
     RunPhase::Running,
     false,
     "",
     {kOld},
     {kOld},
     "converting\n"},
    {"a single map written over its old .map",
     RunPhase::Ended,
     false,
     "",
     {kOld},
     {kNew},
     "written\n"},
    {"a single map kept", RunPhase::Ended, false, "", {kOld}, {kOld}, "kept\n"},
    {"a single map with nothing written",
     RunPhase::Ended,
     false,
     "",
     {kMissing},
     {kMissing},
     "failed (no .map came out)\n"},
    {"a console that never ran the script",
     RunPhase::NeverStarted,
     true,
     "",
     {kMissing, kOld},
     {kMissing, kOld},
     "failed (the console window never started the script)\n"
     "failed (the console window never started the script)\n"},
};

class MapOutcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(MapOutcomes, AreReadFromTheStatusFileAndTheMapFiles) {
    const OutcomeCase& c = GetParam();
    // The snapshot carries what a caller would read from the run: its phase, whether status lines
    // are reported, and the status file text.
    const RunSnapshot snapshot{c.phase, c.reportsStatus, c.statusText};
    EXPECT_EQ(describe(mapOutcomes(snapshot, c.before, c.now)), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Runs, MapOutcomes, testing::ValuesIn(kOutcomeCases), NamedByWhat());

// A missing file has exists false, and an untouched file stamps equal twice.
TEST(MapFileStamp, TellsARewrittenFileFromTheSameOne) {
    TempFolder folder("corvane-stamp");
    const std::string path = (folder.path() / "x.map").string();
    EXPECT_FALSE(mapFileStamp(path).exists);
    std::ofstream(path) << "one";
    const MapFileStamp first = mapFileStamp(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(mapFileStamp(path), first);
    // Only the write time moves, so the content and size stay the same and the time alone must
    // make the stamps differ.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    EXPECT_NE(mapFileStamp(path), first);
}

// The first add starts at once; the second waits until scriptEnded, and a second scriptEnded
// leaves nothing running.
TEST(DecompileQueue, ASecondDecompileWaitsForTheFirstScriptToEnd) {
    DecompileQueue queue;
    std::vector<std::string> started;
    // The comma operator records the name and returns true, meaning the script started.
    queue.add([&] { return started.emplace_back("first"), true; });
    queue.add([&] { return started.emplace_back("second"), true; });
    EXPECT_EQ(started, std::vector<std::string>{"first"});
    EXPECT_EQ(queue.waitingCount(), 1u);
    queue.scriptEnded();
    EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(queue.running());
    queue.scriptEnded();
    EXPECT_FALSE(queue.running());
}

// A starter returning false leaves the queue idle, so the next add starts at once. After "runs"
// ends, "refused later" fails and the queue moves straight on to "last".
TEST(DecompileQueue, OneThatDoesNotStartMakesWayForTheNext) {
    DecompileQueue queue;
    std::vector<std::string> started;
    queue.add([&] { return started.emplace_back("refused"), false; });
    EXPECT_FALSE(queue.running());
    queue.add([&] { return started.emplace_back("runs"), true; });
    queue.add([&] { return started.emplace_back("refused later"), false; });
    queue.add([&] { return started.emplace_back("last"), true; });
    queue.scriptEnded();
    EXPECT_EQ(started, (std::vector<std::string>{"refused", "runs", "refused later", "last"}));
    EXPECT_EQ(queue.waitingCount(), 0u);
    EXPECT_TRUE(queue.running());
}

}  // namespace
