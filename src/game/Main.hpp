#pragma once
// The game's engine and keeper of the game-wide state: the campaign, the run of the current
// game scene and the canvases of the current scene. Every scene change of the game goes
// through Main::changeScene.

#include <cstdint>
#include <memory>

#include "game/PerCampaignInfo.hpp"
#include "game/PerRunInfo.hpp"
#include "rovurivo/Engine.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Scene;
}
namespace ui::hud {
class GameHUD;
}
namespace ui::splash {
class SplashCanvas;
}
namespace ui::dialogue {
class DialogueHandler;
}

class Main : public rovurivo::Engine, private rovurivo::SceneFlow {
public:
    static void registerClass(dynamic::Registry& registry);
    // The game's engine over the application sprite that makeApp makes (the platform's FlashApp
    // in the program); the game passes no size, frame rate or step mode.
    explicit Main(AppMaker makeApp, std::int32_t width = 0, std::int32_t height = 0, double frameRate = 60,
                  bool fixed = false);

    // Frames per second by which Utils::dt counts.
    static std::int32_t fps;
    // The first scene is the title scene when true, a game scene otherwise.
    static bool doTitle;
    static std::shared_ptr<PerCampaignInfo> campaign;
    // The run of the current game scene; null outside a game scene.
    static std::shared_ptr<PerRunInfo> run;
    static std::shared_ptr<ui::hud::GameHUD> hud;
    static std::shared_ptr<ui::splash::SplashCanvas> splash;
    static std::shared_ptr<ui::dialogue::DialogueHandler> dialogue;

    // Makes the game's engine over the sprite makeApp makes (two-phase: the stage set-up
    // reaches init).
    static std::shared_ptr<Main> main(AppMaker makeApp);

    // Fixed step, input actions, text tags, the campaign, then the first scene.
    void init() override;

    // Burns and drops the old HUD and splash texts, hands the scene to the engine; a game
    // scene gets a new run, HUD and splash texts, any other scene clears the run; every scene
    // gets a new dialogue handler. Fails for a null scene or when no engine exists.
    static void changeScene(const std::shared_ptr<rovurivo::Scene>& scene);

    // The class-wide state at its start values.
    static void reset();

private:
    // A scene written by name (ZAZ.scene from a script): a new scene of the game enters through
    // changeScene, the current scene changes nothing, and any other scene is refused, since
    // the game could not go on or end from it.
    void enterScene(const std::shared_ptr<rovurivo::Scene>& scene, const char* member) override;
    // A scene pushed by name enters as one written to ZAZ.scene (the game keeps one scene on
    // the stack); a pop by name is refused, since the game would be left without its scene.
    std::shared_ptr<rovurivo::Scene> leaveScene(const char* member) override;
};
