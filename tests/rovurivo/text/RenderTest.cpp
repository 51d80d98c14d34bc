// Drawing of bitmap text into a batch, read back quad by quad: the character limit, line
// positions and spacing, alignment, colours across lines, custom render functions, snapping,
// inline pictures and the scale axes.
#include <gtest/gtest.h>

#include "TextSupport.hpp"
#include "rovurivo/graphics/Image.hpp"

using namespace texttest;

namespace {
struct Render : TextFixture {};
// Comparing whole lists of positions also checks how many quads were drawn, so an extra or missing
// glyph fails the test as well.
std::vector<double> xs(const std::vector<Quad>& q) {
    std::vector<double> out;
    for (const auto& v : q) out.push_back(v.x);
    return out;
}
std::vector<double> ys(const std::vector<Quad>& q) {
    std::vector<double> out;
    for (const auto& v : q) out.push_back(v.y);
    return out;
}
}  // namespace

TEST_F(Render, CharacterLimitCountsBlanksAndLineStarts) {
    struct Case {
        std::string text;
        std::int32_t limit;
        std::vector<double> x;
    };
    // A blank draws no quad but uses up the limit: with 3, "ab cd" shows only a and b, and 4 adds
    // c at 30. The start of a second line costs one too, so "ab\ncd" needs 4 before c appears at x
    // 0. A limit of -1 draws everything, 0 nothing.
    for (const Case& c : {Case{"ab cd", -1, {0, 10, 30, 40}}, Case{"ab cd", 0, {}}, Case{"ab cd", 3, {0, 10}},
                          Case{"ab cd", 4, {0, 10, 30}}, Case{"ab\ncd", 3, {0, 10}}, Case{"ab\ncd", 4, {0, 10, 0}}}) {
        auto t = text(c.text);
        t->displayCharCount = c.limit;
        EXPECT_EQ(xs(draw(*t)), c.x) << c.text << " / " << c.limit;
    }
}

