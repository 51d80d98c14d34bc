// The keyboard: key events into the key state, bindings of names to keys, key names, each
// step's state, and its members by name.

#include "rovurivo/input/Key.hpp"

#include "dynamic/Registry.hpp"

#include <algorithm>
#include <cctype>

#include "rovurivo/input/Input.hpp"

namespace rovurivo::input {

// Turns key-down and key-up events into state that can be asked by key code or by input name, and
// collects typed text on the way. An event updates the held map, adds the code to the press or
// release list and hands the bound names to Input::triggerBound at once. Queries by name go
// through _control to the codes and then use the same tests as queries by code. postUpdate empties
// both lists, so it has to run after everything that asks about the step's presses and releases.
// The state is static, and KeyHandler only forwards to it.
std::string Key::keyString;
int Key::lastKey = 0;
int Key::kKeyStringMax = 100;
std::unordered_map<int, bool> Key::_key;
int Key::_keyNum = 0;
// The vector does not shrink between steps: slots from _pressNum on hold -1 and are reused, so its
// size says nothing about the current step. _release works the same way.
std::vector<int> Key::_press;
int Key::_pressNum = 0;
std::vector<int> Key::_release;
int Key::_releaseNum = 0;
std::unordered_map<std::string, std::vector<int>> Key::_control;
// The reverse of _control, kept so that an event finds its names without searching every binding.
// Only define and init should change either map, or the two stop matching.
std::unordered_map<int, std::vector<std::string>> Key::_keyMap;

namespace {

class KeyHandler final : public InputHandler {
public:
    bool checkInput(const std::string& input) override { return Key::checkInput(input); }
    bool pressedInput(const std::string& input) override { return Key::pressedInput(input); }
    bool releasedInput(const std::string& input) override { return Key::releasedInput(input); }
    void update() override { Key::update(); }
    void postUpdate() override { Key::postUpdate(); }
};

// Erasing one match is enough, because define never lists a name twice under a code.
void removeFirst(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) names.erase(it);
}

bool contains(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Stores `code` at index `count` of the list, growing it by one when the index is its length.
void record(std::vector<int>& list, int& count, int code) {
    // The count never exceeds the list's size, so push_back lands exactly at index count. After a
    // step with two presses the size is 2 and the count 0; the next press overwrites index 0 and
    // the count becomes 1.
    if (static_cast<std::size_t>(count) < list.size()) {
        list[static_cast<std::size_t>(count)] = code;
    } else {
        list.push_back(code);
    }
    ++count;
}

// The text of one character code, UTF-8 encoded; "" for a value that is no character.
std::string characterOf(int code) {
    std::string out;
    // Negative values, values past the last Unicode code point and the surrogate range have no
    // UTF-8 form.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
    const auto c = static_cast<unsigned>(code);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Code 233 (0xE9) gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. The longer forms below
        // only add more groups of six bits.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

void Key::init() {
    keyString.clear();
    lastKey = 0;
    kKeyStringMax = 100;
    _key.clear();
    _keyNum = 0;
    _press.clear();
    _pressNum = 0;
    _release.clear();
    _releaseNum = 0;
    _control.clear();
    _keyMap.clear();
}

const std::shared_ptr<InputHandler>& Key::handler() {
    // Built on the first call and kept from then on, so every caller gets the same object; init
    // does not replace it.
    static const std::shared_ptr<InputHandler> instance = std::make_shared<KeyHandler>();
    return instance;
}

void Key::define(const std::string& input, const std::vector<int>& keys) {
    // The name is first taken off its old keys, while _control still lists them. If "jump" moves
    // from 32 to 38 without this, key 32 would go on triggering "jump".
    auto previous = _control.find(input);
    if (previous != _control.end()) {
        for (int code : previous->second) {
            auto names = _keyMap.find(code);
            if (names != _keyMap.end()) removeFirst(names->second, input);
        }
    }
    // The binding keeps its own copy of the list, so a caller changing its list afterwards
    // cannot make the two maps disagree.
    _control[input] = keys;
    for (int code : keys) {
        // A key new to the map gets an empty name list here. The search keeps a list such as {65,
        // 65} from entering the name twice under 65.
        std::vector<std::string>& names = _keyMap[code];
        if (std::find(names.begin(), names.end(), input) == names.end()) names.push_back(input);
    }
}

bool Key::check(int key) {
    if (key < 0) return _keyNum > 0;
    auto it = _key.find(key);
    // find is used instead of operator[], so asking about a key that was never down adds no entry.
    return it != _key.end() && it->second;
}

bool Key::pressed(int key) {
    if (key < 0) return _pressNum != 0;
    // The search covers the whole vector, not just the first _pressNum entries. That works because
    // postUpdate overwrites used slots with -1, which a key of 0 or more cannot match.
    return contains(_press, key);
}

bool Key::released(int key) {
    if (key < 0) return _releaseNum != 0;
    return contains(_release, key);
}

namespace {
// Shared by the three name queries: true as soon as one bound key passes the query, false for an
// unknown name or an empty key list. A negative code in a binding makes the query ask about any
// key.
template <typename Query>
bool askBound(const std::string& input, Query query) {
    auto it = Key::_control.find(input);
    if (it == Key::_control.end()) return false;
    for (int code : it->second) {
        if (query(code)) return true;
    }
    return false;
}
}  // namespace

bool Key::checkInput(const std::string& input) { return askBound(input, check); }
bool Key::pressedInput(const std::string& input) { return askBound(input, pressed); }
bool Key::releasedInput(const std::string& input) { return askBound(input, released); }

// Nothing to do here: the state changes when the events arrive and is reset in postUpdate.
void Key::update() {}

void Key::postUpdate() {
    // Each used slot is set back to -1 as the count drops; resetting the count alone would leave
    // old codes for pressed and released to find.
    while (_pressNum > 0) {
        --_pressNum;
        _press[static_cast<std::size_t>(_pressNum)] = -1;
    }
    while (_releaseNum > 0) {
        --_releaseNum;
        _release[static_cast<std::size_t>(_releaseNum)] = -1;
    }
}

void Key::onKeyDown(int code, bool shift) {
    // This and the typed text come before the held test, so auto-repeat updates them although it
    // counts as no new press.
    lastKey = code;

    if (code == BACKSPACE) {
        if (!keyString.empty()) keyString.pop_back();
    } else if ((code >= DIGIT_0 && code <= DIGIT_9) || (code >= A && code <= Z) || code == SPACE) {
        // The max with 0 keeps a negative limit from turning into a huge unsigned number, which
        // would switch the limit off.
        if (keyString.size() > static_cast<std::size_t>(std::max(kKeyStringMax, 0))) {
            keyString.erase(0, 1);
        }
        const auto ch = static_cast<unsigned char>(code);
        // Shift and Caps Lock cancel each other: either one alone gives upper case, both together
        // give lower case. Digits and spaces pass through the case functions unchanged.
        const bool upper = shift != check(CAPS_LOCK);
        keyString += static_cast<char>(upper ? std::toupper(ch) : std::tolower(ch));
    }

    bool& held = _key[code];
    // A repeat finds the key already held and stops here, so _keyNum counts each held key once and
    // the bound names are triggered once per press.
    if (!held) {
        held = true;
        ++_keyNum;
        record(_press, _pressNum, code);
        // Called last, so code reached from here already finds the key held and pressed.
        Input::triggerBound(_keyMap, code, true);
    }
}

void Key::onKeyUp(int code) {
    auto held = _key.find(code);
    // A key-up without a recorded key-down is dropped, which keeps _keyNum from falling below zero
    // and records no release.
    if (held == _key.end() || !held->second) return;
    held->second = false;
    --_keyNum;
    record(_release, _releaseNum, code);
    Input::triggerBound(_keyMap, code, false);
}

std::string Key::nameOfKey(int code) {
    if (code == -1) return "";
    if (code >= A && code <= Z) return std::string(1, static_cast<char>(code));
    // The offset makes the number: F12 is 123, and 123 - 111 = 12. The numpad line works alike,
    // with 101 - 96 = 5.
    if (code >= F1 && code <= F15) return "F" + std::to_string(code - 111);
    if (code >= NUMPAD_0 && code <= NUMPAD_9) return "NUMPAD " + std::to_string(code - 96);
    switch (code) {
        case 37: return "LEFT";
        case 38: return "UP";
        case 39: return "RIGHT";
        case 40: return "DOWN";
        case 13: return "ENTER";
        case 17: return "CONTROL";
        case 32: return "SPACE";
        case 16: return "SHIFT";
        case 8: return "BACKSPACE";
        case 9: return "TAB";
        case 20: return "CAPS LOCK";
        case 192: return "~";
        case 219: return "{";
        case 221: return "}";
        case 27: return "ESCAPE";
        case 35: return "END";
        case 36: return "HOME";
        case 45: return "INSERT";
        case 46: return "DELETE";
        case 33: return "PAGE UP";
        case 34: return "PAGE DOWN";
        case 106: return "NUMPAD MULTIPLY";
        case 107: return "NUMPAD ADD";
        case 110: return "NUMPAD DECIMAL";
        case 111: return "NUMPAD DIVIDE";
        case 108: return "NUMPAD ENTER";
        case 109: return "NUMPAD SUBTRACT";
        // The digit row ends up here too: code 53 is the character "5".
        default: return characterOf(code);
    }
}

void Key::registerClass(dynamic::Registry& registry) {
    // Only the operations are reachable; the constants and the state are not.
    registry.statics("rovurivo.input.Key")
        .staticMethod("check", &Key::check)
        .staticMethod("define", &Key::define)
        .staticMethod("update", &Key::update)
        .staticMethod("pressed", &Key::pressed)
        .staticMethod("released", &Key::released)
        .staticMethod("onKeyDown", &Key::onKeyDown)
        .staticMethod("onKeyUp", &Key::onKeyUp)
        .staticMethod("nameOfKey", &Key::nameOfKey)
        .staticMethod("checkInput", &Key::checkInput)
        .staticMethod("postUpdate", &Key::postUpdate)
        .staticMethod("pressedInput", &Key::pressedInput)
        .staticMethod("releasedInput", &Key::releasedInput);
}

}  // namespace rovurivo::input
