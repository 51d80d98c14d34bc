// The gamepad adapter over platform devices: a device connecting reaches the engine's
// `Gamepad` registry and handler list, its buttons and axes reach its own gamepad only, and a
// disconnection undoes it all.
#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/ui/Gamepad.hpp"
#include "rovurivo/_internal/GamepadInput.hpp"
#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Input.hpp"

using rovurivo::_internal::GamepadInput;
using rovurivo::input::Gamepad;
using rovurivo::input::Input;
using Device = platform::ui::Gamepad;

namespace {

class GamepadInputTest : public ::testing::Test {
protected:
    // The adapter goes in last, on top of freshly reset device and input state, so pads from an
    // earlier test cannot affect the counts.
    void SetUp() override {
        Device::reset();
        Input::init();
        GamepadInput::init(sprite);
    }
    void TearDown() override {
        Device::reset();
        Input::init();
    }
    // The handler list holds base class pointers, so the pad is converted before the comparison.
    // The match is by identity, not by id.
    static bool isHandler(const std::shared_ptr<Gamepad>& pad) {
        return std::find(Input::handlers.begin(), Input::handlers.end(),
                         std::static_pointer_cast<rovurivo::input::InputHandler>(pad)) != Input::handlers.end();
    }

    platform::display::Sprite sprite;
};

TEST_F(GamepadInputTest, ConnectButtonsAxesDisconnect) {
    std::vector<std::shared_ptr<Gamepad>> connected, disconnected;
    bool storedWhenAnnounced = false;
    // Checks the registry and the handler list from inside the callback, because both must be
    // complete before the game hears of the pad. The flag is overwritten at each connection and so
    // reports the last one.
    Gamepad::onConnect.bind([&](std::shared_ptr<Gamepad> pad) {
        connected.push_back(pad);
        storedWhenAnnounced = Gamepad::gamepad(pad->id) == pad && isHandler(pad);
    });
    Gamepad::onDisconnect.bind([&](std::shared_ptr<Gamepad> pad) { disconnected.push_back(pad); });

    auto zero = std::make_shared<Device>(0, nullptr, "pad zero");
    auto one = std::make_shared<Device>(1, nullptr, "pad one");
    Device::onConnect().dispatch(zero);  // as the platform announces a device
    Device::onConnect().dispatch(one);
    ASSERT_EQ(connected.size(), 2u);
    EXPECT_TRUE(storedWhenAnnounced);
    EXPECT_EQ(Gamepad::gamepadCount, 2);
    auto pad0 = Gamepad::gamepad(0), pad1 = Gamepad::gamepad(1);
    ASSERT_TRUE(pad0 && pad1);

    // Defined with no keys, so a press of "jump" can only come from the button given to pad0.
    Input::define("jump", {});
    pad0->defineButton("jump", {11});
    zero->onButtonDown.dispatch(11);  // DPAD_UP, passed through unchanged
    EXPECT_TRUE(pad0->check(11));
    EXPECT_FALSE(pad1->check(11));
    // The button's event changes the pad at once, but the named input is asked between update and
    // postUpdate, as within a game frame.
    Input::update();
    EXPECT_TRUE(Input::pressed("jump"));
    Input::postUpdate();
    zero->onButtonUp.dispatch(11);
    EXPECT_FALSE(pad0->check(11));

    one->onAxisMove.dispatch(1, -0.75);
    EXPECT_DOUBLE_EQ(pad1->getAxis(1), -0.75);
    EXPECT_DOUBLE_EQ(pad0->getAxis(1), 0);

    // Delivered through the device's own signal. The local pad0 still holds the engine gamepad, so
    // its absence from the handler list can be checked after removal.
    zero->onDisconnect.dispatch();
    ASSERT_EQ(disconnected.size(), 1u);
    EXPECT_EQ(disconnected[0], connected[0]);
    EXPECT_FALSE(disconnected[0]->connected);
    EXPECT_EQ(Gamepad::gamepad(0), nullptr);
    EXPECT_EQ(Gamepad::gamepadCount, 1);
    EXPECT_FALSE(isHandler(pad0));
    // Late events of the removed device reach nothing.
    zero->onAxisMove.dispatch(0, 1);
    // A second disconnection must not lower the count again to 0 or announce the pad twice.
    zero->onDisconnect.dispatch();
    EXPECT_EQ(Gamepad::gamepadCount, 1);
    EXPECT_EQ(disconnected.size(), 1u);

    // Both callbacks refer to locals of this test while the signals are static, so they are
    // unbound before the locals disappear.
    Gamepad::onConnect.clear();
    Gamepad::onDisconnect.clear();
}

TEST_F(GamepadInputTest, ReconnectUnderTheSameIdLeavesNoStaleGamepad) {
    auto first = std::make_shared<Device>(3, nullptr, "pad");
    GamepadInput::onJoyDeviceAdded(first);
    auto old = Gamepad::gamepad(3);
    // Button 0 stays down on the first device and no disconnection is sent. The second device with
    // id 3 must replace the old gamepad and start with nothing pressed. Holding `old` also keeps
    // its address from being reused, so the comparison with `fresh` is meaningful.
    first->onButtonDown.dispatch(0);
    auto again = std::make_shared<Device>(3, nullptr, "pad");
    GamepadInput::onJoyDeviceAdded(again);
    EXPECT_EQ(Gamepad::gamepadCount, 1);
    EXPECT_FALSE(isHandler(old));
    auto fresh = Gamepad::gamepad(3);
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->check(0)) << "no buttons carried over";
}

}  // namespace
