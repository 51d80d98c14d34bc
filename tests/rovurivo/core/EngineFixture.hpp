#pragma once
// A headless engine driven by a manual millisecond clock and a fixed stage size.

#include <memory>

#include <gtest/gtest.h>

#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/EngineSetup.hpp"

namespace enginetest {

class ManualApp : public rovurivo::EngineApp {
public:
    double now = 0;
    double mouseX = 0, mouseY = 0;
    std::int32_t width = 640, height = 360;
    DisplayState state = DisplayState::Normal;
    rovurivo::Engine* engine = nullptr;

    double getTimeMillis() override { return now; }
    double getMouseX() override { return mouseX; }
    double getMouseY() override { return mouseY; }
    std::int32_t stageWidth() override { return width; }
    std::int32_t stageHeight() override { return height; }
    DisplayState getDisplayState() override { return state; }
    void setDisplayState(DisplayState s) override { state = s; }
    // The stage set-up as the application sprite performs it: first resize, pending switch,
    // init, time stamp.
    void init() override {
        using rovurivo::ZAZ;
        if (ZAZ::width == 0 || ZAZ::height == 0) {
            ZAZ::width = width;
            ZAZ::height = height;
            ZAZ::screen->scaleMode->setBaseSize();
        }
        ZAZ::resize(width, height);
        engine->checkScene();
        engine->init();
        stampFrameTime(*engine, now);
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        rovurivo::ZAZ::reset();
        rovurivo::registerEngineClasses(dynamic::Registry::global());
        app = std::make_shared<ManualApp>();
        engine = rovurivo::Engine::create<rovurivo::Engine>(maker());
    }
    void TearDown() override {
        engine.reset();
        rovurivo::ZAZ::reset();
    }
    // The maker that gives an engine the fixture's manual sprite.
    rovurivo::Engine::AppMaker maker() {
        return [this](rovurivo::Engine& e) {
            app->engine = &e;
            return app;
        };
    }
    // One platform frame event after `ms` milliseconds.
    void frame(double ms) {
        app->now += ms;
        engine->onUpdate();
    }

    std::shared_ptr<ManualApp> app;
    std::shared_ptr<rovurivo::Engine> engine;
};

}  // namespace enginetest
