#pragma once
// The engine's debug console: a scene held apart in Engine::console, updated after every
// engine step (paused or not) and drawn above all other scenes. It graphs the frame rate,
// memory, entity, triangle and draw-call counts, shows a log and a mouse and camera status
// line, lists the current scene's layers, pauses and single-steps the game, and while paused
// pans the game camera and selects, drags and outlines the game's entities.
//
// Nothing creates it by default: an application turns it on with Console::enable or
// Console::set_enabled(true).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/debug/Metric.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo::graphics {
class Image;
}
namespace rovurivo::input {
class MouseManager;
}
namespace rovurivo::utils {
class DrawContext;
}

namespace rovurivo::debug {

class ButtonTray;
class LayerList;
class LogPanel;

class Console : public Scene {
public:
    static void registerClass(dynamic::Registry& registry);

    static constexpr double SAMPLE_TIME = 1.0 / 3.0;
    static constexpr std::int32_t DATA_SIZE = 15;
    static constexpr double CAMERA_PAN_PER_SECOND = 256.0;
    static constexpr std::int32_t MIN_DRAG = 8;

    // Shared by every console (the selection box outline); line thickness 2.
    static std::shared_ptr<utils::DrawContext> drawContext;

    // Sets Engine::console to a new console unless one exists.
    static void enable();
    static bool get_enabled();
    // A new console when turned on, none when turned off; unchanged when v is the current state.
    static bool set_enabled(bool v);
    // The mean of the buffer's samples (an absent one counts as 0); 0 for an empty buffer.
    static double avg(const SampleBuffer& buffer);
    static double add2(double a, double b) { return a + b; }

    static std::shared_ptr<Console> create() { return std::make_shared<Console>(); }
    Console();
    ~Console() override;

    std::shared_ptr<Samples> fps;
    std::shared_ptr<Samples> memory;
    std::shared_ptr<Samples> entities;
    std::shared_ptr<Samples> triangles;
    std::shared_ptr<Samples> drawCalls;
    bool debugDraw = false;
    std::shared_ptr<graphics::Image> logo;
    std::shared_ptr<ButtonTray> buttonTray;
    std::shared_ptr<LogPanel> logPanel;
    std::shared_ptr<LayerList> layerList;
    std::shared_ptr<Metric> fpsChart;
    std::shared_ptr<Metric> memoryChart;
    std::shared_ptr<Metric> entitiesChart;
    std::shared_ptr<Metric> trianglesChart;
    std::shared_ptr<Metric> drawCallsChart;
    std::vector<std::shared_ptr<Entity>> selected;
    double _fps = 0, _mem = 0, _ent = 0, _tri = 0, _dc = 0;
    double _t = 0;
    math::Vector2 click;
    math::Rectangle selBox;
    bool clickActive = false;
    bool dragging = false;
    bool panning = false;
    std::shared_ptr<input::MouseManager> mouseManager;
    bool _stepping = false;

    bool get_paused() const;
    bool set_paused(bool v);
    void togglePause();
    // One engine update of the game while paused; nothing while running or already stepping.
    void step();
    void toggleDebugDraw() { debugDraw = !debugDraw; }
    void log(const dynamic::Dynamic& data);
    void watch(const std::vector<std::string>&) {}
    void updateMetrics();
    // Selects the game scene's entities whose 8 by 8 origin square meets selBox.
    void setSelection();
    // Outlines of the game's entities and the selection box, drawn before the console's own.
    void debugRender();

    void update() override;

private:
    void pausedInput();
};

}  // namespace rovurivo::debug
