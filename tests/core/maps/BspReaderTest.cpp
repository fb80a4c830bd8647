/*
 * Checks the .bsp reader on two real maps, on maps built byte by byte, on damaged or foreign bytes
 * and on paths that are no file. described flattens each reading into one string, so a case states
 * a whole reading at once. Each failure case changes one field of sampleMap or four of its bytes,
 * and every failure must come with no entities.
 */
#include <gtest/gtest.h>

#include "BspBuilder.h"
#include "TempFolder.h"
#include "maps/BspReader.h"

namespace {

// Failure first, then "classname *model brushes/patches" for each entity and "unused *model
// brushes/patches" for each model no entity names; an entity without a model shows *-1.
std::string described(const BspContents& contents) {
    std::string text = contents.failure;
    for (const BspEntity& entity : contents.entities)
        text += entity.classname + " *" + std::to_string(entity.model) + " " +
                std::to_string(entity.brushes) + "/" + std::to_string(entity.patches) + "\n";
    for (const BspUnusedModel& model : contents.unusedModels)
        text += "unused *" + std::to_string(model.model) + " " + std::to_string(model.brushes) +
                "/" + std::to_string(model.patches) + "\n";
    return text;
}

// A world of 5 brushes and a patch, a door of 2 brushes and 2 patches, a
// player start, and a model that no entity uses.
BspBuilder sampleMap() {
    BspBuilder bsp;
    // The braces inside the quoted message must not end the entity. No entity names model *2, so
    // it comes out unused.
    bsp.entities = R"({
"classname" "worldspawn"
"message" "a { brace } in a value"
}
{
"model" "*1"
"classname" "func_door"
}
{
"classname" "info_player_deathmatch"
"origin" "0 0 24"
}
)";
    // Each model's fields run first surface, surface count, first brush, brush count. Model 0
    // holds surfaces of types 1, 2, 3 and brushes 0 to 4, giving 5/1. Model 1 holds types 2, 2, 1
    // and brushes 5 and 6, giving 2/2. So only type 2 counts as a patch.
    bsp.models = {{0, 3, 0, 5}, {3, 3, 5, 2}, {6, 1, 7, 0}};
    bsp.brushCount = 7;
    bsp.surfaceTypes = {1, 2, 3, 2, 2, 1, 2};
    return bsp;
}

TEST(BspReader, RealMapsOfQuake3AndEnemyTerritoryAlike) {
    for (const char* name : {"testbox.bsp", "etbox.bsp"}) {
        EXPECT_EQ(described(readBspContents(testData(name).string())),
                  "worldspawn *0 6/0\ninfo_player_deathmatch *-1 0/0\n")
            << name;
    }
}

TEST(BspReader, EachEntityHasItsModelsBrushesAndPatches) {
    for (std::int32_t version : {46, 47}) {
        BspBuilder bsp = sampleMap();
        bsp.version = version;
        EXPECT_EQ(described(bspContentsOf(bsp.bytes())), R"(worldspawn *0 5/1
func_door *1 2/2
info_player_deathmatch *-1 0/0
unused *2 0/1
)") << version;
    }
}

TEST(BspReader, DamagedOrForeignFilesAreToldNeverRead) {
    const std::string good = sampleMap().bytes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* failure;
    };
    const auto patched = [&](std::size_t at, std::int32_t value) {
        std::string bytes = good;
        bytes.replace(at, 4, BspBuilder::number(value));
        return bytes;
    };
    // The lump table follows the 4-byte magic and the 4-byte version, so kLumpTable + 7 * 8 + 4 is
    // the length half of the eight-byte entry for lump 7. A length of 39 fits no whole number of
    // records, while -40 fails the same way a truncation does.
    constexpr std::size_t kLumpTable = 8;
    BspBuilder farModel = sampleMap();
    farModel.entities = "{\n\"classname\" \"worldspawn\"\n}\n{\n\"model\" \"*9\"\n}\n";
    BspBuilder openValue = sampleMap();
    openValue.entities = "{\n\"classname\" \"worldspawn\n}\n";
    BspBuilder cutEntity = sampleMap();
    cutEntity.entities = "{\n\"classname\" \"worldspawn\"\n";
    BspBuilder surfacesPastTheEnd = sampleMap();
    surfacesPastTheEnd.models[1].surfaces = 30;
    BspBuilder negativeBrushes = sampleMap();
    negativeBrushes.models[0].brushes = -1;
    // Entity numbers in failures count from 0, so *9 is blamed on the second entity.
    const Case cases[] = {
        {"empty", "", "not a Quake 3 engine map"},
        {"cut in the lump table", good.substr(0, 100),
         "the .bsp is damaged: its lumps reach past its end"},
        {"cut in the lumps", good.substr(0, good.size() - 10),
         "the .bsp is damaged: its lumps reach past its end"},
        {"a lump of negative length", patched(kLumpTable + 7 * 8 + 4, -40),
         "the .bsp is damaged: its lumps reach past its end"},
        {"a part of a model", patched(kLumpTable + 7 * 8 + 4, 39),
         "the .bsp is damaged: a lump holds a part of a record"},
        {"another engine", "VBSP" + BspBuilder::number(20) + good.substr(8),
         "a map of another game: VBSP version 20"},
        {"surfaces past the lump", surfacesPastTheEnd.bytes(),
         "the .bsp is damaged: a model reaches past its lumps"},
        {"negative brush count", negativeBrushes.bytes(),
         "the .bsp is damaged: a model reaches past its lumps"},
        {"a model it does not hold", farModel.bytes(),
         "the .bsp is damaged: entity 1 uses model *9, which it does not hold"},
        {"a value left open", openValue.bytes(),
         "the .bsp is damaged: its entity list is cut or garbled"},
        {"an entity left open", cutEntity.bytes(),
         "the .bsp is damaged: its entity list is cut or garbled"},
    };
    for (const Case& c : cases) {
        const BspContents contents = bspContentsOf(c.bytes);
        EXPECT_EQ(contents.failure, c.failure) << c.name;
        EXPECT_TRUE(contents.entities.empty()) << c.name;
    }
}

// Both a missing path and a folder must give a failure rather than an empty reading.
TEST(BspReader, MissingFileOrFolderIsAFailure) {
    TempFolder temp;
    EXPECT_NE(readBspContents(temp / "gone.bsp").failure, "");
    EXPECT_NE(readBspContents(temp.path().string()).failure, "");
}

}  // namespace
