#pragma once
// The game's start-up pieces: the asset set-up of the application entry and the one step that
// registers the game and sets its class-wide state.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dynamic {
class Registry;
}

namespace platform::app {
struct AppConfig;
class Application;
}
namespace platform::display {
class Stage;
}
namespace platform::assets {
class AssetLibrary;
}

/// The asset set-up: the root, the vector font and the library "default".
class ManifestResources {
public:
    static std::vector<std::shared_ptr<platform::assets::AssetLibrary>> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;

    // The root is the configuration's rootPath as it stands when set, else the program's
    // directory followed by "/"; the library "default" is the root's "manifest/default.json".
    // A library already registered is handed over as an object, else by name.
    static void init(const platform::app::AppConfig* config);
};

class Main;

class GameSetup {
public:
    // Starts the game on the stage once loading is done: the engine's application sprite, the
    // game's engine (whose stage set-up reaches Main::init), then "resize" (and "fullScreen"
    // for a full-screen window). Errors go to the stage's error handler, which raises them.
    static std::shared_ptr<Main> start(platform::display::Stage& stage, bool fullscreen);
    // The program's way in, after setup() and once the application is open: the asset set-up,
    // the check of every file the game reads (checkFiles; its notices are printed), the loading
    // screen while the preloaded libraries load, then start() on the application's
    // stage, whose game is handed to `started`. The program entry and the playthrough test both
    // start the game through it.
    static void launch(platform::app::Application& application, const platform::app::AppConfig& config,
                       std::function<void(std::shared_ptr<Main>)> started);
    // The game's application configuration: one window of 1280 x 720 titled "PROJECT VANTOR",
    // 60 frames a second, background 0x050505, vsync, a stencil buffer, not resizable.
    static platform::app::AppConfig config();
    // The engine's start-up, then the game's class-wide state at its start values. The
    // application entry and the tests call it before the game is made.
    static void setup();
    // Registers every game class reached by name (each registers its own members in its
    // own source file); setup() calls it after the engine's.
    static void registerClasses(dynamic::Registry& registry);
    // Back to the start values of the game's class-wide state (Main, the game scene's shared
    // members, the consumable kinds).
    static void reset();
    // The consumable kinds the inventory makes by their full names (the starting ball, the
    // streak rewards, the checkpoint records).
    static void registerItemKinds();
    // Checks, before anything shows, that every file the game reads is there and readable: each
    // asset of `library` (below its root), the level with the scripts of its enemies and the
    // Toolbelt, and the backdrop's configuration. Throws one error that names each missing or
    // unreadable file and why. The loading screen's picture has a fallback (the plain loading
    // screen): its fault, a picture that does not decode included, is returned as a notice
    // instead, for the caller to print once.
    static std::vector<std::string> checkFiles(const platform::assets::AssetLibrary& library);

};
