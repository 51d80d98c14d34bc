#pragma once
// The debug console's text panel along the bottom of the screen: the latest log texts above a
// status line with the mouse position in the current scene's world units and that scene's
// camera position. A click toggles it between collapsed (48 pixels, the newest text only) and
// expanded (216 pixels, up to ten texts); the height moves at 2048 pixels per second and the
// number of texts shown follows the height.

#include <cstdint>
#include <memory>
#include <string>

#include "dynamic/Dynamic.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/utils/CircularBuffer.hpp"

namespace rovurivo::graphics::text {
class BitmapText;
}
namespace rovurivo::input {
class MouseManager;
}

namespace rovurivo::debug {

class LogPanel : public Entity {
public:
    static void registerClass(dynamic::Registry& registry);
    static constexpr std::int32_t EXPAND_PER_SECOND = 2048;
    static constexpr std::int32_t LOG_LINES = 10;
    static constexpr std::int32_t MAX_HEIGHT = 216;
    static constexpr std::int32_t MIN_HEIGHT = 48;

    // Builds the panel and registers it with the manager (taking the manager's type first).
    static std::shared_ptr<LogPanel> create(input::MouseManager& mouseManager);
    LogPanel();

    std::shared_ptr<graphics::text::BitmapText> label;
    bool expanded = false;
    double alpha = 0.5;
    // The panel's own buffer of texts, or one a script gave it whose elements read as texts.
    std::shared_ptr<utils::CircularBufferBase> logMessages;

    // Keeps the value's text form (a string unchanged); the oldest of ten is dropped.
    void log(const dynamic::Dynamic& data);
    void onClick() { expanded = !expanded; }
    void onEnter() { alpha = 0.75; }
    void onExit() { alpha = 0.5; }

    // The mouse and camera part of the text, for the engine's current scene.
    static std::string statusLine();

    void update() override;
    void render(Camera& camera) override;
};

}  // namespace rovurivo::debug
