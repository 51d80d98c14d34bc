#include "game/GameSetup.hpp"

#include "game/Main.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/enemies/EnemyClasses.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/Utils.hpp"
#include "game/scenes/GameClasses.hpp"
#include "game/scenes/GameScene.hpp"
#include "dynamic/Registry.hpp"
#include "game/ui/GameLink.hpp"
#include "game/ui/TitleMenu.hpp"
#include "game/ui/VtText.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/menu/SumScreen.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "game/ui/controls/Controller.hpp"
#include "platform/app/Window.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/text/Font.hpp"
#include "rovurivo/_internal/FlashApp.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/Entity.hpp"

using platform::assets::Assets;

std::vector<std::shared_ptr<platform::assets::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

void ManifestResources::init(const platform::app::AppConfig* config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    const std::string root =
        config && config->rootPath ? *config->rootPath : Assets::programDirectory();
    Assets::setDefaultRootPath(root);
    platform::text::Font::registerFont({"font/monofonto.ttf", "Monofonto-Regular"});
    Assets::setLibraryPath("default", root + "manifest/default.json");
    if (auto library = Assets::getLibrary("default"))
        preloadLibraries.push_back(library);
    else
        preloadLibraryNames.push_back("default");
}

std::function<void()> GameSetup::initControls;
std::function<void()> GameSetup::initText;
std::function<std::shared_ptr<rovurivo::Entity>()> GameSetup::newTitleMenu;
std::function<std::shared_ptr<rovurivo::Entity>()> GameSetup::newHud;
std::function<std::shared_ptr<rovurivo::Entity>()> GameSetup::newSplash;
std::function<std::shared_ptr<rovurivo::Entity>()> GameSetup::newDialogue;
std::function<void(rovurivo::Entity&)> GameSetup::burnObjects;
std::function<void(rovurivo::Entity&, const std::string&)> GameSetup::awakeSplash;
std::function<std::shared_ptr<rovurivo::Entity>()> GameSetup::newSummary;

void GameSetup::installDefaults() {
    initControls = [] { ui::controls::Controller::init(); };
    initText = [] { ui::VtText::init(); };
    newTitleMenu = [] { return std::make_shared<ui::TitleMenu>(); };
    newHud = [] { return std::make_shared<ui::hud::GameHUD>(); };
    newSplash = [] { return std::make_shared<ui::splash::GameSplash>(); };
    newDialogue = [] { return std::make_shared<ui::dialogue::DialogueHandler>(); };
    burnObjects = [](rovurivo::Entity& canvas) {
        if (auto* c = dynamic_cast<ui::Canvas*>(&canvas)) c->burnObjects();
    };
    awakeSplash = [](rovurivo::Entity& canvas, const std::string& name) {
        if (auto* c = dynamic_cast<ui::splash::SplashCanvas*>(&canvas)) c->awakeSplash(name);
    };
    newSummary = [] { return std::make_shared<ui::menu::SumScreen>(); };

    // What the interface reads of the game: the run, the campaign, and "Start Game".
    auto& link = ui::link::overrides();
    link.run = [] { return Main::run.get(); };
    link.campaign = [] { return Main::campaign.get(); };
    link.startGame = [] { Main::changeScene(std::make_shared<scenes::GameScene>()); };
    link.exitGame = nullptr;

    // What the game scene reaches of the level, the player and the track camera (the level is
    // built before the player, which stands on it).
    gameContext::Level::install(scenes::GameScene::reach);
    entities::Player::install(scenes::GameScene::reach);
    gameContext::NeoCamera::install(scenes::GameScene::reach);
}

void GameSetup::reset() {
    Main::reset();
    Utils::reset();
    scenes::GameScene::reset();
    entities::enemies::resetEnemyClasses();
    installDefaults();
}

void GameSetup::setup() {
    rovurivo::setupEngine();
    scenes::registerGameClasses(dynamic::Registry::global());
    entities::enemies::registerEnemyClasses(dynamic::Registry::global());
    reset();
}

std::shared_ptr<Main> GameSetup::start(platform::display::Stage& stage, bool fullscreen) {
    std::shared_ptr<Main> game;
    try {
        rovurivo::_internal::FlashApp::install();
        game = Main::main();
        platform::events::Event resize("resize");
        stage.dispatchEvent(resize);
        if (fullscreen) {
            platform::events::Event fullScreen("fullScreen");
            stage.dispatchEvent(fullScreen);
        }
    } catch (...) {
        stage.handleError(std::current_exception());
    }
    return game;
}
