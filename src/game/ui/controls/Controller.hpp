#pragma once
// The names of the game's input actions and their bindings to keys and to gamepad 0.

#include <cstdint>
#include <memory>
#include <string>

#include "rovurivo/input/Gamepad.hpp"

namespace ui::controls {

// How the player character reads the actions (it only reads them under Cardinal).
enum class ControlScheme { Cardinal = 0, NumpadJoystick = 1, Pedals = 2 };

class Controller {
public:
    Controller() = delete;

    static const std::string LEFT;
    static const std::string RIGHT;
    static const std::string UP;
    static const std::string DOWN;
    static const std::string JUMP;
    static const std::string SUPERJUMP;
    static const std::string KICK;
    static const std::string CHARGED;
    static const std::string CONSUMABLE;
    static const std::string MODIFIER;
    static const std::string TEST;

    // The gamepad found by the last init, or null.
    static std::shared_ptr<rovurivo::input::Gamepad> joy;
    // Number of init runs that found a gamepad.
    static std::int32_t testNumber;

    // Binds every action to its key and, when gamepad 0 is known, to its stick range or
    // button; writes a trace line with testNumber for each gamepad bound.
    static void init();
    // Start-up values of joy and testNumber (for a clean state in tests).
    static void reset();

    static bool check(const std::string& butt);
    static bool pressed(const std::string& butt);
    static bool released(const std::string& butt);
};

}  // namespace ui::controls
