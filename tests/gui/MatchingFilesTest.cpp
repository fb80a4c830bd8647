#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QStringList>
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
        fs::permissions(folder.path() / "runme", fs::perms::owner_exec, fs::perm_options::add);
        fs::create_directory(folder.path() / "folder.bsp");
        fs::create_symlink("q3dm1.bsp", folder.path() / "linked.bsp");
        fs::create_symlink("gone.bsp", folder.path() / "broken.bsp");
        fs::create_directory_symlink("folder.bsp", folder.path() / "dirlink.bsp");
        mkfifo((folder.path() / "pipe.bsp").c_str(), 0600);
        std::ofstream(folder.path() / "bad\xff name.bsp") << "x";
    }

    QStringList match(const char* pattern, bool executablesOnly = false) {
        QStringList names = matchingFileNames(QString::fromStdString(folder.path().string()),
                                              QString::fromLatin1(pattern), executablesOnly);
        names.sort();
        return names;
    }

    TempFolder folder{"corvane-matching"};
};

TEST_F(MatchingFilesTest, OnlyFilesAndLinksToFilesWhoseNamesMatch) {
    struct Case {
        const char* pattern;
        QStringList names;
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
    EXPECT_EQ(match("*", true), QStringList{"runme"});
}

TEST_F(MatchingFilesTest, EmptyMissingOrUnreadableFolderHasNone) {
    EXPECT_TRUE(matchingFileNames(QString(), QStringLiteral("*"), false).isEmpty());
    EXPECT_TRUE(matchingFileNames(QString::fromStdString(folder / "no such folder"),
                                  QStringLiteral("*"), false)
                    .isEmpty());
    EXPECT_TRUE(
        matchingFileNames(QString::fromStdString(folder / "q3dm1.bsp"), QStringLiteral("*"), false)
            .isEmpty());
}

}  // namespace
