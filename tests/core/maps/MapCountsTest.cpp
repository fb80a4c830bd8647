/*
 * Checks the block counter, where MapCounts holds brushes, patches and entities, as the four test
 * files of one map with 6 brushes and 2 entities show. countMapFile reads a file and gives either
 * counts or a failure. countMap counts text as far as it goes, even when the text is cut off or
 * garbled.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "maps/MapCounts.h"

namespace {

TEST(MapCounts, WhatQ3map2WritesInEachFormatCountsAlike) {
    for (const char* name : {"testbox_converted.map", "testbox_converted_nrc.map",
                             "testbox_map_bp_nrc.map", "testbox_map_220_nrc.map"}) {
        const MapCountsOrFailure read = countMapFile(testData(name));
        ASSERT_TRUE(read.counts) << name << ": " << read.failure;
        EXPECT_EQ(*read.counts, (MapCounts{6, 0, 2})) << name;
    }
}

TEST(MapCounts, EveryKindOfBlockCountsAndBracesInTextDoNot) {
    const MapCountsOrFailure read = countMapFile(testData("counts.map"));
    ASSERT_TRUE(read.counts) << read.failure;
    EXPECT_EQ(*read.counts, (MapCounts{4, 2, 4}));
}

TEST(MapCounts, OddAndDamagedTextIsCountedAsFarAsItGoes) {
    struct Case {
        const char* name;
        std::string text;
        MapCounts counts;
    };
    // A block counts once its brace opens, so a brush cut off mid-face still counts. A block
    // inside a brush never counts. A value missing its closing quote swallows the rest of its
    // line. Braces glued to words, or behind //, are text, and stray closing braces are skipped.
    const Case cases[] = {
        {"empty", "", {0, 0, 0}},
        {"only a comment", "// { {", {0, 0, 0}},
        {"cut off inside a brush", "{\n\"classname\" \"worldspawn\"\n{\n( 0 0 0 ) ( 1", {1, 0, 1}},
        {"cut off in a value", "{\n\"classname\" \"worl", {0, 0, 1}},
        {"value without its closing quote ends at the line",
         "{\n\"message\" \"open { \n{\n( 0 0 0 )\n}\n}\n",
         {1, 0, 1}},
        {"empty brush", "{\n{\n}\n{\n}\n}\n", {2, 0, 1}},
        {"unnamed block inside a brush", "{\n{\n{\n}\n}\n{\n}\n}\n", {2, 0, 1}},
        {"braces glued to words are words", "{\n\"a\" \"b\"\n{x\n}\nx}\n", {0, 0, 1}},
        {"stray closing braces", "}\n}\n{\n}\n", {0, 0, 1}},
        {"CR LF lines and tabs",
         "{\r\n\t{\r\n\tpatchDefWS\r\n\t{\r\n\t}\r\n\t}\r\n}\r\n",
         {0, 1, 1}},
        {"comment right after a brace's word", "{ //x {\n}", {0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(countMap(c.text), c.counts) << c.name;
}

TEST(MapCounts, MissingFileIsToldNotCounted) {
    TempFolder temp;
    const MapCountsOrFailure read = countMapFile(temp.path() / "gone.map");
    // A missing file and a folder both give no counts.
    EXPECT_FALSE(read.counts);
    EXPECT_FALSE(read.failure.empty());
    const MapCountsOrFailure folder = countMapFile(temp.path());
    EXPECT_FALSE(folder.counts);
}

}  // namespace
