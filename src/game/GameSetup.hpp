#pragma once
// The game's start-up pieces: the asset set-up of the application entry, the one step that
// registers the game and sets its class-wide state, and the places where start-up and the
// scene changer reach the user interface (input actions, text tags, title menu, HUD, splash
// texts and dialogue handler). Each of those is a replaceable function so that the scene flow
// can be exercised on its own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::app {
struct AppConfig;
}
namespace platform::display {
class Stage;
}
namespace platform::assets {
class AssetLibrary;
}
namespace rovurivo {
class Entity;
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
    // The engine's start-up, then the game's class-wide state at its start values. The
    // application entry and the tests call it before the game is made.
    static void setup();
    // Back to the start values of the game's class-wide state (Main, the game scene's shared
    // members, the hooks below).
    static void reset();

    // The game's input actions and text tags (run by Main::init, and "test" on the title).
    static std::function<void()> initControls;
    static std::function<void()> initText;
    // The title menu, made when the title scene begins; null adds nothing.
    static std::function<std::shared_ptr<rovurivo::Entity>()> newTitleMenu;
    // The canvases Main::changeScene makes for a scene: HUD and splash texts for a game scene,
    // a dialogue handler for every scene; null adds nothing.
    static std::function<std::shared_ptr<rovurivo::Entity>()> newHud;
    static std::function<std::shared_ptr<rovurivo::Entity>()> newSplash;
    static std::function<std::shared_ptr<rovurivo::Entity>()> newDialogue;
    // Removes every screen object of a canvas (the old scene's HUD and splash texts).
    static std::function<void(rovurivo::Entity&)> burnObjects;
    // Wakes a prepared splash text by name ("checkpoint!").
    static std::function<void(rovurivo::Entity&, const std::string&)> awakeSplash;
    // The run summary shown at the finish.
    static std::function<std::shared_ptr<rovurivo::Entity>()> newSummary;

    // Installs the user interface's own functions for the hooks above.
    static void installDefaults();
};
