#pragma once
// The root of the display list: the window's properties as the engine sees them.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform::display {

/// The stage. Its size is the window's in pixels (no scaling); the pointer position is the last
/// mouse position seen. Made by the application; tests may make a free-standing one.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width = 0, int height = 0, std::uint32_t color = 0);

    double frameRate = 60;  // paces the application's frames
    std::string align = "";
    std::string quality = "high";
    std::string scaleMode = "showAll";
    std::uint32_t color = 0;  // 0xRRGGBB, the background the window is cleared to

    // "normal", "fullScreen" or "fullScreenInteractive"; setting it switches the window.
    const std::string& displayState() const noexcept { return _displayState; }
    void setDisplayState(const std::string& state);

    int stageWidth() const noexcept { return _width; }
    int stageHeight() const noexcept { return _height; }
    double mouseX() const noexcept { return _mouseX; }
    double mouseY() const noexcept { return _mouseY; }

    // Set by the application (and by tests that drive a free-standing stage).
    void setSize(int width, int height) noexcept {
        _width = width;
        _height = height;
    }
    void setMouse(double mx, double my) noexcept {
        _mouseX = mx;
        _mouseY = my;
    }
    // The handling of an error that escaped start-up code: raised again to the caller.
    [[noreturn]] void handleError(std::exception_ptr error) { std::rethrow_exception(error); }

    // Set by the application: switches the window in or out of full screen.
    std::function<void(bool)> fullscreenSwitch;

private:
    int _width;
    int _height;
    double _mouseX = 0;
    double _mouseY = 0;
    std::string _displayState = "normal";
};

}  // namespace platform::display
