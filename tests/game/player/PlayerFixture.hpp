#pragma once
// A headless engine with a plain current scene holding a player on a straight track (along
// the track is +y on screen) with a wall of level at x 40..100 across the track, so that a
// player of gravity side +1 at x 0 falls onto it. The run state points at a game scene that
// carries the level speed, the straight level and the player. step() runs one engine step.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../rovurivo/core/EngineFixture.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/core/StraightLevel.hpp"
#include "game/PerRunInfo.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/Collectible.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"

namespace playertest {

using rovurivo::ZAZ;
using rovurivo::assets::AssetCache;
using rovurivo::graphics::atlas::Atlas;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::atlas::TileAtlas;
using rovurivo::graphics::hardware::Texture;
using rovurivo::input::Input;
using rovurivo::input::Key;

// A picture under `id`, usable both as a region and as a strip of frames.
inline void addPicture(const std::string& id, std::int32_t w, std::int32_t h) {
    auto data = AtlasData::create(Texture::create(w, h, true, 0xFFFFFFFF));
    AssetCache::global->addAtlasRegion(id, Atlas::loadImageAsRegion(data));
    AssetCache::global->addTileAtlas(id, TileAtlas::create(AtlasData::create(Texture::create(w, h, true, 0xFFFFFFFF))));
}

class PlayerTest : public enginetest::EngineTest {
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
        addPicture("graphics/vantor/running.png", 84 * 12, 80);
        addPicture("graphics/vantor/kick.png", 114 * 10, 108);
        addPicture("graphics/vantor/jump.png", 64 * 6, 108);
        addPicture("graphics/vantor/land.png", 80 * 8, 80);
        addPicture("graphics/vantor/hardland.png", 78 * 8, 100);
        addPicture("graphics/vantor/stop.png", 90 * 6, 92);
        addPicture("graphics/attacks/kickeffect.png", 1000, 116);
        addPicture("graphics/collectible.png", 24, 24);
        for (const char* bolt : {"", "white", "start", "startside"})
            addPicture(std::string("graphics/effects/vlightning") + bolt + ".png", 160, 32);
        scenes::GameScene::reset();

        // The game's fixed step of 1/60 s.
        ZAZ::assignedFrameRate = 60;
        ZAZ::elapsed = 1.0 / 60.0;
        scene = std::make_shared<rovurivo::Scene>();
        engine->set_scene(scene);
        engine->checkScene();
        // The run's game scene carries the level speed and the player; its level is a straight
        // track in place of the authored one.
        GameSetup::registerItemKinds();
        game = std::make_shared<scenes::GameScene>();
        // Its authored level, background and player stay out of its lists: the tests place
        // their own.
        game->_add.clear();
        level = gametest::straightLevel(*game, 100000);
        game->levelSpeed = 8.0;
        Main::run = std::make_shared<PerRunInfo>(game);
        Main::run->playerHP = 3;
    }
    void TearDown() override {
        Main::run.reset();
        game.reset();
        scene.reset();
        level.reset();
        entities::Collectible::resetRandom();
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
    static void down(int key) { Key::onKeyDown(key, false); }
    static void up(int key) { Key::onKeyUp(key); }

    std::shared_ptr<gameContext::Level> level;
    std::shared_ptr<rovurivo::Scene> scene;
    std::shared_ptr<scenes::GameScene> game;
    std::shared_ptr<entities::Player> player;
};

}  // namespace playertest
