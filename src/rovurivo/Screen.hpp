#pragma once
// How the game's logical picture is placed in the window: window size, scale from logical to
// window pixels, offset, refresh colour, smoothing and the mouse in logical pixels. There is
// one, ZAZ::screen.

#include <cstdint>
#include <memory>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

#include "rovurivo/screen/ScaleMode.hpp"

namespace rovurivo {

class Screen : public dynamic::Object {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    Screen();
    virtual ~Screen() = default;

    std::shared_ptr<screen::ScaleMode> scaleMode;
    std::int32_t color = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    double get_scaleX() const { return _scaleX; }
    double get_scaleY() const { return _scaleY; }
    // Each stores the value and asks for a resize at the next engine update.
    double set_scaleX(double value);
    double set_scaleY(double value);

    bool get_smoothing() const;
    bool set_smoothing(bool value);

    std::int32_t get_mouseX() const;
    std::int32_t get_mouseY() const;

    // The window size in pixels; called by ZAZ::resize.
    void resize(std::int32_t windowWidth, std::int32_t windowHeight);

    // Always fails: the screen cannot be captured.
    [[noreturn]] void capture();

private:
    double _scaleX = 1;
    double _scaleY = 1;
};

}  // namespace rovurivo
