// The console's widgets on their own: the log panel's text and height, the layer list's rows,
// the debug buttons and the button tray.
#include <string>
#include <vector>

#include "ConsoleFixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/debug/ButtonTray.hpp"
#include "rovurivo/debug/LayerList.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/NineSlice.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/input/MouseManager.hpp"

namespace {

using namespace rovurivo;
using debug::ButtonTray;
using debug::DebugButton;
using debug::LayerList;
using debug::LogPanel;
using graphics::hardware::HardwareRenderer;

// Gives each test its own mouse manager, which the widgets register their handlers with when
// created. The tests call those stored handlers directly, so no pointer position or hit test is
// involved and even a hidden widget can be clicked.
class WidgetTest : public consoletest::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        manager = input::MouseManager::create();
        manager->set_type("zaz_debug_ui");
    }
    void TearDown() override {
        // The manager goes first, while the engine and game scene it was created under still
        // exist.
        manager->clear();
        manager.reset();
        ConsoleTest::TearDown();
    }
    // The release handler the manager holds for the entity.
    void release(const std::shared_ptr<Entity>& e) { manager->getData(e)->onRelease(); }

    std::shared_ptr<input::MouseManager> manager;
};

// ------------------------------------------------------------------ log panel

TEST_F(WidgetTest, LogPanelStatusLinePaddedToTwentyThenCamera) {
    auto panel = LogPanel::create(*manager);
    EXPECT_EQ(panel->label->get_text(), "Mouse");
    EXPECT_EQ(panel->get_type(), "zaz_debug_ui");
    // "Mouse: 640,360" has 14 characters, so six spaces follow and the camera part starts at
    // column 20.
    pointer(640, 360);
    panel->update();
    EXPECT_EQ(panel->label->get_text(), "Mouse: 640,360      Camera: 0,0");

    // A mouse part of exactly twenty characters gets no spaces; the camera reads as floats.
    pointer(0, 0);
    // The mouse part is in world coordinates: the pointer is at 0,0, yet the line shows the
    // camera's own offset. "Mouse: " takes 7 characters and the two numbers with their comma 13,
    // which makes exactly 20.
    game->camera->x = -12345;
    game->camera->y = -67890;
    EXPECT_EQ(LogPanel::statusLine(), "Mouse: -12345,-67890Camera: -12345,-67890");
    // The same half pixel is lost in the mouse part, which shows whole numbers, but kept in the
    // camera part.
    game->camera->x = 0.5;
    game->camera->y = 0;
    EXPECT_EQ(LogPanel::statusLine(), "Mouse: 0,0          Camera: 0.5,0");
}

TEST_F(WidgetTest, LogPanelHeightStepsAndTheTextsShown) {
    auto panel = LogPanel::create(*manager);
    // The panel is updated here without an engine step, so the step length is set by hand; the
    // heights below belong to 1/60 s.
    ZAZ::elapsed = 1.0 / 60;
    const std::string status = LogPanel::statusLine();
    for (int i = 1; i <= 12; ++i) panel->log(dynamic::Dynamic("t" + std::to_string(i)));
    panel->update();
    EXPECT_EQ(panel->height, 48);
    EXPECT_EQ(panel->label->get_text(), "t12\n" + status);

    release(panel);  // a click expands
    // Each update adds 34 to the height and two more texts: 48, 82, 116, 150, 184. The last step
    // would reach 218 and is held at 216, where ten texts show and t1 and t2 stay out of view.
    const std::vector<std::pair<int, int>> growth = {{82, 2}, {116, 4}, {150, 6}, {184, 8}, {216, 10}};
    for (const auto& [height, lines] : growth) {
        panel->update();
        EXPECT_EQ(panel->height, height);
        std::string expected;
        // The newest texts are shown, oldest first: with 4 lines the loop starts at 13 - 4 = 9 and
        // expects t9 to t12, with the status line last.
        for (int i = 13 - lines; i <= 12; ++i) expected += "t" + std::to_string(i) + "\n";
        EXPECT_EQ(panel->label->get_text(), expected + status) << height;
    }
    // The text hangs from the bottom edge with a margin of 4, so the status line keeps its place
    // as the panel grows.
    EXPECT_DOUBLE_EQ(panel->label->y, 216 - panel->label->get_textHeight() - 4);

    // A click while moving turns the panel back from where it is.
    release(panel);
    // One step down is 216 - 34 = 182; the next click reverses it before the panel has closed, and
    // one step up lands on 216 again.
    panel->update();
    EXPECT_EQ(panel->height, 182);
    release(panel);
    panel->update();
    EXPECT_EQ(panel->height, 216);
}

