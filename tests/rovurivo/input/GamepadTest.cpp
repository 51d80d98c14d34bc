// Gamepad buttons and axis ranges, connection and disconnection.
#include <memory>
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/input/gamepads/PS3Gamepad.hpp"

namespace rovurivo::input {
namespace {

using testing::InputTest;
using testing::takeQueue;

class GamepadTest : public InputTest {};

TEST_F(GamepadTest, DeadZoneIsStrict) {
    const std::vector<std::pair<double, double>> cases = {
        {0.15, 0.15}, {0.1499, 0.0}, {-0.15, -0.15}, {-0.1499, 0.0}, {1.0, 1.0}, {0.0, 0.0}};
    auto pad = Gamepad::create(0);
    for (const auto& [raw, stored] : cases) {
        pad->onAxisMove(0, raw);
        EXPECT_EQ(pad->axis[0], stored) << "raw " << raw;
    }
}

TEST_F(GamepadTest, RangeEndsAreInclusive) {
    auto pad = Gamepad::create(0);
    const AxisDef left{0, -1, -0.25, "left"};
    const std::vector<std::pair<double, bool>> cases = {
        {-1, true}, {-0.25, true}, {-0.5, true}, {-0.2499, false}, {-1.0001, false}, {0.5, false}};
    for (const auto& [value, inside] : cases) {
        pad->onAxisMove(0, value);
        EXPECT_EQ(pad->checkAxis(left), inside) << "value " << value;
    }
}

TEST_F(GamepadTest, DefineAxisOrdersTheRange) {
    auto pad = Gamepad::create(0);
    pad->defineAxis("swap", 0, 1, -1);
    pad->defineAxis("default", 1);
    const AxisDef& swapped = *pad->_axisControl["swap"][0];
    const AxisDef& plain = *pad->_axisControl["default"][0];
    EXPECT_EQ(swapped.minValue, -1);
    EXPECT_EQ(swapped.maxValue, 1);
    EXPECT_EQ(plain.minValue, 0);
    EXPECT_EQ(plain.maxValue, 1);
    // The same record sits in both lists.
    EXPECT_EQ(pad->_axisMap[0][0], pad->_axisControl["swap"][0]);
}

TEST_F(GamepadTest, AxisPressesAndReleases) {
    auto pad = Gamepad::connect(0);
    pad->defineAxis("left", 0, -1, -0.25);
    pad->defineAxis("centre", 1, -0.5, 0.5);

    // Every in-range event queues a press, also when the axis was already inside.
    pad->onAxisMove(0, -0.8);
    pad->onAxisMove(0, -0.9);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "left", "press", "left"}));
    Input::update();
    EXPECT_TRUE(Input::pressed("left"));  // no last value yet: pressed equals in range
    EXPECT_TRUE(Input::check("left"));
    Input::postUpdate();
    Input::update();
    EXPECT_FALSE(Input::pressed("left"));
    EXPECT_TRUE(Input::check("left"));

    // Outside: a release for each event while the value of the last postUpdate was inside.
    pad->onAxisMove(0, 0.0);
    pad->onAxisMove(0, 0.3);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"release", "left", "release", "left"}));
    EXPECT_TRUE(Input::released("left"));
    Input::postUpdate();
    pad->onAxisMove(0, 0.1);
    EXPECT_TRUE(takeQueue().empty());

    // A range holding 0: every event inside the dead zone presses it.
    pad->onAxisMove(1, 0.05);
    pad->onAxisMove(1, -0.1);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "centre", "press", "centre"}));

    // Two equal definitions queue two presses per event.
    pad->defineAxis("twice", 2, 0.5, 1);
    pad->defineAxis("twice", 2, 0.5, 1);
    pad->onAxisMove(2, 0.7);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "twice", "press", "twice"}));
}

TEST_F(GamepadTest, GetAxisFollowsTheCurrentDeadZone) {
    auto pad = Gamepad::create(0);
    EXPECT_EQ(pad->getAxis(4), 0);
    pad->onAxisMove(4, 0.3);
    EXPECT_EQ(pad->getAxis(4), 0.3);
    Gamepad::deadZone = 0.5;
    EXPECT_EQ(pad->getAxis(4), 0);
    EXPECT_TRUE(pad->checkAxis(AxisDef{4, 0.25, 1, "x"}));
}

