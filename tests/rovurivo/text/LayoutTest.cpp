// The text object, its tags and its layout: the program built for marked-up text (lines,
// widths, heights, alignment, wrapping, tags changing colour and scale) and the measured sizes.
#include <gtest/gtest.h>

#include <sstream>

#include "TextSupport.hpp"
#include "num/Numbers.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/graphics/Image.hpp"

using namespace texttest;

namespace {

// The program as text: NL(width,height,align) for a line, 'text' for a block, C#hex for a
// colour, S<scale> for a scale, Z<size>, A<alpha>, F for a font, I for a picture, U/u for a
// custom function opened/closed.
std::string program(const BitmapText& t) {
    // The result holds the tokens in opcode order, so one string comparison checks kinds, order
    // and measured line sizes together, and a failed test prints both programs in readable form.
    std::ostringstream s;
    for (const auto& op : t.opCodes) {
        // The separator goes in only once something has been written, so the text has no leading
        // or trailing space that would upset an exact comparison.
        if (!s.str().empty()) s << " ";
        // A null entry is written out as a word, because the switch below dereferences op.
        if (!op) {
            s << "null";
            continue;
        }
        switch (op->kind()) {
            case TextOpcode::NewLine_:
                s << "NL(" << num::toString(op->lineWidth) << "," << num::toString(op->lineHeight)
                  << "," << op->alignType.value << ")";
                break;
            case TextOpcode::TextBlock_: s << "'" << op->text << "'"; break;
            // std::hex stays set on the stream, so std::dec must follow or later integers such as
            // a size or an alignment would print in hex. Leading zeros are not written: 0x0000FF
            // comes out as "Cff".
            case TextOpcode::SetColor_: s << "C" << std::hex << op->color << std::dec; break;
            case TextOpcode::SetScale_: s << "S" << num::toString(op->scale); break;
            case TextOpcode::SetSize_: s << "Z" << op->size; break;
            case TextOpcode::SetAlpha_: s << "A" << num::toString(op->alpha); break;
            case TextOpcode::SetFont_: s << "F"; break;
            case TextOpcode::Image_: s << "I"; break;
            case TextOpcode::Custom_: s << "U"; break;
            case TextOpcode::PopCustom_: s << "u"; break;
            // An opcode without a token of its own shows its index, so it turns up in the
            // comparison instead of vanishing.
            default: s << "?" << op->index(); break;
        }
    }
    return s.str();
}

// The table below fills this struct by position, so a field added or moved here means changing
// every row.
struct LayoutCase {
    const char* name;
    std::string text;
    std::int32_t width;  // 0: automatic
    bool wrap;
    std::int32_t lineSpacing;
    std::string program;
    std::int32_t textWidth, textHeight, charCount;
};

struct Layout : TextFixture {};

}  // namespace

