#pragma once
// The keyboard adapter: turns the stage's key events into the engine's key state (`Key`),
// rewriting the key code of a few (character code, key code) pairs through a fixed table.

#include <string>
#include <unordered_map>

#include "platform/events/Event.hpp"

namespace platform::display {
class DisplayObject;
}

namespace rovurivo::_internal {

class KeyInput {
public:
    KeyInput() = delete;

    // "<charCode>_<keyCode>" -> the engine key code to report; -1 drops the event.
    static std::unordered_map<std::string, int> _nativeCorrection;

    // Listens to the key events of the application sprite's stage (priority 2) and fills the
    // table. Also releases the held keys when the stage loses focus, since the key-up events of
    // keys let go while the window is in the background never arrive.
    static void init(platform::display::DisplayObject& app);

    // The engine key code of an event: the table's value, or the event's own key code.
    static int keyCode(const platform::events::KeyboardEvent& e);
    static void keyDownCallback(platform::events::KeyboardEvent& e);
    static void keyUpCallback(platform::events::KeyboardEvent& e);

    // Lets go of every held key, as if each had been released.
    static void releaseHeldKeys();
};

}  // namespace rovurivo::_internal
