// The game's start-up: the check of every file the game reads, the asset set-up, the
// application configuration, the registration of the game's classes and the launch.

#include "game/GameSetup.hpp"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/Main.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"
#include "game/scripts/EnemyScript.hpp"
#include "game/entities/enemies/EnemyClasses.hpp"
#include "game/gameContext/items/BombItem.hpp"
#include "game/gameContext/items/BuddyItem.hpp"
#include "game/gameContext/items/SoccerBallItem.hpp"
#include "game/Utils.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/VtEntity.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/gameContext/Trigger.hpp"
#include "game/PerRunInfo.hpp"
#include "game/graphics/SpritePack.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "game/graphics/VtBackdrop.hpp"
#include "game/graphics/VtHorizon.hpp"
#include "game/graphics/VtTileset3D.hpp"
#include "game/graphics/effects/VLightning.hpp"
#include "game/graphics/effects/VLightningBuff.hpp"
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
#include "platform/assets/FileRead.hpp"
#include "platform/assets/JsonText.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/text/Font.hpp"
#include "rovurivo/_internal/FlashApp.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/Preloader.hpp"

using platform::assets::Assets;

namespace {

// A script name the game can look up: letters, digits, "_" and "-" (the enemy's own check
// reports any other when the level is built).
bool plainScriptName(const std::string& name) {
    // The loop below would accept an empty name, since it has no character to reject.
    if (name.empty()) return false;
    // A "/" or "." fails here too, so a name that passes cannot change the folder or extension of
    // the script path built from it. The cast is needed because std::isalnum is undefined for
    // negative char values.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// The behaviour scripts the script-driven enemies of a checked level document name: each
// enemy's main, kind and sprite script, those with a name the game can look up.
std::set<std::string> enemyScriptNames(const nlohmann::json& doc) {
    // The document must have passed Level::validate first: at() and get() throw on a missing key
    // or a wrong type. The set folds the names that many enemies of one kind share.
    std::set<std::string> names;
    for (const auto& layer : doc.at("data"))
        for (const auto& d : layer.at("map"))
            if (d.is_object() && d.contains("block") && d.at("block") == "enemy") {
                // Kind "slime" with variant "red" gives "slime-red", "slime" and
                // "slime-red-sprite". Each is tested on its own, so a variant with a space drops
                // the first and last but keeps "slime".
                const std::string kind = d.at("kind").get<std::string>();
                const std::string variant = d.at("variant").get<std::string>();
                for (const std::string& name : {kind + "-" + variant, kind, kind + "-" + variant + "-sprite"})
                    if (plainScriptName(name)) names.insert(name);
            }
    return names;
}

// Why the picture file does not decode, or nothing when it does.
std::optional<std::string> undecodablePicture(const std::string& file, const std::string& id) {
    std::vector<std::uint8_t> bytes;
    // A file that cannot be read or breaks the picture limit returns its reason here, before any
    // decoding.
    if (auto why = platform::assets::readRegularFile(file, platform::assets::FileLimits::kPicture, bytes)) return why;
    try {
        // The decoded picture is thrown away; only whether decode throws matters.
        platform::display::BitmapData::decode(bytes, id);
    } catch (const std::exception& e) {
        // The decoder's message starts with the id, which the caller names already.
        std::string why = e.what();
        // rfind with position 0 tests for a prefix, and the 2 covers the colon and space. With id
        // "img/a.png" the text "img/a.png: bad header" loses 11 characters and becomes "bad
        // header"; a message without the prefix is kept whole.
        if (why.rfind(id + ": ", 0) == 0) why.erase(0, id.size() + 2);
        return why;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> GameSetup::checkFiles(const platform::assets::AssetLibrary& library) {
    using platform::assets::FileLimits;
    // Faults stop the start and are gathered so that one message names them all. Notices go back
    // to the caller, and the start continues.
    std::vector<std::string> faults, notices;
    // The asset root and the working directory may be one: each file is checked once.
    std::set<std::string> seen;
    // Paths are compared as absolute, normalised text, so "assets/./a.png" and "assets/a.png"
    // count as one file. Normalising is purely lexical: symbolic links are not resolved. The
    // result is true only the first time a path is seen.
    auto firstTime = [&seen](const std::string& file) {
        return seen.insert(std::filesystem::absolute(file).lexically_normal().string()).second;
    };
    // Tests the file without loading it for use, and does nothing for a path already seen, so a
    // script that several enemies name gives at most one fault.
    auto check = [&](const std::string& what, std::size_t limit) {
        if (!firstTime(what)) return;
        if (auto why = platform::assets::checkRegularFile(what, limit)) faults.push_back(what + ": " + *why);
    };
    auto script = [](const std::string& name) {
        return scripts::EnemyScript::pathBack("assets/hscript/" + name + ".hx", 4);
    };
    // The level, read and checked as the game reads it, and the scripts its enemies name.
    const std::string& levelFile = scenes::GameScene::LEVEL_FILE;
    // The level is read below instead of going through check, so its path is marked as seen here.
    // Otherwise a library that lists the same file would have it checked again and could report it
    // twice.
    firstTime(levelFile);
    std::string text;
    nlohmann::json doc;
    // Reading, parsing and validating form a chain in which each step needs the one before. A
    // level that fails any of them adds one fault, and its enemies' scripts are then not checked,
    // as their names cannot be relied on.
    if (auto why = platform::assets::readRegularFile(levelFile, FileLimits::kText, text)) {
        faults.push_back(levelFile + ": " + *why);
    } else if (auto bad = platform::assets::parseJson(text, doc, gameContext::Level::MAX_CONTAINERS,
                                                             gameContext::Level::MAX_VALUES)) {
        faults.push_back(levelFile + ": not valid JSON: " + *bad);
    } else {
        // validate reports by throwing, and it is given the file name for its message, so the text
        // is stored below without a prefix. It has to come before enemyScriptNames, which reads
        // the fields without checks of its own.
        try {
            gameContext::Level::validate(doc, levelFile);
            for (const auto& name : enemyScriptNames(doc)) check(script(name), FileLimits::kText);
        } catch (const std::exception& e) {
            faults.push_back(e.what());
        }
    }
    // These two files do not depend on the level's content, so they are checked even when the
    // level has failed.
    check(script("Toolbelt"), FileLimits::kText);
    check(gameContext::VtLevelGraphics::CONF_ROOT + scenes::GameScene::BACKGROUND_FILE, FileLimits::kText);
    for (const auto& id : library.list()) {
        const auto* entry = library.find(id);
        const std::string file = library.root() + entry->path;
        // Two ids that share a file are checked once, under the id listed first.
        if (!firstTime(file)) continue;
        // The size limit follows the asset's type, unlike the fixed text limit used for the files
        // above.
        auto why = platform::assets::checkRegularFile(file, FileLimits::ofType(entry->type));
        // The loading screen's picture is decoded while the libraries load, where a failure is
        // not reported: one that is there but does not decode is found here, so it is said.
        if (!why && id == rovurivo::Preloader::PICTURE) why = undecodablePicture(file, id);
        // The same failure has two weights: for the loading screen's picture it becomes a notice,
        // because a plain screen can stand in, and for other assets it becomes a fault.
        if (why) {
            const std::string fault = "asset \"" + id + "\" (" + file + "): " + *why;
            if (id == rovurivo::Preloader::PICTURE)
                notices.push_back("The loading screen's picture cannot be read, so the plain loading screen is shown: " +
                                  fault);
            else
                faults.push_back(fault);
        }
    }
    // Two faults give "The game cannot start: 2 files are missing or unreadable", followed by one
    // indented line for each. The exception leaves launch before the loading screen is made, and
    // main prints it and returns 1.
    if (!faults.empty()) {
        std::string message = "The game cannot start: " + std::to_string(faults.size()) +
                              (faults.size() == 1 ? " file is" : " files are") + " missing or unreadable";
        for (const auto& f : faults) message += "\n  " + f;
        throw std::runtime_error(message);
    }
    return notices;
}

// init puts the default library in just one of these lists: here when Assets already has it,
// otherwise its name in the list below. launch hands both to the loader.
std::vector<std::shared_ptr<platform::assets::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

void ManifestResources::init(const platform::app::AppConfig* config) {
    // Both lists are static, so without clearing them a second init would queue the library twice.
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    // The root is joined to file names with no separator added, so it has to end in one:
    // "/opt/game/" gives "/opt/game/manifest/default.json", while "/opt/game" would give
    // "/opt/gamemanifest/default.json".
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
    // The window is copied into the list, so its fields have to be set before this line; later
    // changes to the local would not reach the configuration.
    config.windows = {window};
    return config;
}

// reset calls this each time it runs, so registerKind has to accept being called again for a kind
// already registered.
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

// Each class adds itself to the registry it is handed, so a new class that must be found there
// needs its own line here. The enemy classes are the exception: they go through one shared
// function.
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
    graphics::SpritePack::registerClass(registry);
    graphics::VtTileset3D::registerClass(registry);
    graphics::TransformedTilemap::registerClass(registry);
    graphics::VtBackdrop::registerClass(registry);
    graphics::VtHorizon::registerClass(registry);
    graphics::effects::VLightning::registerClass(registry);
    graphics::effects::VLightningBuff::registerClass(registry);
    graphics::effects::Explosion::registerClass(registry);
    gameContext::Trigger::registerClass(registry);
    gameContext::NeoCamera::registerClass(registry);
    PerRunInfo::registerClass(registry);
    CampaignView::registerClass(registry);
    gameContext::Level::registerClass(registry);
    gameContext::InventoryView::registerClass(registry);
    entities::Player::registerClass(registry);
    entities::enemies::registerEnemyClasses(registry);
}

// create calls this before it builds the Application. The engine is set up first, then the classes
// are registered, and reset runs last.
void GameSetup::setup() {
    rovurivo::setupEngine();
    registerClasses(dynamic::Registry::global());
    reset();
}

std::shared_ptr<Main> GameSetup::start(platform::display::Stage& stage, bool fullscreen) {
    // Declared outside the try so that it survives a failure: the result is null when Main::main
    // throws, but still holds the game when a later event handler does.
    std::shared_ptr<Main> game;
    try {
        game = Main::main(rovurivo::_internal::FlashApp::maker());
        // Sent after the game exists, so that stage listeners added while it was being built
        // receive a first resize.
        platform::events::Event resize("resize");
        stage.dispatchEvent(resize);
        if (fullscreen) {
            platform::events::Event fullScreen("fullScreen");
            stage.dispatchEvent(fullScreen);
        }
    } catch (...) {
        // The error goes to the stage instead of out through the loader's completion callback,
        // from which start is called.
        stage.handleError(std::current_exception());
    }
    return game;
}

void GameSetup::launch(platform::app::Application& application, const platform::app::AppConfig& config,
                       std::function<void(std::shared_ptr<Main>)> started) {
    // Has to come first: it sets the root, the manifest path and the preload lists that the rest
    // of this method reads.
    ManifestResources::init(&config);
    {
        // Every file the game reads is checked before the loading screen shows, instead of the
        // first missing one failing when the run that needs it starts.
        auto library = ManifestResources::preloadLibraries.empty()
                           ? platform::assets::AssetLibrary::fromManifest(Assets::defaultRootPath(),
                                                                          Assets::libraryPath("default"))
                           : ManifestResources::preloadLibraries.front();
        // A fault makes checkFiles throw, so this loop sees notices only, and with none it prints
        // nothing.
        for (const auto& notice : checkFiles(*library)) {
            std::printf("%s\n", notice.c_str());
            std::fflush(stdout);
        }
    }
    auto loader = std::make_shared<platform::app::Preloader>(std::make_shared<rovurivo::Preloader>());
    application.setPreloader(loader);
    loader->create(config);
    auto& stage = application.stage();
    // Read now and captured by value, so start uses the window's state at launch, not its state
    // when loading ends.
    const bool fullscreen = application.window().fullscreen();
    // The handler is added before load so that a load that finishes at once is not missed. It
    // holds the stage by reference, so the application must outlive it; in create the application
    // is a local that lives through exec. started may receive null, when the game could not be
    // built.
    loader->onComplete.add([&stage, fullscreen, started = std::move(started)] { started(start(stage, fullscreen)); });
    for (const auto& library : ManifestResources::preloadLibraries) loader->addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) loader->addLibraryName(name);
    // Everything to be loaded has been queued by now. The game itself is not built here but in the
    // completion handler.
    loader->load();
}
