/*
 * Checks how readMapText and readMapFile take .map text apart. The reading holds entities with
 * their brushes, origin brushes and patches, plus lone braces, brushes with too few faces, and one
 * fault that may be a cut-off. described writes all of that as lines, so each case states the
 * whole reading. The cases are built from kWorld, brush and kFace, and line numbers count from 1.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "maps/MapReader.h"

namespace {

// Each entity as "classname brushes+origin brushes/patches", then the lone
// braces and the fault.
std::string described(const MapContents& map) {
    // Entities come first, then lone braces, thin brushes and at most one fault; the fault's
    // prefix tells a cut-off file from other damage.
    std::string text;
    for (const MapEntity& entity : map.entities)
        text += entity.classname + " " + std::to_string(entity.brushes) + "+" +
                std::to_string(entity.originBrushes) + "/" + std::to_string(entity.patches) + "\n";
    for (const LoneBrace& brace : map.loneBraces)
        text += "lone brace: brush " + std::to_string(brace.brush) + " of entity " +
                std::to_string(brace.entity) + " (line " + std::to_string(brace.line) + ")\n";
    for (const ThinBrush& brush : map.thinBrushes)
        text += "thin brush: brush " + std::to_string(brush.brush) + " of entity " +
                std::to_string(brush.entity) + ", " + std::to_string(brush.faces) +
                " faces (line " + std::to_string(brush.line) + ")\n";
    if (map.fault)
        text += std::string(map.cutOff ? "cut off: " : "fault: ") + map.fault->text + " (line " +
                std::to_string(map.fault->line) + ")\n";
    return text;
}

// One face: three points, a texture and its numbers. brush repeats it, six times by default,
// between braces, so brush() spans eight lines.
constexpr const char* kFace = "( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) common/caulk 0 0 0 0.5 0.5 0 0 0\n";
std::string brush(int faces = 6, const char* face = kFace) {
    std::string text = "{\n";
    for (int i = 0; i < faces; ++i) text += face;
    return text + "}\n";
}
const std::string kWorld = "{\n\"classname\" \"worldspawn\"\n";

// The four files are one map written four ways; each must read as a 6-brush world and a player
// start, and be sound.
TEST(MapReader, EveryFormatQ3map2WritesReadsAlike) {
    for (const char* name : {"testbox_converted.map", "testbox_converted_nrc.map",
                             "testbox_map_bp_nrc.map", "testbox_map_220_nrc.map"}) {
        const MapContents map = readMapFile(testData(name).string());
        EXPECT_TRUE(map.sound()) << name;
        EXPECT_EQ(described(map), "worldspawn 6+0/0\ninfo_player_deathmatch 0+0/0\n") << name;
    }
}

TEST(MapReader, StructureAndFaultsAsAnEditorSeesThem) {
    // A brush whose faces are all common/origin is an origin brush, counted apart from the
    // brushes.
    const std::string origin =
        brush(6, "( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) common/origin 0 0 0 0.5 0.5 0 0 0\n");
    const std::string patch =
        "{\npatchDef2\n{\nbase/x\n( 3 3 0 0 0 )\n(\n( ( 0 0 0 0 0 ) ( 0 0 0 0 0 ) ( 0 0 0 0 0 ) "
        ")\n)\n}\n}\n";
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"brushes, patches, an origin brush, braces in values and comments",
         kWorld + brush() + patch +
             "// { not a brace\n}\n{\n\"classname\" \"func_door_rotating\"\n" +
             "\"message\" \"{ }\"\n" + origin + brush() + brush() + "}\n",
         "worldspawn 1+0/1\nfunc_door_rotating 2+1/0\n"},
        {"a brush with a face of another texture is no origin brush",
         kWorld +
             brush(5, "( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) common/origin 0 0 0 0.5 0.5 0 0 0\n")
                 .insert(2, kFace) +
             "}\n",
         "worldspawn 1+0/0\n"},
        {"lone braces amid brushes, and last in an entity",
         kWorld + "{\n" + brush() + "{\n{\n" + brush() + "{\n}\n{\n\"classname\" \"light\"\n}\n",
         "worldspawn 2+0/0\nlight 0+0/0\n"
         "lone brace: brush 0 of entity 0 (line 3)\n"
         "lone brace: brush 2 of entity 0 (line 12)\n"
         "lone brace: brush 3 of entity 0 (line 13)\n"
         "lone brace: brush 5 of entity 0 (line 22)\n"},
        {"a lone brace last in the last entity", kWorld + brush() + "{\n}\n",
         "worldspawn 1+0/0\nlone brace: brush 1 of entity 0 (line 11)\n"},
        {"an empty brush, followed by a brush", kWorld + "{\n}\n" + brush() + "}\n",
         "worldspawn 0+0/0\nfault: brush 0 of entity 0 has no faces (line 3)\n"},
        {"an empty brush last in its entity", kWorld + "{\n}\n}\n",
         "worldspawn 0+0/0\nfault: brush 0 of entity 0 has no faces (line 3)\n"},
        // Both q3map2 builds write these now and then; an editor loads the
        // file and drops the brush.
        {"brushes of two and three faces amid whole ones",
         kWorld + brush() + brush(2) + brush() + brush(3) + "}\n",
         "worldspawn 2+0/0\nthin brush: brush 1 of entity 0, 2 faces (line 11)\n"
         "thin brush: brush 3 of entity 0, 3 faces (line 23)\n"},
        {"cut off in a face", kWorld + brush() + "{\n( 0 0 0 ) ( 1 0",
         "worldspawn 1+0/0\ncut off: the file ends inside brush 1 of entity 0 (line 12)\n"},
        {"cut off after a brush", kWorld + brush(),
         "worldspawn 1+0/0\ncut off: the file ends inside entity 0 (line 11)\n"},
        {"cut off in a key", kWorld + "\"message\"",
         "worldspawn 0+0/0\ncut off: the file ends inside entity 0 (line 3)\n"},
        {"a key without a value", kWorld + "\"message\" }\n",
         "worldspawn 0+0/0\nfault: the key \"message\" of entity 0 has no value (line 3)\n"},
        {"a value left open", kWorld + "\"message\" \"open\n}\n",
         "worldspawn 0+0/0\nfault: the key \"message\" of entity 0 has no value (line 3)\n"},
        {"text after the last entity", kWorld + "}\nworldspawn\n",
         "worldspawn 0+0/0\nfault: text after the last entity: \"worldspawn\" (line 4)\n"},
        {"zero bytes after the last entity", kWorld + "}\n" + std::string(3, '\0'),
         "worldspawn 0+0/0\nfault: text after the last entity: \"???\" (line 4)\n"},
        {"a stray closing brace", "}\n", "fault: text before the first entity: \"}\" (line 1)\n"},
        {"a brace inside a face", kWorld + "{\n( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) tex { 0\n}\n}\n",
         "worldspawn 0+0/0\nfault: unexpected \"{\" in brush 0 of entity 0 (line 4)\n"},
        {"an unknown block", kWorld + "{\nterrainDef\n{\n}\n}\n}\n",
         "worldspawn 0+0/0\nfault: unexpected \"terrainDef\" in brush 0 of entity 0 (line 4)\n"},
        {"a brushDef without its closing brace",
         kWorld + "{\nbrushDef\n{\n" + std::string(4, ' ') +
             "( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) ( ( 1 0 0 ) ( 0 1 0 ) ) tex 0 0 0\n" + "}\n}\n",
         "worldspawn 0+0/0\nthin brush: brush 0 of entity 0, 1 faces (line 3)\n"
         "cut off: the file ends inside entity 0 (line 9)\n"},
        {"CR LF lines", "{\r\n\"classname\" \"worldspawn\"\r\n{\r\n}\r\n",
         "worldspawn 0+0/0\nlone brace: brush 0 of entity 0 (line 3)\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(described(readMapText(c.text)), c.expected) << c.name;
}

// What q3map2 2.5.17 wrote for czest2ctf of OpenArena: a brush it could not
// rebuild as its comment and a lone opening brace, twice.
TEST(MapReader, Q3map2LoneBracesAreFoundAndNothingElse) {
    const MapContents map = readMapFile(testData("czest2ctf_lonebraces_excerpt.map").string());
    EXPECT_TRUE(map.onlyLoneBraces());
    EXPECT_EQ(described(map), R"(worldspawn 5+0/0
func_plat 3+0/0
lone brace: brush 1 of entity 0 (line 20)
lone brace: brush 5 of entity 0 (line 49)
)");
}

TEST(MapReader, MissingFileIsAFailure) {
    TempFolder temp;
    // A missing file and a folder both fail rather than read as empty.
    EXPECT_NE(readMapFile(temp / "gone.map").failure, "");
    EXPECT_NE(readMapFile(temp.path().string()).failure, "");
}

}  // namespace
