#pragma once
// The gamepad adapter: one engine `Gamepad` per connected platform device, under the device's
// id. The device's buttons go straight to it, its axes through the adapter; it is a named-input
// handler while connected and is announced through `Gamepad::onConnect` / `onDisconnect`.

#include <memory>

namespace platform::display {
class DisplayObject;
}
namespace platform::ui {
class Gamepad;
}

namespace rovurivo::_internal {

class GamepadInput {
public:
    GamepadInput() = delete;

    // Listens for devices that connect from now on, then adds those connected already.
    static void init(platform::display::DisplayObject& app);
    static void onJoyDeviceAdded(const std::shared_ptr<platform::ui::Gamepad>& limeGamepad);
    static void onJoyAxisMove(const platform::ui::Gamepad& limeGamepad, int axis, double value);
    static void onJoyDeviceRemoved(const platform::ui::Gamepad& limeGamepad);
};

}  // namespace rovurivo::_internal
