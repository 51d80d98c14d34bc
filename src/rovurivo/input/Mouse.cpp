// The mouse: button and wheel events into its state, bindings, the pointer in the world and on
// screen, each step's state, and its members by name.

#include "rovurivo/input/Mouse.hpp"

#include "dynamic/Registry.hpp"

#include <algorithm>

#include "num/Numbers.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/InputContext.hpp"

namespace rovurivo::input {

// Keeps the state of three mouse buttons and the wheel, and converts the stage pointer to screen
// coordinates. Button events pass through buttonDown or buttonUp, which set the flags of one
// button and hand its bound names to Input::triggerBound. Queries by name look up the button in
// _control and then use the query by number. postUpdate clears the pressed and released flags, so
// it must follow all readers of a step, MouseManager::update among them. The state is static and
// shared by all callers.
bool Mouse::mouseDown = false;
bool Mouse::mouseUp = false;
bool Mouse::mousePressed = false;
bool Mouse::mouseReleased = false;
bool Mouse::rightMouseDown = false;
bool Mouse::rightMouseUp = false;
bool Mouse::rightMousePressed = false;
bool Mouse::rightMouseReleased = false;
bool Mouse::middleMouseDown = false;
bool Mouse::middleMouseUp = false;
bool Mouse::middleMousePressed = false;
bool Mouse::middleMouseReleased = false;
// Set by onMouseWheel and cleared by reading the delta, not by postUpdate, so an unread movement
// survives into later steps.
bool Mouse::mouseWheel = false;
int Mouse::_mouseWheelDelta = 0;
// While this is false, MouseManager finds no entity under the pointer. In this class only init
// sets it, but it is also registered as a field reachable by name.
bool Mouse::_mouseOnScreen = true;
// A name has one button here, unlike the keyboard's list of keys, so a second define moves the
// name instead of adding a button.
std::unordered_map<std::string, int> Mouse::_control;
std::unordered_map<int, std::vector<std::string>> Mouse::_buttonMap;

namespace {

// Carries no state of its own; it gives the static functions the virtual interface that the
// handler list needs.
class MouseHandler final : public InputHandler {
public:
    bool checkInput(const std::string& input) override { return Mouse::checkInput(input); }
    bool pressedInput(const std::string& input) override { return Mouse::pressedInput(input); }
    bool releasedInput(const std::string& input) override { return Mouse::releasedInput(input); }
    void update() override { Mouse::update(); }
    void postUpdate() override { Mouse::postUpdate(); }
};

// The references select the flags of one button, so the three buttons share this logic. The caller
// must pass flags and number of the same button, or the wrong names are triggered.
void buttonDown(bool& down, bool& up, bool& pressedFlag, int button) {
    // A second down without an up between them changes nothing and triggers no names again.
    if (down) return;
    down = true;
    up = false;
    pressedFlag = true;
    Input::triggerBound(Mouse::_buttonMap, button, true);
}

// There is no early return as in buttonDown: an up event counts as a release even when no down
// came before it.
void buttonUp(bool& down, bool& up, bool& releasedFlag, int button) {
    down = false;
    up = true;
    releasedFlag = true;
    // The flags are set before this call, so code reached from it already sees the button as up
    // and released.
    Input::triggerBound(Mouse::_buttonMap, button, false);
}

}  // namespace

// Bindings are dropped along with the flags, so names must be defined again afterwards. The shared
// handler object stays the same.
void Mouse::init() {
    mouseDown = mouseUp = mousePressed = mouseReleased = false;
    rightMouseDown = rightMouseUp = rightMousePressed = rightMouseReleased = false;
    middleMouseDown = middleMouseUp = middleMousePressed = middleMouseReleased = false;
    mouseWheel = false;
    _mouseWheelDelta = 0;
    _mouseOnScreen = true;
    _control.clear();
    _buttonMap.clear();
}

const std::shared_ptr<InputHandler>& Mouse::handler() {
    static const std::shared_ptr<InputHandler> instance = std::make_shared<MouseHandler>();
    return instance;
}

int Mouse::get_mouseX() {
    const context::ScreenArea screen = context::screenArea();
    // With the pointer at 330, an offset of 10 and a scale of 2 the result is (330 - 10) / 2 =
    // 160. A pointer left of the screen gives a negative number; nothing is clamped.
    return num::toInt((context::stagePointerX() - screen.x) / screen.scaleX);
}

int Mouse::get_mouseY() {
    const context::ScreenArea screen = context::screenArea();
    return num::toInt((context::stagePointerY() - screen.y) / screen.scaleY);
}

bool Mouse::get_mouseOnScreen() { return _mouseOnScreen; }

int Mouse::get_mouseWheelDelta() {
    // The flag decides, not the number: _mouseWheelDelta keeps its old value after a read. With
    // two readers in one step, the first gets the delta and the second gets 0.
    if (!mouseWheel) return 0;
    mouseWheel = false;
    return _mouseWheelDelta;
}

bool Mouse::check(int button) {
    switch (button) {
        case MouseButton::LEFT: return mouseDown;
        case MouseButton::RIGHT: return rightMouseDown;
        case MouseButton::MIDDLE: return middleMouseDown;
        // Numbers outside MouseButton are never held. There is no "any button" value like the
        // keyboard's negative codes.
        default: return false;
    }
}

// Stays true until postUpdate even if the button is already up again. After a quick click between
// two steps, pressed and released are both true while check is false.
bool Mouse::pressed(int button) {
    switch (button) {
        case MouseButton::LEFT: return mousePressed;
        case MouseButton::RIGHT: return rightMousePressed;
        case MouseButton::MIDDLE: return middleMousePressed;
        default: return false;
    }
}

bool Mouse::released(int button) {
    switch (button) {
        case MouseButton::LEFT: return mouseReleased;
        case MouseButton::RIGHT: return rightMouseReleased;
        case MouseButton::MIDDLE: return middleMouseReleased;
        default: return false;
    }
}

void Mouse::define(const std::string& input, int button) {
    // The name leaves its old button's list before _control is overwritten, since the old number
    // is known only from there. Otherwise the old button would go on triggering the name.
    auto previous = _control.find(input);
    if (previous != _control.end()) {
        auto names = _buttonMap.find(previous->second);
        if (names != _buttonMap.end()) {
            auto it = std::find(names->second.begin(), names->second.end(), input);
            if (it != names->second.end()) names->second.erase(it);
        }
    }
    _control[input] = button;
    std::vector<std::string>& names = _buttonMap[button];
    // Defining a name again with the same button removes it above and appends it here, so it is
    // listed once but moves to the end.
    if (std::find(names.begin(), names.end(), input) == names.end()) names.push_back(input);
}

bool Mouse::checkInput(const std::string& input) {
    auto it = _control.find(input);
    // An unbound name answers false, and the lookup adds no entry to _control.
    return it != _control.end() && check(it->second);
}

bool Mouse::pressedInput(const std::string& input) {
    auto it = _control.find(input);
    return it != _control.end() && pressed(it->second);
}

bool Mouse::releasedInput(const std::string& input) {
    auto it = _control.find(input);
    return it != _control.end() && released(it->second);
}

// Empty because events set the flags directly; InputHandler still requires the function.
void Mouse::update() {}

// Only the flags that last one step are cleared. The down and up flags describe the button's
// position and stay, as does a waiting wheel movement.
void Mouse::postUpdate() {
    rightMouseReleased = false;
    rightMousePressed = false;
    middleMouseReleased = false;
    middleMousePressed = false;
    mouseReleased = false;
    mousePressed = false;
}

void Mouse::onMouseDown() { buttonDown(mouseDown, mouseUp, mousePressed, MouseButton::LEFT); }
void Mouse::onMouseUp() { buttonUp(mouseDown, mouseUp, mouseReleased, MouseButton::LEFT); }
void Mouse::onRightMouseDown() {
    buttonDown(rightMouseDown, rightMouseUp, rightMousePressed, MouseButton::RIGHT);
}
void Mouse::onRightMouseUp() {
    buttonUp(rightMouseDown, rightMouseUp, rightMouseReleased, MouseButton::RIGHT);
}
void Mouse::onMiddleMouseDown() {
    buttonDown(middleMouseDown, middleMouseUp, middleMousePressed, MouseButton::MIDDLE);
}
void Mouse::onMiddleMouseUp() {
    buttonUp(middleMouseDown, middleMouseUp, middleMouseReleased, MouseButton::MIDDLE);
}

// The newest movement replaces an unread one instead of adding to it: 3 followed by -1 reads as
// -1.
void Mouse::onMouseWheel(int delta) {
    mouseWheel = true;
    _mouseWheelDelta = delta;
}

// No visibility is remembered here; each call goes straight to the platform.
void Mouse::showCursor() { context::showSystemCursor(true); }
void Mouse::hideCursor() { context::showSystemCursor(false); }

// The names mouseWheelDelta and _mouseWheelDelta behave differently: the first runs the getter and
// uses up the movement, the second reads the stored number and leaves mouseWheel as it is.
void Mouse::registerClass(dynamic::Registry& registry) {
    registry.statics("rovurivo.input.Mouse")
        .staticField("mouseDown", &mouseDown)
        .staticField("mouseUp", &mouseUp)
        .staticField("mousePressed", &mousePressed)
        .staticField("mouseReleased", &mouseReleased)
        .staticField("rightMouseDown", &rightMouseDown)
        .staticField("rightMouseUp", &rightMouseUp)
        .staticField("rightMousePressed", &rightMousePressed)
        .staticField("rightMouseReleased", &rightMouseReleased)
        .staticField("middleMouseDown", &middleMouseDown)
        .staticField("middleMouseUp", &middleMouseUp)
        .staticField("middleMousePressed", &middleMousePressed)
        .staticField("middleMouseReleased", &middleMouseReleased)
        .staticField("mouseWheel", &mouseWheel)
        .staticField("_mouseWheelDelta", &_mouseWheelDelta)
        .staticField("_mouseOnScreen", &_mouseOnScreen)
        .staticProperty("mouseX", &Mouse::get_mouseX)
        .staticProperty("mouseY", &Mouse::get_mouseY)
        .staticProperty("mouseOnScreen", &Mouse::get_mouseOnScreen)
        .staticProperty("mouseWheelDelta", &Mouse::get_mouseWheelDelta)
        .staticMethod("get_mouseX", &Mouse::get_mouseX)
        .staticMethod("get_mouseY", &Mouse::get_mouseY)
        .staticMethod("get_mouseOnScreen", &Mouse::get_mouseOnScreen)
        .staticMethod("get_mouseWheelDelta", &Mouse::get_mouseWheelDelta)
        .staticMethod("check", &Mouse::check)
        .staticMethod("pressed", &Mouse::pressed)
        .staticMethod("released", &Mouse::released)
        .staticMethod("define", &Mouse::define)
        .staticMethod("checkInput", &Mouse::checkInput)
        .staticMethod("pressedInput", &Mouse::pressedInput)
        .staticMethod("releasedInput", &Mouse::releasedInput)
        .staticMethod("update", &Mouse::update)
        .staticMethod("postUpdate", &Mouse::postUpdate)
        .staticMethod("onMouseDown", &Mouse::onMouseDown)
        .staticMethod("onMouseUp", &Mouse::onMouseUp)
        .staticMethod("onRightMouseDown", &Mouse::onRightMouseDown)
        .staticMethod("onRightMouseUp", &Mouse::onRightMouseUp)
        .staticMethod("onMiddleMouseDown", &Mouse::onMiddleMouseDown)
        .staticMethod("onMiddleMouseUp", &Mouse::onMiddleMouseUp)
        .staticMethod("onMouseWheel", &Mouse::onMouseWheel)
        .staticMethod("showCursor", &Mouse::showCursor)
        .staticMethod("hideCursor", &Mouse::hideCursor);
}

}  // namespace rovurivo::input
