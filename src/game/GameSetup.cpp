#include "game/GameSetup.hpp"

#include "game/Main.hpp"
#include "game/entities/enemies/EnemyClasses.hpp"
#include "game/gameContext/items/BombItem.hpp"
#include "game/gameContext/items/BuddyItem.hpp"
#include "game/gameContext/items/SoccerBallItem.hpp"
#include "game/Utils.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/VtEntity.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/renderFunctions/BendRenderFunc.hpp"
#include "game/renderFunctions/CartesianRenderFunc.hpp"
#include "game/renderFunctions/DiscreteBezier.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/ui/VtText.hpp"
#include "dynamic/Registry.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/Preloader.hpp"
#include "platform/app/Window.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/text/Font.hpp"
#include "rovurivo/_internal/FlashApp.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/Preloader.hpp"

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

platform::app::AppConfig GameSetup::config() {
    platform::app::AppConfig config;  // the defaults are the game's configuration
    config.build = "456";
    config.company = "Orvane";
    config.file = "ProjectVantor";
    config.fps = 60;
    config.name = "PROJECT VANTOR";
    config.orientation = "landscape";
    config.packageName = "org.vantor.projectvantor";
    config.version = "0.1.0";
    platform::app::WindowConfig window;
    window.width = 1280;
    window.height = 720;
    window.frameRate = 60;
    window.background = 0x050505;
    window.colorDepth = 16;
    window.vsync = true;
    window.stencilBuffer = true;
    window.depthBuffer = false;
    window.antialiasing = 0;
    window.hardware = true;
    window.resizable = false;
    window.borderless = false;
    window.fullscreen = false;
    window.title = "PROJECT VANTOR";
    config.windows = {window};
    return config;
}

void GameSetup::registerItemKinds() {
    gameContext::items::SoccerBallItem::registerKind();
    gameContext::items::BuddyItem::registerKind();
    gameContext::items::BombItem::registerKind();
}

void GameSetup::reset() {
    registerItemKinds();
    Main::reset();
    Utils::reset();
    scenes::GameScene::reset();
    entities::enemies::resetEnemyClasses();
    ui::VtText::reset();
}

void GameSetup::registerClasses(dynamic::Registry& registry) {
    scenes::GameScene::registerClass(registry);
    scenes::TitleScreen::registerClass(registry);
    Main::registerClass(registry);
    Utils::registerClass(registry);
    renderFunctions::DiscreteBezier::registerClass(registry);
    renderFunctions::BendTransform::registerClass(registry);
    renderFunctions::BendRenderFunc::registerClass(registry);
    renderFunctions::CartesianRenderFunc::registerClass(registry);
    entities::VtEntity::registerClass(registry);
    entities::BendEntity::registerClass(registry);
    entities::CartesianEntity::registerClass(registry);
    graphics::effects::Explosion::registerClass(registry);
    entities::enemies::registerEnemyClasses(registry);
}

void GameSetup::setup() {
    rovurivo::setupEngine();
    registerClasses(dynamic::Registry::global());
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

void GameSetup::launch(platform::app::Application& application, const platform::app::AppConfig& config,
                       std::function<void(std::shared_ptr<Main>)> started) {
    ManifestResources::init(&config);
    auto loader = std::make_shared<platform::app::Preloader>(std::make_shared<rovurivo::Preloader>());
    application.setPreloader(loader);
    loader->create(config);
    auto& stage = application.stage();
    const bool fullscreen = application.window().fullscreen();
    loader->onComplete.add([&stage, fullscreen, started = std::move(started)] { started(start(stage, fullscreen)); });
    for (const auto& library : ManifestResources::preloadLibraries) loader->addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) loader->addLibraryName(name);
    loader->load();
}
