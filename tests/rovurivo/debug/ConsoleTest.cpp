// The debug console scene: switching it on and off, sampling, pause and single step, panel
// visibility and layout, and the paused-mode selection, dragging and camera panning.
#include <memory>
#include <vector>

#include "ConsoleFixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/debug/ButtonTray.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/debug/LayerList.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/utils/DrawContext.hpp"

namespace {

using namespace rovurivo;
using debug::Console;
using input::Key;
using input::Mouse;

// Counts its updates.
class Counter : public Entity {
public:
    using Entity::Entity;
    int updates = 0;
    void update() override { ++updates; }
};

class ConsoleSceneTest : public consoletest::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Console::enable();
        console = std::static_pointer_cast<Console>(engine->console);
        ASSERT_TRUE(console);
    }
    void TearDown() override {
        console.reset();
        ConsoleTest::TearDown();
    }
    void press(int key) {
        keyDown(key);
        tick();
        keyUp(key);
    }
    std::shared_ptr<Counter> counter(double x = 0, double y = 0) {
        auto c = std::make_shared<Counter>(x, y);
        game->add(c);
        game->updateLists();
        return c;
    }
    void pause() {
        engine->paused = true;
        tick();
    }

    std::shared_ptr<Console> console;
};

TEST_F(ConsoleSceneTest, EnableKeepsTheConsoleAndReEnablingMakesAFreshOne) {
    EXPECT_TRUE(Console::get_enabled());
    Console::enable();
    EXPECT_TRUE(Console::set_enabled(true));
    EXPECT_EQ(engine->console, console);
    console->fps->push(60.0);
    EXPECT_FALSE(Console::set_enabled(false));
    EXPECT_FALSE(engine->console);
    EXPECT_FALSE(Console::get_enabled());
    Console::set_enabled(true);
    auto fresh = std::static_pointer_cast<Console>(engine->console);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, console);
    EXPECT_EQ(fresh->fps->get_length(), 0);
    EXPECT_TRUE(fresh->selected.empty());
    EXPECT_FALSE(fresh->trackDrawCalls);
    ASSERT_TRUE(Console::drawContext);
    EXPECT_DOUBLE_EQ(Console::drawContext->lineThickness, 2.0);
}

TEST_F(ConsoleSceneTest, AverageOfABuffer) {
    debug::Samples b(15);
    EXPECT_DOUBLE_EQ(Console::avg(b), 0);
    for (double v : {1.0, 2.0, 3.0}) b.push(v);
    EXPECT_DOUBLE_EQ(Console::avg(b), 2);
}

TEST_F(ConsoleSceneTest, SamplesAreTimeWeightedMeansPushedEveryTwentySteps) {
    for (int i = 0; i < 3; ++i) counter();
    graphics::hardware::HardwareRenderer::triangleCount = 7;
    graphics::hardware::HardwareRenderer::drawCallCount = 2;
    tick(19);
    EXPECT_EQ(console->fps->get_length(), 0);
    tick();
    ASSERT_EQ(console->fps->get_length(), 1);
    EXPECT_EQ(**console->fps->get_last(), 59.999999999999986);
    // The game scene's entities, never the console's own.
    // Counts that held steady over the window read as they stood.
    EXPECT_EQ(**console->entities->get_last(), 3);
    EXPECT_EQ(**console->triangles->get_last(), 7);
    EXPECT_EQ(**console->drawCalls->get_last(), 2);
    EXPECT_GT(**console->memory->get_last(), 0);
    EXPECT_DOUBLE_EQ(console->_t, 0);
    console->fpsChart->update();
    EXPECT_EQ(console->fpsChart->label->get_text(), "FPS: 59.99");

    // A step of a third of a second or more pushes at once; a step without time adds nothing.
    ZAZ::elapsed = 0.5;
    console->updateMetrics();
    EXPECT_EQ(console->fps->get_length(), 2);
    EXPECT_DOUBLE_EQ(**console->fps->get_last(), 2);
    ZAZ::elapsed = 0;
    console->updateMetrics();
    EXPECT_DOUBLE_EQ(console->_t, 0);
    EXPECT_DOUBLE_EQ(console->_fps, 0);
}

