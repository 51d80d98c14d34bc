// How keys, mouse buttons and gamepad buttons bound to one input name show up in the steps
// that follow their events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/InputHandler.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"

namespace rovurivo::input {
namespace {

using testing::InputTest;
using testing::takeQueue;

struct Source {
    const char* name;
    std::function<void()> bind;  // binds "jump"
    std::function<void()> down;
    std::function<void()> up;
    // What the step after a down and an up between two steps reports.
    bool tapPressed;
    bool tapReleased;
};

std::vector<Source> sources() {
    return {
        {"key", [] { Input::define("jump", {Key::SPACE}); }, [] { Key::onKeyDown(Key::SPACE, false); },
         [] { Key::onKeyUp(Key::SPACE); }, true, true},
        {"mouse", [] { Mouse::define("jump", MouseButton::LEFT); }, [] { Mouse::onMouseDown(); },
         [] { Mouse::onMouseUp(); }, true, true},
        // A gamepad button's later event overwrites its state: a tap reads as released only.
        {"gamepad", [] { Gamepad::connect(0)->defineButton("jump", {3}); },
         [] { Gamepad::buttonDownOf(0, 3); }, [] { Gamepad::buttonUpOf(0, 3); }, false, true},
    };
}

struct Seen {
    bool check, pressed, released;
};

Seen seen() { return {Input::check("jump"), Input::pressed("jump"), Input::released("jump")}; }

class StepSemantics : public InputTest {};

TEST_F(StepSemantics, HoldAcrossStepsAndFrames) {
    for (const Source& s : sources()) {
        SCOPED_TRACE(s.name);
        Input::reset();
        s.bind();

        s.down();
        // A frame that runs no step leaves everything pending.
        Input::update();
        Seen first = seen();
        Input::postUpdate();
        // A second step in the same frame: pressed only in the first.
        Input::update();
        Seen second = seen();
        Input::postUpdate();
        EXPECT_TRUE(first.check);
        EXPECT_TRUE(first.pressed);
        EXPECT_FALSE(first.released);
        EXPECT_TRUE(second.check);
        EXPECT_FALSE(second.pressed);
        EXPECT_FALSE(second.released);

        s.up();
        Input::update();
        Seen third = seen();
        Input::postUpdate();
        Input::update();
        Seen fourth = seen();
        Input::postUpdate();
        EXPECT_FALSE(third.check);
        EXPECT_FALSE(third.pressed);
        EXPECT_TRUE(third.released);
        EXPECT_FALSE(fourth.check);
        EXPECT_FALSE(fourth.released);
    }
}

TEST_F(StepSemantics, DownAndUpBetweenTwoSteps) {
    for (const Source& s : sources()) {
        SCOPED_TRACE(s.name);
        Input::reset();
        s.bind();
        s.down();
        s.up();
        // Press entries come before release entries, in event order.
        EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "jump", "release", "jump"}));
        Input::update();
        Seen tap = seen();
        Input::postUpdate();
        EXPECT_FALSE(tap.check);
        EXPECT_EQ(tap.pressed, s.tapPressed);
        EXPECT_EQ(tap.released, s.tapReleased);
        Input::update();
        Seen after = seen();
        Input::postUpdate();
        EXPECT_FALSE(after.check || after.pressed || after.released);
    }
}

TEST_F(StepSemantics, RepeatedDownQueuesOnePress) {
    // Keyboard auto-repeat and a second mouse down without an up queue no second press.
    Input::define("jump", {Key::SPACE});
    Mouse::define("fire", MouseButton::LEFT);
    Key::onKeyDown(Key::SPACE, false);
    Key::onKeyDown(Key::SPACE, false);
    Key::onKeyDown(Key::SPACE, false);
    Mouse::onMouseDown();
    Mouse::onMouseDown();
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "jump", "press", "fire"}));
    EXPECT_EQ(Key::_pressNum, 1);
}

TEST_F(StepSemantics, UnboundNamesAndHandlerOrder) {
    EXPECT_FALSE(Input::check("nothing"));
    EXPECT_FALSE(Input::pressed("nothing"));
    EXPECT_FALSE(Input::released("nothing"));

    // One name on a key and on a mouse button: held while either is held.
    Input::define("fire", {Key::F});
    Mouse::define("fire", MouseButton::RIGHT);
    Mouse::onRightMouseDown();
    EXPECT_TRUE(Input::check("fire"));
    Mouse::onRightMouseUp();
    Key::onKeyDown(Key::F, false);
    EXPECT_TRUE(Input::check("fire"));

    ASSERT_EQ(Input::handlers.size(), 2u);
    EXPECT_EQ(Input::handlers[0], Key::handler());
    EXPECT_EQ(Input::handlers[1], Mouse::handler());
}

TEST_F(StepSemantics, UpdateWithEmptyQueueOnlyUpdatesHandlers) {
    // A handler that notes its calls and answers no query.
    struct Counting : InputHandler {
        int updates = 0, postUpdates = 0, queries = 0;
        bool checkInput(const std::string&) override { return ++queries, false; }
        bool pressedInput(const std::string&) override { return ++queries, false; }
        bool releasedInput(const std::string&) override { return ++queries, false; }
        void update() override { ++updates; }
        void postUpdate() override { ++postUpdates; }
    };
    auto counting = std::make_shared<Counting>();
    Input::handlers.push_back(counting);
    Input::update();
    EXPECT_EQ(counting->updates, 1);
    EXPECT_EQ(counting->postUpdates, 0);
    Input::postUpdate();
    EXPECT_EQ(counting->postUpdates, 1);
    EXPECT_EQ(counting->updates, 1);
    EXPECT_EQ(counting->queries, 0);
    EXPECT_TRUE(Input::get_signals().empty());
    Input::handlers.pop_back();
}

TEST_F(StepSemantics, LoneKindWithoutNameIsDropped) {
    Input::pushSignal("press");
    Input::update();
    EXPECT_TRUE(Input::get_signals().empty());
}

}  // namespace
}  // namespace rovurivo::input
