#include "rovurivo/input/GestureType.hpp"

#include <cmath>

#include "rovurivo/input/InputContext.hpp"

namespace rovurivo::input {

double GestureType::get_distance() const {
    const double dx = x2 - x;
    const double dy = y2 - y;
    return std::sqrt(dx * dx + dy * dy);
}

double GestureType::get_velocity() const { return time == 0 ? 0 : get_distance() / time; }

void GestureType::reset() {
    x = y = x2 = y2 = time = 0;
    active = pressed = released = false;
}

void GestureType::start(double atX, double atY) {
    active = true;
    pressed = true;
    x = atX;
    y = atY;
    x2 = y2 = magnitude = time = 0;
}

void GestureType::update() {
    if (pressed) {
        pressed = false;
    } else if (released) {
        reset();
    } else if (active) {
        time += context::stepElapsed();
    }
}

}  // namespace rovurivo::input
