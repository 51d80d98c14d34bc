#pragma once
// The gesture recogniser: turns the touch table into taps, double taps, long presses,
// one-finger moves, two-finger pinches and two-finger taps. Off until enabled; when on, the
// touch table runs it once per step after ageing its touches and before dropping ended ones.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "rovurivo/input/GestureType.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

class Touch;

class Gesture {
public:
    // Makes the members listed for by-name access reachable.
    static void registerClass(dynamic::Registry& registry);

    Gesture() = delete;

    static constexpr int TAP = 1;
    static constexpr int DOUBLE_TAP = 2;
    static constexpr int LONG_PRESS = 3;
    static constexpr int MOVE = 4;
    static constexpr int PINCH = 5;
    static constexpr int TWO_FINGER_TAP = 6;

    static double longPressTime;  // seconds from which a still touch is a long press
    static double doubleTapTime;  // length of the double-tap window after a tap
    static double deadZone;       // distance up to which a touch counts as not moved
    static bool enabled;
    static int mode;  // 0 no touch, 1 one still touch, 2 one moving, 3 several, 5 wait for all up
    static std::map<int, std::shared_ptr<GestureType>> gestures;
    static double _lastTap;  // double-tap window, open while above 0

    // Sets the start-up state: off, mode 0, no gesture states.
    static void init();

    static void enable();
    static void disable();
    static bool check(int gestureType);
    static bool pressed(int gestureType);
    static bool released(int gestureType);
    static std::shared_ptr<GestureType> get(int gestureType);
    // The touch whose id is at place n of the order list, or null.
    static std::shared_ptr<Touch> getTouch(
        const std::unordered_map<int, std::shared_ptr<Touch>>& touches,
        const std::vector<int>& touchOrder, int n);
    static void start(int gestureType, double x = 0, double y = 0);
    static void finish(int gestureType);
    static void finishAll();
    // One recogniser step.
    static void update();
};

}  // namespace rovurivo::input
