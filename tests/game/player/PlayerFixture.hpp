#pragma once
// A headless engine with a plain current scene holding a player on a straight track (along
// the track is +y on screen) with a wall of level at x 40..100 across the track, so that a
// player of gravity side +1 at x 0 falls onto it. The run state points at a game scene that
// carries the level speed, the straight level and the player. step() runs one engine step.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameFixture.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/Collectible.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"

namespace playertest {

using namespace gametest;

class PlayerTest : public SceneTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        AssetCache::initStatics();
        Input::init();
        Input::define("left", {Key::LEFT});
        Input::define("right", {Key::RIGHT});
        Input::define("up", {Key::UP});
        Input::define("down", {Key::DOWN});
        Input::define("jump", {Key::Z});
        Input::define("superjump", {Key::X});
        Input::define("kick", {Key::C});
        Input::define("charged", {Key::V});
        Input::define("consumable", {Key::B});
        Input::define("modifier", {Key::N});
        addPlayerPictures();
        addPicture("graphics/collectible.png", 24, 24);
        scenes::GameScene::reset();

        // The game's fixed step of 1/60 s.
        ZAZ::assignedFrameRate = 60;
        ZAZ::elapsed = 1.0 / 60.0;
        makeScene();
        // The run's game scene carries the level speed and the player.
        startRun(100000, 3);
        // Its authored level, background and player stay out of its lists: the tests place
        // their own.
        game->_add.clear();
    }
    void TearDown() override {
        Main::run.reset();
        game.reset();
        scene.reset();
        level.reset();
        scenes::GameScene::reset();
        EngineTest::TearDown();
        Input::init();
        platform::assets::Assets::reset();
        AssetCache::initStatics();
    }

    // The player at (x, y) in the scene, with the wall of level across the track at 40..100.
    std::shared_ptr<entities::Player> makePlayer(double x = 0, double y = 0, bool wall = true) {
        player = std::make_shared<entities::Player>(level, x, y);
        game->player = player;
        scene->add(player);
        if (wall) {
            auto w = std::make_shared<rovurivo::Entity>(40, -1000000);
            w->setHitbox(60, 3000000);
            w->set_type("level");
            scene->add(w);
        }
        scene->updateLists();
        follow();
        return player;
    }
    // The camera kept on the player, so that it stays in view.
    void follow() {
        scene->camera->x = 0;
        scene->camera->y = player ? player->get_y() : 0;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine->step();
            follow();
        }
    }
};

}  // namespace playertest
