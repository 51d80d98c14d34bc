#pragma once
// A headless engine with the run tree's assets (fonts and the console's pictures), a clean
// input state and a fixed 1/60 s step, for the debug console and its widgets.

#include <memory>

#include "platform/assets/Assets.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"

namespace consoletest {

class ConsoleTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        rovurivo::assets::AssetCache::initStatics();
        EngineTest::SetUp();
        rovurivo::input::Input::reset();
        rovurivo::graphics::hardware::HardwareRenderer::drawCallLimit = -1;
        game = rovurivo::ZAZ::get_scene();
    }
    void TearDown() override {
        if (engine) engine->console.reset();
        game.reset();
        rovurivo::input::Input::reset();
        rovurivo::graphics::hardware::HardwareRenderer::drawCallLimit = -1;
        EngineTest::TearDown();
        platform::assets::Assets::reset();
        rovurivo::assets::AssetCache::initStatics();
    }
    // One engine step of exactly 1/60 s.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rovurivo::ZAZ::elapsed = 1.0 / 60;
            engine->step();
        }
    }
    static void keyDown(int code) { rovurivo::input::Key::onKeyDown(code, false); }
    static void keyUp(int code) { rovurivo::input::Key::onKeyUp(code); }
    void pointer(double x, double y) {
        app->mouseX = x;
        app->mouseY = y;
    }

    std::shared_ptr<rovurivo::Scene> game;
};

}  // namespace consoletest
