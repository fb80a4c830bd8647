/*
 * Checks verifyMap, which sets what a .map holds against what its .bsp holds and gives a
 * MapVerdict. The verdict has a kind, whether mending can help, a summary and lines joined by
 * detail(). Sound maps get counts of what came back, numbers first and with thousands commas.
 * Broken maps get where the damage is. A failure on either side makes the verdict Unreadable.
 */
#include <gtest/gtest.h>

#include "maps/MapVerdict.h"

namespace {

// Entities, then unused models, then no failure.
BspContents bspOf(std::vector<BspEntity> entities, std::vector<BspUnusedModel> unused = {}) {
    return {std::move(entities), std::move(unused), {}};
}

MapContents mapOf(std::vector<MapEntity> entities) {
    MapContents map;
    map.entities = std::move(entities);
    return map;
}

// 3,338 + 4 + 0 = 3,342 brushes, 16 patches and 3 entities; the player start has no model.
const BspContents kBsp = bspOf({{"worldspawn", 0, 3338, 16},
                                {"func_door_rotating", 1, 4, 0},
                                {"info_player_deathmatch", -1, 0, 0}});

// Both q3map2 builds write oa_thor of OpenArena 0.8.8 with a brush of 2 faces.
MapContents withAThinBrush() {
    MapContents map = mapOf({{"worldspawn", 3337, 0, 16, 1},
                             {"func_door_rotating", 4, 0, 0},
                             {"info_player_deathmatch", 0, 0, 0}});
    map.thinBrushes = {{0, 12, 2, 0, 140}};
    return map;
}

TEST(MapVerdict, SoundMapsSayWhatCameBackNumbersFirst) {
    struct Case {
        const char* name;
        BspContents bsp;
        MapContents map;
        std::size_t mended;
        MapVerdictKind kind;
        const char* detail;
    };
    // The shortfall is what each .bsp entity holds minus what its .map entity has, for example
    // 3,338 - 3,336 = 2 in the world. An origin brush is named but not counted. A thin brush is
    // reported as missing rather than as damage, on a line of its own. A mended count adds a
    // prefix. Losing the door adds its 4 brushes to the shortfall, 3,338 of 3,342, and only the
    // door is reported lost. No sound map is mendable.
    const Case cases[] = {
        {"all of it, an origin brush aside", kBsp,
         mapOf({{"worldspawn", 3338, 0, 16},
                {"func_door_rotating", 4, 1, 0},
                {"info_player_deathmatch", 0, 0, 0}}),
         0, MapVerdictKind::Complete,
         R"(all of it: 3,342 brushes, 16 patches, 3 entities
entity 1 (func_door_rotating): 1 origin brush the converter added for its pivot, not counted)"},
        {"brushes the converter could not rebuild", kBsp,
         mapOf({{"worldspawn", 3336, 0, 16},
                {"func_door_rotating", 4, 0, 0},
                {"info_player_deathmatch", 0, 0, 0}}),
         0, MapVerdictKind::Incomplete,
         R"(3,340 of 3,342 brushes (2 the converter could not rebuild), 16 of 16 patches, 3 of 3 entities
entity 0 (worldspawn): 3,336 of 3,338 brushes: 2 the converter could not rebuild)"},
        {"a brush written with two faces is missing, not damage", kBsp, withAThinBrush(), 0,
         MapVerdictKind::Incomplete,
         R"(3,341 of 3,342 brushes (1 the converter could not rebuild), 16 of 16 patches, 3 of 3 entities
entity 0 (worldspawn): 3,337 of 3,338 brushes: 1 the converter could not rebuild; 1 brush written with fewer than 4 faces, which an editor drops
brush 12 of entity 0 has 2 faces (line 140))"},
        {"mended, then incomplete", kBsp,
         mapOf({{"worldspawn", 3336, 0, 16},
                {"func_door_rotating", 4, 0, 0},
                {"info_player_deathmatch", 0, 0, 0}}),
         2, MapVerdictKind::Incomplete,
         R"(mended: 2 unclosed brushes removed; 3,340 of 3,342 brushes (2 the converter could not rebuild), 16 of 16 patches, 3 of 3 entities
entity 0 (worldspawn): 3,336 of 3,338 brushes: 2 the converter could not rebuild)"},
        {"an entity and patches lost", kBsp,
         mapOf({{"worldspawn", 3338, 0, 14}, {"info_player_deathmatch", 0, 0, 0}}), 0,
         MapVerdictKind::Incomplete,
         R"(3,338 of 3,342 brushes (4 the converter could not rebuild), 14 of 16 patches (2 lost), 2 of 3 entities (1 lost)
entity 0 (worldspawn): 14 of 16 patches: 2 lost
entity 1 (func_door_rotating) of the .bsp is lost, with 4 brushes and 0 patches)"},
        {"a model no entity uses is never written", bspOf({{"worldspawn", 0, 747, 0}}, {{7, 0, 1}}),
         mapOf({{"worldspawn", 747, 0, 0}}), 0, MapVerdictKind::Complete,
         R"(all of it: 747 brushes, 0 patches, 1 entity
the .bsp's model *7 (0 brushes, 1 patch) is used by no entity: the game never shows it, and no converter writes it)"},
        {"an entity the .bsp does not have", bspOf({{"worldspawn", 0, 1, 0}}),
         mapOf({{"worldspawn", 1, 0, 0}, {"light", 0, 0, 0}}), 0, MapVerdictKind::Incomplete,
         R"(1 of 1 brushes, 0 of 0 patches, 2 of 1 entities (1 more than the .bsp holds)
entity 1 (light) is not in the .bsp)"},
    };
    for (const Case& c : cases) {
        const MapVerdict verdict = verifyMap(c.bsp, c.map, c.mended);
        EXPECT_EQ(verdict.detail(), c.detail) << c.name;
        EXPECT_EQ(verdict.kind, c.kind) << c.name;
        EXPECT_FALSE(verdict.mendable) << c.name;
    }
}

TEST(MapVerdict, BrokenMapsSayWhereNotHowMuch) {
    // Each lone brace names its entity, brush and line; the summary names the first and counts the
    // rest.
    MapContents lone = mapOf({{"worldspawn", 3336, 0, 16}});
    lone.loneBraces = {{0, 225, 0, 2266}, {0, 1419, 0, 14370}};
    MapContents loneAndFault = lone;
    // A fault beside lone braces keeps the kind Damaged but takes away mendable, and its text
    // follows the brace lines.
    loneAndFault.fault = MapFault{"brush 2000 of entity 0 has 3 faces", 0, 20000};
    MapContents cut = mapOf({{"worldspawn", 283, 0, 0}});
    cut.cutOff = true;
    cut.fault = MapFault{"the file ends inside brush 283 of entity 0", 0, 5012};
    MapContents unreadable;
    unreadable.failure = "No such file or directory";
    BspContents damagedBsp;
    damagedBsp.failure = "the .bsp is damaged: its lumps reach past its end";
    struct Case {
        const char* name;
        BspContents bsp;
        MapContents map;
        MapVerdictKind kind;
        bool mendable;
        const char* detail;
    };
    // Without a fault, a .map that stops before the .bsp's last entity, here after entity 1 of 3,
    // is CutOff, while the missing middle entity above was Incomplete. A .map with no entity says
    // it holds none. A .bsp failure makes the verdict Unreadable even beside a readable .map.
    const Case cases[] = {
        {"lone braces", kBsp, lone, MapVerdictKind::Damaged, true,
         R"(damaged: brush 225 of entity 0 is not closed (line 2266), and 1 more brush like it
brush 225 of entity 0 is not closed (line 2266)
brush 1419 of entity 0 is not closed (line 14370))"},
        {"lone braces and another fault", kBsp, loneAndFault, MapVerdictKind::Damaged, false,
         R"(damaged: brush 225 of entity 0 is not closed (line 2266), and 1 more brush like it
brush 225 of entity 0 is not closed (line 2266)
brush 1419 of entity 0 is not closed (line 14370)
brush 2000 of entity 0 has 3 faces (line 20000))"},
        {"cut off", kBsp, cut, MapVerdictKind::CutOff, false,
         "cut off: 283 of 3,342 brushes, 0 of 16 patches, 1 of 3 entities; the file ends inside "
         "brush 283 of entity 0 (line 5012)"},
        {"cut between two entities", kBsp,
         mapOf({{"worldspawn", 3338, 0, 16}, {"func_door_rotating", 4, 0, 0}}),
         MapVerdictKind::CutOff, false,
         "cut off: 3,342 of 3,342 brushes, 16 of 16 patches, 2 of 3 entities; the file ends "
         "after entity 1, and the .bsp holds 3 entities"},
        {"nothing written", kBsp, mapOf({}), MapVerdictKind::CutOff, false,
         "cut off: 0 of 3,342 brushes, 0 of 16 patches, 0 of 3 entities; the file holds no "
         "entity"},
        {"unreadable .map", kBsp, unreadable, MapVerdictKind::Unreadable, false,
         "unreadable: the .map could not be read: No such file or directory"},
        {"unreadable .bsp", damagedBsp, lone, MapVerdictKind::Unreadable, false,
         "unreadable: the .bsp is damaged: its lumps reach past its end"},
    };
    for (const Case& c : cases) {
        const MapVerdict verdict = verifyMap(c.bsp, c.map);
        EXPECT_EQ(verdict.detail(), c.detail) << c.name;
        EXPECT_EQ(verdict.kind, c.kind) << c.name;
        EXPECT_EQ(verdict.mendable, c.mendable) << c.name;
    }
}

// With 18,648 lone braces, the summary names the first and counts 18,647 more. The lines list ten
// braces and a last line for the other 18,638, so 11 in all.
TEST(MapVerdict, ThousandsOfLoneBracesNameTheFirstTen) {
    MapContents lone = mapOf({{"worldspawn", 14, 0, 0}});
    for (std::size_t i = 0; i < 18648; ++i) lone.loneBraces.push_back({0, 14 + i, 0, 100 + i});
    const MapVerdict verdict = verifyMap(kBsp, lone);
    EXPECT_EQ(verdict.summary,
              "damaged: brush 14 of entity 0 is not closed (line 100), and 18,647 more brushes "
              "like it");
    ASSERT_EQ(verdict.lines.size(), 11u);
    EXPECT_EQ(verdict.lines.back(), "and 18,638 more brushes not closed");
}

}  // namespace