TEST_F(WidgetTest, LogPanelShowsNoBlankLinesForMissingTextsAndKeepsAnyValue) {
    auto panel = LogPanel::create(*manager);
    // Setting both fields opens the panel at full height without running the growth steps. It has
    // room for ten texts but gets three, and the unused room must add no line breaks.
    panel->expanded = true;
    panel->height = 216;
    panel->log(dynamic::Dynamic(""));
    panel->log(dynamic::Dynamic(1.5));
    panel->log(dynamic::Dynamic("two\nlines"));
    panel->update();
    EXPECT_EQ(panel->label->get_text(), "\n1.5\ntwo\nlines\n" + LogPanel::statusLine());
    // Hover changes only the background's opacity.
    manager->getData(panel)->onEnter();
    EXPECT_DOUBLE_EQ(panel->alpha, 0.75);
    manager->getData(panel)->onExit();
    EXPECT_DOUBLE_EQ(panel->alpha, 0.5);
}

// ------------------------------------------------------------------ layer list

TEST_F(WidgetTest, LayerListRowsFollowTheScenesLayers) {
    auto list = LayerList::create(manager);
    // The list sits in a scene of its own, as in the real console, so it does not count itself
    // among the game scene's entities.
    auto console = std::make_shared<Scene>();
    console->add(list);
    console->updateLists();
    list->update();
    EXPECT_TRUE(list->entities.empty());
    EXPECT_EQ(list->sceneLabel->get_text(), "rovurivo.Scene");
    const int titleHeight = list->sceneLabel->get_textHeight();

    // The layers are added out of order, with mixed signs and lengths, to show that rows sort by
    // number from the highest down; sorted as text, 99 would come before 101.
    const int layers[] = {10, -10, 101, 0, 99, 20};
    for (int layer : layers) {
        auto e = std::make_shared<Entity>();
        e->set_layer(layer);
        game->add(e);
    }
    auto extra = std::make_shared<Entity>();
    extra->set_layer(-10);
    game->add(extra);
    game->updateLists();
    list->update();
    ASSERT_EQ(list->entities.size(), 6u);
    const char* texts[] = {"Layer 101 [1]", "Layer 99 [1]", "Layer 20 [1]",
                           "Layer 10 [1]",  "Layer 0 [1]",  "Layer -10 [2]"};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& row = list->entities[i];
        EXPECT_EQ(row->label->get_text(), texts[i]);
        EXPECT_EQ(row->label->get_color(), 0x00FF00);
        // Rows start 8 below the title's height and are 22 apart, so the sixth lies 110 below the
        // first.
        EXPECT_DOUBLE_EQ(row->get_localY(), 8 + titleHeight + 22 * static_cast<int>(i));
        EXPECT_EQ(row->get_type(), "zaz_debug_ui");
        EXPECT_EQ(row->get_parent(), list);
    }

    // A click hides the layer; the row turns red at its next update; a second click shows it.
    release(list->entities[1]);
    EXPECT_FALSE(game->layerVisible(99));
    list->update();
    EXPECT_EQ(list->entities[1]->label->get_color(), 0xFF0000);
    release(list->entities[1]);
    EXPECT_TRUE(game->layerVisible(99));

    // Fewer layers: the surplus rows are kept, hidden and ignored by the mouse.
    game->removeAll();
    // The removals are applied before the new entity joins, which leaves layer 0 with a count of
    // one.
    game->updateLists();
    auto one = std::make_shared<Entity>();
    game->add(one);
    game->updateLists();
    list->update();
    ASSERT_EQ(list->entities.size(), 6u);
    EXPECT_EQ(list->entities[0]->label->get_text(), "Layer 0 [1]");
    // Row 0 is reused for the one remaining layer, so the surplus starts at 1.
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_FALSE(list->entities[i]->get_visible());
        EXPECT_FALSE(list->entities[i]->get_collidable());
        release(list->entities[i]);  // a row without a layer ignores clicks
    }
    console->removeAll();
    console->updateLists();
}

