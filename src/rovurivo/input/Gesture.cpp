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

namespace {

// Counts the touches that are down. An id without an entry is taken out on the spot; the id
// that moves into its place waits for the next pass.
int countTouchesDown(std::vector<int>& order) {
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
    return count;
}

// Mode 1, one still touch: lifted, it is a tap, a double tap or a long press; held, it turns
// into a move once it leaves the dead zone, or a long press once held long enough.
void oneStillTouch(int count, const Touch* first) {
    if (count == 0) {
        // The lifted touch is still listed here; without one there is nothing to recognise.
        if (first) {
            int kind = first->time < Gesture::longPressTime ? Gesture::TAP : Gesture::LONG_PRESS;
            if (kind == Gesture::TAP && Gesture::_lastTap > 0) kind = Gesture::DOUBLE_TAP;
            if (!Gesture::check(kind)) {
                Gesture::start(kind, first->x, first->y);
                if (kind == Gesture::TAP) Gesture::_lastTap = 1;
            }
        }
        Gesture::mode = 0;
    } else if (count == 1) {
        if (first && hasMoved(*first)) {
            Gesture::mode = 2;
        } else if (first && first->time >= Gesture::longPressTime && !Gesture::check(Gesture::LONG_PRESS)) {
            Gesture::start(Gesture::LONG_PRESS, first->x, first->y);
        }
    } else {
        Gesture::mode = 3;
    }
}

// Mode 2, one moving touch: the move follows it; a second touch down is a two-finger tap.
void oneMovingTouch(int count, const Touch* first, const Touch* second) {
    if (count == 0) {
        Gesture::mode = 0;
    } else if (first) {
        if (!Gesture::check(Gesture::MOVE)) Gesture::start(Gesture::MOVE, first->startX, first->startY);
        GestureType& move = stateOf(Gesture::MOVE);
        move.x2 = first->x;
        move.y2 = first->y;
        move.magnitude = dist(first->startX, first->startY, first->x, first->y);
    }
    if (count >= 2) {
        if (second) Gesture::start(Gesture::TWO_FINGER_TAP, second->x, second->y);
    } else if (Gesture::check(Gesture::TWO_FINGER_TAP)) {
        Gesture::finish(Gesture::TWO_FINGER_TAP);
    }
}

// Mode 3, several touches: two that both move are a pinch; lifted before that, a two-finger
// tap. Then every gesture ends and the recogniser waits for all touches to go up.
void severalTouches(int count, const Touch* first, const Touch* second) {
    if (count <= 1) {
        if (!Gesture::check(Gesture::PINCH) && first && second) {
            Gesture::start(Gesture::TWO_FINGER_TAP, (first->startX - second->startX) * 0.5,
                           (first->startY - second->startY) * 0.5);
        }
        Gesture::finishAll();
        Gesture::mode = count == 0 ? 0 : 5;
    } else if (first && second && hasMoved(*first) && hasMoved(*second)) {
        if (!Gesture::check(Gesture::PINCH)) {
            Gesture::start(Gesture::PINCH, (first->startX - second->startX) * 0.5,
                           (first->startY - second->startY) * 0.5);
        }
        stateOf(Gesture::PINCH).magnitude = dist(first->startX, first->startY, second->startX, second->startY) /
                                            dist(first->x, first->y, second->x, second->y);
    }
}

}  // namespace

void Gesture::update() {
    // Age the states.
    for (auto& [kind, state] : gestures) {
        if (state) state->update();
    }
    std::vector<int>& order = Touch::_touchOrder;
    const int count = countTouchesDown(order);

    // Close the double-tap window a little.
    if (_lastTap > 0) _lastTap = std::max(0.0, _lastTap - context::stepElapsed() / doubleTapTime);

    // The mode table.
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
            oneStillTouch(count, first.get());
            break;
        case 2:
            oneMovingTouch(count, first.get(), second.get());
            break;
        case 3:
            severalTouches(count, first.get(), second.get());
            break;
        default:
            if (count == 0) mode = 0;
            break;
    }

    // No touch left: every active gesture ends.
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
