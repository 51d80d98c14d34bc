#pragma once
// What the game's fixtures share: white pictures under the names the game loads them by, the
// player's own pictures, the game's screen size, and a headless engine whose current scene is a
// plain scene, beside the run's game scene on a straight track (along the track is +y on
// screen) in place of its authored level.

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../../rovurivo/core/EngineFixture.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/PerRunInfo.hpp"
#include "game/core/StraightLevel.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"

namespace gametest {

using rovurivo::ZAZ;
using rovurivo::assets::AssetCache;
using rovurivo::graphics::atlas::Atlas;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::atlas::TileAtlas;
using rovurivo::graphics::hardware::Texture;
using rovurivo::input::Input;
using rovurivo::input::Key;

// A white picture under `id`, usable both as a region and as a strip of frames.
inline void addPicture(const std::string& id, std::int32_t w, std::int32_t h) {
    const auto white = [&] { return AtlasData::create(Texture::create(w, h, true, 0xFFFFFFFF)); };
    AssetCache::global->addAtlasRegion(id, Atlas::loadImageAsRegion(white()));
    AssetCache::global->addTileAtlas(id, TileAtlas::create(white()));
}

// The player's animations, its kick's effect and the lightning of a gravity switch, at the sizes
// of the game's own.
inline void addPlayerPictures() {
    addPicture("graphics/vantor/running.png", 84 * 12, 80);
    addPicture("graphics/vantor/kick.png", 114 * 10, 108);
    addPicture("graphics/vantor/jump.png", 64 * 6, 108);
    addPicture("graphics/vantor/land.png", 80 * 8, 80);
    addPicture("graphics/vantor/hardland.png", 78 * 8, 100);
    addPicture("graphics/vantor/stop.png", 90 * 6, 92);
    addPicture("graphics/attacks/kickeffect.png", 1000, 116);
    for (const char* bolt : {"", "white", "start", "startside"})
        addPicture(std::string("graphics/effects/vlightning") + bolt + ".png", 160, 32);
}

// The game's screen of 1280 x 720.
inline void useGameScreen() {
    ZAZ::width = 1280;
    ZAZ::height = 720;
    ZAZ::halfWidth = 640;
    ZAZ::halfHeight = 360;
}

class SceneTest : public enginetest::EngineTest {
protected:
    // A plain scene as the engine's current one.
    void makeScene() {
        scene = std::make_shared<rovurivo::Scene>();
        engine->set_scene(scene);
        engine->checkScene();
    }
    // The run's game scene on a straight track of `length`, at the level speed 8, and the run
    // with `hp` hit points.
    void startRun(double length, std::int32_t hp) {
        GameSetup::registerItemKinds();
        game = std::make_shared<scenes::GameScene>();
        level = straightLevel(*game, length);
        game->levelSpeed = 8.0;
        Main::run = std::make_shared<PerRunInfo>(game);
        Main::run->playerHP = hp;
    }
    // A key held down from the next step on, or let go.
    static void down(int key) { Key::onKeyDown(key, false); }
    static void up(int key) { Key::onKeyUp(key); }

    std::shared_ptr<rovurivo::Scene> scene;
    std::shared_ptr<scenes::GameScene> game;
    std::shared_ptr<gameContext::Level> level;
    std::shared_ptr<entities::Player> player;
};

}  // namespace gametest
