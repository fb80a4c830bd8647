/*
 * Checks the naming rules for maps kept inside .pk3 archives. It covers which entries count as
 * maps and which file names count as archives, and the title, caption and .map paths made for an
 * entry. It also covers which folder above a maps folder is searched too, and how entry names
 * without the UTF-8 flag are decoded. Each table row is one case, and SCOPED_TRACE names it when
 * it fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archives/ArchiveMapNames.h"
#include "settings/PathRules.h"
#include "text/Cp437.h"

namespace {

struct EntryCase {
    const char* entryName;
    bool isMap;
};

// An entry counts only when its path starts with a maps/ folder, in any letter case, and ends in
// .bsp with a name before it; deeper folders are allowed.
const EntryCase kEntryCases[] = {
    {"maps/oa_dm4.bsp", true},
    {"MAPS/X.BSP", true},
    {"Maps/q3dm17.Bsp", true},
    {"maps/sub/deeper/x.bsp", true},
    {"maps/my map (final).bsp", true},
    {"maps/x.bsp.bak", false},
    {"maps/", false},
    {"maps/.bsp", false},
    {"maps/x.aas", false},
    {"levelshots/x.bsp", false},
    {"x.bsp", false},
    {"mapsx/x.bsp", false},
    {"mymaps/x.bsp", false},
    {"/maps/x.bsp", false},
    // only the last part is ever written to disk, and it must stay one plain
    // name inside the folder it lands in, on Windows as well
    {R"(maps/..\..\evil.bsp)", false},
    {"maps/C:evil.bsp", false},
    {"maps/../x.bsp", false},
    {"maps/./x.bsp", false},
    {"maps//x.bsp", false},
    {"maps/a\nb.bsp", false},
    {"maps/what?.bsp", false},
};

TEST(ArchiveMapNames, MapsAreTheBspFilesUnderMaps) {
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(c.entryName);
        EXPECT_EQ(isArchiveMapEntry(c.entryName), c.isMap);
    }
}

TEST(ArchiveMapNames, ArchivesAreThePk3FilesInAnyCase) {
    // The .pk3 ending matches in any letter case, but it must have a name before it and nothing
    // after it.
    for (const char* name : {"pak0.pk3", "PAK1.PK3", "z.Pk3"}) EXPECT_TRUE(isArchiveFileName(name));
    for (const char* name : {".pk3x", "pak0.pk4", "pak0.zip", "pk3", "pak0.pk3.bak"})
        EXPECT_FALSE(isArchiveFileName(name)) << name;
}

struct NamesCase {
    char separator;
    const char* entryName;
    const char* archivePath;
    const char* listedFolder;
    const char* title;
    const char* caption;
    const char* mapInListedFolder;
    const char* mapBesideArchive;
};

const NamesCase kNamesCases[] = {
    {'\\', "maps/oa_dm4.bsp", R"(C:\oa\baseoa\pak1-maps.pk3)", R"(C:\oa\baseoa\maps)", "oa_dm4.bsp",
     "oa_dm4.bsp  (pak1-maps.pk3)", R"(C:\oa\baseoa\maps\oa_dm4.map)",
     R"(C:\oa\baseoa\oa_dm4.map)"},
    {'/', "MAPS/X.BSP", "/games/q3/baseq3/pak0.pk3", "/games/q3/baseq3", "X.BSP",
     "X.BSP  (pak0.pk3)", "/games/q3/baseq3/X.map", "/games/q3/baseq3/X.map"},
    // a map in a folder below maps/ shows that folder; its .map takes only its name
    {'/', "maps/ctf/ctf1.v2.bsp", "/q/z.pk3", "/q/maps", "ctf1.v2.bsp", "ctf/ctf1.v2.bsp  (z.pk3)",
     "/q/maps/ctf1.v2.map", "/q/ctf1.v2.map"},
    // an archive at a drive root, and the list at one
    {'\\', "maps/r.bsp", R"(C:\r.pk3)", R"(C:\)", "r.bsp", "r.bsp  (r.pk3)", R"(C:\\r.map)",
     R"(C:\r.map)"},
    {'/', "maps/héllo.bsp", "/höme/pak.pk3", "/höme", "héllo.bsp", "héllo.bsp  (pak.pk3)",
     "/höme/héllo.map", "/höme/héllo.map"},
};

TEST(ArchiveMapNames, NamesOfAMapInsideAnArchive) {
    for (const NamesCase& c : kNamesCases) {
        SCOPED_TRACE(c.entryName);
        // The archive's name is cut from its path using the row's own separator, as the caption
        // shows it.
        const std::string archiveName = fileNameOf(c.archivePath, c.separator);
        EXPECT_EQ(archiveMapTitle(c.entryName), c.title);
        EXPECT_EQ(archiveMapCaption(c.entryName, archiveName), c.caption);
        EXPECT_EQ(archiveMapPathIn(c.listedFolder, c.entryName, c.separator), c.mapInListedFolder);
        EXPECT_EQ(archiveMapPathBeside(c.archivePath, c.entryName, c.separator),
                  c.mapBesideArchive);
    }
}

struct ParentCase {
    char separator;
    const char* listedFolder;
    const char* parent;  // nullptr: the folder above is not searched
};

// A parent is given only when the last name is "maps" in any letter case. Trailing separators are
// dropped, '/' is accepted as well when the separator is '\\', and a maps folder at a root gives
// that root.
const ParentCase kParentCases[] = {
    {'/', "/games/q3/baseq3/maps", "/games/q3/baseq3"},
    {'/', "/games/q3/baseq3/MAPS/", "/games/q3/baseq3"},
    {'\\', R"(C:\et\etmain\Maps)", R"(C:\et\etmain)"},
    {'\\', R"(C:\et\etmain\maps\\)", R"(C:\et\etmain)"},
    {'\\', "C:/et/etmain/maps", "C:/et/etmain"},
    {'\\', R"(C:\maps)", R"(C:\)"},
    {'/', "/maps", "/"},
    {'/', "/games/q3/baseq3", nullptr},
    {'/', "/games/mymaps", nullptr},
    {'/', "/games/maps.old", nullptr},
    {'/', "maps", nullptr},
    {'/', "", nullptr},
    {'/', "/", nullptr},
};

TEST(ArchiveMapNames, AMapsFolderAlsoListsTheArchivesAboveIt) {
    for (const ParentCase& c : kParentCases) {
        SCOPED_TRACE(c.listedFolder);
        const std::optional<std::string> parent = parentArchiveFolder(c.listedFolder, c.separator);
        if (c.parent)
            EXPECT_EQ(parent, std::optional<std::string>(c.parent));
        else
            EXPECT_EQ(parent, std::nullopt);
    }
}

TEST(ArchiveMapNames, ArchivePathsNeverDoubleTheSeparator) {
    // A root already ends in its separator, so none is added; for example, "/" and "pak0.pk3" give
    // "/pak0.pk3".
    EXPECT_EQ(archivePathIn("/q/baseq3", "pak0.pk3", '/'), "/q/baseq3/pak0.pk3");
    EXPECT_EQ(archivePathIn("/", "pak0.pk3", '/'), "/pak0.pk3");
    EXPECT_EQ(archivePathIn(R"(C:\)", "pak0.pk3", '\\'), R"(C:\pak0.pk3)");
}

TEST(Cp437, NamesWithoutTheUtf8FlagAreDecoded) {
    // Plain ASCII passes unchanged, while bytes above 127 are read as code page 437 and written as
    // UTF-8.
    EXPECT_EQ(cp437ToUtf8("maps/plain.bsp"), "maps/plain.bsp");
    EXPECT_EQ(cp437ToUtf8("maps/\x82t\x82.bsp"), "maps/été.bsp");
    EXPECT_EQ(cp437ToUtf8("\xe1\xff"), "ß\u00a0");
}

}  // namespace
