#pragma once
// Touch points of a touch screen: one object per finger that is down or has just been lifted,
// with its position, where it began and its age. The class keeps the table by touch id and the
// ids in the order their touches began, and is an entry of Input::handlers (installed only
// when the platform supports touch); touches are never bound to named inputs.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dynamic/Object.hpp"
#include "rovurivo/input/InputHandler.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

class Touch : public dynamic::Object {
public:
    // Makes the members listed for by-name access reachable.
    static void registerClass(dynamic::Registry& registry);

    // A touch that began at (x, y) in screen coordinates: not released, age 0 (so pressed).
    static std::shared_ptr<Touch> create(double x, double y, int id);
    Touch(double x, double y, int id);

    int id;
    double x;
    double y;
    double startX;
    double startY;
    double time = 0;  // seconds since the touch began, advanced by updateTouch
    bool released = false;

    // Position plus the current scene camera's position.
    double get_sceneX() const;
    double get_sceneY() const;
    // True exactly while the touch has not been aged yet.
    bool get_pressed() const;
    // Ages the touch by the current step's length.
    void updateTouch();

    static std::unordered_map<int, std::shared_ptr<Touch>> _touches;
    static std::vector<int> _touchOrder;
    static std::unordered_map<int, std::shared_ptr<Touch>>& get_touches() { return _touches; }
    static std::vector<int>& get_touchOrder() { return _touchOrder; }

    // Sets the start-up state: no touches.
    static void init();

    // The touch table's entry in Input::handlers.
    static const std::shared_ptr<InputHandler>& handler();

    // Per step: ages every touch, runs the gesture recogniser when it is enabled, then drops
    // the touches that have ended.
    static void update();
    static void postUpdate();
    static bool checkInput(const std::string& input);
    static bool pressedInput(const std::string& input);
    static bool releasedInput(const std::string& input);

    // Calls the callback with each touch, in the order they began.
    static void touchPoints(const std::function<void(const std::shared_ptr<Touch>&)>& touchCallback);

    // Touch events from the platform's touch adapter, positions already in screen
    // coordinates. A begin for an id still in the table replaces that touch and lists the id
    // once, as the newest; a move or end of an id that is not in the table is ignored.
    static void onTouchBegin(int id, double x, double y);
    static void onTouchMove(int id, double x, double y);
    static void onTouchEnd(int id);
};

}  // namespace rovurivo::input
