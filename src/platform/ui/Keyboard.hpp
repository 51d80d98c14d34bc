#pragma once
// The translation of SDL key symbols to the engine's key numbering and to the character a key
// types. Letters are 65..90, digits 48..57, keypad digits 96..105, F1..F15 112..126, arrows
// LEFT 37, UP 38, RIGHT 39, DOWN 40, and the editing and modifier keys as the engine's `Key`
// constants have them.

#include <cstdint>
#include <optional>

namespace platform::ui {

/// One key as the platform reports it.
struct KeyInfo {
    std::uint32_t keyCode;   // engine numbering
    std::uint32_t charCode;  // the character typed (0 for keys that type none)
};

/// Key translation tables.
class Keyboard {
public:
    // `sym` is an SDL_Keycode, `shift` whether Shift is held. Empty for keys the engine has no
    // number for.
    static std::optional<KeyInfo> translate(std::int32_t sym, bool shift);
};

}  // namespace platform::ui
