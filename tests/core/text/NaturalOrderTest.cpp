/*
 * Checks naturalLess and sortNaturally, which order file names as a person reads them. Runs of
 * digits compare by value, letters compare without regard to case or accent, and punctuation,
 * digits and letters each have their own place. Names that read the same still get one fixed
 * order. Each test either sorts a list and compares it whole, or checks pairs in both directions
 * so the comparison stays a strict ordering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/NaturalOrder.h"

namespace {

using Names = std::vector<std::string>;

TEST(NaturalOrder, SortsAsAPersonReads) {
    Names names = {"map10.bsp",
                   "Map2.bsp",
                   "map1.bsp",
                   "b.bsp",
                   "A.bsp",
                   "map02.bsp",
                   "map2.bsp",
                   "map.bsp",
                   "a.bsp",
                   "x99999999999999999999.bsp",
                   "x100000000000000000000.bsp"};
    // Numbers compare by value even past 64 bits, so the 20-digit run sorts before the 21-digit
    // one. Names that read the same fall in byte order: capitals first, and "map02" before "map2".
    std::sort(names.begin(), names.end(), naturalLess);
    // equal as a person reads them (case, leading zeros): still one fixed order
    const Names expected = {"A.bsp",
                            "a.bsp",
                            "b.bsp",
                            "map.bsp",
                            "map1.bsp",
                            "Map2.bsp",
                            "map02.bsp",
                            "map2.bsp",
                            "map10.bsp",
                            "x99999999999999999999.bsp",
                            "x100000000000000000000.bsp"};
    EXPECT_EQ(names, expected);
}

TEST(NaturalOrder, PunctuationComesBeforeDigitsAndDigitsBeforeLetters) {
    // The expected order puts blank, then underscore, then hyphen ahead of digits, and digits
    // ahead of letters; case only breaks ties.
    Names names{"q3dm10.bsp", "q3dm2.bsp", "Q3DM1.BSP", "b.bsp",      "A.bsp",    "a.bsp",
                "map_x.bsp",  "map1.bsp",  "map-y.bsp", "map007.bsp", "map 2.bsp"};
    sortNaturally(names);
    EXPECT_EQ(names, (Names{"A.bsp", "a.bsp", "b.bsp", "map 2.bsp", "map_x.bsp", "map-y.bsp",
                            "map1.bsp", "map007.bsp", "Q3DM1.BSP", "q3dm2.bsp", "q3dm10.bsp"}));
}

TEST(NaturalOrder, NumbersCompareByValueWhereverTheyStandAndAShorterNameComesFirst) {
    Names names{"a10", "a1b", "a9z", "a01", "a", "a0", "a1-", "a00", "a1", "2", "10", "-"};
    sortNaturally(names);
    // The end of a name comes first ("a" before "a0", "a1" before "a1-"), then punctuation, digits
    // and letters. Runs of equal value fall back to bytes: "a0" before "a00", and "a01" before
    // "a1".
    const Names expected{"-", "2", "10", "a", "a0", "a00", "a01", "a1", "a1-", "a1b", "a9z", "a10"};
    EXPECT_EQ(names, expected);
    // Each neighbouring pair is checked both ways, so a comparison that calls two names each
    // smaller than the other fails here.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        EXPECT_TRUE(naturalLess(expected[i - 1], expected[i])) << expected[i - 1];
        EXPECT_FALSE(naturalLess(expected[i], expected[i - 1])) << expected[i];
    }
}

TEST(NaturalOrder, AccentedLettersSortBesideTheirBaseLetter) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Each pair must compare strictly one way. Accents fold onto their base letter, ß and æ expand
    // to two letters, þ and non-Latin script come after z, and invalid bytes come last.
    for (const Case& c : {
             Case{"cafe.bsp", "café.bsp"},  // level as read: the plain letter first
             Case{"café.bsp", "cafg.bsp"}, Case{"Émile.bsp", "f.bsp"}, Case{"zürich.bsp", "zz.bsp"},
             Case{"Ölfeld.bsp", "p.bsp"}, Case{"Łódź.bsp", "m.bsp"}, Case{"ďábel.bsp", "e.bsp"},
             Case{"mass.bsp", "maß.bsp"},                             // ß reads as ss
             Case{"maß.bsp", "mast.bsp"}, Case{"æon.bsp", "af.bsp"},  // æ reads as ae
             Case{"naïve2.bsp", "naive10.bsp"},
             Case{"z.bsp", "þ.bsp"},  // a letter of its own, after z
             Case{"z.bsp", "日本.bsp"},
             // bytes that are not UTF-8 still sort, after every character
             Case{"日本.bsp", "\xff.bsp"}, Case{"aé", "a\xc3"},  // cut short at the end
         }) {
        EXPECT_TRUE(naturalLess(c.before, c.after)) << c.before << " < " << c.after;
        EXPECT_FALSE(naturalLess(c.after, c.before)) << c.after << " < " << c.before;
    }
}

TEST(NaturalOrder, AListOfAccentedNamesReadsAlphabetically) {
    Names names{"zebra.bsp", "étoile.bsp", "apple.bsp", "Ölfeld.bsp",
                "ecole.bsp", "über.bsp",   "tor.bsp"};
    // Accented first letters must land among the plain ones: "étoile" between "ecole" and
    // "Ölfeld", and "über" between "tor" and "zebra".
    sortNaturally(names);
    EXPECT_EQ(names, (Names{"apple.bsp", "ecole.bsp", "étoile.bsp", "Ölfeld.bsp", "tor.bsp",
                            "über.bsp", "zebra.bsp"}));
}

}  // namespace
