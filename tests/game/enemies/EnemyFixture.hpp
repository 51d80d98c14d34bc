#pragma once
// A headless engine on a manual clock with a plain current scene on a straight track (along
// the track is +y on screen), a player, and a run whose game scene carries the level speed and
// the player. step() advances the wall clock by one tick and runs one engine step, so the
// engine-wide tweener's alarms and the enemies' wall-clock timings move together.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dynamic/Registry.hpp"
#include "game/core/GameFixture.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/enemies/EnemyClasses.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/Lib.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"

namespace enemytest {

using namespace gametest;

class EnemyTest : public SceneTest {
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
        addPlayerPictures();
        addPicture("graphics/enemies/rocketbot.png", 64, 48);
        addPicture("graphics/enemies/magbot.png", 48, 48);
        addPicture("graphics/enemies/beambot.png", 56, 56);
        addPicture("graphics/enemies/mine.png", 128, 62);
        addPicture("graphics/effects/laser.png", 1, 24);
        addPicture("graphics/testrocket.png", 78, 6);
        addPicture("graphics/effects/bigexplosion.png", 768, 96);
        addPicture("graphics/effects/smallexplosion.png", 192, 32);
        scenes::GameScene::reset();

        useGameScreen();
        ZAZ::assignedFrameRate = 60;
        ZAZ::elapsed = 1.0 / 60.0;
        makeScene();
        startRun(1000000, 9);
        bt = level->bendTransform;
        // The authored level's script-driven enemies bound themselves and loaded the shared
        // scripts when it was built; the tests start from none.
        scenes::GameScene::sweepCall.clear();
        entities::enemies::resetEnemyClasses();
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
};

}  // namespace enemytest