TEST_F(ConsoleSceneTest, TildePausesAndShowsThePanelsThenResumes) {
    auto c = counter();
    tick();
    EXPECT_FALSE(console->fpsChart->get_visible());
    EXPECT_TRUE(console->buttonTray->get_visible());
    press(Key::TILDE);
    EXPECT_TRUE(engine->paused);
    EXPECT_TRUE(console->debugDraw);
    for (const std::shared_ptr<Entity>& p :
         std::vector<std::shared_ptr<Entity>>{console->layerList, console->logPanel, console->fpsChart,
                                              console->memoryChart, console->entitiesChart,
                                              console->trianglesChart, console->drawCallsChart}) {
        EXPECT_TRUE(p->get_visible());
        EXPECT_TRUE(p->get_collidable());
        EXPECT_TRUE(p->get_active());
    }
    EXPECT_TRUE(console->logo->get_visible());
    EXPECT_DOUBLE_EQ(console->bgAlpha, 0.75);
    const int before = c->updates;
    tick(3);
    EXPECT_EQ(c->updates, before);  // the game stands still

    // The hide button hides the panels but leaves the engine paused and the logo shown.
    console->toggleDebugDraw();
    tick();
    EXPECT_FALSE(console->logPanel->get_visible());
    EXPECT_TRUE(engine->paused);
    EXPECT_TRUE(console->logo->get_visible());

    press(Key::TILDE);
    EXPECT_FALSE(engine->paused);
    EXPECT_FALSE(console->debugDraw);
    EXPECT_FALSE(console->logo->get_visible());
    EXPECT_DOUBLE_EQ(console->bgAlpha, 0);
    tick();
    EXPECT_GT(c->updates, before);
}

TEST_F(ConsoleSceneTest, StepRunsOneGameUpdateOnlyWhilePaused) {
    auto c = counter();
    const int running = c->updates;
    console->step();
    EXPECT_EQ(c->updates, running);  // nothing while the game runs

    pause();
    const int paused = c->updates;
    console->step();
    EXPECT_EQ(c->updates, paused + 1);
    EXPECT_FALSE(console->_stepping);

    // Holding the right square bracket: one game update per engine step, sampling included.
    const double weight = console->_t;
    keyDown(Key::RIGHT_SQUARE_BRACKET);
    tick(4);
    EXPECT_EQ(c->updates, paused + 5);
    EXPECT_DOUBLE_EQ(console->_t, weight + 4 * 0.05);
    keyUp(Key::RIGHT_SQUARE_BRACKET);
    tick(2);
    EXPECT_EQ(c->updates, paused + 5);
}

TEST_F(ConsoleSceneTest, LayoutSpansTheScreen) {
    tick();
    EXPECT_EQ(ZAZ::screen->width, 640);
    EXPECT_EQ(console->logPanel->width, 640 - 8 - 8);
    EXPECT_DOUBLE_EQ(console->logPanel->get_y(), 360 - 48 - 8);
    EXPECT_DOUBLE_EQ(console->layerList->get_x(), 640 - 240 - 8);
    EXPECT_DOUBLE_EQ(console->buttonTray->get_x(), (640 - 320) * 0.5);
    EXPECT_DOUBLE_EQ(console->logo->x, (640 - console->logo->get_width()) * 0.5);
    const std::shared_ptr<debug::Metric> charts[] = {console->fpsChart, console->memoryChart,
                                                     console->entitiesChart, console->trianglesChart,
                                                     console->drawCallsChart};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(charts[i]->get_x(), 8);
        EXPECT_DOUBLE_EQ(charts[i]->get_y(), 8 + 88 * i);
        EXPECT_EQ(charts[i]->get_scene(), console.get());
    }
    // The console's widgets never join the game scene.
    EXPECT_EQ(game->get_count(), 0);
}

TEST_F(ConsoleSceneTest, ClickAndBoxSelection) {
    auto a = counter(100, 100);
    auto b = counter(200, 150);
    pause();

    // A click that travels 8 (5 across, 3 down) still selects at its starting point.
    pointer(103, 103);
    Mouse::onMouseDown();
    tick();
    pointer(108, 106);
    tick();
    EXPECT_FALSE(console->dragging);
    Mouse::onMouseUp();
    tick();
    EXPECT_EQ(console->selected, (std::vector<std::shared_ptr<Entity>>{a}));
    EXPECT_DOUBLE_EQ(console->selBox.width, 1);

    // A click on empty space empties the selection.
    pointer(400, 300);
    Mouse::onMouseDown();
    tick();
    Mouse::onMouseUp();
    tick();
    EXPECT_TRUE(console->selected.empty());

    // A box dragged up and to the left keeps a positive size.
    pointer(210, 160);
    Mouse::onMouseDown();
    tick();
    pointer(90, 90);
    tick();
    EXPECT_TRUE(console->dragging);
    EXPECT_DOUBLE_EQ(console->selBox.x, 90);
    EXPECT_DOUBLE_EQ(console->selBox.y, 90);
    EXPECT_DOUBLE_EQ(console->selBox.width, 120);
    EXPECT_DOUBLE_EQ(console->selBox.height, 70);
    Mouse::onMouseUp();
    tick();
    EXPECT_EQ(console->selected, (std::vector<std::shared_ptr<Entity>>{a, b}));
    EXPECT_FALSE(console->clickActive);
}

