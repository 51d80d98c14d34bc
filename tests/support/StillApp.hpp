#pragma once
// An application sprite without a stage for engines that tests build but never start: the
// process clock and a normal display state. Given to the engine at construction
// (Engine(StillApp::maker(), ...)).

#include <chrono>
#include <cstdint>
#include <memory>

#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"

namespace testsupport {

class StillApp : public rovurivo::EngineApp {
public:
    static rovurivo::Engine::AppMaker maker() {
        return [](rovurivo::Engine&) -> std::shared_ptr<rovurivo::EngineApp> { return std::make_shared<StillApp>(); };
    }
    double getTimeMillis() override {
        using namespace std::chrono;
        static const auto t0 = steady_clock::now();
        return static_cast<double>(duration_cast<milliseconds>(steady_clock::now() - t0).count());
    }
    double getMouseX() override { return 0; }
    double getMouseY() override { return 0; }
    std::int32_t stageWidth() override { return 0; }
    std::int32_t stageHeight() override { return 0; }
    DisplayState getDisplayState() override { return _state; }
    void setDisplayState(DisplayState state) override { _state = state; }
    void init() override {}

private:
    DisplayState _state = DisplayState::Normal;
};

}  // namespace testsupport
