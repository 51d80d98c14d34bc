// The atlas readers' text rules: the integer rule, line splitting and the path rules.

#include "rovurivo/graphics/atlas/AtlasText.hpp"

#include <gtest/gtest.h>

namespace text = rovurivo::graphics::atlas::text;

// The number is read from the front of the text: blanks are skipped, one sign may follow, and
// reading stops at the first character that does not fit, so "12.5" gives 12. The 0x prefix counts
// without a sign before it, which is why "-0x10" stops after its 0. A value too large for 32 bits
// is flagged and keeps its low bits: 2147483648 becomes INT32_MIN.
TEST(AtlasText, IntegerRule) {
    struct Case {
        const char* in;
        int expected;
        bool outOfRange;
    };
    const Case cases[] = {
        {"010", 10, false},       {"0x1F", 31, false},     {"0X1f", 31, false},
        {"-3px", -3, false},      {"", 0, false},          {"abc", 0, false},
        {"12.5", 12, false},      {"+7", 7, false},        {" 42", 42, false},
        {"0x", 0, false},         {"0xg", 0, false},       {"-0x10", 0, false},
        {"2147483647", 2147483647, false},                 {"-2147483648", INT32_MIN, false},
        {"2147483648", INT32_MIN, true},                   {"0xFFFFFFFF", -1, true},
        {"99999999999999999999999", 0, true},
    };
    for (const Case& c : cases) {
        bool over = false;
        const int got = text::parseInt(c.in, &over);
        EXPECT_EQ(over, c.outOfRange) << c.in;
        // A flagged row that expects 0 leaves the returned number open and checks just the flag;
        // this applies to the long run of nines.
        if (!c.outOfRange || c.expected != 0) {
            EXPECT_EQ(got, c.expected) << c.in;
        }
    }
}

// A line break ends a line rather than starting a new one, so "a\nb" and "a\nb\n" both give two
// lines, while an empty line in the middle is kept.
TEST(AtlasText, LinesSplitAtLfAndDropCr) {
    using V = std::vector<std::string>;
    EXPECT_EQ(text::lines(""), V{});
    EXPECT_EQ(text::lines("a\nb"), (V{"a", "b"}));
    EXPECT_EQ(text::lines("a\nb\n"), (V{"a", "b"}));
    EXPECT_EQ(text::lines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(text::lines("a\r"), (V{"a"}));
    EXPECT_EQ(text::lines(" \t\n"), (V{" \t"}));
    EXPECT_EQ(text::trim(" \t\v\f\rx y\n "), "x y");
}

TEST(AtlasText, PathRules) {
    // The cut is at the last slash of either kind, and what stands before it is returned
    // unchanged, backslashes included.
    EXPECT_EQ(text::directory("gfx/ui.atlas"), "gfx");
    EXPECT_EQ(text::directory("a\\b/c\\d.txt"), "a\\b/c");
    EXPECT_EQ(text::directory("ui.atlas"), "");
    // With no separator the directory is normally empty, but ".." is itself a directory and comes
    // back whole.
    EXPECT_EQ(text::directory(".."), "..");
    EXPECT_EQ(text::extension("gfx/ui.png"), "png");
    EXPECT_EQ(text::extension("a.b/sheet"), "");
    EXPECT_EQ(text::extension("x.tar.gz"), "gz");

    struct Case {
        std::vector<std::string> segments;
        const char* joined;
    };
    const Case cases[] = {
        {{"gfx", "ui.png"}, "gfx/ui.png"},
        {{"", "ui.png"}, "ui.png"},
        {{"gfx/", "button.png"}, "gfx/button.png"},
        {{"a\\b", "c"}, "a/b/c"},
        {{"a/./b", "../c"}, "a/c"},
        {{"..", "x"}, "../x"},
        {{"a", "../../x"}, "../x"},
        {{"a//b///c/"}, "a/b/c"},
        {{"http://host", "p"}, "http://host/p"},
        {{"/abs", "p"}, "/abs/p"},
        {{"", ""}, ""},
    };
    // Joining also tidies the path. For "a" and "../../x" the first ".." cancels "a" and the
    // second has nothing left to cancel, so it stays at the front.
    for (const Case& c : cases) EXPECT_EQ(text::join(c.segments), c.joined) << c.joined;

    // The path is judged after its ".." parts are resolved: "a/../b.png" comes down to "b.png" and
    // passes, "a/../../x" climbs one level too far.
    for (const char* inside : {"gfx/ui.png", "ui.png", "a/../b.png"})
        EXPECT_TRUE(text::staysInsideRoot(inside)) << inside;
    for (const char* outside : {"../x.png", "/etc/passwd", "a/../../x", "C:/x.png", "\\x", "file:x"})
        EXPECT_FALSE(text::staysInsideRoot(outside)) << outside;
}
