#pragma once
// The keyboard: the engine's key-code numbering, the state of every key (held, went down in
// this step, went up in this step), the bindings of input names to keys, the text typed so
// far, and the keyboard's entry in the named-input handler list. All state is class-wide.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rovurivo/input/InputHandler.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::input {

class Key {
public:
    // Makes the members listed for by-name access reachable.
    static void registerClass(dynamic::Registry& registry);

    Key() = delete;

    // Key codes. A negative code (ANY) stands for any key; codes without a constant are valid
    // keys all the same.
    static constexpr int ANY = -1;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int ENTER = 13;
    static constexpr int COMMAND = 15;
    static constexpr int CONTROL = 17;
    static constexpr int SPACE = 32;
    static constexpr int SHIFT = 16;
    static constexpr int BACKSPACE = 8;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int DELETE = 46;
    static constexpr int END = 35;
    static constexpr int ESCAPE = 27;
    static constexpr int HOME = 36;
    static constexpr int INSERT = 45;
    static constexpr int TAB = 9;
    static constexpr int PAGE_DOWN = 34;
    static constexpr int PAGE_UP = 33;
    static constexpr int LEFT_SQUARE_BRACKET = 219;
    static constexpr int RIGHT_SQUARE_BRACKET = 221;
    static constexpr int TILDE = 192;

    static constexpr int A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73,
                         J = 74, K = 75, L = 76, M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82,
                         S = 83, T = 84, U = 85, V = 86, W = 87, X = 88, Y = 89, Z = 90;

    static constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118,
                         F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123, F13 = 124,
                         F14 = 125, F15 = 126;

    static constexpr int DIGIT_0 = 48, DIGIT_1 = 49, DIGIT_2 = 50, DIGIT_3 = 51, DIGIT_4 = 52,
                         DIGIT_5 = 53, DIGIT_6 = 54, DIGIT_7 = 55, DIGIT_8 = 56, DIGIT_9 = 57;

    static constexpr int NUMPAD_0 = 96, NUMPAD_1 = 97, NUMPAD_2 = 98, NUMPAD_3 = 99,
                         NUMPAD_4 = 100, NUMPAD_5 = 101, NUMPAD_6 = 102, NUMPAD_7 = 103,
                         NUMPAD_8 = 104, NUMPAD_9 = 105;

    static constexpr int NUMPAD_ADD = 107;
    static constexpr int NUMPAD_DECIMAL = 110;
    static constexpr int NUMPAD_DIVIDE = 111;
    static constexpr int NUMPAD_ENTER = 108;
    static constexpr int NUMPAD_MULTIPLY = 106;
    static constexpr int NUMPAD_SUBTRACT = 109;

    // Typed text: letters, digits and spaces; Backspace removes the last character.
    static std::string keyString;
    // The code of the latest key-down, repeats included.
    static int lastKey;
    // Above this length the oldest typed character is dropped before a new one is appended.
    static int kKeyStringMax;

    static std::unordered_map<int, bool> _key;  // per code: held (false after release)
    static int _keyNum;                         // number of keys held
    static std::vector<int> _press;             // first _pressNum entries: went down this step
    static int _pressNum;
    static std::vector<int> _release;           // first _releaseNum entries: went up this step
    static int _releaseNum;
    static std::unordered_map<std::string, std::vector<int>> _control;  // name -> its keys
    static std::unordered_map<int, std::vector<std::string>> _keyMap;   // code -> its names

    // Sets the start-up state: nothing held, typed or bound.
    static void init();

    // The keyboard's entry in Input::handlers.
    static const std::shared_ptr<InputHandler>& handler();

    // Binds the keys to the input name, replacing the keys it had.
    static void define(const std::string& input, const std::vector<int>& keys);

    static bool check(int key);
    static bool pressed(int key);
    static bool released(int key);

    static bool checkInput(const std::string& input);
    static bool pressedInput(const std::string& input);
    static bool releasedInput(const std::string& input);
    static void update();
    static void postUpdate();

    // Key events, delivered by the platform's key adapter between steps; auto-repeat arrives
    // as further key-downs.
    static void onKeyDown(int code, bool shift);
    static void onKeyUp(int code);

    // A readable name of the key ("LEFT", "F12", "NUMPAD 5", "{"; "" for ANY).
    static std::string nameOfKey(int code);
};

}  // namespace rovurivo::input
