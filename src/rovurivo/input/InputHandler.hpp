#pragma once
// The common face of every entry of Input::handlers: the keyboard, the mouse and the touch
// table answer through one shared object each (their state is class-wide), each connected
// gamepad answers as itself.

#include <string>

namespace rovurivo::input {

class InputHandler {
public:
    virtual ~InputHandler() = default;

    // A control of this handler bound to the name is held now.
    virtual bool checkInput(const std::string& input) = 0;
    // A control bound to the name went down since this handler's last postUpdate.
    virtual bool pressedInput(const std::string& input) = 0;
    // A control bound to the name went up since this handler's last postUpdate.
    virtual bool releasedInput(const std::string& input) = 0;
    // Once per step, before the named-input queries of that step.
    virtual void update() = 0;
    // Once per step, after the engine update: ends the step's pressed and released states.
    virtual void postUpdate() = 0;
};

}  // namespace rovurivo::input
