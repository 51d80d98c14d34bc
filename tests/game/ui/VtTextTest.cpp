// Game text: the typewriter reveal at different speeds, the reveal position's limits, new
// texts on a revealed text, the pop and wavy animations and the text tags.
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "game/ui/VtText.hpp"

namespace uitest {
namespace {

using rovurivo::graphics::text::BitmapText;
using ui::TextAnim;
using ui::VtText;

std::shared_ptr<VtText> makeText(const std::string& s) {
    return std::make_shared<VtText>(s, 5, 7, "font/plimtest.fnt", 32, false);
}

TEST_F(UiTest, TextStandsAtItsOffsetInsideAnEntityAtTheOrigin) {
    auto t = makeText("hello");
    EXPECT_EQ(t->text, "hello");
    EXPECT_EQ(t->bmt->get_text(), "hello");
    EXPECT_EQ(t->get_graphic(), t->bmt);
    EXPECT_EQ(t->get_x(), 0);
    EXPECT_EQ(t->bmt->x, 5);
    EXPECT_EQ(t->bmt->y, 7);
    EXPECT_EQ(t->bmt->displayCharCount, -1);  // everything until the first update
}

TEST_F(UiTest, RevealFollowsTheSpeedOnceTheTextIsLaidOut) {
    struct Case {
        double speed;
        std::vector<std::int32_t> shown;  // characters shown after each update following the layout
    };
    const Case cases[] = {{1.0, {1, 2, 3, 4, 5, 6, 6}}, {0.5, {1, 1, 2, 2, 3, 3}}, {2.0, {2, 4, 6, 6}}};
    for (const auto& c : cases) {
        auto t = makeText("abcdef");
        t->displaySpeed = c.speed;
        scene->add(t);
        step();  // nothing laid out yet: nothing shown
        EXPECT_EQ(t->bmt->displayCharCount, 0);
        EXPECT_EQ(t->displayCount, c.speed < 1 ? c.speed : 0);  // a fraction below the count is kept
        t->bmt->get_textWidth();  // the first draw lays the text out
        ASSERT_EQ(t->bmt->charCount, 6);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            step();
            EXPECT_EQ(t->bmt->displayCharCount, c.shown[i]) << "speed " << c.speed << " update " << i;
        }
        EXPECT_EQ(t->count, 0);
        scene->remove(t);
        step();
    }
}

TEST_F(UiTest, RevealPositionIsLimitedToTheLaidOutCount) {
    auto t = makeText("abcdefghij");
    t->bmt->get_textWidth();
    EXPECT_EQ(t->set_displayCount(2.7), 2.7);
    EXPECT_EQ(t->bmt->displayCharCount, 2);
    EXPECT_EQ(t->set_displayCount(25), 10);
    EXPECT_EQ(t->bmt->displayCharCount, 10);

    // A longer text keeps the reveal position: the old count shows at once after its layout.
    t->set_text("abcdefghijklmnop");
    t->bmt->get_textWidth();
    scene->add(t);
    step();
    EXPECT_EQ(t->bmt->displayCharCount, 11);
    // Restarting the reveal.
    t->set_text("xyz");
    t->set_displayCount(0);
    t->bmt->get_textWidth();
    step();
    EXPECT_EQ(t->bmt->displayCharCount, 1);
}

TEST_F(UiTest, AnimationsWrapTheTextOrOnlySetTheLoop) {
    auto t = makeText("go");
    t->animateAllAs(TextAnim::POP);
    EXPECT_EQ(t->text, "<pop>go</pop>");
    EXPECT_EQ(t->loopLength, 15.0);
    EXPECT_NO_THROW(t->bmt->get_textWidth());
    EXPECT_EQ(t->bmt->charCount, 2);  // the tags draw nothing themselves
    auto w = makeText("go");
    w->animateAllAs(TextAnim::WAVY);
    EXPECT_EQ(w->text, "go");
    EXPECT_EQ(w->loopLength, 60.0);
}

TEST_F(UiTest, TagsExistFromInitOnAndOnlyOnce) {
    try {
        VtText::init();
        FAIL() << "second init accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Duplicate format tag: <pop> already exists");
    }
    BitmapText::resetTags();
    auto t = makeText("<wavy>hi</wavy>");
    try {
        t->bmt->parseText();
        FAIL() << "undefined tag accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Unrecognized format tag: <wavy>");
    }
    VtText::init();
    EXPECT_NO_THROW(t->bmt->parseText());
}

}  // namespace
}  // namespace uitest
