// Main: its init (fixed step, input actions, text tags, campaign, first scene) and the scene
// changer's order of creating and dropping the per-scene state; the title scene.
#include <algorithm>

#include "CoreFixture.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/input/Key.hpp"

using gametest::CoreFixture;
using gametest::Marker;
using rovurivo::ZAZ;
using scenes::GameScene;
using scenes::TitleScreen;

namespace {

std::vector<std::string> labels(const std::vector<std::shared_ptr<rovurivo::Entity>>& list) {
    std::vector<std::string> r;
    for (const auto& e : list)
        if (auto m = std::dynamic_pointer_cast<Marker>(e)) r.push_back(m->label);
    return r;
}

using MainTest = CoreFixture;

TEST_F(MainTest, InitSwitchesToFixedStepAndHandsTheTitleToTheSceneChanger) {
    auto& game = makeEngine();
    ZAZ::fixed = false;
    game.init();
    EXPECT_TRUE(ZAZ::fixed);
    EXPECT_EQ(log, (std::vector<std::string>{"controls", "text", "new dialogue"}))
        << "actions and tags first; the first scene change burns nothing";
    ASSERT_TRUE(Main::campaign);
    EXPECT_EQ(Main::campaign->hpLimit, 9);
    EXPECT_FALSE(Main::campaign->isNightmarathon);
    EXPECT_EQ(Main::campaign->get_completion(), 0.0);
    EXPECT_FALSE(Main::run);
    EXPECT_FALSE(Main::hud);
    EXPECT_FALSE(Main::splash);
    ASSERT_TRUE(Main::dialogue);

    ASSERT_FALSE(game._scenes.empty());
    auto title = std::dynamic_pointer_cast<TitleScreen>(game._scenes.back());
    ASSERT_TRUE(title) << "a title scene is on top of the stack";
    EXPECT_NE(game.get_scene(), title) << "it becomes current only at the next update";
    EXPECT_EQ(labels(title->_add), std::vector<std::string>{"dialogue"});
    EXPECT_FALSE(title->menu);

    game.update();
    EXPECT_EQ(game.get_scene(), title);
    ASSERT_TRUE(title->menu) << "the menu is made when the scene begins";
    EXPECT_EQ(Main::dialogue->_scene, title.get());
    game.update();
    EXPECT_EQ(title->menu->_scene, title.get()) << "and joins at the next list update";
    EXPECT_EQ(GameScene::get_current(), nullptr);
}

TEST_F(MainTest, WithoutTheTitleTheFirstSceneIsAGameSceneWithItsRun) {
    auto& game = makeEngine();
    Main::doTitle = false;
    game.init();
    auto scene = std::dynamic_pointer_cast<GameScene>(game._scenes.back());
    ASSERT_TRUE(scene);
    ASSERT_TRUE(Main::run);
    EXPECT_EQ(Main::run->get_scene(), scene);
    EXPECT_EQ(GameScene::get_current(), scene);
}

TEST_F(MainTest, EnteringAGameSceneMakesTheRunBeforeTheCanvasesAndQueuesThemInOrder) {
    auto& game = makeEngine();
    game.init();
    game.update();
    auto title = game.get_scene();
    auto oldDialogue = Main::dialogue;
    log.clear();

    std::shared_ptr<PerRunInfo> runAtHud;
    GameSetup::newHud = [&] {
        runAtHud = Main::run;
        return marker("hud");
    };
    auto scene = std::make_shared<GameScene>();
    Main::changeScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"new hud", "new splash", "new dialogue"}));
    ASSERT_TRUE(runAtHud) << "the HUD can read the run while it is made";
    EXPECT_EQ(runAtHud->get_scene(), scene);
    EXPECT_EQ(labels(scene->_add), (std::vector<std::string>{"hud", "splash", "dialogue"}));
    EXPECT_NE(Main::dialogue, oldDialogue);
    EXPECT_EQ(GameScene::get_current(), scene) << "the current run changes at once";
    EXPECT_EQ(game.get_scene(), title) << "the engine switches at its next update";
    EXPECT_EQ(Main::run->total, 0);
    EXPECT_EQ(Main::run->playerHP, 9);

    game.update();
    EXPECT_EQ(game.get_scene(), scene);
}

TEST_F(MainTest, LeavingAGameSceneBurnsItsCanvasesAndClearsTheRun) {
    auto& game = makeEngine();
    game.init();
    Main::changeScene(std::make_shared<GameScene>());
    auto hud = std::static_pointer_cast<Marker>(Main::hud);
    auto splash = std::static_pointer_cast<Marker>(Main::splash);
    auto oldDialogue = Main::dialogue;
    log.clear();

    auto other = std::make_shared<rovurivo::Scene>();
    Main::changeScene(other);
    EXPECT_EQ(log, (std::vector<std::string>{"burn hud", "burn splash", "new dialogue"}));
    EXPECT_EQ(hud->burned, 1);
    EXPECT_EQ(splash->burned, 1);
    EXPECT_FALSE(Main::hud);
    EXPECT_FALSE(Main::splash);
    EXPECT_FALSE(Main::run);
    EXPECT_NE(Main::dialogue, oldDialogue);
    EXPECT_EQ(labels(other->_add), std::vector<std::string>{"dialogue"});
    EXPECT_EQ(GameScene::get_current(), nullptr);

    EXPECT_THROW(Main::changeScene(nullptr), std::invalid_argument);
}

TEST_F(MainTest, TestActionRebindsTheControlsOncePerPressOnTheTitle) {
    auto& game = makeEngine();
    game.init();
    game.update();
    auto title = game.get_scene();
    rovurivo::input::Input::define("test", {rovurivo::input::Key::T});
    log.clear();

    auto step = [&] {
        rovurivo::input::Input::update();
        title->update();
        rovurivo::input::Input::postUpdate();
    };
    rovurivo::input::Key::onKeyDown(rovurivo::input::Key::T, false);
    step();
    step();  // still held
    step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "controls"), 1);
}

}  // namespace