TEST_F(GamepadTest, ButtonBindingsAndStates) {
    auto pad = Gamepad::connect(0);
    pad->defineButton("kick", {8});
    pad->defineButton("kick", {1});
    pad->defineAxis("kick", 0, 0.5, 1);
    pad->onButtonDown(8);
    EXPECT_TRUE(takeQueue().empty());
    EXPECT_FALSE(pad->checkInput("kick"));
    pad->onButtonDown(1);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "kick"}));
    EXPECT_TRUE(pad->checkInput("kick"));
    EXPECT_TRUE(pad->pressedInput("kick"));

    // Held after a step; a second down presses it again for one step.
    pad->postUpdate();
    EXPECT_TRUE(pad->check(1));
    EXPECT_FALSE(pad->pressed(1));
    pad->onButtonDown(1);
    EXPECT_TRUE(pad->pressed(1));

    // An empty list removes the buttons and keeps the axis range.
    pad->defineButton("kick", {});
    EXPECT_FALSE(pad->checkInput("kick"));
    pad->onAxisMove(0, 0.9);
    EXPECT_TRUE(pad->checkInput("kick"));

    // A button-up without an earlier event (held while the controller connected): released
    // for a step, then up, then pressed normally.
    using gamepads::PS3Gamepad;
    pad->onButtonUp(PS3Gamepad::X_BUTTON);
    EXPECT_TRUE(pad->released(PS3Gamepad::X_BUTTON));
    EXPECT_FALSE(pad->check(PS3Gamepad::X_BUTTON));
    pad->postUpdate();
    EXPECT_FALSE(pad->released(PS3Gamepad::X_BUTTON));
    EXPECT_EQ(pad->buttons[PS3Gamepad::X_BUTTON], Gamepad::UP);
    pad->onButtonDown(PS3Gamepad::X_BUTTON);
    EXPECT_TRUE(pad->pressed(PS3Gamepad::X_BUTTON));
    EXPECT_EQ(pad->_allButtons, (std::vector<int>{8, 1, PS3Gamepad::X_BUTTON}));
}

TEST_F(GamepadTest, ConnectAndDisconnect) {
    std::vector<std::string> events;
    Gamepad::onConnect.bind([&](std::shared_ptr<Gamepad> p) { events.push_back("+" + std::to_string(p->id)); });
    Gamepad::onDisconnect.bind([&](std::shared_ptr<Gamepad> p) { events.push_back("-" + std::to_string(p->id)); });

    auto pad = Gamepad::connect(0);
    pad->defineButton("jump", {0});
    EXPECT_EQ(Input::handlers,
              (std::vector<std::shared_ptr<InputHandler>>{Key::handler(), Mouse::handler(), pad}));
    EXPECT_EQ(Gamepad::gamepad(0), pad);
    EXPECT_EQ(Gamepad::gamepadCount, 1);
    pad->onButtonDown(0);
    EXPECT_TRUE(Input::check("jump"));

    Gamepad::disconnect(0);
    EXPECT_FALSE(pad->connected);
    EXPECT_EQ(Gamepad::gamepad(0), nullptr);
    EXPECT_EQ(Gamepad::gamepadCount, 0);
    EXPECT_EQ(Input::handlers,
              (std::vector<std::shared_ptr<InputHandler>>{Key::handler(), Mouse::handler()}));
    EXPECT_FALSE(Input::check("jump"));
    EXPECT_TRUE(pad->check(0));  // the object keeps its state

    // The same controller again: a fresh gamepad without bindings.
    auto again = Gamepad::connect(0);
    EXPECT_NE(again, pad);
    again->onButtonDown(0);
    EXPECT_FALSE(again->checkInput("jump"));
    EXPECT_EQ(events, (std::vector<std::string>{"+0", "-0", "+0"}));
}

TEST_F(GamepadTest, ReconnectUnderTheSameIdRetiresTheOldPad) {
    auto stale = Gamepad::connect(3);
    stale->defineButton("jump", {0});
    Gamepad::buttonDownOf(3, 0);
    int disconnects = 0;
    Gamepad::onDisconnect.bind([&](std::shared_ptr<Gamepad> p) {
        EXPECT_EQ(p, stale);
        ++disconnects;
    });

    // The platform reports the id again without a disconnection in between.
    auto fresh = Gamepad::connect(3);
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(stale->connected);
    EXPECT_EQ(Gamepad::gamepadCount, 1);
    EXPECT_EQ(Input::handlers.size(), 3u);
    EXPECT_EQ(Input::handlers.back(), fresh);
    // No held button left behind in the handler list.
    fresh->defineButton("jump", {0});
    EXPECT_FALSE(Input::check("jump"));
}

TEST_F(GamepadTest, EventsForUnknownIdsAreIgnored) {
    Gamepad::axisMoveOf(7, 0, 1.0);
    Gamepad::buttonDownOf(7, 0);
    Gamepad::buttonUpOf(7, 0);
    Gamepad::disconnect(7);
    EXPECT_EQ(Gamepad::gamepadCount, 0);
    EXPECT_EQ(Input::handlers.size(), 2u);

    auto pad = Gamepad::connect(1);
    Gamepad::disconnect(1);
    Gamepad::disconnect(1);  // a second report of the same disconnection
    EXPECT_EQ(Gamepad::gamepadCount, 0);
    Gamepad::axisMoveOf(1, 0, 1.0);
    EXPECT_TRUE(pad->axis.empty());
}

TEST_F(GamepadTest, EitherOfTwoPadsAnswers) {
    auto a = Gamepad::connect(0);
    auto b = Gamepad::connect(1);
    a->defineButton("jump", {0});
    b->defineButton("jump", {5});
    b->onButtonDown(5);
    EXPECT_TRUE(Input::check("jump"));
    b->onButtonUp(5);
    a->onButtonDown(0);
    EXPECT_TRUE(Input::check("jump"));
    a->onButtonUp(0);
    EXPECT_FALSE(Input::check("jump"));
}

}  // namespace
}  // namespace rovurivo::input
