#pragma once
// What the engine needs of the application sprite that hooks it to the platform: the clock,
// the mouse on the stage, the stage's size, colour and display state, and the stage hookup.
// The platform backend provides the real one; tests drive the engine through a manual one.

#include <cstdint>
#include <memory>

namespace dynamic {
class Object;
}

namespace rovurivo {

class Engine;

class EngineApp {
public:
    enum class DisplayState { Normal, FullScreen, FullScreenInteractive };

    virtual ~EngineApp() = default;

    // Whole milliseconds since the program started.
    virtual double getTimeMillis() = 0;
    // The mouse position on the stage, in window pixels.
    virtual double getMouseX() = 0;
    virtual double getMouseY() = 0;
    virtual std::int32_t stageWidth() = 0;
    virtual std::int32_t stageHeight() = 0;
    virtual DisplayState getDisplayState() = 0;
    virtual void setDisplayState(DisplayState state) = 0;
    // Adds the sprite to the platform's root display object; the stage set-up follows when it
    // reaches the stage. Called once, last in the engine's construction.
    virtual void init() = 0;
    // The object that stands for the application when it is reached by name (`ZAZ.app`); null
    // for an application that has none.
    virtual std::shared_ptr<dynamic::Object> byName() { return nullptr; }

protected:
    // Records now as the engine's last frame time: the last step of the stage set-up, after
    // the engine's own init.
    static void stampFrameTime(Engine& engine, double now);
};

}  // namespace rovurivo
