// The keyboard and mouse adapters over a free-standing stage: the key-code correction table,
// the shift flag, keys held across a focus loss, mouse buttons, wheel and presence.
#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "rovurivo/_internal/KeyInput.hpp"
#include "rovurivo/_internal/MouseInput.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"

using platform::events::Event;
using platform::events::KeyboardEvent;
using platform::events::MouseEvent;
using rovurivo::_internal::KeyInput;
using rovurivo::_internal::MouseInput;
using rovurivo::input::Input;
using rovurivo::input::Key;
using rovurivo::input::Mouse;

namespace {

class InputAdapterTest : public ::testing::Test {
protected:
    // The table is emptied before KeyInput::init, so the 51 entries counted below come from this
    // set-up. The sprite is put on the stage before the adapters start, because the helpers send
    // their events to the stage and not to the sprite.
    void SetUp() override {
        Input::init();
        Key::init();
        Mouse::init();
        KeyInput::_nativeCorrection.clear();
        stage = std::make_shared<platform::display::Stage>(1280, 720);
        app = std::make_shared<platform::display::Sprite>();
        stage->addChild(app);
        KeyInput::init(*app);
        MouseInput::init(*app);
    }

    // The character code comes before the key code, as in the event's constructor. The correction
    // depends on both, so swapping them selects another key.
    void key(const std::string& type, std::uint32_t charCode, std::uint32_t keyCode, bool shift = false) {
        KeyboardEvent e(type, charCode, keyCode, shift);
        stage->dispatchEvent(e);
    }
    void mouse(const std::string& type, int delta = 0) {
        MouseEvent e(type, 0, 0, delta);
        stage->dispatchEvent(e);
    }

