#include <gtest/gtest.h>

#include "text/Utf8Text.h"

namespace {

TEST(Utf8Text, BytesThatAreNoCharacterAreFoundAndShownAsReplacements) {
    struct Case {
        std::string bytes;
        bool text;
        const char* shown;
    };
    const Case cases[] = {
        {"", true, ""},
        {"q3dm17.bsp", true, "q3dm17.bsp"},
        {"caf\xC3\xA9 \xE5\x9C\xB0 \xF0\x9F\x97\xBA", true,
         "caf\xC3\xA9 \xE5\x9C\xB0 \xF0\x9F\x97\xBA"},
        // Latin-1 and code page 437 names, as old archives and disks carry them.
        {"caf\xE9.bsp", false, "caf\uFFFD.bsp"},
        {"\x82t\x82", false, "\uFFFDt\uFFFD"},
        // A character cut short, and one too long: each stray byte is one mark.
        {"a\xE5\x9C", false, "a\uFFFD\uFFFD"},
        {"\xC0\xAF", false, "\uFFFD\uFFFD"},
        // A UTF-16 surrogate and a code point beyond U+10FFFF.
        {"\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUtf8Text(c.bytes), c.text) << c.shown;
        EXPECT_EQ(withUnreadableBytesReplaced(c.bytes), c.shown);
    }
}

}  // namespace
