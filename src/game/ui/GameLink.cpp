#include "game/ui/GameLink.hpp"

#include <stdexcept>

#include "platform/Lib.hpp"

namespace ui::link {

Overrides& overrides() {
    static Overrides o;
    return o;
}

PerRunInfo* run() { return overrides().run ? overrides().run() : nullptr; }

PerCampaignInfo* campaign() { return overrides().campaign ? overrides().campaign() : nullptr; }

std::int32_t layer(const std::string& name) {
    if (name == "MENU") return -20;
    if (name == "DIALOGUE") return -12;
    if (name == "SPLASH") return -11;
    if (name == "HUD") return -10;
    throw std::runtime_error("Unknown interface layer: " + name);
}

void startGame() {
    if (overrides().startGame) overrides().startGame();
}

void exitGame() {
    if (overrides().exitGame) {
        overrides().exitGame();
        return;
    }
    platform::Lib::exit(0);
}

}  // namespace ui::link
