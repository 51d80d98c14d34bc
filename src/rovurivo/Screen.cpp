// The screen: its size and scale from the window, smoothing, the mouse in logical pixels, and
// its members by name.

#include "rovurivo/Screen.hpp"

#include <cmath>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/screen/ScaleMode.hpp"

namespace rovurivo {

// Writes the scale fields directly, not through set_scaleX and set_scaleY, so building a screen
// does not raise ZAZ::needsResize.
Screen::Screen() {
    _scaleY = 1;
    _scaleX = 1;
    height = 0;
    width = 0;
    y = 0;
    x = 0;
    color = 0;
    // resize calls through this pointer without a null test, so a mode must exist from the start.
    scaleMode = std::make_shared<screen::ScaleMode>();
}

double Screen::set_scaleX(double value) {
    _scaleX = value;
    // ZAZ::width and ZAZ::height keep the old scale until resize runs, while get_mouseX divides by
    // the new one at once.
    ZAZ::needsResize = true;
    return _scaleX;
}

double Screen::set_scaleY(double value) {
    _scaleY = value;
    ZAZ::needsResize = true;
    return _scaleY;
}

// The flag lives in Atlas, not in the screen, so both accessors act on that one shared value.
bool Screen::get_smoothing() const { return graphics::atlas::Atlas::smooth(); }
bool Screen::set_smoothing(bool value) {
    graphics::atlas::Atlas::smooth() = value;
    return value;
}

std::int32_t Screen::get_mouseX() const {
    // The offset is in window pixels, so it comes off before the division: mouse at 250, x 50 and
    // scale 2 give 100.
    return num::toInt((ZAZ::app->getMouseX() - x) / _scaleX);
}

std::int32_t Screen::get_mouseY() const {
    return num::toInt((ZAZ::app->getMouseY() - y) / _scaleY);
}

void Screen::resize(std::int32_t windowWidth, std::int32_t windowHeight) {
    // Must come first: the size and scale read below are those in force after the mode has run.
    scaleMode->resize(windowWidth, windowHeight);
    // A window of size 0 gives a scale of 0: the logical size is then the window size (0)
    // rather than a division without meaning.
    const Screen& s = *ZAZ::screen;
    const double sx = s.get_scaleX(), sy = s.get_scaleY();
    // A width of 800 at scale 2 gives 400; a zero, negative or non-finite scale leaves 800.
    ZAZ::width = sx > 0 && std::isfinite(sx) ? num::toInt(s.width / sx) : s.width;
    ZAZ::height = sy > 0 && std::isfinite(sy) ? num::toInt(s.height / sy) : s.height;
}

// Being [[noreturn]], it lets the by-name lambda below promise a Dynamic without returning one.
void Screen::capture() { throw std::runtime_error("Screen.capture not currently supported"); }

// By name (scripts and tools).
void Screen::registerClass(dynamic::Registry& registry) {
    using dynamic::Dynamic;
    using dynamic::Args;
    // Writes to x, y, width and height by name go straight to the members and request no resize,
    // unlike scaleX and scaleY.
    registry.klass<Screen>("rovurivo.Screen")
        .property("scaleMode", [](Screen& s) { return s.scaleMode; },
                  [](Screen& s, const Dynamic& v) {
                      auto m = v.asObject<screen::ScaleMode>();
                      if (!m) throw dynamic::Error("Cannot write \"scaleMode\" of Screen: not a scale mode");
                      // The new mode takes effect at the next resize, as nothing here asks for
                      // one.
                      s.scaleMode = m;
                  })
        .field("color", &Screen::color)
        .field("x", &Screen::x)
        .field("y", &Screen::y)
        .field("width", &Screen::width)
        .field("height", &Screen::height)
        .property("scaleX", &Screen::get_scaleX, &Screen::set_scaleX)
        .property("scaleY", &Screen::get_scaleY, &Screen::set_scaleY)
        .property("smoothing", &Screen::get_smoothing, &Screen::set_smoothing)
        .property("mouseX", &Screen::get_mouseX)
        .property("mouseY", &Screen::get_mouseY)
        .method("resize", &Screen::resize)
        .method("capture", [](Screen& s, Args) -> Dynamic { s.capture(); });
}

}  // namespace rovurivo
