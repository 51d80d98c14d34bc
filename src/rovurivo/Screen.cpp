#include "rovurivo/Screen.hpp"

#include <stdexcept>

#include "platform/Numbers.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/ZAZ.hpp"

namespace rovurivo {

namespace {
bool g_localSmooth = false;
}

bool* Screen::smoothFlag = &g_localSmooth;

Screen::Screen() {
    _scaleY = 1;
    _scaleX = 1;
    height = 0;
    width = 0;
    y = 0;
    x = 0;
    color = 0;
    scaleMode = std::make_shared<screen::ScaleMode>();
}

double Screen::set_scaleX(double value) {
    _scaleX = value;
    ZAZ::needsResize = true;
    return _scaleX;
}

double Screen::set_scaleY(double value) {
    _scaleY = value;
    ZAZ::needsResize = true;
    return _scaleY;
}

bool Screen::get_smoothing() const { return *smoothFlag; }
bool Screen::set_smoothing(bool value) {
    *smoothFlag = value;
    return value;
}

std::int32_t Screen::get_mouseX() const {
    return platform::num::toInt((ZAZ::app->getMouseX() - x) / _scaleX);
}

std::int32_t Screen::get_mouseY() const {
    return platform::num::toInt((ZAZ::app->getMouseY() - y) / _scaleY);
}

void Screen::resize(std::int32_t windowWidth, std::int32_t windowHeight) {
    scaleMode->resize(windowWidth, windowHeight);
    ZAZ::width = platform::num::toInt(ZAZ::screen->width / ZAZ::screen->get_scaleX());
    ZAZ::height = platform::num::toInt(ZAZ::screen->height / ZAZ::screen->get_scaleY());
}

void Screen::capture() { throw std::runtime_error("Screen.capture not currently supported"); }

}  // namespace rovurivo
