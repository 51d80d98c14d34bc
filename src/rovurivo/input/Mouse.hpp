#pragma once
// The mouse: held, up, pressed-this-step and released-this-step flags of the left, right and
// middle buttons, the last wheel movement, whether the pointer is over the window, the pointer
// position on the engine's screen, and the binding of buttons to named inputs. All state is
// class-wide; the mouse's entry in Input::handlers comes second, after the keyboard.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rovurivo/input/InputHandler.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

// Button numbers; any other integer names no button.
struct MouseButton {
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int MIDDLE = 3;
};

class Mouse {
public:
    // Makes the members listed for by-name access reachable.
    static void registerClass(dynamic::Registry& registry);

    Mouse() = delete;

    static bool mouseDown;
    static bool mouseUp;  // released and not pressed since; false until the first release
    static bool mousePressed;
    static bool mouseReleased;
    static bool rightMouseDown;
    static bool rightMouseUp;
    static bool rightMousePressed;
    static bool rightMouseReleased;
    static bool middleMouseDown;
    static bool middleMouseUp;
    static bool middleMousePressed;
    static bool middleMouseReleased;
    static bool mouseWheel;  // a wheel movement waits to be read
    static int _mouseWheelDelta;
    static bool _mouseOnScreen;
    static std::unordered_map<std::string, int> _control;               // name -> its button
    static std::unordered_map<int, std::vector<std::string>> _buttonMap;  // button -> names

    // Sets the start-up state: every flag false, pointer on screen, no bindings.
    static void init();

    // The mouse's entry in Input::handlers.
    static const std::shared_ptr<InputHandler>& handler();

    // Pointer position on the engine's screen: (stage pointer - screen offset) / screen
    // scale, truncated toward zero. No camera applies.
    static int get_mouseX();
    static int get_mouseY();
    static bool get_mouseOnScreen();
    // A consuming read: the pending wheel delta once, then 0 until the wheel moves again.
    static int get_mouseWheelDelta();

    static bool check(int button);
    static bool pressed(int button);
    static bool released(int button);
    static void define(const std::string& input, int button);

    static bool checkInput(const std::string& input);
    static bool pressedInput(const std::string& input);
    static bool releasedInput(const std::string& input);
    static void update();
    static void postUpdate();

    // Button and wheel events, delivered by the platform's mouse adapter between steps.
    static void onMouseDown();
    static void onMouseUp();
    static void onRightMouseDown();
    static void onRightMouseUp();
    static void onMiddleMouseDown();
    static void onMiddleMouseUp();
    static void onMouseWheel(int delta);

    // Show or hide the system mouse cursor.
    static void showCursor();
    static void hideCursor();
};

}  // namespace rovurivo::input
