// The gesture recogniser: each update's reading of the touch table into gestures, and its
// members by name.

#include "rovurivo/input/Gesture.hpp"

#include "dynamic/Registry.hpp"

#include <algorithm>
#include <cmath>

#include "rovurivo/input/InputContext.hpp"
#include "rovurivo/input/Touch.hpp"

namespace rovurivo::input {

double Gesture::longPressTime = 0.5;
double Gesture::doubleTapTime = 0.5;
double Gesture::deadZone = 5.0;
bool Gesture::enabled = false;
int Gesture::mode = 0;
std::map<int, std::shared_ptr<GestureType>> Gesture::gestures;
double Gesture::_lastTap = 0;

namespace {

double dist(double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    return std::sqrt(dx * dx + dy * dy);
}

bool hasMoved(const Touch& touch) {
    return dist(touch.startX, touch.startY, touch.x, touch.y) > Gesture::deadZone;
}

GestureType& stateOf(int gestureType) {
    std::shared_ptr<GestureType>& state = Gesture::gestures[gestureType];
    if (!state) state = GestureType::create();
    return *state;
}

GestureType* findState(int gestureType) {
    auto it = Gesture::gestures.find(gestureType);
    return it == Gesture::gestures.end() ? nullptr : it->second.get();
}

}  // namespace

void Gesture::init() {
    longPressTime = 0.5;
    doubleTapTime = 0.5;
    deadZone = 5.0;
    enabled = false;
    mode = 0;
    gestures.clear();
    _lastTap = 0;
}

void Gesture::enable() {
    enabled = true;
    mode = 0;
}

void Gesture::disable() { enabled = false; }

bool Gesture::check(int gestureType) {
    const GestureType* state = findState(gestureType);
    return state && state->active;
}

bool Gesture::pressed(int gestureType) {
    const GestureType* state = findState(gestureType);
    return state && state->pressed;
}

bool Gesture::released(int gestureType) {
    const GestureType* state = findState(gestureType);
    return state && state->released;
}

std::shared_ptr<GestureType> Gesture::get(int gestureType) {
    if (!check(gestureType)) return nullptr;
    return gestures[gestureType];
}

std::shared_ptr<Touch> Gesture::getTouch(
    const std::unordered_map<int, std::shared_ptr<Touch>>& touches,
    const std::vector<int>& touchOrder, int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= touchOrder.size()) return nullptr;
    auto it = touches.find(touchOrder[static_cast<std::size_t>(n)]);
    return it == touches.end() ? nullptr : it->second;
}

void Gesture::start(int gestureType, double x, double y) {
    GestureType& state = stateOf(gestureType);
    if (!state.active) state.start(x, y);
}

void Gesture::finish(int gestureType) { stateOf(gestureType).release(); }

void Gesture::finishAll() {
    for (auto& [kind, state] : gestures) {
        if (state && state->active) state->release();
    }
}

void Gesture::update() {
    // 1. Age the states.
    for (auto& [kind, state] : gestures) {
        if (state) state->update();
    }

    // 2. Count the touches that are down. An id without an entry is taken out on the spot;
    // the id that moves into its place waits for the next pass.
    std::vector<int>& order = Touch::_touchOrder;
    int count = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto it = Touch::_touches.find(order[i]);
        if (it == Touch::_touches.end() || !it->second) {
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Touch& touch = *it->second;
        if (!(touch.released && !touch.get_pressed())) ++count;
    }

    // 3. Close the double-tap window a little.
    if (_lastTap > 0) _lastTap = std::max(0.0, _lastTap - context::stepElapsed() / doubleTapTime);

    // 4. The mode table.
    const std::shared_ptr<Touch> first = getTouch(Touch::_touches, order, 0);
    const std::shared_ptr<Touch> second = getTouch(Touch::_touches, order, 1);
    switch (mode) {
        case 0:
            if (count == 1) {
                mode = 1;
            } else if (count >= 2) {
                mode = 3;
            }
            break;
        case 1:
            if (count == 0) {
                // The lifted touch is still listed here; without one there is nothing to
                // recognise.
                if (first) {
                    int kind = first->time < longPressTime ? TAP : LONG_PRESS;
                    if (kind == TAP && _lastTap > 0) kind = DOUBLE_TAP;
                    if (!check(kind)) {
                        start(kind, first->x, first->y);
                        if (kind == TAP) _lastTap = 1;
                    }
                }
                mode = 0;
            } else if (count == 1) {
                if (first && hasMoved(*first)) {
                    mode = 2;
                } else if (first && first->time >= longPressTime && !check(LONG_PRESS)) {
                    start(LONG_PRESS, first->x, first->y);
                }
            } else {
                mode = 3;
            }
            break;
        case 2:
            if (count == 0) {
                mode = 0;
            } else if (first) {
                if (!check(MOVE)) start(MOVE, first->startX, first->startY);
                GestureType& move = stateOf(MOVE);
                move.x2 = first->x;
                move.y2 = first->y;
                move.magnitude = dist(first->startX, first->startY, first->x, first->y);
            }
            if (count >= 2) {
                if (second) start(TWO_FINGER_TAP, second->x, second->y);
            } else if (check(TWO_FINGER_TAP)) {
                finish(TWO_FINGER_TAP);
            }
            break;
        case 3:
            if (count <= 1) {
                if (!check(PINCH) && first && second) {
                    start(TWO_FINGER_TAP, (first->startX - second->startX) * 0.5,
                          (first->startY - second->startY) * 0.5);
                }
                finishAll();
                mode = count == 0 ? 0 : 5;
            } else if (first && second && hasMoved(*first) && hasMoved(*second)) {
                if (!check(PINCH)) {
                    start(PINCH, (first->startX - second->startX) * 0.5,
                          (first->startY - second->startY) * 0.5);
                }
                stateOf(PINCH).magnitude =
                    dist(first->startX, first->startY, second->startX, second->startY) /
                    dist(first->x, first->y, second->x, second->y);
            }
            break;
        default:
            if (count == 0) mode = 0;
            break;
    }

    // 5. No touch left: every active gesture ends.
    if (count == 0) finishAll();
}

void Gesture::registerClass(dynamic::Registry& registry) {
    // The operations only; the recogniser's variables are not reachable by name.
    registry.statics("rovurivo.input.Gesture")
        .staticMethod("enable", &Gesture::enable)
        .staticMethod("disable", &Gesture::disable)
        .staticMethod("check", &Gesture::check)
        .staticMethod("pressed", &Gesture::pressed)
        .staticMethod("released", &Gesture::released)
        .staticMethod("get", &Gesture::get)
        .staticMethod("start", &Gesture::start)
        .staticMethod("finish", &Gesture::finish)
        .staticMethod("finishAll", &Gesture::finishAll)
        .staticMethod("update", &Gesture::update);
}

}  // namespace rovurivo::input