TEST_F(ConsoleSceneTest, ShiftPansTheCameraOrMovesTheSelection) {
    pause();
    Camera& cam = *game->camera;
    struct Case {
        double from;
        int key;
        double to;
    };
    for (const Case& c : {Case{100, Key::LEFT, 95}, Case{100, Key::RIGHT, 104}, Case{-100, Key::LEFT, -104},
                          Case{-100, Key::RIGHT, -95}}) {
        cam.x = c.from;
        keyDown(Key::SHIFT);
        keyDown(c.key);
        tick();
        keyUp(c.key);
        keyUp(Key::SHIFT);
        EXPECT_DOUBLE_EQ(cam.x, c.to) << c.from << " " << c.key;
    }
    cam.x = 0;
    cam.y = 0;

    // A Shift drag with no selection moves the camera against the mouse.
    keyDown(Key::SHIFT);
    pointer(50, 50);
    Mouse::onMouseDown();
    tick();
    EXPECT_TRUE(console->panning);
    pointer(60, 45);
    tick();
    EXPECT_DOUBLE_EQ(cam.x, -10);
    EXPECT_DOUBLE_EQ(cam.y, 5);
    Mouse::onMouseUp();
    tick();
    keyUp(Key::SHIFT);
    EXPECT_FALSE(console->panning);
    EXPECT_TRUE(console->selected.empty());  // the end of a pan selects nothing

    // With a selection the selected entities follow the mouse and the camera stays.
    auto e = counter(20, 20);
    console->selected = {e};
    keyDown(Key::SHIFT);
    Mouse::onMouseDown();
    tick();
    pointer(63, 49);
    tick();
    Mouse::onMouseUp();
    tick();
    keyUp(Key::SHIFT);
    EXPECT_DOUBLE_EQ(e->get_x(), 23);
    EXPECT_DOUBLE_EQ(e->get_y(), 24);
    EXPECT_DOUBLE_EQ(cam.x, -10);
    EXPECT_EQ(console->selected, (std::vector<std::shared_ptr<Entity>>{e}));
}

TEST_F(ConsoleSceneTest, DrawsHeadlessWhilePausedWithTheSelectionBox) {
    counter(100, 100);
    pause();
    press(Key::TILDE);  // resume, panels off
    press(Key::TILDE);  // pause again, panels on
    console->log(dynamic::Dynamic("hello"));
    for (int i = 0; i < 40; ++i) console->step();
    pointer(10, 10);
    Mouse::onMouseDown();
    tick();
    pointer(90, 90);
    tick();
    ASSERT_TRUE(console->dragging);
    engine->onRender();
    ASSERT_EQ(console->fps->get_length(), 2);
    EXPECT_EQ(console->fpsChart->points.size(), 4u);
    EXPECT_NE(console->logPanel->label->get_text().find("hello\n"), std::string::npos);
    Mouse::onMouseUp();
    tick();
}

}  // namespace

namespace {

// The whole path of a click: the pointer over the tray's step button, pressed and released,
// reaches the button through the console's mouse manager.
TEST_F(ConsoleSceneTest, ClickingTheStepButtonAdvancesThePausedGame) {
    auto c = counter();
    pause();
    tick();
    const int before = c->updates;
    const auto& stepButton = console->buttonTray->entities[2];
    pointer(stepButton->get_x() + 32, stepButton->get_y() + 32);
    Mouse::onMouseDown();
    tick();
    EXPECT_EQ(c->updates, before);  // a press alone runs nothing
    Mouse::onMouseUp();
    tick();
    EXPECT_EQ(c->updates, before + 1);
}

}  // namespace
