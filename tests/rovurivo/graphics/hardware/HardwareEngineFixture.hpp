// An engine over a manual app of a given size that draws with the hardware renderer into the
// headless test window: the set-up the whole-frame tests share.
#pragma once

#include <memory>

#include "GLFixture.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"

namespace renderertest {

struct HardwareEngine {
    // Makes the window current and builds the engine. ZAZ is reset first, so each test starts
    // from the engine's own defaults; `prepare`, if given, runs between that reset and the
    // engine's construction (a test that reaches the engine by name sets up its classes there).
    void start(int width, int height, void (*prepare)() = nullptr) {
        window().makeCurrent();
        rovurivo::ZAZ::reset();
        if (prepare) prepare();
        app = std::make_shared<enginetest::ManualApp>();
        app->width = width;
        app->height = height;
        engine = rovurivo::Engine::create<rovurivo::Engine>([this](rovurivo::Engine& e) {
            app->engine = &e;
            return app;
        });
        auto r = std::make_unique<rovurivo::graphics::hardware::HardwareEngineRenderer>();
        renderer = r.get();
        engine->setRenderer(std::move(r));
    }
    void stop() {
        engine.reset();
        rovurivo::ZAZ::reset();
    }

    std::shared_ptr<enginetest::ManualApp> app;
    std::shared_ptr<rovurivo::Engine> engine;
    rovurivo::graphics::hardware::HardwareEngineRenderer* renderer = nullptr;
};

}  // namespace renderertest
