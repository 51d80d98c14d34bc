// What the console puts into its own draw batch: the graphs' backgrounds, the outlines of the
// game's entities (only while debug drawing is on, only on shown layers, marked when
// selected) and the selection box (only while a box is dragged).
#include <memory>

#include "ConsoleFixture.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"

namespace {

using namespace rovurivo;
using debug::Console;
using graphics::hardware::HardwareEngineRenderer;
using input::Mouse;

class ConsoleRenderTest : public consoletest::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        auto r = std::make_unique<HardwareEngineRenderer>();
        hardware = r.get();
        engine->setRenderer(std::move(r));
        Console::enable();
        console = std::static_pointer_cast<Console>(engine->console);
    }
    void TearDown() override {
        console.reset();
        ConsoleTest::TearDown();
    }
    std::shared_ptr<Entity> box(double x, double y, int layer) {
        auto e = std::make_shared<Entity>(x, y);
        e->width = 10;
        e->height = 10;
        e->set_layer(layer);
        game->add(e);
        game->updateLists();
        return e;
    }
    // Renders the console scene alone and counts its triangles of one colour and alpha.
    int trianglesOf(std::int32_t color, double alpha) {
        ZAZ::renderingScene = console;
        console->render();
        ZAZ::renderingScene = nullptr;
        int n = 0;
        for (auto& it = hardware->batchFor(*console).iterator(); it.hasNext();) {
            auto* cmd = it.next();
            for (auto& ti = cmd->get_triangles(); ti.hasNext();) {
                const auto* t = ti.next();
                // The triangle holds its opacity narrowed to float.
                if ((t->color & 0xFFFFFF) == color && t->alpha == static_cast<float>(alpha)) ++n;
            }
        }
        return n;
    }

    HardwareEngineRenderer* hardware = nullptr;
    std::shared_ptr<Console> console;
};

constexpr std::int32_t HITBOX = 0xFF0000;  // the entities' debug fill, alpha 0.065
constexpr double HITBOX_ALPHA = 0.065;

TEST_F(ConsoleRenderTest, OutlinesFollowDebugDrawingTheShownLayersAndTheSelection) {
    auto a = box(100, 100, 5);
    auto b = box(200, 100, 6);
    tick();
    EXPECT_EQ(trianglesOf(HITBOX, HITBOX_ALPHA), 0);  // running: debug drawing is off
    EXPECT_EQ(trianglesOf(0x1A0000, 0.8), 0);         // and the graphs are hidden

    console->togglePause();
    console->toggleDebugDraw();
    tick();
    const int both = trianglesOf(HITBOX, HITBOX_ALPHA);
    EXPECT_GT(both, 0);
    EXPECT_EQ(trianglesOf(0x1A0000, 0.8), 2);  // the frame-rate graph's dark red box
    game->showLayer(6, false);
    EXPECT_EQ(trianglesOf(HITBOX, HITBOX_ALPHA), both / 2);
    game->showLayer(6, true);

    const int unmarked = trianglesOf(0x00FF00, 1);
    console->selected = {a};
    EXPECT_GT(trianglesOf(0x00FF00, 1), unmarked);  // the selected one's origin is marked green
}

TEST_F(ConsoleRenderTest, SelectionBoxOnlyWhileDragging) {
    console->togglePause();
    tick();
    EXPECT_FALSE(console->debugDraw);
    EXPECT_EQ(trianglesOf(0xFFFFFF, 0.9), 0);
    pointer(10, 10);
    Mouse::onMouseDown();
    tick();
    pointer(60, 40);
    tick();
    ASSERT_TRUE(console->dragging);
    EXPECT_GT(trianglesOf(0xFFFFFF, 0.9), 0);  // drawn with debug drawing off as well
    Mouse::onMouseUp();
    tick();
    EXPECT_EQ(trianglesOf(0xFFFFFF, 0.9), 0);
}

}  // namespace
