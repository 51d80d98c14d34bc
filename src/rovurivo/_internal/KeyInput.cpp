// The keyboard adapter: key events into the key state, the key-code table, and the release of
// held keys.

#include "rovurivo/_internal/KeyInput.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"
#include "rovurivo/input/Key.hpp"

namespace rovurivo::_internal {

using platform::events::Event;
using platform::events::KeyboardEvent;
using rovurivo::input::Key;

std::unordered_map<std::string, int> KeyInput::_nativeCorrection;

namespace {

// The correction pairs, in the order they are stored.
const std::pair<const char*, int> kCorrections[] = {
    {"0_64", 45},    {"0_65", 35},    {"0_66", 40},    {"0_67", 34},    {"0_68", 37},
    {"0_69", -1},    {"0_70", 39},    {"0_71", 36},    {"0_72", 38},    {"0_73", 33},
    {"0_266", 46},   {"123_222", 219}, {"125_187", 221}, {"126_233", 192}, {"0_80", 112},
    {"0_81", 113},   {"0_82", 114},   {"0_83", 115},   {"0_84", 116},   {"0_85", 117},
    {"0_86", 118},   {"0_87", 119},   {"0_88", 120},   {"0_89", 121},   {"0_90", 122},
    {"48_224", 48},  {"49_38", 49},   {"50_233", 50},  {"51_34", 51},   {"52_222", 52},
    {"53_40", 53},   {"54_189", 54},  {"55_232", 55},  {"56_95", 56},   {"57_231", 57},
    {"48_64", 96},   {"49_65", 97},   {"50_66", 98},   {"51_67", 99},   {"52_68", 100},
    {"53_69", 101},  {"54_70", 102},  {"55_71", 103},  {"56_72", 104},  {"57_73", 105},
    {"42_268", 106}, {"43_270", 107}, {"45_269", 109}, {"46_266", 110}, {"44_266", 110},
    {"47_267", 111},
};

constexpr int kPriority = 2;

}  // namespace

void KeyInput::init(platform::display::DisplayObject& app) {
    platform::display::Stage* stage = app.stage();
    stage->addEventListener(
        KeyboardEvent::KEY_DOWN, [](Event& e) { keyDownCallback(platform::events::as<KeyboardEvent>(e)); },
        false, kPriority);
    stage->addEventListener(
        KeyboardEvent::KEY_UP, [](Event& e) { keyUpCallback(platform::events::as<KeyboardEvent>(e)); },
        false, kPriority);
    stage->addEventListener(Event::DEACTIVATE, [](Event&) { releaseHeldKeys(); });
    for (const auto& [pair, code] : kCorrections) _nativeCorrection[pair] = code;
}

int KeyInput::keyCode(const KeyboardEvent& e) {
    const int code = static_cast<int>(e.keyCode);
    // Every pair goes through the table. Letter keys come with the character they type, so
    // their pairs are not in it; a pair with character 0 and a code of 65 to 90 is the cursor,
    // editing or function key that the table names.
    const std::string pair = std::to_string(e.charCode) + "_" + std::to_string(e.keyCode);
    auto it = _nativeCorrection.find(pair);
    return it != _nativeCorrection.end() ? it->second : code;
}

void KeyInput::keyDownCallback(KeyboardEvent& e) {
    const int code = keyCode(e);
    if (code == -1) return;
    Key::onKeyDown(code, e.shiftKey);
}

void KeyInput::keyUpCallback(KeyboardEvent& e) {
    const int code = keyCode(e);
    if (code == -1) return;
    Key::onKeyUp(code);
}

void KeyInput::releaseHeldKeys() {
    std::vector<int> held;
    for (const auto& [code, down] : Key::_key)
        if (down) held.push_back(code);
    std::sort(held.begin(), held.end());  // a fixed order for the queued releases
    for (int code : held) Key::onKeyUp(code);
}

}  // namespace rovurivo::_internal
