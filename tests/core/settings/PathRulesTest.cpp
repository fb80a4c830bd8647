#include <gtest/gtest.h>

#include "settings/PathRules.h"

namespace {

struct NamesCase {
    char separator;
    const char* bspPath;
    const char* q3mapdir;
    const char* bspTitle;
    const char* workPath;
    const char* convertedPath;
    const char* mapPath;
};

const NamesCase kNamesCases[] = {
    {'\\', R"(C:\et\etmain\maps\mymap.bsp)", R"(C:\tools\q3map2)", "mymap.bsp",
     R"(C:\tools\q3map2\mymap.bsp)", R"(C:\tools\q3map2\mymap_converted.map)",
     R"(C:\et\etmain\maps\mymap.map)"},
    // a dot in a folder must not cut the path there
    {'\\', R"(C:\my.maps\x.bsp)", R"(C:\q3map2.5)", "x.bsp", R"(C:\q3map2.5\x.bsp)",
     R"(C:\q3map2.5\x_converted.map)", R"(C:\my.maps\x.map)"},
    // q3map2 would load my.bsp for my.map.v2.bsp: the copy keeps a single dot
    {'\\', R"(C:\maps\my.map.v2.bsp)", R"(C:\q)", "my.map.v2.bsp", R"(C:\q\my_map_v2.bsp)",
     R"(C:\q\my_map_v2_converted.map)", R"(C:\maps\my.map.v2.map)"},
    {'\\', R"(C:\my.maps\mymap)", R"(C:\q)", "mymap", R"(C:\q\mymap.bsp)",
     R"(C:\q\mymap_converted.map)", R"(C:\my.maps\mymap.map)"},
    // the list at a drive root doubles the separator
    {'\\', R"(C:\\name.bsp)", R"(C:\)", "name.bsp", R"(C:\\name.bsp)", R"(C:\\name_converted.map)",
     R"(C:\\name.map)"},
    {'\\', "C:/maps/fwd.bsp", "C:/q", "fwd.bsp", R"(C:/q\fwd.bsp)", R"(C:/q\fwd_converted.map)",
     "C:/maps/fwd.map"},
    {'/', "/home/me/maps/mymap.bsp", "/opt/q3map2.5", "mymap.bsp", "/opt/q3map2.5/mymap.bsp",
     "/opt/q3map2.5/mymap_converted.map", "/home/me/maps/mymap.map"},
    {'/', "/home/me/my.maps/box", "/opt/q3", "box", "/opt/q3/box.bsp", "/opt/q3/box_converted.map",
     "/home/me/my.maps/box.map"},
    // a backslash is an ordinary character in a Linux file name
    {'/', R"(/maps/a\b.bsp)", "/q", R"(a\b.bsp)", R"(/q/a\b.bsp)", R"(/q/a\b_converted.map)",
     R"(/maps/a\b.map)"},
    {'/', "//root.bsp", "/", "root.bsp", "//root.bsp", "//root_converted.map", "//root.map"},
};

TEST(PathRules, NamesOfOneDecompile) {
    for (const NamesCase& c : kNamesCases) {
        SCOPED_TRACE(c.bspPath);
        // Everything after the last separator, with its extension kept.
        const std::string title = fileNameOf(c.bspPath, c.separator);
        EXPECT_EQ(title, c.bspTitle);
        // workingCopyName turns the inner dots into underscores: my.map.v2.bsp becomes
        // my_map_v2.bsp.
        const std::string workPath = joinPath(c.q3mapdir, workingCopyName(title), c.separator);
        EXPECT_EQ(workPath, c.workPath);
        // Built from the working copy, so it lands in the converter folder.
        EXPECT_EQ(convertedPathOf(workPath), c.convertedPath);
        // Built from the original .bsp path, so the .map lands beside it.
        EXPECT_EQ(mapPathOf(c.bspPath, c.separator), c.mapPath);
    }
}

TEST(PathRules, FolderOfAPathIsWhatComesBeforeItsLastSeparator) {
    const struct {
        const char* path;
        char separator;
        const char* folder;
    } cases[] = {
        {"/q3/maps/m.bsp", '/', "/q3/maps"},
        {R"(C:\q3\maps/m.bsp)", '\\', R"(C:\q3\maps)"},
        {R"(C:\m.bsp)", '\\', "C:"},
        {R"(/maps/a\b.bsp)", '/', "/maps"},
        {"m.bsp", '/', ""},
    };
    // With '\\' a forward slash also ends the folder; a path with no separator has an empty
    // folder.
    for (const auto& c : cases) EXPECT_EQ(folderOf(c.path, c.separator), c.folder) << c.path;
}

TEST(PathRules, LongPathsKeepTheirLastDot) {
    const std::string folder = "/maps/" + std::string(300, 'f') + ".d";
    // The 300-character folder name holds a dot, yet only the file's last dot is replaced.
    EXPECT_EQ(mapPathOf(folder + "/m.x.bsp", '/'), folder + "/m.x.map");
    EXPECT_EQ(convertedPathOf(folder + "/m.bsp"), folder + "/m_converted.map");
}

TEST(PathRules, ScriptGoesIntoTheConverterFolder) {
    // The script name is joined to the folder with the given separator.
    EXPECT_EQ(scriptPathIn(R"(C:\tools\q3map2)", '\\'), R"(C:\tools\q3map2\bsp2map.bat)");
    EXPECT_EQ(scriptPathIn("/opt/q3map2", '/'), "/opt/q3map2/bsp2map.bat");
}

TEST(PathRules, ConverterOptionsByGameModeAndFormat) {
    struct Case {
        GameMode gamemode;
        const char* format;
        const char* options;
    };
    const Case cases[] = {
        {0, "map", " -convert -format map -v "},
        {1, "map", " -convert -format map -v -game wolf "},
        {2, "map", " -convert -format map -v -game et "},
        {0, "map_bp", " -convert -format map_bp -v "},
        {1, "map_220", " -convert -format map_220 -v -game wolf "},
        {2, "map_bp", " -convert -format map_bp -v -game et "},
    };
    // Mode 0 adds no -game flag, 1 adds wolf and 2 adds et; the format is placed after -format.
    for (const Case& c : cases)
        EXPECT_EQ(converterOptions(c.gamemode, c.format), c.options) << c.format;
    // Any other game mode gives no options at all.
    for (GameMode unknown : {3, 7, 255})
        EXPECT_EQ(converterOptions(unknown, "map_bp"), std::nullopt);
}

}  // namespace
