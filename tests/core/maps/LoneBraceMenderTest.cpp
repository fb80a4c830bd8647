/*
 * Checks that mendLoneBraces rewrites a .map in place with only its lone-brace lines gone, reports
 * how many it removed, and finds nothing to do on a second run. It must leave a file byte for byte
 * as it was, with a failure, when it finds other damage, cannot write, or finds no file.
 * withoutLines builds the expected bytes from the original.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TempFolder.h"
#include "maps/LoneBraceMender.h"

namespace fs = std::filesystem;

namespace {

const std::string kExcerpt = "czest2ctf_lonebraces_excerpt.map";

// The text without the lines numbered (from 1).
std::string withoutLines(const std::string& text, std::vector<std::size_t> lines) {
    // Splits on LF only, so a CR stays inside its line; every kept line ends in LF, even a last
    // line that had none.
    std::istringstream in(text);
    std::string kept;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number)
        if (std::find(lines.begin(), lines.end(), number) == lines.end()) kept += line + "\n";
    return kept;
}

TEST(LoneBraceMender, RemovesTheLoneBracesLinesAndKeepsEveryOtherByte) {
    TempFolder temp;
    const std::string path = temp / "czest2ctf.map";
    fs::copy_file(testData(kExcerpt), path);
    const std::string original = readBytes(path);

    const MendResult mend = mendLoneBraces(path);
    EXPECT_EQ(mend.failure, "");
    EXPECT_EQ(mend.removed, 2u);
    const std::string mended = readBytes(path);
    EXPECT_EQ(mended, withoutLines(original, {20, 49}));
    const MapContents map = readMapText(mended);
    EXPECT_TRUE(map.sound());
    EXPECT_EQ(map.entities[0].brushes, 5u);
    // Nothing left beside it, and a second mend finds nothing to do.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(mendLoneBraces(path).removed, 0u);
    EXPECT_EQ(readBytes(path), mended);
}

TEST(LoneBraceMender, BracesSharingALineGoAloneAndCrLfLinesGoWhole) {
    // Three lone braces, one on a tab-indented line and two sharing a line, must leave behind a
    // single " \r\n" line, with every other byte kept.
    const std::string text = "{\r\n\"classname\" \"worldspawn\"\r\n\t{ \r\n{ {\r\n}\r\n";
    const MapContents map = readMapText(text);
    // withoutLoneBraces is only handed a reading that holds lone braces and nothing else.
    ASSERT_TRUE(map.onlyLoneBraces());
    EXPECT_EQ(withoutLoneBraces(text, map.loneBraces),
              "{\r\n\"classname\" \"worldspawn\"\r\n \r\n}\r\n");
}

TEST(LoneBraceMender, OtherDamageAndReadOnlyFilesAreLeftAsTheyWere) {
    TempFolder temp;
    struct Case {
        const char* name;
        std::string text;
        bool readOnly;
        const char* failure;
    };
    const std::string lone = "{\n\"classname\" \"worldspawn\"\n{\n}\n";
    // lone is a map whose only finding is one lone brace. The first two cases add other damage
    // after it; the third only takes away writing.
    const Case cases[] = {
        {"cut off", lone + "{\n\"classname\" \"light\"\n", false,
         "the .map has other damage than unclosed brushes; it was left as it was"},
        {"a brush of three faces", lone + "{\n{\n( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) x\n}\n}\n", false,
         "the .map has other damage than unclosed brushes; it was left as it was"},
        {"read-only", lone, true, "the .map is read-only; it was left as it was"},
    };
    for (const Case& c : cases) {
        const std::string path = temp / (std::string(c.name) + ".map");
        { std::ofstream(path, std::ios::binary) << c.text; }
        if (c.readOnly) fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
        const MendResult mend = mendLoneBraces(path);
        EXPECT_EQ(mend.failure, c.failure) << c.name;
        EXPECT_EQ(mend.removed, 0u) << c.name;
        EXPECT_EQ(readBytes(path), c.text) << c.name;
        // Write permission comes back so that the temporary folder can be cleaned up.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_NE(mendLoneBraces(temp / "gone.map").failure, "");
}

}  // namespace
