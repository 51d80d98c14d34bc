#pragma once
// A running game scene on a straight track around a level read from a file: the scene is the
// engine's current one (its camera is the view), the run is Main's, and a plain entity with the
// player's 64 x 32 box stands in for the player.

#include <memory>
#include <string>

#include "game/PerRunInfo.hpp"
#include "game/core/CoreFixture.hpp"
#include "game/gameContext/Level.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/assets/AssetCache.hpp"

namespace leveltest {

inline std::string fixture(const std::string& name) { return std::string(VANTOR_FIXTURE_DIR) + "/level/" + name; }

class LevelFixture : public gametest::CoreFixture {
protected:
    std::shared_ptr<scenes::GameScene> scene;
    std::shared_ptr<gameContext::Level> level;
    std::shared_ptr<rovurivo::Entity> player;

    void SetUp() override {
        CoreFixture::SetUp();
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        rovurivo::assets::AssetCache::initStatics();
        rovurivo::ZAZ::halfWidth = 640;
        rovurivo::ZAZ::halfHeight = 360;
        auto& game = makeEngine();
        rovurivo::ZAZ::width = 1280;
        rovurivo::ZAZ::height = 720;
        scene = std::make_shared<scenes::GameScene>();
        game._scene = scene;
        Main::run = std::make_shared<PerRunInfo>(scene);
        gameContext::Level::install(scenes::GameScene::reach);
        player = std::make_shared<rovurivo::Entity>();
        player->setHitbox(64, 32, 32, 16);
        player->set_type("player");
        scene->player = player;
        scene->add(player);
    }
    void TearDown() override {
        level.reset();
        scene.reset();
        Main::run.reset();
        renderFunctions::BendTransform::currentLevel = nullptr;
        platform::assets::Assets::reset();
        rovurivo::assets::AssetCache::initStatics();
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
