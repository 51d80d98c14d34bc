#pragma once
// The mouse adapter: the stage's button and wheel events go straight to the engine's `Mouse`
// handlers; movement and leaving the window keep the flag that tells whether the pointer is
// over the window. The pointer position itself is read from the stage when asked.

#include "platform/events/Event.hpp"

namespace platform::display {
class DisplayObject;
}

namespace rovurivo::_internal {

class MouseInput {
public:
    MouseInput() = delete;

    // Registers the nine mouse listeners on the application sprite's stage (priority 2).
    static void init(platform::display::DisplayObject& app);
    static void onMouseOver(platform::events::Event& e);
    static void onMouseOut(platform::events::Event& e);
};

}  // namespace rovurivo::_internal
