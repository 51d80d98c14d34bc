#pragma once
// Shared by the interface tests: a headless engine on a 1280 x 720 screen with a current
// scene, the game's input actions bound, the text tags defined, a font registered as the game
// font and plain pictures under the interface's picture names. step() runs one engine step.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../../rovurivo/text/TextSupport.hpp"
#include "game/Main.hpp"
#include "game/PerCampaignInfo.hpp"
#include "game/PerRunInfo.hpp"
#include "game/core/GameFixture.hpp"
#include "game/ui/GameLink.hpp"
#include "game/ui/VtText.hpp"
#include "game/ui/controls/Controller.hpp"
#include "rovurivo/input/Gamepad.hpp"

namespace uitest {

using namespace gametest;

class UiTest : public SceneTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useGameScreen();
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
        addPicture("graphics/hud/hitpoint.png", 128, 32);
        makeScene();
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
    // The key pressed for one step and let go after it.
    void tap(int key) {
        down(key);
        step();
        up(key);
    }

    // The interface reads the game-wide run and campaign.
    PerCampaignInfo& campaign = *(Main::campaign = std::make_shared<PerCampaignInfo>());
    std::shared_ptr<PerRunInfo>& run = Main::run;
};

}  // namespace uitest
