#include <gtest/gtest.h>

#include "CaptionElide.h"
#include "ColumnScroll.h"
#include "ResultsTip.h"
#include "ScreenPlacement.h"

namespace {

// A line that holds this many bytes of text, the ellipsis counted as one.
auto fitsIn(std::size_t width) {
    return [width](const std::string& text) {
        std::size_t length = 0;
        for (const char c : text) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return length <= width;
    };
}

TEST(CaptionElideTest, CutsWholeFoldersOutOfAPathElseCharactersFromTheMiddle) {
    struct Case {
        const char* caption;
        std::size_t width;
        const char* shown;
    };
    for (const Case& c : {
             Case{R"(C:\maps\q3dm17.bsp)", 40, R"(C:\maps\q3dm17.bsp)"},
             Case{R"(C:\Games\Quake III Arena\baseq3\maps\czest2ctf.bsp)", 41,
                  "C:\\Games\\Quake III Arena\\\xE2\x80\xA6\\czest2ctf.bsp"},
             Case{R"(C:\Games\Quake III Arena\baseq3\maps\czest2ctf.bsp)", 30,
                  "C:\\Games\\\xE2\x80\xA6\\maps\\czest2ctf.bsp"},
             Case{R"(C:\Games\Quake III Arena\baseq3\maps\czest2ctf.bsp)", 18,
                  "C:\\\xE2\x80\xA6\\czest2ctf.bsp"},
             // The file name alone does not fit: characters go from the middle.
             Case{R"(C:\Games\Quake III Arena\baseq3\maps\czest2ctf.bsp)", 9,
                  "C:\\G\xE2\x80\xA6.bsp"},
             Case{"/home/mapper/maps/oa_dm4.bsp", 22, "/home/\xE2\x80\xA6/oa_dm4.bsp"},
             // No path: an archive's map in the list.
             Case{"oa_dm4.bsp  (pak1-maps.pk3)", 15, "oa_dm4.\xE2\x80\xA6ps.pk3)"},
             // A character of several bytes is never split.
             Case{"\xC3\xA9t\xC3\xA9-\xC3\xA9t\xC3\xA9", 5, "\xC3\xA9t\xE2\x80\xA6t\xC3\xA9"},
             Case{"abc", 0, "\xE2\x80\xA6"},
         }) {
        EXPECT_EQ(elideMiddle(c.caption, fitsIn(c.width)), c.shown) << c.caption << " " << c.width;
    }
}

TEST(ScreenPlacementTest, AFrameIsReachableWhileItsTitleBarIsOnAScreen) {
    const std::vector<TwipsRect> screens = {{0, 0, 1920 * 15, 1040 * 15},
                                            {1920 * 15, 0, 1280 * 15, 1024 * 15}};
    struct Case {
        TwipsRect frame;
        bool reachable;
    };
    for (const Case& c : {
             Case{{1500, 1500, 6000, 6000}, true},
             Case{{2000 * 15, 100 * 15, 6000, 6000}, true},       // on the second screen
             Case{{3300 * 15, 100 * 15, 6000, 6000}, false},      // right of both
             Case{{-380 * 15, 100 * 15, 400 * 15, 6000}, false},  // 20 pixels showing
             Case{{-350 * 15, 100 * 15, 400 * 15, 6000}, true},   // 50 pixels showing
             Case{{1500, -15 * 15, 6000, 6000}, false},           // title bar above the top
             Case{{1500, 1100 * 15, 6000, 6000}, false},          // below the bottom
         }) {
        EXPECT_EQ(titleBarReachable(c.frame, screens), c.reachable)
            << c.frame.left << "," << c.frame.top;
    }
    EXPECT_FALSE(titleBarReachable({0, 0, 6000, 6000}, {})) << "no screen at all";
}

TEST(ColumnScrollTest, AStepLandsOnTheNextColumnsLeftEdge) {
    const std::vector<int> widths = {70, 100, 400};  // edges at 0, 70, 170, 570
    struct Case {
        int offset;
        int step;
        int farthest;
        int landed;
    };
    for (const Case& c : {
             Case{0, 1, 300, 70}, Case{70, 1, 300, 170},
             Case{30, 1, 300, 70},    // from inside a column to its right neighbour
             Case{170, 1, 300, 300},  // the last column: as far as the list scrolls
             Case{170, -1, 300, 70},
             Case{100, -1, 300, 70},                 // from inside a column to its own left edge
             Case{0, -1, 300, 0}, Case{0, 1, 0, 0},  // nothing to scroll
         }) {
        EXPECT_EQ(columnScrollOffset(widths, c.offset, c.step, c.farthest), c.landed)
            << c.offset << " " << c.step;
    }
}

TEST(ResultsTipTest, NamesEachCellWholeAfterItsHeading) {
    EXPECT_EQ(resultsRowTip({"State", "Map", "Result"}, {"failed", "q3dm17.bsp", ""}),
              "State: failed\nMap: q3dm17.bsp");
    EXPECT_EQ(resultsRowTip({"State"}, {"written", "oasis.bsp"}), "State: written\noasis.bsp");
}

}  // namespace
