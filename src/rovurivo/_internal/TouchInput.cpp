// The touch adapter: touch-point events into the touch table.

#include "rovurivo/_internal/TouchInput.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"
#include "platform/ui/Multitouch.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Touch.hpp"

namespace rovurivo::_internal {

using platform::events::Event;
using platform::events::TouchEvent;
using rovurivo::input::Touch;

namespace {

double screenX(const TouchEvent& e) { return e.stageX / ZAZ::screen->get_scaleX(); }
double screenY(const TouchEvent& e) { return e.stageY / ZAZ::screen->get_scaleY(); }

// The platform's input modes: 0 gestures, 1 none, 2 touch points.
constexpr int kTouchPointMode = 2;

}  // namespace

void TouchInput::init(platform::display::DisplayObject& app) {
    input::Input::multiTouchSupported = true;
    input::Input::handlers.push_back(Touch::handler());
    platform::display::Stage* stage = app.stage();
    platform::ui::Multitouch::inputMode = kTouchPointMode;
    stage->addEventListener(TouchEvent::TOUCH_BEGIN,
                            [](Event& e) { onTouchBegin(platform::events::as<TouchEvent>(e)); });
    stage->addEventListener(TouchEvent::TOUCH_MOVE,
                            [](Event& e) { onTouchMove(platform::events::as<TouchEvent>(e)); });
    stage->addEventListener(TouchEvent::TOUCH_END,
                            [](Event& e) { onTouchEnd(platform::events::as<TouchEvent>(e)); });
}

// The touch table keeps an id listed once: a second begin under a live id replaces its touch.
void TouchInput::onTouchBegin(TouchEvent& e) { Touch::onTouchBegin(e.touchPointID, screenX(e), screenY(e)); }

void TouchInput::onTouchMove(TouchEvent& e) { Touch::onTouchMove(e.touchPointID, screenX(e), screenY(e)); }

void TouchInput::onTouchEnd(TouchEvent& e) { Touch::onTouchEnd(e.touchPointID); }

}  // namespace rovurivo::_internal
