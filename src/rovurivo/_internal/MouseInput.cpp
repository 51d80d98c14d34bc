// The mouse adapter's hook-up and its pointer-over flag.

#include "rovurivo/_internal/MouseInput.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"
#include "rovurivo/input/Mouse.hpp"

namespace rovurivo::_internal {

using platform::events::Event;
using platform::events::MouseEvent;
using rovurivo::input::Mouse;

// The stage is used unchecked, so the application sprite must already be on it when this runs.
void MouseInput::init(platform::display::DisplayObject& app) {
    platform::display::Stage* stage = app.stage();
    constexpr int priority = 2;
    // The helper captures locals by reference, which is fine because it is called only inside
    // init. The listeners handed to it capture nothing, so they can outlive the call.
    auto add = [&](const std::string& type, platform::events::Listener fn) {
        stage->addEventListener(type, std::move(fn), false, priority);
    };
    add(MouseEvent::MOUSE_DOWN, [](Event&) { Mouse::onMouseDown(); });
    add(MouseEvent::MOUSE_UP, [](Event&) { Mouse::onMouseUp(); });
    add(MouseEvent::MOUSE_WHEEL,
        [](Event& e) { Mouse::onMouseWheel(platform::events::as<MouseEvent>(e).delta); });
    add(MouseEvent::MIDDLE_MOUSE_DOWN, [](Event&) { Mouse::onMiddleMouseDown(); });
    add(MouseEvent::MIDDLE_MOUSE_UP, [](Event&) { Mouse::onMiddleMouseUp(); });
    add(MouseEvent::RIGHT_MOUSE_DOWN, [](Event&) { Mouse::onRightMouseDown(); });
    add(MouseEvent::RIGHT_MOUSE_UP, [](Event&) { Mouse::onRightMouseUp(); });
    // Movement alone raises the flag: after the pointer leaves, a button press or wheel turn does
    // not set it again, and the next move does.
    add(MouseEvent::MOUSE_MOVE, &MouseInput::onMouseOver);
    add(MouseEvent::MOUSE_LEAVE, &MouseInput::onMouseOut);
}

void MouseInput::onMouseOver(Event&) { Mouse::_mouseOnScreen = true; }
void MouseInput::onMouseOut(Event&) { Mouse::_mouseOnScreen = false; }

}  // namespace rovurivo::_internal
