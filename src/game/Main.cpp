#include "game/Main.hpp"

#include <stdexcept>

#include "game/GameSetup.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"

std::int32_t Main::fps = 60;
bool Main::doTitle = true;
std::shared_ptr<PerCampaignInfo> Main::campaign;
std::shared_ptr<PerRunInfo> Main::run;
std::shared_ptr<rovurivo::Entity> Main::hud;
std::shared_ptr<rovurivo::Entity> Main::splash;
std::shared_ptr<rovurivo::Entity> Main::dialogue;

Main::Main(std::int32_t width, std::int32_t height, double frameRate, bool fixed)
    : Engine(width, height, frameRate, fixed) {}

std::shared_ptr<Main> Main::main() { return Engine::create<Main>(); }

void Main::reset() {
    fps = 60;
    doTitle = true;
    campaign.reset();
    run.reset();
    hud.reset();
    splash.reset();
    dialogue.reset();
}

void Main::init() {
    rovurivo::ZAZ::fixed = true;
    if (GameSetup::initControls) GameSetup::initControls();
    if (GameSetup::initText) GameSetup::initText();
    campaign = std::make_shared<PerCampaignInfo>();
    if (doTitle)
        changeScene(std::make_shared<scenes::TitleScreen>());
    else
        changeScene(std::make_shared<scenes::GameScene>());
}

void Main::changeScene(const std::shared_ptr<rovurivo::Scene>& scene) {
    if (!scene) throw std::invalid_argument("Main.changeScene: the scene is null");
    if (!rovurivo::ZAZ::engine) throw std::logic_error("Main.changeScene: no engine is running");
    if (hud) {
        if (GameSetup::burnObjects) GameSetup::burnObjects(*hud);
        hud.reset();
    }
    if (splash) {
        if (GameSetup::burnObjects) GameSetup::burnObjects(*splash);
        splash.reset();
    }
    rovurivo::ZAZ::engine->set_scene(scene);
    if (auto game = std::dynamic_pointer_cast<scenes::GameScene>(scene)) {
        run = std::make_shared<PerRunInfo>(game);
        hud = GameSetup::newHud ? GameSetup::newHud() : nullptr;
        splash = GameSetup::newSplash ? GameSetup::newSplash() : nullptr;
        if (hud) scene->add(hud);
        if (splash) scene->add(splash);
    } else {
        run.reset();
    }
    dialogue = GameSetup::newDialogue ? GameSetup::newDialogue() : nullptr;
    if (dialogue) scene->add(dialogue);
}
