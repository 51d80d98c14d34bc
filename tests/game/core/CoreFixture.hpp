#pragma once
// A clean game-wide state for each test: the engine statics, the game's class-wide state,
// input, a manual clock and the generated assets of the run tree, so that a game scene is the
// real one (its level file, background, player and interface).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/StillApp.hpp"
#include "dynamic/Registry.hpp"
#include "game/core/StraightLevel.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/Lib.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/input/Input.hpp"

namespace gametest {

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Lib::reset();
        platform::Lib::setManualClock(1000);
        rovurivo::ZAZ::reset();
        rovurivo::input::Input::init();
        GameSetup::registerClasses(dynamic::Registry::global());
        GameSetup::reset();
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        rovurivo::assets::AssetCache::initStatics();
        rovurivo::graphics::text::BitmapText::resetTags();
    }
    void TearDown() override {
        engine.reset();
        GameSetup::reset();
        rovurivo::ZAZ::reset();
        rovurivo::input::Input::init();
        rovurivo::graphics::text::BitmapText::resetTags();
        platform::assets::Assets::reset();
        rovurivo::assets::AssetCache::initStatics();
        platform::Lib::reset();
    }

    // The game's engine without a stage: constructed, not started.
    std::shared_ptr<Main> engine;
    Main& makeEngine() {
        engine = std::make_shared<Main>(testsupport::StillApp::maker());
        return *engine;
    }
};

}  // namespace gametest
