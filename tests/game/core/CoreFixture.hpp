#pragma once
// A clean game-wide state for each test: the engine statics, the game's class-wide state and
// hooks, input, and a manual clock. The user-interface hooks are replaced by recorders so that
// the scene flow is seen on its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/scenes/GameClasses.hpp"
#include "game/Main.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/input/Input.hpp"

namespace gametest {

// An entity standing for one of the interface's canvases, named for the log.
class Marker : public rovurivo::Entity {
public:
    explicit Marker(std::string n) : label(std::move(n)) {}
    std::string label;
    int burned = 0;
};

class CoreFixture : public ::testing::Test {
protected:
    std::vector<std::string> log;

    void SetUp() override {
        platform::Lib::reset();
        platform::Lib::setManualClock(1000);
        rovurivo::ZAZ::reset();
        rovurivo::input::Input::init();
        rovurivo::Engine::appFactory = nullptr;
        scenes::registerGameClasses(dynamic::Registry::global());
        GameSetup::reset();
        // The scene flow alone: no level, player or track camera behind the game scene.
        scenes::GameScene::reach = scenes::GameSceneReach{};
        renderFunctions::BendTransform::currentLevel = nullptr;
        GameSetup::initControls = [this] { log.push_back("controls"); };
        GameSetup::initText = [this] { log.push_back("text"); };
        GameSetup::newTitleMenu = [this] { return marker("menu"); };
        GameSetup::newHud = [this] { return marker("hud"); };
        GameSetup::newSplash = [this] { return marker("splash"); };
        GameSetup::newDialogue = [this] { return marker("dialogue"); };
        GameSetup::burnObjects = [this](rovurivo::Entity& e) {
            auto& m = static_cast<Marker&>(e);
            ++m.burned;
            log.push_back("burn " + m.label);
        };
        GameSetup::awakeSplash = [this](rovurivo::Entity&, const std::string& name) { log.push_back("awake " + name); };
        GameSetup::newSummary = [this] { return marker("summary"); };
    }
    void TearDown() override {
        engine.reset();
        GameSetup::reset();
        scenes::GameScene::reach = scenes::GameSceneReach{};
        renderFunctions::BendTransform::currentLevel = nullptr;
        rovurivo::Engine::appFactory = nullptr;
        rovurivo::ZAZ::reset();
        rovurivo::input::Input::init();
        platform::Lib::reset();
    }

    std::shared_ptr<Marker> marker(const std::string& name) {
        log.push_back("new " + name);
        return std::make_shared<Marker>(name);
    }

    // The game's engine without a stage: constructed, not started.
    std::shared_ptr<Main> engine;
    Main& makeEngine() {
        engine = std::make_shared<Main>();
        return *engine;
    }
};

}  // namespace gametest