    std::shared_ptr<platform::display::Stage> stage;
    std::shared_ptr<platform::display::Sprite> app;
};

TEST_F(InputAdapterTest, CorrectionTable) {
    EXPECT_EQ(KeyInput::_nativeCorrection.size(), 51u);
    // One pair as the platform delivers it and the code the engine should see, where -1 means that
    // the key is dropped.
    struct Case {
        std::uint32_t charCode, keyCode;
        int reported;
    };
    // The same key code can mean different keys depending on its character: 65 with 97 is A, with
    // 0 it is END and with 49 it is NUMPAD_1.
    const Case cases[] = {
        {101, 69, Key::E},  // a letter with its character: not in the table
        {97, 65, Key::A},   {122, 90, Key::Z},   {65, 65, Key::A},
        {0, 69, -1},        // dropped
        {0, 65, Key::END},  {0, 72, Key::UP},    {0, 73, Key::PAGE_UP},
        {0, 80, Key::F1},   {0, 90, Key::F11},   {49, 65, Key::NUMPAD_1}, {57, 73, Key::NUMPAD_9},
        {49, 38, Key::DIGIT_1},                  // the pair rewrites the code
        {0, 38, Key::UP},   {44, 266, Key::NUMPAD_DECIMAL},          {46, 266, Key::NUMPAD_DECIMAL},
        {0, 266, Key::DELETE},                   {123, 222, Key::LEFT_SQUARE_BRACKET},
        {48, 64, Key::NUMPAD_0},                 {0, 91, 91},        // not in the table
        {0, 123, Key::F12},                      // F12 and up keep their own codes
    };
    for (const auto& c : cases) {
        // Asks the correction directly without dispatching the event, so the key state is not
        // touched.
        KeyboardEvent e(KeyboardEvent::KEY_DOWN, c.charCode, c.keyCode);
        EXPECT_EQ(KeyInput::keyCode(e), c.reported) << c.charCode << "_" << c.keyCode;
    }
}

TEST_F(InputAdapterTest, KeyEventsReachTheKeyState) {
    // Key code 38 without a character would be UP. With character 49 it must press DIGIT_1 and
    // leave UP alone, and the key-up has to go through the same correction to release the right
    // key.
    key(KeyboardEvent::KEY_DOWN, 49, 38);
    EXPECT_TRUE(Key::check(Key::DIGIT_1));
    EXPECT_FALSE(Key::check(Key::UP));
    key(KeyboardEvent::KEY_UP, 49, 38);
    EXPECT_FALSE(Key::check(Key::DIGIT_1));
    EXPECT_EQ(Key::_releaseNum, 1);

    // The shift flag travels with a key-down: a shifted letter types upper case.
    Key::keyString.clear();
    key(KeyboardEvent::KEY_DOWN, 65, 65, true);
    key(KeyboardEvent::KEY_UP, 65, 65, true);
    key(KeyboardEvent::KEY_DOWN, 98, 66, false);
    EXPECT_EQ(Key::keyString, "Ab");
    EXPECT_EQ(Key::lastKey, Key::B);

    // The pair the table drops reaches the key state neither down nor up.
    key(KeyboardEvent::KEY_DOWN, 0, 69);
    EXPECT_FALSE(Key::check(Key::E));
    EXPECT_EQ(Key::lastKey, Key::B);
    // Compared with a snapshot because the releases above have already raised the counter.
    const auto releases = Key::_releaseNum;
    key(KeyboardEvent::KEY_UP, 0, 69);
    EXPECT_EQ(Key::_releaseNum, releases);
}

TEST_F(InputAdapterTest, HeldKeysAreLetGoWhenFocusIsLost) {
    // LEFT is bound to a named input and A is not, so the test covers both the raw key state and
    // the input built on it.
    Input::define("left", {Key::LEFT});
    key(KeyboardEvent::KEY_DOWN, 0, Key::LEFT);
    key(KeyboardEvent::KEY_DOWN, 97, Key::A);
    Input::update();
    ASSERT_TRUE(Input::check("left"));
    Input::postUpdate();

    // No key-up is sent for either key. Losing focus alone has to release them, otherwise they
    // would stay down for as long as the window is inactive.
    Event deactivate(Event::DEACTIVATE);
    stage->dispatchEvent(deactivate);
    EXPECT_FALSE(Key::check(Key::LEFT));
    EXPECT_FALSE(Key::check(Key::A));
    EXPECT_EQ(Key::_keyNum, 0);
    // The named input notices the release at the next update and reports it as it would a normal
    // key-up.
    Input::update();
    EXPECT_FALSE(Input::check("left"));
    EXPECT_TRUE(Input::released("left"));
    Input::postUpdate();

    // The key-up that the platform may still deliver later changes nothing.
    key(KeyboardEvent::KEY_UP, 0, Key::LEFT);
    // The held count must stay at 0 and not fall to -1, and the next update must not report a
    // second release.
    EXPECT_EQ(Key::_keyNum, 0);
    Input::update();
    EXPECT_FALSE(Input::released("left"));
}

TEST_F(InputAdapterTest, MouseButtonsWheelAndPresence) {
    mouse(MouseEvent::MOUSE_DOWN);
    EXPECT_TRUE(Mouse::mouseDown);
    mouse(MouseEvent::MOUSE_UP);
    EXPECT_FALSE(Mouse::mouseDown);
    // Still set because no input update runs between the event and this check.
    EXPECT_TRUE(Mouse::mouseUp);
    // Right and middle are held together to show that each button has its own flag.
    mouse(MouseEvent::RIGHT_MOUSE_DOWN);
    mouse(MouseEvent::MIDDLE_MOUSE_DOWN);
    EXPECT_TRUE(Mouse::rightMouseDown);
    EXPECT_TRUE(Mouse::middleMouseDown);
    mouse(MouseEvent::RIGHT_MOUSE_UP);
    mouse(MouseEvent::MIDDLE_MOUSE_UP);
    EXPECT_FALSE(Mouse::rightMouseDown);
    EXPECT_FALSE(Mouse::middleMouseDown);

    mouse(MouseEvent::MOUSE_WHEEL, -3);
    EXPECT_TRUE(Mouse::mouseWheel);
    // The sign must survive, since it carries the direction of the turn.
    EXPECT_EQ(Mouse::_mouseWheelDelta, -3);

    // Leaving clears the presence flag, and any later move sets it again without a separate enter
    // event.
    mouse(MouseEvent::MOUSE_LEAVE);
    EXPECT_FALSE(Mouse::_mouseOnScreen);
    mouse(MouseEvent::MOUSE_MOVE);
    EXPECT_TRUE(Mouse::_mouseOnScreen);
}

}  // namespace
