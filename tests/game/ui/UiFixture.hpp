#pragma once
// Shared by the interface tests: a headless engine on a 1280 x 720 screen with a current
// scene, the game's input actions bound, the text tags defined, a font registered as the game
// font and plain pictures under the interface's picture names. step() runs one engine step.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../../rovurivo/core/EngineFixture.hpp"
#include "../../rovurivo/text/TextSupport.hpp"
#include "game/Main.hpp"
#include "game/PerCampaignInfo.hpp"
#include "game/PerRunInfo.hpp"
#include "game/ui/GameLink.hpp"
#include "game/ui/VtText.hpp"
#include "game/ui/controls/Controller.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"

namespace uitest {

using rovurivo::ZAZ;
using rovurivo::assets::AssetCache;
using rovurivo::graphics::atlas::Atlas;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::atlas::TileAtlas;
using rovurivo::graphics::hardware::Texture;
using rovurivo::input::Input;
using rovurivo::input::Key;

inline void addPicture(const std::string& id, std::int32_t w, std::int32_t h) {
    AssetCache::global->addAtlasRegion(id, Atlas::loadImageAsRegion(AtlasData::create(Texture::create(w, h, true, 0xFFFFFFFF))));
}

class UiTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ZAZ::width = 1280;
        ZAZ::height = 720;
        ZAZ::halfWidth = 640;
        ZAZ::halfHeight = 360;
        Input::init();
        ui::controls::Controller::reset();
        ui::controls::Controller::init();
        rovurivo::graphics::text::BitmapText::resetTags();
        ui::VtText::init();
        AssetCache::global->addBitmapFont(
            "font/plimtest.fnt",
            texttest::makeFont(10, 12, " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"));
        addPicture("graphics/ui/box.png", 32, 32);
        addPicture("graphics/hud/inventory.png", 120, 112);
        addPicture("graphics/hud/item_selector.png", 32, 32);
        AssetCache::global->addTileAtlas("graphics/hud/hitpoint.png",
                                         TileAtlas::create(AtlasData::create(Texture::create(128, 32, true, 0xFFFFFFFF))));
        scene = std::make_shared<rovurivo::Scene>();
        engine->set_scene(scene);
        engine->checkScene();
    }
    void TearDown() override {
        Main::run.reset();
        Main::campaign.reset();
        rovurivo::graphics::text::BitmapText::resetTags();
        scene.reset();
        EngineTest::TearDown();
        Input::init();
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    // A key held down from the next step on, or let go.
    static void down(int key) { Key::onKeyDown(key, false); }
    static void up(int key) { Key::onKeyUp(key); }
    // The key pressed for one step and let go after it.
    void tap(int key) {
        down(key);
        step();
        up(key);
    }

    // The interface reads the game-wide run and campaign.
    PerCampaignInfo& campaign = *(Main::campaign = std::make_shared<PerCampaignInfo>());
    std::shared_ptr<PerRunInfo>& run = Main::run;
    std::shared_ptr<rovurivo::Scene> scene;
};

}  // namespace uitest