// ------------------------------------------------------------------ buttons and tray

TEST_F(WidgetTest, ButtonTrayLayoutAndDrawCallStepping) {
    int hides = 0, pauses = 0, steps = 0;
    auto tray = ButtonTray::create(
        *manager, [&] { ++hides; }, [&] { ++pauses; }, [&] { ++steps; });
    EXPECT_EQ(tray->width, 320);
    EXPECT_EQ(tray->height, 0);
    // The buttons run from left to right: hide, pause, step, one more draw call, and draw-call
    // reset. Five of 64 fill the tray's width of 320.
    ASSERT_EQ(tray->entities.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& b = tray->entities[i];
        EXPECT_DOUBLE_EQ(b->get_localX(), 64.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(b->get_localY(), 0);
        EXPECT_EQ(b->width, 64);
        EXPECT_EQ(b->height, 64);
        EXPECT_EQ(b->get_type(), "zaz_debug_ui");
        EXPECT_FALSE(manager->getData(b)->onPress);  // the action is the release handler
    }
    release(tray->entities[0]);
    release(tray->entities[1]);
    release(tray->entities[1]);
    release(tray->entities[2]);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(steps, 1);

    // The limit starts at the fixture's -1 and each click adds one, so three clicks give 0, 1 and
    // 2. It is static and outlives the tray, which is why the fixture restores it around each
    // test.
    for (int i = 0; i < 3; ++i) release(tray->entities[3]);
    EXPECT_EQ(HardwareRenderer::drawCallLimit, 2);
    release(tray->entities[4]);
    EXPECT_EQ(HardwareRenderer::drawCallLimit, -1);
    // After a reset the count begins again at 0 instead of going on to 3.
    release(tray->entities[3]);
    EXPECT_EQ(HardwareRenderer::drawCallLimit, 0);
}

TEST_F(WidgetTest, DebugButtonCentresItsIconAndBrightensUnderTheMouse) {
    auto button = DebugButton::create("graphics/debug/console_pause.png", *manager, [] {});
    button->update();
    EXPECT_DOUBLE_EQ(button->icon->x, 8);  // a 48 by 48 icon
    EXPECT_DOUBLE_EQ(button->icon->y, 8);
    EXPECT_DOUBLE_EQ(button->bg->width, 64);
    EXPECT_DOUBLE_EQ(button->bg->height, 64);
    EXPECT_TRUE(button->icon->smooth);

    // The offset is (64 - side) / 2, worked out again at each update from the current icon. An odd
    // side keeps its half pixel (41 gives 11.5), and an icon larger than the button overhangs
    // evenly (70 gives -3).
    for (auto [side, offset] : {std::pair{40, 12.0}, {41, 11.5}, {70, -3.0}}) {
        button->icon = graphics::Image::createRect(side, side);
        button->update();
        EXPECT_DOUBLE_EQ(button->icon->x, offset) << side;
    }

    // The hover handlers change the background's opacity at once, with no update between; the icon
    // stays opaque throughout.
    EXPECT_DOUBLE_EQ(button->bg->get_alpha(), 0.5);
    manager->getData(button)->onEnter();
    EXPECT_DOUBLE_EQ(button->bg->get_alpha(), 1.0);
    manager->getData(button)->onExit();
    EXPECT_DOUBLE_EQ(button->bg->get_alpha(), 0.5);
    EXPECT_DOUBLE_EQ(button->icon->get_alpha(), 1.0);
}

}  // namespace