TEST_F(Render, LinesStandBelowEachOtherWithSpacingFromTheThird) {
    auto t = text("a\nb\nc");
    t->set_lineSpacing(8);
    const auto q = draw(*t, 5, 7);
    // From y 7 the second line is one line height down, 7 + 12 = 19; the third also gets the
    // spacing, 19 + 12 + 8 = 39. This matches how the layout measures the height.
    EXPECT_EQ(ys(q), (std::vector<double>{7, 19, 39}));
    EXPECT_EQ(xs(q), (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(q[0].w, 10);
    EXPECT_EQ(q[0].h, 10);
}

TEST_F(Render, AlignmentOffsetsInTheBoxWidth) {
    struct Case {
        std::string text;
        double firstX;
    };
    // Twelve glyphs are 120 wide in a box of 200, which leaves 80: half of it goes before a
    // centred line, all of it before a right-aligned one.
    for (const Case& c : {Case{"<center>abcdefghijkl</center>", 40}, Case{"<right>abcdefghijkl", 80},
                          Case{"abcdefghijkl", 0}}) {
        auto t = text(c.text, 200);
        EXPECT_EQ(draw(*t)[0].x, c.firstX) << c.text;
    }
}

TEST_F(Render, ColourStaysAcrossLinesAndCustomFunctionsMoveOneGlyph) {
    BitmapText::defineFormatTag("red", {.color = 0xFF0000});
    // The function changes the data of one glyph, not the running position: b moves from 10 to 13
    // while c stays at 20. A hidden glyph likewise gives no quad but keeps its space.
    BitmapText::defineCustomTag("shift", [](BitmapText&, RenderData& r) { r.x += 3; });
    BitmapText::defineCustomTag("hide", [](BitmapText&, RenderData& r) { r.alpha = 0; });
    // The tag is left open, so the colour has to survive the line break.
    auto colours = text("<red>a\nb");
    const auto q = draw(*colours);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].color, 0xFF0000);

    auto shifted = text("a<shift>b</shift>c");
    EXPECT_EQ(xs(draw(*shifted)), (std::vector<double>{0, 13, 20}));
    auto hidden = text("a<hide>b</hide>c");
    EXPECT_EQ(xs(draw(*hidden)), (std::vector<double>{0, 20}));

    // Nested: called in opening order; closing the inner leaves the outer in force.
    std::vector<std::string> calls;
    BitmapText::defineCustomTag("outer", [&](BitmapText&, RenderData& r) { calls.push_back("o" + *r.char_); });
    BitmapText::defineCustomTag("inner", [&](BitmapText&, RenderData& r) { calls.push_back("i" + *r.char_); });
    auto nested = text("<outer>a<inner>b</inner>c");
    draw(*nested);
    EXPECT_EQ(calls, (std::vector<std::string>{"oa", "ob", "ib", "oc"}));
    // Left open, it does not reach the next text drawn.
    calls.clear();
    draw(*text("x"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Render, SnappingAtCameraScaleTwo) {
    camera.scale = 2;
    auto t = text("a");
    t->x = 10.3;
    // Without snapping the position is simply scaled, 10.3 * 2 = 20.6; with it the quad lands on
    // 20, not on the nearest pixel, 21.
    EXPECT_FLOAT_EQ(draw(*t)[0].x, 20.6);  // queued as a float
    camera.pixelSnapping = true;
    EXPECT_EQ(draw(*t)[0].x, 20);
    // Glyphs are fetched at their screen size: twice as large, scale 1 of a size-20 request.
    EXPECT_EQ(draw(*t)[0].w, 20);
}

TEST_F(Render, InlinePictureStandsOnTheLineBottomAndIsRestored) {
    // The scaled line is 12 * 2.5 = 30 high and its glyph 25 wide, so the picture starts at x 25
    // and, being 20 high, at y 30 - 20 = 10.
    BitmapText::defineFormatTag("big", {.scale = 2.5});
    auto picture = rovurivo::graphics::Image::create(font->getRegion("a"));
    picture->scaleY = 2;  // 10 x 20
    // This origin does not shift the picture, which is drawn at 25 and not 21. It reads 0 at the
    // end, whereas position and scale are as they were before drawing.
    picture->originX = 4;
    BitmapText::defineImageTag("pic", picture);
    auto t = text("<big>a</big><pic/>");
    const auto q = draw(*t);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].y, 0);   // the 30-high line
    EXPECT_EQ(q[0].h, 25);
    EXPECT_EQ(q[1].x, 25);
    EXPECT_EQ(q[1].y, 10);
    EXPECT_EQ(q[1].h, 20);
    EXPECT_EQ(picture->x, 0);
    EXPECT_EQ(picture->y, 0);
    EXPECT_EQ(picture->scaleY, 2);
    EXPECT_EQ(picture->originX, 0);
}

TEST_F(Render, ScaleAxes) {
    auto wide = text("ab");
    // The horizontal scale applies to glyph width and advance alike, so b moves to 20; the
    // vertical one below changes only the height.
    wide->set_scaleX(2);
    const auto w = draw(*wide);
    EXPECT_EQ(xs(w), (std::vector<double>{0, 20}));
    EXPECT_EQ(w[0].w, 20);
    EXPECT_EQ(w[0].h, 10);
    auto tall = text("ab");
    tall->set_scaleY(2);
    const auto t = draw(*tall);
    EXPECT_EQ(xs(t), (std::vector<double>{0, 10}));
    EXPECT_EQ(t[0].w, 10);
    EXPECT_EQ(t[0].h, 20);
}

TEST_F(Render, ZeroSizesDrawNothingAndRaiseNothing) {
    auto t = text("ab");
    t->set_size(0);
    EXPECT_TRUE(draw(*t).empty());
    auto s = text("ab");
    s->set_scaleX(0);
    EXPECT_TRUE(draw(*s).empty());
    // Repeated with snapping on, so that a zero scale is covered with and without rounding of
    // positions.
    camera.pixelSnapping = true;
    EXPECT_TRUE(draw(*s).empty());
}
