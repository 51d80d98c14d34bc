// What the interface reads and starts of the game: the run, the campaign, layers, a new game, exit.

#include "game/ui/GameLink.hpp"

#include <stdexcept>

#include "game/Main.hpp"
#include "game/Utils.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/Lib.hpp"

namespace ui::link {

PerRunInfo* run() { return Main::run.get(); }

PerCampaignInfo* campaign() { return Main::campaign.get(); }

std::int32_t layer(const std::string& name) {
    if (name == "MENU") return Utils::layers.MENU;
    if (name == "DIALOGUE") return Utils::layers.DIALOGUE;
    if (name == "SPLASH") return Utils::layers.SPLASH;
    if (name == "HUD") return Utils::layers.HUD;
    throw std::runtime_error("Unknown interface layer: " + name);
}

void startGame() { Main::changeScene(std::make_shared<scenes::GameScene>()); }

void exitGame() { platform::Lib::exit(0); }

}  // namespace ui::link