// The numbers follow from the test font at size 10: 10 pixels per character and 12 per line, so
// "ab cd" measures 50 by 12.
TEST_F(Layout, ProgramsAndSizes) {
    BitmapText::defineFormatTag("red", {.color = 0xFF0000});
    BitmapText::defineFormatTag("blue", {.color = 0x0000FF});
    BitmapText::defineFormatTag("big", {.scale = 2});
    // Line spacing skips the first gap: three lines with spacing 5 give 3 * 12 + 5 = 41, while two
    // lines with spacing 7 stay at 24. Each line after the first adds one to charCount, whether it
    // comes from a newline, a tag or wrapping: "ab cd ef" wrapped once gives 8 + 1 = 9. A blank
    // left at a wrap is missing from the line's own width (50) but counts in textWidth (60). An
    // empty last line carries height 12 in its opcode, yet adds nothing to textHeight.
    const LayoutCase cases[] = {
        {"empty", "", 0, false, 0, "NL(0,0,0)", 0, 0, 0},
        {"two words", "ab cd", 0, false, 0, "NL(50,12,0) 'ab cd'", 50, 12, 5},
        {"trailing spaces kept on the last line", "ab  ", 0, false, 0, "NL(40,12,0) 'ab  '", 40, 12, 4},
        {"newline", "ab\ncd", 0, false, 7, "NL(20,12,0) 'ab' NL(20,12,0) 'cd'", 20, 24, 5},
        {"line spacing once for three lines", "a\nb\nc", 0, false, 5,
         "NL(10,12,0) 'a' NL(10,12,0) 'b' NL(10,12,0) 'c'", 10, 41, 5},
        {"leading newline", "\nab", 0, false, 0, "NL(0,0,0) NL(20,12,0) 'ab'", 20, 12, 3},
        {"trailing newline", "ab\n", 0, false, 0, "NL(20,12,0) 'ab' NL(0,12,0)", 20, 12, 3},
        {"break tag", "ab<br>cd", 0, false, 0, "NL(20,12,0) 'ab' NL(20,12,0) 'cd'", 20, 24, 5},
        {"wrap: exact fit stays, trailing space not measured", "ab cd ef", 50, true, 0,
         "NL(50,12,0) 'ab cd ' NL(20,12,0) 'ef'", 60, 24, 9},
        {"wrap: first word of a line never moves", "abcdefgh ij", 30, true, 0,
         "NL(80,12,0) 'abcdefgh ' NL(20,12,0) 'ij'", 90, 24, 12},
        {"wrap after a hyphen", "ab-cd", 30, true, 0, "NL(30,12,0) 'ab-' NL(20,12,0) 'cd'", 30, 24, 6},
        {"no break at a leading or lone hyphen", "-ab - cd", 30, true, 0,
         "NL(30,12,0) '-ab ' NL(10,12,0) '- ' NL(20,12,0) 'cd'", 40, 36, 10},
        {"tab is a blank that never ends a word", "a\tb c", 30, true, 0, "NL(30,12,0) 'a b ' NL(10,12,0) 'c'", 40,
         24, 6},
        {"colour tag inside a word", "a<red>b</red>c", 0, false, 0, "NL(30,12,0) 'a' Cff0000 'b' Cffffff 'c'", 30,
         12, 3},
        {"pops by kind", "<red><blue>x</red>y</blue>z", 0, false, 0,
         "NL(30,12,0) Cff0000 Cff 'x' Cff0000 'y' Cffffff 'z'", 30, 12, 3},
        {"closing without opening gives the base", "a</red>b", 0, false, 0, "NL(20,12,0) 'a' Cffffff 'b'", 20, 12,
         2},
        {"scale raises the line", "a<big>b</big>", 0, false, 0, "NL(30,24,0) 'a' S2 'b' S1", 30, 24, 2},
        {"wrapped word carries its tag", "ab <red>cd", 30, true, 0, "NL(20,12,0) 'ab ' NL(20,12,0) Cff0000 'cd'",
         30, 24, 6},
        {"centre passage then left", "<center>ab</center>cd", 200, false, 0,
         "NL(20,12,1) 'ab' NL(20,12,0) 'cd'", 200, 24, 5},
        {"right aligned, automatic width", "<right>ab", 0, false, 0, "NL(20,12,2) 'ab'", 20, 12, 2},
        {"not a tag", "a < b", 0, false, 0, "NL(50,12,0) 'a < b'", 50, 12, 5},
        // A multi-byte character is one character, measured once.
        {"multi-byte characters", "a\xC3\xA9-\xE2\x82\xAC b", 0, false, 0,
         "NL(60,12,0) 'a\xC3\xA9-\xE2\x82\xAC b'", 60, 12, 6},
        {"words merge across a wrap only within a line", "ab cd ef gh", 50, true, 0,
         "NL(50,12,0) 'ab cd ' NL(50,12,0) 'ef gh'", 60, 24, 12},
    };
    for (const auto& c : cases) {
        auto t = text(c.text, c.width);
        t->set_wrap(c.wrap);
        t->set_lineSpacing(c.lineSpacing);
        // This getter comes first because it runs the pending layout; opCodes, charCount and
        // _dirty are plain fields that would otherwise still show the state before it.
        EXPECT_EQ(t->get_textWidth(), c.textWidth) << c.name;
        EXPECT_EQ(program(*t), c.program) << c.name;
        EXPECT_EQ(t->get_textHeight(), c.textHeight) << c.name;
        EXPECT_EQ(t->charCount, c.charCount) << c.name;
        EXPECT_FALSE(t->_dirty) << c.name;
        // Only an automatic box takes on the measured width. With a fixed one the two may differ,
        // as in the wrapped row with box 50 and textWidth 60.
        if (c.width == 0) {
            EXPECT_EQ(t->width, c.textWidth) << c.name;
        }
    }
}

TEST_F(Layout, BrokenTextFailsBeforeItsSegmentIsMeasured) {
    // A sequence cut short, before a tag and at the end: the layout fails as a whole.
    BitmapText::defineFormatTag("red", {.color = 0xFF0000});
    // The first string has a three-byte lead with one continuation byte, cut off by a tag; the
    // second has a four-byte lead with one continuation byte, cut off by the end of the text.
    for (const std::string& s : {std::string("ab\xE2\x82<red>c"), std::string("ab \xF0\x9F")}) {
        auto t = text(s);
        try {
            t->parseText();
            // Reached only if parseText returns. ADD_FAILURE records the failure without throwing,
            // so the handler below does not run for it.
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Invalid UTF8");
        }
        // The flag is still set after the failure, so half-finished results do not pass for a
        // valid layout.
        EXPECT_TRUE(t->_dirty);
    }
}

