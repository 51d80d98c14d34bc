#pragma once
// The touch adapter: switches the platform to touch-point events, makes `Touch` an input
// handler and keeps the table of live touch points, in screen coordinates (stage pixels
// divided by the screen's scale, no offset, no rounding).

#include "platform/events/Event.hpp"

namespace platform::display {
class DisplayObject;
}

namespace rovurivo::_internal {

class TouchInput {
public:
    TouchInput() = delete;

    static void init(platform::display::DisplayObject& app);
    static void onTouchBegin(platform::events::TouchEvent& e);
    static void onTouchMove(platform::events::TouchEvent& e);
    static void onTouchEnd(platform::events::TouchEvent& e);
};

}  // namespace rovurivo::_internal
