#pragma once
// A headless engine on a manual clock with a plain current scene on a straight track (along
// the track is +y on screen), a player, and a run whose game scene carries the level speed and
// the player. step() advances the wall clock by one tick and runs one engine step, so the
// engine-wide tweener's alarms and the enemies' wall-clock timings move together.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../rovurivo/core/EngineFixture.hpp"
#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/core/StraightLevel.hpp"
#include "game/PerRunInfo.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/enemies/EnemyClasses.hpp"
#include "game/gameContext/Level.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/assets/Assets.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/Lib.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"

namespace enemytest {

using rovurivo::ZAZ;
using rovurivo::assets::AssetCache;
using rovurivo::graphics::atlas::Atlas;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::atlas::TileAtlas;
using rovurivo::graphics::hardware::Texture;

inline void addPicture(const std::string& id, std::int32_t w, std::int32_t h) {
    AssetCache::global->addAtlasRegion(id, Atlas::loadImageAsRegion(AtlasData::create(Texture::create(w, h, true, 0xFFFFFFFF))));
    AssetCache::global->addTileAtlas(id, TileAtlas::create(AtlasData::create(Texture::create(w, h, true, 0xFFFFFFFF))));
}

class EnemyTest : public enginetest::EngineTest {
protected:
    static constexpr double TICK_MS = 1000.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        AssetCache::initStatics();
        entities::enemies::registerEnemyClasses(dynamic::Registry::global());
        entities::enemies::resetEnemyClasses();
        platform::Lib::setManualClock(100000.0);
        addPicture("graphics/vantor/running.png", 84 * 12, 80);
        addPicture("graphics/vantor/kick.png", 114 * 10, 108);
        addPicture("graphics/vantor/jump.png", 64 * 6, 108);
        addPicture("graphics/vantor/land.png", 80 * 8, 80);
        addPicture("graphics/vantor/hardland.png", 78 * 8, 100);
        addPicture("graphics/vantor/stop.png", 90 * 6, 92);
        addPicture("graphics/attacks/kickeffect.png", 1000, 116);
        addPicture("graphics/enemies/rocketbot.png", 64, 48);
        addPicture("graphics/enemies/magbot.png", 48, 48);
        addPicture("graphics/enemies/beambot.png", 56, 56);
        addPicture("graphics/enemies/mine.png", 128, 62);
        addPicture("graphics/effects/laser.png", 1, 24);
        addPicture("graphics/testrocket.png", 78, 6);
        addPicture("graphics/effects/bigexplosion.png", 768, 96);
        addPicture("graphics/effects/smallexplosion.png", 192, 32);
        for (const char* bolt : {"", "white", "start", "startside"})
            addPicture(std::string("graphics/effects/vlightning") + bolt + ".png", 160, 32);
        scenes::GameScene::reset();


        ZAZ::width = 1280;
        ZAZ::height = 720;
        ZAZ::halfWidth = 640;
        ZAZ::halfHeight = 360;
        ZAZ::assignedFrameRate = 60;
        ZAZ::elapsed = 1.0 / 60.0;
        scene = std::make_shared<rovurivo::Scene>();
        engine->set_scene(scene);
        engine->checkScene();
        // The run's game scene stands on a straight track in place of its authored level.
        GameSetup::registerItemKinds();
        game = std::make_shared<scenes::GameScene>();
        level = gametest::straightLevel(*game, 1000000);
        bt = level->bendTransform;
        game->levelSpeed = 8.0;
        // The authored level's script-driven enemies bound themselves and loaded the shared
        // scripts when it was built; the tests start from none.
        scenes::GameScene::sweepCall.clear();
        entities::enemies::resetEnemyClasses();
        Main::run = std::make_shared<PerRunInfo>(game);
        Main::run->playerHP = 9;
    }
    void TearDown() override {
        if (scene) scene->removeAll();
        if (scene) scene->updateLists();
        Main::run.reset();
        game.reset();
        player.reset();
        scene.reset();
        if (ZAZ::tweener) ZAZ::tweener->clearTweens();
        level.reset();
        platform::assets::Assets::reset();
        scenes::GameScene::reset();
        entities::enemies::resetEnemyClasses();
        platform::Lib::setManualClock(std::nullopt);
        EngineTest::TearDown();
    }

    // The player at (x, y), in the scene and the run.
    std::shared_ptr<entities::Player> makePlayer(double x = 0, double y = 0) {
        player = std::make_shared<entities::Player>(level, x, y);
        game->player = player;
        scene->add(player);
        scene->updateLists();
        return player;
    }
    template <class T>
    std::shared_ptr<T> addEntity(std::shared_ptr<T> e) {
        scene->add(e);
        scene->updateLists();
        return e;
    }
    // n engine steps, each one tick of the wall clock; the camera looks at `lookY` along the
    // track (the player's y when there is a player).
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            platform::Lib::advanceClock(TICK_MS);
            engine->step();
        }
    }
    void clockAdvance(double seconds) { platform::Lib::advanceClock(seconds * 1000.0); }
    std::int32_t hp() const { return Main::run->playerHP; }
    template <class T>
    std::size_t count(const std::string& type) const {
        std::vector<std::shared_ptr<rovurivo::Entity>> found;
        scene->getType(type, found);
        std::size_t n = 0;
        for (const auto& e : found)
            if (dynamic_cast<T*>(e.get())) ++n;
        return n;
    }

    std::shared_ptr<renderFunctions::BendTransform> bt;
    std::shared_ptr<gameContext::Level> level;
    std::shared_ptr<rovurivo::Scene> scene;
    std::shared_ptr<scenes::GameScene> game;
    std::shared_ptr<entities::Player> player;
};

}  // namespace enemytest
