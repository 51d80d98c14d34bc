#pragma once
// The state of one gesture kind: where it happened, a second point or a measure, how long it
// has been active, and whether it is active, has just started or has just ended.

#include <memory>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

class GestureType : public dynamic::Object {
public:
    // Makes the members listed for by-name access reachable.
    static void registerClass(dynamic::Registry& registry);

    static std::shared_ptr<GestureType> create() { return std::make_shared<GestureType>(); }
    GestureType() { reset(); }

    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;
    double magnitude = 0;
    double time = 0;
    bool active = false;
    bool pressed = false;
    bool released = false;

    // Distance from (x, y) to (x2, y2).
    double get_distance() const;
    // distance / time; 0 while time is 0.
    double get_velocity() const;
    int get_angle() const { return 0; }

    // Clears position, second point, time and flags; magnitude keeps its value.
    void reset();
    void start(double atX = 0, double atY = 0);
    void release() { released = true; }
    // Once per recogniser step: ends the started state, resets an ended gesture, or ages an
    // active one.
    void update();
};

}  // namespace rovurivo::input
