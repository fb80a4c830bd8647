#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "Fakes.h"
#include "ProcessRun.h"
#include "TempFolder.h"
#include "archives/Pk3Archive.h"
#include "decompile/DecompileBatch.h"
#include "decompile/WrittenMapCheck.h"
#include "maps/MapCheck.h"

namespace {

namespace fs = std::filesystem;

class RunnerLauncher : public ScriptLauncher {
  public:
    std::optional<std::string> launch(const std::string& scriptPath) override {
        result = runProcess({BSP2MAP_RUN_PATH, scriptPath});
        return std::nullopt;
    }
    bool runningIn(const std::string&) override { return false; }
    ProcessResult result;
};

// What each converter wrote that is not simply "all of it", with its reason.
struct Expected {
    std::string summary;
    std::set<std::string> lines;
};

// 2.5.17 cannot rebuild two brushes of czest2ctf and writes each as a lone
// opening brace; mended, the map has exactly what 2.5.17n writes, which
// leaves the two out.
const std::string kCzestSummary =
    "3,336 of 3,338 brushes (2 the converter could not rebuild), 16 of 16 patches, 212 of 212 "
    "entities";
const std::string kCzestWorld =
    "entity 0 (worldspawn): 3,323 of 3,325 brushes: 2 the converter could not rebuild";
// ps37ctf's .bsp holds a patch in a model that no entity uses.
const std::string kUnusedPatch =
    "the .bsp's model *1 (0 brushes, 1 patch) is used by no entity: the game never shows it, and "
    "no converter writes it";
// 2.5.17n gives rotating and moving entities the origin brush an editor expects.
std::string origin(int entity, const char* classname) {
    return "entity " + std::to_string(entity) + " (" + classname +
           "): 1 origin brush the converter added for its pivot, not counted";
}

struct Conversion {
    std::string summary;
    std::set<std::string> lines;
    bool damagedAsWritten = false;
    // The verdict on the .map cut where a full disk stops q3map2's writing:
    // at a multiple of its 4 KB buffer, here the last one before half the file.
    MapVerdictKind cutInHalf = MapVerdictKind::Unreadable;
};

constexpr std::size_t kWriteBuffer = 4096;

// Every map of the archive converted in one run of the program's own script.
std::map<std::string, Conversion> convertAll(const std::string& converter) {
    TempFolder root("corvane-real");
    const fs::path converterFolder = root.path() / "q3map2";
    const fs::path mapFolder = root.path() / "maps";
    fs::create_directories(converterFolder);
    fs::create_directories(mapFolder);
    fs::copy_file(fs::path(CORVANE_CONVERTERS_DIR) / converter, converterFolder / "q3map2");

    // Each map picked inside the game's archive, as the list shows it; the
    // .bsp beside its .map only for the check.
    const std::string archive = CORVANE_OPENARENA_MAPS;
    std::vector<BatchMap> picked;
    for (const std::string& entry : listArchiveMaps(archive).entryNames) {
        const std::string name = fs::path(entry).stem().string();
        picked.push_back({archive, name, entry, (mapFolder / (name + ".map")).string()});
        EXPECT_EQ(extractArchiveEntry(archive, entry, (mapFolder / (name + ".bsp")).string()),
                  std::nullopt);
    }
    ProgramState state;
    state.q3map = (converterFolder / "q3map2").string();
    state.q3mapdir = converterFolder.string();
    state.gamemode = kGameQuake3;
    RecordingDialogs dialogs;
    RunnerLauncher launcher;
    Utf8ScriptEncoder encoder;
    DecompileServices services{dialogs, launcher, encoder, '/', {}};
    const BatchLaunch launch = DecompileBatch(state, picked, false, services);
    EXPECT_TRUE(launch.launched);

    std::map<std::string, Conversion> conversions;
    for (const BatchMap& map : picked) {
        const std::string bsp = (mapFolder / (map.caption + ".bsp")).string();
        Conversion& conversion = conversions[map.caption];
        conversion.damagedAsWritten =
            checkMapFiles(bsp, map.archiveMapPath, MendPolicy::LeaveAsWritten).kind ==
            MapVerdictKind::Damaged;
        const MapVerdict verdict =
            checkMapFiles(bsp, map.archiveMapPath, MendPolicy::MendLoneBraces);
        conversion.summary = verdict.summary;
        const std::string written = readBytes(map.archiveMapPath);
        const std::size_t cut = written.size() / 2 / kWriteBuffer * kWriteBuffer;
        conversion.cutInHalf =
            verifyMap(readBspContents(bsp), readMapText(std::string_view(written).substr(0, cut)))
                .kind;
        conversion.lines = {verdict.lines.begin(), verdict.lines.end()};
    }
    // The results row reads each map out of the archive again, its working
    // copy gone: the verdict on the (now mended) .map is the same.
    for (const RunMap& launched : launch.maps) {
        SCOPED_TRACE(launched.caption);
        const std::string bsp = (mapFolder / (launched.caption + ".bsp")).string();
        const std::optional<WrittenCheck> row = checkWrittenMap(launched);
        EXPECT_EQ(row ? row->text : "no check",
                  checkMapFiles(bsp, launched.mapPath, MendPolicy::LeaveAsWritten).summary);
    }
    return conversions;
}

void checkAll(const char* converter, const std::map<std::string, Expected>& expected) {
    if (!fs::exists(CORVANE_OPENARENA_MAPS) || !fs::exists(CORVANE_CONVERTERS_DIR))
        GTEST_SKIP() << "needs openarena-081-maps and the real converters";
    const std::map<std::string, Conversion> conversions = convertAll(converter);
    EXPECT_EQ(conversions.size(), 50u);
    for (const auto& [name, conversion] : conversions) {
        SCOPED_TRACE(name);
        const auto found = expected.find(name);
        if (found == expected.end()) {
            EXPECT_EQ(conversion.summary.rfind("all of it: ", 0), 0u) << conversion.summary;
            EXPECT_EQ(conversion.lines, std::set<std::string>{});
        } else {
            EXPECT_EQ(conversion.summary, found->second.summary);
            EXPECT_EQ(conversion.lines, found->second.lines);
        }
        EXPECT_EQ(conversion.cutInHalf, MapVerdictKind::CutOff);
        EXPECT_EQ(conversion.damagedAsWritten, conversion.summary.starts_with("mended: "));
    }
}

TEST(RealConverters, Q3map2_2_5_17OnOpenArena) {
    checkAll(
        "q3map2-2.5.17",
        {
            {"czest2ctf", {"mended: 2 unclosed brushes removed; " + kCzestSummary, {kCzestWorld}}},
            {"ps37ctf", {"all of it: 482 brushes, 20 patches, 147 entities", {kUnusedPatch}}},
        });
}

TEST(RealConverters, Q3map2_2_5_17nOnOpenArena) {
    checkAll(
        "q3map2-2.5.17n",
        {
            {"czest2ctf", {kCzestSummary, {kCzestWorld}}},
            {"ps37ctf", {"all of it: 482 brushes, 20 patches, 147 entities", {kUnusedPatch}}},
            {"cbctf1",
             {"all of it: 361 brushes, 0 patches, 126 entities", {origin(88, "func_bobbing")}}},
            {"fan",
             {"all of it: 52 brushes, 0 patches, 67 entities", {origin(17, "func_rotating")}}},
            {"oa_ctf4ish",
             {"all of it: 646 brushes, 28 patches, 124 entities", {origin(39, "func_train")}}},
            {"oa_dm2",
             {"all of it: 1,724 brushes, 0 patches, 119 entities",
              {origin(64, "func_bobbing"), origin(73, "func_train")}}},
            {"oa_shouse",
             {"all of it: 3,325 brushes, 279 patches, 45 entities",
              {origin(4, "func_bobbing"), origin(24, "func_bobbing"), origin(25, "func_bobbing"),
               origin(26, "func_bobbing")}}},
        });
}

}  // namespace
