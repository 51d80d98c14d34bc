// The game's input actions: one key each, gamepad 0's stick ranges and buttons, the trace of
// each gamepad binding, and nothing else bound.
#include <string>
#include <vector>

#include "UiFixture.hpp"

namespace uitest {
namespace {

using rovurivo::input::Gamepad;
using ui::controls::Controller;

// actionsHeld looks at nothing beyond this table, so an action left out here would go unnoticed in
// the checks that nothing else is held.
const std::vector<std::pair<std::string, int>> keyTable = {
    {"left", Key::A},        {"right", Key::D},  {"up", Key::W},           {"down", Key::S},
    {"jump", Key::SPACE},    {"superjump", Key::SHIFT}, {"kick", Key::ENTER}, {"charged", Key::Q},
    {"consumable", Key::E},  {"modifier", Key::R}, {"test", Key::T}};

// Comparing the whole returned list with a one-name list proves two things at once: that action is
// held, and no other action in keyTable is. Names come back in table order.
std::vector<std::string> actionsHeld() {
    std::vector<std::string> held;
    for (const auto& [action, key] : keyTable)
        if (Input::check(action)) held.push_back(action);
    return held;
}

TEST_F(UiTest, EachActionHasExactlyItsKey) {
    EXPECT_EQ(Controller::joy, nullptr);
    EXPECT_EQ(Controller::testNumber, 0);
    for (const auto& [action, key] : keyTable) {
        // Queried inside the input frame, as the game does during a step.
        down(key);
        Input::update();
        EXPECT_EQ(actionsHeld(), std::vector<std::string>{action}) << "key " << key;
        EXPECT_TRUE(Controller::pressed(action));
        EXPECT_EQ(Controller::check(action), Input::check(action));
        Input::postUpdate();
        // The key goes up between two input frames, so the next update is the one that must report
        // the release, with no action held any longer.
        up(key);
        Input::update();
        EXPECT_TRUE(Controller::released(action));
        EXPECT_TRUE(actionsHeld().empty());
        Input::postUpdate();
    }
    // Arrow keys and the keypad drive no action.
    for (int key : {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::NUMPAD_8}) {
        down(key);
        step();
        EXPECT_TRUE(actionsHeld().empty()) << "key " << key;
        up(key);
        step();
    }
}

TEST_F(UiTest, GamepadZeroIsBoundOnlyByALaterInit) {
    auto pad = Gamepad::connect(0);
    // Not bound yet: the pad was reported after init.
    pad->onButtonDown(8);
    step();
    EXPECT_FALSE(Input::check("jump"));
    // Let go before init, so that no button is down when the pad gets bound and the first case
    // below starts from rest.
    pad->onButtonUp(8);
    step();

    testing::internal::CaptureStdout();
    Controller::init();
    // The second call meets a pad that is already bound. It has to count and trace again, which
    // gives testNumber 2, and the button checks below then run on the twice-initialised
    // controller.
    Controller::init();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Controller::joy, pad);
    EXPECT_EQ(Controller::testNumber, 2);
    // Two trace lines, "<file>:<line>: 0" then "...: 1".
    const auto first = out.find(": 0\n");
    // An assertion that stops the test, because the next search starts from this position.
    // Starting there also proves the order of the two traces.
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find(": 1\n", first), std::string::npos) << out;

    const std::vector<std::pair<std::string, int>> buttons = {{"jump", 8},       {"superjump", 7},  {"kick", 6},
                                                              {"charged", 13},   {"consumable", 12}, {"modifier", 11}};
    for (const auto& [action, button] : buttons) {
        pad->onButtonDown(button);
        step();
        EXPECT_EQ(actionsHeld(), std::vector<std::string>{action}) << "button " << button;
        pad->onButtonUp(button);
        // A step with the button up, so that the next case does not still see this action as held.
        step();
    }
    // Face buttons, back, guide, shoulders and the right d-pad drive nothing.
    for (int button : {0, 1, 2, 3, 4, 5, 9, 10, 14}) {
        pad->onButtonDown(button);
        step();
        EXPECT_TRUE(actionsHeld().empty()) << "button " << button;
        pad->onButtonUp(button);
        step();
    }

    struct AxisCase {
        int axis;
        double value;
        std::vector<std::string> held;
    };
    // Axis 0 at -0.2 holds nothing while 0.25 already counts as right, so the two directions do
    // not begin at mirrored values: left starts somewhere from -0.5 up to, but not including,
    // -0.2.
    const std::vector<AxisCase> axes = {{0, -0.5, {"left"}}, {0, -0.2, {}},     {0, 0.25, {"right"}},
                                        {1, -1.0, {"up"}},   {1, 0.6, {"down"}}, {2, -1.0, {}},
                                        {3, 1.0, {}},        {4, 1.0, {}},      {5, 1.0, {}}};
    for (const auto& c : axes) {
        pad->onAxisMove(c.axis, c.value);
        step();
        EXPECT_EQ(actionsHeld(), c.held) << "axis " << c.axis << " at " << c.value;
        // Back to the middle before the next case. Otherwise axis 0 left at 0.25 would add "right"
        // to the list expected for axis 1.
        pad->onAxisMove(c.axis, 0);
        step();
    }
}

TEST_F(UiTest, InitWithoutGamepadWritesNoTraceAndKeepsKeys) {
    testing::internal::CaptureStdout();
    Controller::init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Controller::joy, nullptr);
    EXPECT_EQ(Controller::testNumber, 0);
    // An init that finds no pad must leave the keyboard bindings usable, shown here with one key.
    down(Key::SPACE);
    step();
    EXPECT_EQ(actionsHeld(), std::vector<std::string>{"jump"});
}

}  // namespace
}  // namespace uitest
