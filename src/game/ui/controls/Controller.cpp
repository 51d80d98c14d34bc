// The game's input actions bound to keys and gamepad 0, and their pressed and released tests.

#include "game/ui/controls/Controller.hpp"

#include <cstdio>

#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"

namespace ui::controls {

using rovurivo::input::Gamepad;
using rovurivo::input::Input;
using rovurivo::input::Key;

const std::string Controller::LEFT = "left";
const std::string Controller::RIGHT = "right";
const std::string Controller::UP = "up";
const std::string Controller::DOWN = "down";
const std::string Controller::JUMP = "jump";
const std::string Controller::SUPERJUMP = "superjump";
const std::string Controller::KICK = "kick";
const std::string Controller::CHARGED = "charged";
const std::string Controller::CONSUMABLE = "consumable";
const std::string Controller::MODIFIER = "modifier";
const std::string Controller::TEST = "test";

std::shared_ptr<Gamepad> Controller::joy;
std::int32_t Controller::testNumber = 0;

void Controller::reset() {
    joy = nullptr;
    testNumber = 0;
}

void Controller::init() {
    joy = Gamepad::gamepad(0);

    Input::define(LEFT, {Key::A});
    Input::define(RIGHT, {Key::D});
    Input::define(UP, {Key::W});
    Input::define(DOWN, {Key::S});
    Input::define(JUMP, {Key::SPACE});
    Input::define(SUPERJUMP, {Key::SHIFT});
    Input::define(KICK, {Key::ENTER});
    Input::define(CHARGED, {Key::Q});
    Input::define(CONSUMABLE, {Key::E});
    Input::define(MODIFIER, {Key::R});
    Input::define(TEST, {Key::T});

    if (!joy) return;

    // Left stick: a negative horizontal value is left, a negative vertical value is up.
    joy->defineAxis(LEFT, 0, -1.0, -0.25);
    joy->defineAxis(RIGHT, 0, 0.25, 1.0);
    joy->defineAxis(UP, 1, -1.0, -0.25);
    joy->defineAxis(DOWN, 1, 0.25, 1.0);

    // Buttons in the platform's controller numbering: 6 start, 7 left stick click, 8 right
    // stick click, 11 d-pad up, 12 d-pad down, 13 d-pad left.
    joy->defineButton(JUMP, {8});
    joy->defineButton(SUPERJUMP, {7});
    joy->defineButton(KICK, {6});
    joy->defineButton(CHARGED, {13});
    joy->defineButton(CONSUMABLE, {12});
    joy->defineButton(MODIFIER, {11});

    std::printf("Controller.cpp:%d: %d\n", __LINE__, testNumber);
    std::fflush(stdout);
    testNumber += 1;
}

bool Controller::check(const std::string& butt) { return Input::check(butt); }
bool Controller::pressed(const std::string& butt) { return Input::pressed(butt); }
bool Controller::released(const std::string& butt) { return Input::released(butt); }

}  // namespace ui::controls
