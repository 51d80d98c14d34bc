// The table from SDL key symbols to the engine's key and character codes.

#include "platform/ui/Keyboard.hpp"

#include <SDL.h>

namespace platform::ui {

namespace {

// The US layout's shifted characters of the digit row and the punctuation keys.
std::uint32_t shifted(std::uint32_t c) {
    // A character without a case here comes back unchanged.
    switch (c) {
        case '1': return '!';
        case '2': return '@';
        case '3': return '#';
        case '4': return '$';
        case '5': return '%';
        case '6': return '^';
        case '7': return '&';
        case '8': return '*';
        case '9': return '(';
        case '0': return ')';
        case '-': return '_';
        case '=': return '+';
        case '[': return '{';
        case ']': return '}';
        case '\\': return '|';
        case ';': return ':';
        case '\'': return '"';
        case ',': return '<';
        case '.': return '>';
        case '/': return '?';
        case '`': return '~';
        default: return c;
    }
}

}  // namespace

// Tries the contiguous ranges first and leaves single keys to the switch. Shift changes only the
// character, never the key code, and matters only for letters, the digit row and punctuation;
// keypad keys ignore it. Caps Lock is not an input, so it has no effect on letters here.
std::optional<KeyInfo> Keyboard::translate(std::int32_t sym, bool shift) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // SDLK_c gives i = 2: key code 67, with 'c' typed, or 'C' under Shift.
        const auto i = static_cast<std::uint32_t>(sym - SDLK_a);
        return KeyInfo{65 + i, (shift ? 'A' : 'a') + i};
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        // SDL's digit symbols equal their ASCII codes, so the symbol serves as key code and
        // character alike: SDLK_2 gives 50 and '2', or 50 and '@' under Shift.
        const auto c = static_cast<std::uint32_t>(sym);
        return KeyInfo{c, shift ? shifted(c) : c};
    }
    // SDL's symbols for F1..F12 and F13..F15 are two separate runs, so each needs its own base.
    // F12 gives 112 + 11 = 123 and F13 continues at 124.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyInfo{112 + static_cast<std::uint32_t>(sym - SDLK_F1), 0};
    if (sym >= SDLK_F13 && sym <= SDLK_F15) return KeyInfo{124 + static_cast<std::uint32_t>(sym - SDLK_F13), 0};
    // SDL places keypad 0 after keypad 9, so 0 cannot join this range and is handled in the
    // switch. Keypad 1 gives i = 1: code 97 and '1'.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        const auto i = static_cast<std::uint32_t>(sym - SDLK_KP_1) + 1;
        return KeyInfo{96 + i, '0' + i};
    }
    // Pairs a fixed key code with the plain or shifted character: the comma key is 188 either way
    // and types ',' or '<'.
    auto punct = [shift](std::uint32_t code, char c) {
        return KeyInfo{code, shift ? shifted(static_cast<std::uint32_t>(c)) : static_cast<std::uint32_t>(c)};
    };
    switch (sym) {
        case SDLK_KP_0: return KeyInfo{96, '0'};
        case SDLK_LEFT: return KeyInfo{37, 0};
        case SDLK_UP: return KeyInfo{38, 0};
        case SDLK_RIGHT: return KeyInfo{39, 0};
        case SDLK_DOWN: return KeyInfo{40, 0};
        case SDLK_RETURN: return KeyInfo{13, 13};
        case SDLK_SPACE: return KeyInfo{32, 32};
        // Left and right modifiers share one code, so a caller cannot tell the two sides apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyInfo{16, 0};
        case SDLK_LCTRL:
        case SDLK_RCTRL: return KeyInfo{17, 0};
        case SDLK_LALT:
        case SDLK_RALT: return KeyInfo{18, 0};
        case SDLK_LGUI:
        case SDLK_RGUI: return KeyInfo{15, 0};
        case SDLK_BACKSPACE: return KeyInfo{8, 8};
        case SDLK_TAB: return KeyInfo{9, 9};
        case SDLK_ESCAPE: return KeyInfo{27, 27};
        case SDLK_CAPSLOCK: return KeyInfo{20, 0};
        case SDLK_PAUSE: return KeyInfo{19, 0};
        case SDLK_PAGEUP: return KeyInfo{33, 0};
        case SDLK_PAGEDOWN: return KeyInfo{34, 0};
        case SDLK_END: return KeyInfo{35, 0};
        case SDLK_HOME: return KeyInfo{36, 0};
        case SDLK_INSERT: return KeyInfo{45, 0};
        case SDLK_DELETE: return KeyInfo{46, 127};
        case SDLK_NUMLOCKCLEAR: return KeyInfo{144, 0};
        case SDLK_SCROLLLOCK: return KeyInfo{145, 0};
        case SDLK_KP_MULTIPLY: return KeyInfo{106, '*'};
        case SDLK_KP_PLUS: return KeyInfo{107, '+'};
        // Types the same character 13 as Return but keeps its own key code, so the two stay
        // distinguishable.
        case SDLK_KP_ENTER: return KeyInfo{108, 13};
        case SDLK_KP_MINUS: return KeyInfo{109, '-'};
        case SDLK_KP_PERIOD: return KeyInfo{110, '.'};
        case SDLK_KP_DIVIDE: return KeyInfo{111, '/'};
        case SDLK_SEMICOLON: return punct(186, ';');
        case SDLK_EQUALS: return punct(187, '=');
        case SDLK_COMMA: return punct(188, ',');
        case SDLK_MINUS: return punct(189, '-');
        case SDLK_PERIOD: return punct(190, '.');
        case SDLK_SLASH: return punct(191, '/');
        case SDLK_BACKQUOTE: return punct(192, '`');
        case SDLK_LEFTBRACKET: return punct(219, '[');
        case SDLK_BACKSLASH: return punct(220, '\\');
        case SDLK_RIGHTBRACKET: return punct(221, ']');
        case SDLK_QUOTE: return punct(222, '\'');
        default: return std::nullopt;
    }
}

}  // namespace platform::ui
