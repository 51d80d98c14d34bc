// One gesture's state: start, update, reset and its measures; its members by name.

#include "rovurivo/input/GestureType.hpp"

#include "dynamic/Registry.hpp"

#include <cmath>

#include "rovurivo/input/InputContext.hpp"

namespace rovurivo::input {

double GestureType::get_distance() const {
    const double dx = x2 - x;
    const double dy = y2 - y;
    return std::sqrt(dx * dx + dy * dy);
}

// Time stays 0 from start through the first update after it, so the zero case covers a gesture
// that has only just begun and avoids dividing by zero.
double GestureType::get_velocity() const { return time == 0 ? 0 : get_distance() / time; }

// Clearing active is what lets Gesture::start begin this kind again, since it skips a state that
// is still active.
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

// The started state is tested first because a tap is started and released within one recogniser
// step: the next update clears only pressed, and the one after that resets the state.
void GestureType::update() {
    if (pressed) {
        pressed = false;
    } else if (released) {
        reset();
    } else if (active) {
        // The update that clears pressed adds no time, so with steps of 0.02 three updates after a
        // start leave time at 0.04.
        time += context::stepElapsed();
    }
}

// Distance, velocity and angle are registered both as properties and as get_ methods, and the
// factory ignores its arguments.
void GestureType::registerClass(dynamic::Registry& registry) {
    registry.klass<GestureType>("rovurivo.input.GestureType")
        .factory([](dynamic::Args) { return GestureType::create(); })
        .field("x", &GestureType::x)
        .field("y", &GestureType::y)
        .field("x2", &GestureType::x2)
        .field("y2", &GestureType::y2)
        .field("magnitude", &GestureType::magnitude)
        .field("time", &GestureType::time)
        .field("active", &GestureType::active)
        .field("pressed", &GestureType::pressed)
        .field("released", &GestureType::released)
        .property("distance", &GestureType::get_distance)
        .property("velocity", &GestureType::get_velocity)
        .property("angle", &GestureType::get_angle)
        .method("reset", &GestureType::reset)
        .method("start", &GestureType::start)
        .method("release", &GestureType::release)
        .method("update", &GestureType::update)
        .method("get_distance", &GestureType::get_distance)
        .method("get_velocity", &GestureType::get_velocity)
        .method("get_angle", &GestureType::get_angle);
}

}  // namespace rovurivo::input
