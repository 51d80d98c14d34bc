// Mouse buttons, wheel and bindings.
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "rovurivo/input/Mouse.hpp"

namespace rovurivo::input {
namespace {

using testing::InputTest;
using testing::takeQueue;

// Runs mouse events through Mouse's static handlers and checks the button flags, the names they
// queue and the wheel value. Mouse::define puts names into _buttonMap, which decides what a button
// event queues, while the flags answer the queries by number or by name. A step ends with
// postUpdate, which drops pressed and released but leaves the held state alone.
class MouseTest : public InputTest {};

TEST_F(MouseTest, ButtonFlags) {
    EXPECT_FALSE(Mouse::mouseUp);  // false until the first release
    EXPECT_TRUE(Mouse::get_mouseOnScreen());

    // Function and flag pointers let one loop body check the three buttons, each of which has its
    // own handlers and static flags.
    struct Button {
        const char* name;
        void (*down)();
        void (*up)();
        int number;
        bool* held;
        bool* upFlag;
    };
    const std::vector<Button> buttons = {
        {"left", Mouse::onMouseDown, Mouse::onMouseUp, MouseButton::LEFT, &Mouse::mouseDown, &Mouse::mouseUp},
        {"right", Mouse::onRightMouseDown, Mouse::onRightMouseUp, MouseButton::RIGHT, &Mouse::rightMouseDown,
         &Mouse::rightMouseUp},
        {"middle", Mouse::onMiddleMouseDown, Mouse::onMiddleMouseUp, MouseButton::MIDDLE, &Mouse::middleMouseDown,
         &Mouse::middleMouseUp},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        Input::reset();
        Mouse::define("act", b.number);

        // An up with no down before: released, up, not held, and a release queued.
        b.up();
        EXPECT_TRUE(Mouse::released(b.number));
        EXPECT_TRUE(*b.upFlag);
        EXPECT_FALSE(*b.held);
        EXPECT_EQ(takeQueue(), (std::vector<std::string>{"release", "act"}));
        Mouse::postUpdate();
        EXPECT_FALSE(Mouse::released(b.number));
        EXPECT_TRUE(*b.upFlag);  // the up flag outlives the step

        b.down();
        EXPECT_TRUE(Mouse::check(b.number) && Mouse::pressed(b.number));
        EXPECT_FALSE(*b.upFlag);
        Mouse::postUpdate();
        EXPECT_TRUE(Mouse::check(b.number));
        EXPECT_FALSE(Mouse::pressed(b.number));
        // The entry is still there after Mouse::postUpdate, which ends the mouse's step without
        // touching the queue.
        EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "act"}));
    }
    // The middle button is still held from the last pass of the loop, yet none of these numbers
    // may pick that up.
    EXPECT_FALSE(Mouse::check(4) || Mouse::pressed(0) || Mouse::released(-1));
}

TEST_F(MouseTest, DefineMovesTheName) {
    Mouse::define("fire", MouseButton::LEFT);
    Mouse::define("fire", MouseButton::LEFT);
    // Defining the same name twice must not list it twice, or one click would queue two presses.
    EXPECT_EQ(Mouse::_buttonMap[MouseButton::LEFT], (std::vector<std::string>{"fire"}));
    Mouse::define("fire", MouseButton::RIGHT);
    EXPECT_TRUE(Mouse::_buttonMap[MouseButton::LEFT].empty());
    Mouse::onMouseDown();
    EXPECT_TRUE(takeQueue().empty());
    EXPECT_FALSE(Mouse::checkInput("fire"));
    Mouse::onRightMouseDown();
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "fire"}));
    EXPECT_TRUE(Mouse::checkInput("fire"));

    // A number that names no button is never held, pressed or released.
    Mouse::define("none", 4);
    // With these two events and the right button still down, some button is held, one is newly
    // pressed and one newly released, so each query below would show a mix-up with a real button.
    Mouse::onMouseUp();
    Mouse::onMiddleMouseDown();
    EXPECT_FALSE(Mouse::checkInput("none") || Mouse::pressedInput("none") || Mouse::releasedInput("none"));
    EXPECT_FALSE(Mouse::checkInput("keys only"));
}

TEST_F(MouseTest, WheelIsReadOnce) {
    EXPECT_EQ(Mouse::get_mouseWheelDelta(), 0);
    Mouse::onMouseWheel(3);
    Mouse::onMouseWheel(-2);  // replaces, not added up
    // Steps pass without a reader: the movement stays pending.
    for (int i = 0; i < 5; ++i) {
        Input::update();
        Input::postUpdate();
    }
    // The first read takes the movement and the second finds nothing. The value is -2, where
    // adding up would have given 1.
    EXPECT_EQ(Mouse::get_mouseWheelDelta(), -2);
    EXPECT_EQ(Mouse::get_mouseWheelDelta(), 0);
    // Reading leaves the field itself unchanged, so a nonzero value here does not mean that a
    // movement is pending.
    EXPECT_EQ(Mouse::_mouseWheelDelta, -2);
}

}  // namespace
}  // namespace rovurivo::input
