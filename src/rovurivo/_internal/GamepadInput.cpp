// The gamepad adapter's device arrivals, removals and axis moves.

#include "rovurivo/_internal/GamepadInput.hpp"

#include "platform/ui/Gamepad.hpp"
#include "rovurivo/input/Gamepad.hpp"

namespace rovurivo::_internal {

using rovurivo::input::Gamepad;

void GamepadInput::init(platform::display::DisplayObject&) {
    platform::ui::Gamepad::onConnect().add(&GamepadInput::onJoyDeviceAdded);
    // A copy: adding a device may not change the platform's table, but the walk stays valid.
    const auto devices = platform::ui::Gamepad::devices();
    for (const auto& [id, device] : devices) onJoyDeviceAdded(device);
}

void GamepadInput::onJoyDeviceAdded(const std::shared_ptr<platform::ui::Gamepad>& limeGamepad) {
    if (!limeGamepad) return;
    // Stores the new gamepad under the device's id (retiring a stale one still stored there),
    // counts it, makes it an input handler and announces it.
    const std::shared_ptr<Gamepad> joy = Gamepad::connect(limeGamepad->id);
    const std::weak_ptr<Gamepad> pad = joy;
    const std::weak_ptr<platform::ui::Gamepad> device = limeGamepad;
    limeGamepad->onButtonUp.add([pad](int button) {
        if (auto j = pad.lock()) j->onButtonUp(button);
    });
    limeGamepad->onButtonDown.add([pad](int button) {
        if (auto j = pad.lock()) j->onButtonDown(button);
    });
    limeGamepad->onAxisMove.add([device](int axis, double value) {
        if (auto d = device.lock()) onJoyAxisMove(*d, axis, value);
    });
    limeGamepad->onDisconnect.add([device]() {
        if (auto d = device.lock()) onJoyDeviceRemoved(*d);
    });
}

void GamepadInput::onJoyAxisMove(const platform::ui::Gamepad& limeGamepad, int axis, double value) {
    if (const std::shared_ptr<Gamepad> joy = Gamepad::gamepad(limeGamepad.id)) joy->onAxisMove(axis, value);
}

void GamepadInput::onJoyDeviceRemoved(const platform::ui::Gamepad& limeGamepad) {
    Gamepad::disconnect(limeGamepad.id);
}

}  // namespace rovurivo::_internal
