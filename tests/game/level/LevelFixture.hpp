#pragma once
// A running game scene around a level read from a fixture file: the scene is the engine's
// current one (its camera is the view), the run is Main's, and the scene's real player stands
// in its list.

#include <memory>
#include <string>

#include "game/PerRunInfo.hpp"
#include "game/core/CoreFixture.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "support/EngineTestAccess.hpp"

namespace leveltest {

inline std::string fixture(const std::string& name) { return std::string(VANTOR_FIXTURE_DIR) + "/level/" + name; }

class LevelFixture : public gametest::CoreFixture {
protected:
    std::shared_ptr<scenes::GameScene> scene;
    std::shared_ptr<gameContext::Level> level;
    std::shared_ptr<entities::Player> player;

    void SetUp() override {
        CoreFixture::SetUp();
        rovurivo::ZAZ::halfWidth = 640;
        rovurivo::ZAZ::halfHeight = 360;
        auto& game = makeEngine();
        rovurivo::ZAZ::width = 1280;
        rovurivo::ZAZ::height = 720;
        scene = std::make_shared<scenes::GameScene>();
        rovurivo::EngineTestAccess::setCurrentScene(game, scene);
        Main::run = std::make_shared<PerRunInfo>(scene);
        Main::splash = std::make_shared<ui::splash::GameSplash>();
        // The player stands still as a 64 x 32 box: it does not run its own update.
        player = scene->player;
        player->active = false;
        scene->updateLists();
    }
    void TearDown() override {
        level.reset();
        scene.reset();
        player.reset();
        Main::run.reset();
        CoreFixture::TearDown();
    }

    // Reads the file into a new level that is the scene's, and lets the scene take it in.
    gameContext::Level& load(const std::string& path) {
        level = gameContext::Level::create();
        level->init(path);
        scene->level = level;
        scene->add(level);
        scene->updateLists();
        return *level;
    }
    void view(double x, double y) {
        scene->camera->x = x;
        scene->camera->y = y;
    }
};

}  // namespace leveltest