// The picture is 10 wide and the third argument of defineImageTag adds twice its value, 10 + 2 * 2
// = 14, so the line is 10 + 14 + 10 = 34 wide. Its height of 20 exceeds the font's 12 and sets the
// line height.
TEST_F(Layout, ImageTagsMeasureLikeOneCharacter) {
    auto picture = rovurivo::graphics::Image::create(font->getRegion("a"));
    BitmapText::defineImageTag("pic", picture, 2);
    // Set after the tag is defined and still reflected in the measured height: the layout uses the
    // picture's current scale, not the one it had at definition.
    picture->scaleY = 2;  // 10 x 20
    auto t = text("a<pic/>b");
    EXPECT_EQ(t->get_textWidth(), 34);
    EXPECT_EQ(program(*t), "NL(34,20,0) 'a' I 'b'");
    EXPECT_EQ(t->charCount, 3);
    // A picture encloses no text, so unlike a format tag it registers no closing partner.
    EXPECT_EQ(BitmapText::formatTags().count("/pic"), 0u);
}

TEST_F(Layout, UnknownTagsRaiseAndLeaveTheTextDirty) {
    struct Case {
        std::string text, message;
    };
    // Attributes decide which lookup fails and so which message appears. Plain <br> is a known
    // tag, but with an attribute it is looked up as a dynamic one and fails; <img> is the reverse,
    // known only with its src attribute.
    for (const Case& c : {Case{"a<nope>b", "Unrecognized format tag: <nope>"},
                          Case{"a<nope x=\"1\">", "Unrecognized dynamic tag: <nope>"},
                          Case{"</nope>", "Unrecognized format tag: </nope>"},
                          Case{"<br a=\"\">", "Unrecognized dynamic tag: <br>"},
                          Case{"<img>", "Unrecognized format tag: <img>"}}) {
        auto t = text(c.text);
        try {
            t->parseText();
            ADD_FAILURE() << c.text;
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_TRUE(t->_dirty);
        // Even where valid text precedes the bad tag, as in "a<nope>b", no partial program is left
        // behind.
        EXPECT_TRUE(t->opCodes.empty());
        // Since the text is still dirty, the getter tries the layout again and raises again,
        // instead of returning an old width.
        EXPECT_THROW(t->get_textWidth(), std::runtime_error);
    }
}

TEST_F(Layout, TagDefinitions) {
    // One definition registers two entries, "hi" and "/hi". Each option that is set adds one
    // opcode to both, in the same order: colour, then size.
    BitmapText::defineFormatTag("hi", {.color = 0x123456, .size = 20});
    const auto& open = BitmapText::formatTags().at("hi");
    const auto& close = BitmapText::formatTags().at("/hi");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->kind(), TextOpcode::SetColor_);
    EXPECT_EQ(open[1]->kind(), TextOpcode::SetSize_);
    ASSERT_EQ(close.size(), 2u);
    // Opcodes are compared by pointer here. The pops carry no value and are shared instances,
    // while each SetColor call makes a new object even for an equal colour.
    EXPECT_EQ(close[0], TextOpcode::PopColor());
    EXPECT_EQ(close[1], TextOpcode::PopSize());
    EXPECT_NE(TextOpcode::SetColor(1), TextOpcode::SetColor(1));

    // "hi" was defined above and "left" is there from resetTags, so tags defined by a test and
    // built-in ones are both protected against redefinition.
    for (const std::string name : {"hi", "left"}) {
        try {
            BitmapText::defineCustomTag(name, {});
            ADD_FAILURE() << name;
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), "Duplicate format tag: <" + name + "> already exists");
        }
    }
    // Removing a tag drops its closing entry too, which frees the name for the custom tag defined
    // next.
    BitmapText::removeTag("left");
    EXPECT_EQ(BitmapText::formatTags().count("/left"), 0u);
    BitmapText::defineCustomTag("left", [](BitmapText&, RenderData&) {});
    EXPECT_EQ(BitmapText::formatTags().at("left")[0]->kind(), TextOpcode::Custom_);
    EXPECT_EQ(BitmapText::formatTags().at("/left")[0], TextOpcode::PopCustom());
    // Removing an unknown name is accepted silently.
    BitmapText::removeTag("never-defined");

    rovurivo::assets::AssetCache::global->addAtlasRegion("pic-a", font->getRegion("a"));
    rovurivo::assets::AssetCache::global->addAtlasRegion("pic-b", font->getRegion("b"));
    // Both calls return the same list, refilled each time: after the second call, the pointer from
    // the first one shows pic-b. A caller must use the opcodes before asking for another picture.
    const TagOpcodes* first = &BitmapText::dynamicImage("pic-a");
    const TagOpcodes& second = BitmapText::dynamicImage("pic-b");
    EXPECT_EQ(first, &second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->image->_region, font->getRegion("b"));
    auto t = text("<img src=\"pic-a\">x");
    t->parseText();
    EXPECT_EQ(program(*t), "NL(20,12,0) I 'x'");
}

