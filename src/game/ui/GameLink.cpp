#include "game/ui/GameLink.hpp"

#include <stdexcept>

#include "game/Utils.hpp"
#include "platform/Lib.hpp"

namespace ui::link {

Overrides& overrides() {
    static Overrides o;
    return o;
}

PerRunInfo* run() { return overrides().run ? overrides().run() : nullptr; }

PerCampaignInfo* campaign() { return overrides().campaign ? overrides().campaign() : nullptr; }

std::int32_t layer(const std::string& name) {
    if (name == "MENU") return Utils::layers.MENU;
    if (name == "DIALOGUE") return Utils::layers.DIALOGUE;
    if (name == "SPLASH") return Utils::layers.SPLASH;
    if (name == "HUD") return Utils::layers.HUD;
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
