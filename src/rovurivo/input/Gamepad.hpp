#pragma once
// One connected game controller: the state of its buttons and axes as the platform reports
// them, the bindings of named inputs to its buttons and to value ranges of its axes, and its
// entry in Input::handlers. Class-wide: the registry of connected gamepads by device id, their
// count, the axis dead zone and the connect and disconnect signals.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dynamic/Object.hpp"
#include "rovurivo/Signal.hpp"
#include "rovurivo/input/InputHandler.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

// One value range of one axis that triggers an input; minValue <= maxValue. The same record
// sits in the input's list and in the axis's list.
struct AxisDef {
    int axis = 0;
    double minValue = 0;
    double maxValue = 1;
    std::string input;
};

class Gamepad final : public dynamic::Object, public InputHandler {
public:
    // Makes the members listed for by-name access reachable.
    static void registerClass(dynamic::Registry& registry);

    // Button states held in `buttons`.
    static constexpr int UP = 0;
    static constexpr int HELD = 1;
    static constexpr int PRESSED = 2;
    static constexpr int RELEASED = -1;

    struct Hat {
        int x = 0;
        int y = 0;
    };

    // Axis values whose magnitude is strictly below this count as 0.
    static double deadZone;
    // The connected gamepads by the platform's device id.
    static std::unordered_map<int, std::shared_ptr<Gamepad>> gamepads;
    // Connections minus disconnections.
    static int gamepadCount;
    static Signal1<std::shared_ptr<Gamepad>> onConnect;
    static Signal1<std::shared_ptr<Gamepad>> onDisconnect;

    // Sets the start-up state: no gamepads, dead zone 0.15, signals without callbacks.
    static void init();

    // A new gamepad for a device, connected, with empty state; registered nowhere.
    static std::shared_ptr<Gamepad> create(int id);
    explicit Gamepad(int id);

    // The connected gamepad of that device id, or null.
    static std::shared_ptr<Gamepad> gamepad(int id);

    // Registration of a controller that the platform reports connected: a new gamepad is
    // stored under its id, counted, appended to Input::handlers and announced by onConnect.
    // A gamepad still registered under the same id is disconnected first, so no stale
    // handler keeps its held buttons.
    static std::shared_ptr<Gamepad> connect(int id);
    // Retirement of a controller that the platform reports gone: the gamepad of that id is
    // marked disconnected, unregistered, uncounted, taken out of Input::handlers and
    // announced by onDisconnect. An id without a gamepad changes nothing.
    static void disconnect(int id);
    // Controller events routed by device id; an id without a gamepad is ignored.
    static void buttonDownOf(int id, int button);
    static void buttonUpOf(int id, int button);
    static void axisMoveOf(int id, int axis, double value);

    int id;
    bool connected = true;
    std::unordered_map<int, int> buttons;
    std::unordered_map<int, double> axis;
    std::unordered_map<int, double> lastAxis;
    Hat hat;
    std::unordered_map<std::string, std::vector<int>> _control;
    std::unordered_map<int, std::vector<std::string>> _buttonMap;
    std::vector<int> _allButtons;
    std::unordered_map<std::string, std::vector<std::shared_ptr<AxisDef>>> _axisControl;
    std::unordered_map<int, std::vector<std::shared_ptr<AxisDef>>> _axisMap;
    std::vector<int> _allAxes;

    // InputHandler
    void update() override;
    void postUpdate() override;
    bool checkInput(const std::string& input) override;
    bool pressedInput(const std::string& input) override;
    bool releasedInput(const std::string& input) override;

    // Bindings.
    void defineButton(const std::string& input, const std::vector<int>& buttonList);
    void defineAxis(const std::string& input, int axisNumber, double minValue = 0,
                    double maxValue = 1);

    // Single controls.
    bool check(int button) const;
    bool pressed(int button) const;
    bool released(int button) const;
    bool checkAxis(const AxisDef& def) const;
    bool checkLastAxis(const AxisDef& def) const;
    bool pressedAxis(const AxisDef& def) const;
    bool releasedAxis(const AxisDef& def) const;
    double getAxis(int axisNumber) const;

    // Controller events.
    void onButtonDown(int button);
    void onButtonUp(int button);
    void onAxisMove(int axisNumber, double value);
};

}  // namespace rovurivo::input