TEST_F(Layout, ConstructionDefaultsAndDirtyRules) {
    BitmapTextOptions o;
    o.font = "test.fnt";
    // Passed by pointer, the options are completed in place: the defaults for size, colour and
    // wrapping can be read back from o afterwards.
    auto t = BitmapText::create("", 3, 4, 0, 0, &o);
    EXPECT_EQ(o.size, 16);
    EXPECT_EQ(o.color, 0xFFFFFF);
    EXPECT_EQ(o.wordWrap, false);
    EXPECT_EQ(t->size, 16);
    EXPECT_TRUE(t->autoWidth);
    EXPECT_TRUE(t->autoHeight);
    EXPECT_TRUE(t->_dirty);
    EXPECT_EQ(t->displayCharCount, -1);
    EXPECT_EQ(t->x, 3);
    // Called only for its side effect, the layout that clears the dirty flag.
    t->get_textWidth();
    EXPECT_FALSE(t->_dirty);

    // Setting size and text to the values they already have changes nothing, and colour, alpha and
    // the character limit matter only when drawing, so none of these five asks for a new layout.
    t->set_size(16);
    t->set_text("");
    t->set_color(0x00FF00);
    t->set_alpha(0.5);
    t->displayCharCount = 2;
    EXPECT_FALSE(t->_dirty);
    // The value stands because the text is clean; a new layout would measure the empty text and
    // give 0.
    t->set_textWidth(500);
    EXPECT_EQ(t->get_textWidth(), 500);
    for (auto change : std::vector<std::function<void(BitmapText&)>>{
             [](BitmapText& b) { b.set_size(17); }, [](BitmapText& b) { b.set_scaleY(1.5); },
             [](BitmapText& b) { b.set_text("x"); }, [](BitmapText& b) { b.set_wrap(true); },
             [](BitmapText& b) { b.set_charSpacing(1); }}) {
        // Cleared by hand each time, so that every setter has to raise the flag itself and cannot
        // pass on the one before it.
        t->_dirty = false;
        change(*t);
        EXPECT_TRUE(t->_dirty);
    }

    auto fixed = text("abc", 120, 40);
    EXPECT_FALSE(fixed->autoWidth);
    // The origin is half the box: 120 / 2 = 60 and 40 / 2 = 20.
    fixed->centerOrigin();
    EXPECT_EQ(fixed->originX, 60);
    EXPECT_EQ(fixed->originY, 20);
    EXPECT_EQ(fixed->width, 120);
    auto odd = text("a");
    odd->set_charSpacing(1);  // 11 wide... truncated: 11
    // The text has not been measured yet, so centring must trigger the layout itself. The half
    // pixel is kept: 11 / 2 = 5.5.
    odd->centerOrigin();
    EXPECT_EQ(odd->originX, 5.5);

    BitmapTextOptions missing;
    missing.font = "no/such/font.fnt";
    try {
        BitmapText::create("x", 0, 0, 0, 0, &missing);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        // The loader's own error names the file.
        EXPECT_NE(std::string(e.what()).find("no/such/font.fnt"), std::string::npos) << e.what();
    }
    BitmapTextOptions other;
    other.font = "x.fnt";
    // The format is rejected with its own message, although no font is registered as "x.fnt"
    // either.
    other.format = 7;
    try {
        BitmapText::create("x", 0, 0, 0, 0, &other);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid font glyphs provided.");
    }
}

TEST(BitmapTextDefaultFont, LoadsTheBakedFontOnceThroughTheGlobalCache) {
    // This test runs without the fixture, so it resets the tags and opens the assets itself,
    // before the first create call needs the default font.
    BitmapText::resetTags();
    platform::assets::Assets::init(VANTOR_ASSET_DIR);
    auto a = BitmapText::create("Start Game");
    auto b = BitmapText::create("checkpoint!", 0, 0, 0, 0, BitmapTextOptions{.font = "font/plimtest.fnt", .size = 32});
    auto c = BitmapText::create("again");
    // Equal pointers, not just equal fonts: the second text without options reuses the font loaded
    // for the first.
    EXPECT_EQ(a->_font, c->_font);
    EXPECT_EQ(rovurivo::assets::AssetCache::global->getBitmapFont("font/monofonto.fnt", false), a->_font);
    auto* atlas = dynamic_cast<BitmapFontAtlas*>(b->_font.get());
    // Fatal on purpose, since the lines below dereference the cast pointer.
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->fontSize, 32);
    EXPECT_EQ(atlas->glyphData.size(), 95u);
    EXPECT_GT(a->get_textWidth(), 0);
    EXPECT_GT(b->get_textHeight(), 0);
    platform::assets::Assets::reset();
}
