/*
 * Tests matchingFileNames against a temporary folder that SetUp fills with each kind of entry a
 * map folder may hold. match calls the function with a FilePattern and sorts the names, so the
 * tests do not depend on the order it returns them in. The cases show that matching ignores case
 * and that ';' joins patterns. They also show that a link to a file is kept, while hidden files,
 * folders, links to folders, broken links, pipes and names that are not text are left out.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MatchingFiles.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A map folder as people have them: maps in any case, other files, a hidden
// file, folders and links, and names that are not text.
class MatchingFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"q3dm1.bsp", "Q3DM2.BSP", "ctf.Bsp", "notes.txt", "box.map",
                                 ".hidden.bsp", "runme", "bsp"})
            std::ofstream(folder.path() / name) << "x";
        // Only runme gets the owner's execute bit, so it alone is listed when executablesOnly is
        // set.
        fs::permissions(folder.path() / "runme", fs::perms::owner_exec, fs::perm_options::add);
        fs::create_directory(folder.path() / "folder.bsp");
        fs::create_symlink("q3dm1.bsp", folder.path() / "linked.bsp");
        fs::create_symlink("gone.bsp", folder.path() / "broken.bsp");
        fs::create_directory_symlink("folder.bsp", folder.path() / "dirlink.bsp");
        // The pipe's name matches *.bsp, but it is not a regular file and appears in no expected
        // list.
        mkfifo((folder.path() / "pipe.bsp").c_str(), 0600);
        std::ofstream(folder.path() / "bad\xff name.bsp") << "x";
    }

    std::vector<std::string> match(const char* pattern, bool executablesOnly = false) {
        std::vector<std::string> names =
            matchingFileNames(folder.path().string(), FilePattern(pattern), executablesOnly);
        // Byte order puts upper-case names first, which is why "Q3DM2.BSP" leads each expected
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder{"corvane-matching"};
};

TEST_F(MatchingFilesTest, OnlyFilesAndLinksToFilesWhoseNamesMatch) {
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.bsp", {"Q3DM2.BSP", "ctf.Bsp", "linked.bsp", "q3dm1.bsp"}},
        {"*.b?p", {"Q3DM2.BSP", "ctf.Bsp", "linked.bsp", "q3dm1.bsp"}},
        {"*.bsp; *.map", {"Q3DM2.BSP", "box.map", "ctf.Bsp", "linked.bsp", "q3dm1.bsp"}},
        {"q3*", {"Q3DM2.BSP", "q3dm1.bsp"}},
        {"*",
         {"Q3DM2.BSP", "box.map", "bsp", "ctf.Bsp", "linked.bsp", "notes.txt", "q3dm1.bsp",
          "runme"}},
        {"*.pk3", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(match(c.pattern), c.names) << c.pattern;
}

TEST_F(MatchingFilesTest, ExecutablesOnlyListsWhatThisUserMayRun) {
    EXPECT_EQ(match("*", true), std::vector<std::string>{"runme"});
}

TEST_F(MatchingFilesTest, EmptyMissingOrUnreadableFolderHasNone) {
    const FilePattern any("*");
    EXPECT_TRUE(matchingFileNames("", any, false).empty());
    EXPECT_TRUE(matchingFileNames((folder.path() / "no such folder").string(), any, false).empty());
    // A path that names a file instead of a folder also yields no names.
    EXPECT_TRUE(matchingFileNames((folder.path() / "q3dm1.bsp").string(), any, false).empty());
}

}  // namespace
