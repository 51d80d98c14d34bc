// Main: its init (fixed step, input actions, text tags, campaign, first scene) and the scene
// changer's order of creating and dropping the per-scene state; the title scene.

#include <cstring>

#include "CoreFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "support/ErrorOf.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "game/ui/TitleMenu.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/splash/GameSplash.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/input/Key.hpp"

using gametest::CoreFixture;
using rovurivo::ZAZ;
using scenes::GameScene;
using scenes::TitleScreen;

namespace {

using MainTest = CoreFixture;

// init does not switch scenes by itself: it puts the title on the stack through the scene changer,
// and the engine takes it up at its next update. The checks before the first update therefore see
// the title waiting, with no menu yet and no state of a run.
TEST_F(MainTest, InitSwitchesToFixedStepAndHandsTheTitleToTheSceneChanger) {
    auto& game = makeEngine();
    ZAZ::fixed = false;
    game.init();
    EXPECT_TRUE(ZAZ::fixed);
    EXPECT_EQ(rovurivo::input::Key::_control.count("jump"), 1u) << "the input actions are bound";
    ASSERT_TRUE(Main::campaign);
    EXPECT_EQ(Main::campaign->hpLimit, 9);
    EXPECT_FALSE(Main::campaign->isNightmarathon);
    EXPECT_EQ(Main::campaign->get_completion(), 0.0);
    EXPECT_FALSE(Main::run);
    EXPECT_FALSE(Main::hud);
    EXPECT_FALSE(Main::splash);
    ASSERT_TRUE(Main::dialogue);

    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(game.scenes().empty());
    auto title = std::dynamic_pointer_cast<TitleScreen>(game.scenes().back());
    ASSERT_TRUE(title) << "a title scene is on top of the stack";
    EXPECT_NE(game.get_scene(), title) << "it becomes current only at the next update";
    ASSERT_EQ(title->_add.size(), 1u);
    EXPECT_EQ(title->_add[0], Main::dialogue) << "only the dialogue handler joins a title scene";
    EXPECT_FALSE(title->menu);

    // Two updates are needed: the first makes the title current and its begin creates the menu,
    // which is only queued then; the second lets the menu join the scene.
    game.update();
    EXPECT_EQ(game.get_scene(), title);
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::TitleMenu>(title->menu)) << "the menu is made when the scene begins";
    EXPECT_EQ(Main::dialogue->get_scene(), title.get());
    game.update();
    EXPECT_EQ(title->menu->get_scene(), title.get()) << "and joins at the next list update";
    EXPECT_EQ(GameScene::get_current(), nullptr);
}

TEST_F(MainTest, WithoutTheTitleTheFirstSceneIsAGameSceneWithItsRun) {
    auto& game = makeEngine();
    // Must be set before init, which picks the first scene by it. No update follows: the run and
    // the current game scene are already set when init returns.
    Main::doTitle = false;
    game.init();
    auto scene = std::dynamic_pointer_cast<GameScene>(game.scenes().back());
    ASSERT_TRUE(scene);
    ASSERT_TRUE(Main::run);
    EXPECT_EQ(Main::run->get_scene(), scene);
    EXPECT_EQ(GameScene::get_current(), scene);
}

TEST_F(MainTest, EnteringAGameSceneMakesTheRunAndQueuesTheCanvasesInOrder) {
    auto& game = makeEngine();
    game.init();
    game.update();
    auto title = game.get_scene();
    // Holding the old handler keeps it alive, so the new one cannot be given the same address and
    // the comparison of pointers below stays meaningful.
    auto oldDialogue = Main::dialogue;

    auto scene = std::make_shared<GameScene>();
    // Taken before changeScene, since the constructor has already queued entities. The three
    // canvases must come after these, in the order HUD, splash, dialogue.
    const std::size_t queued = scene->_add.size();  // the background, the level and the player
    Main::changeScene(scene);
    ASSERT_TRUE(Main::hud);
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::splash::GameSplash>(Main::splash));
    ASSERT_EQ(scene->_add.size(), queued + 3);
    EXPECT_EQ(scene->_add[queued], Main::hud);
    EXPECT_EQ(scene->_add[queued + 1], Main::splash);
    EXPECT_EQ(scene->_add[queued + 2], Main::dialogue);
    EXPECT_NE(Main::dialogue, oldDialogue);
    ASSERT_TRUE(Main::run);
    EXPECT_EQ(Main::run->get_scene(), scene);
    EXPECT_EQ(GameScene::get_current(), scene) << "the current run changes at once";
    EXPECT_EQ(game.get_scene(), title) << "the engine switches at its next update";
    EXPECT_EQ(Main::run->total, 0);
    EXPECT_EQ(Main::run->playerHP, 9);

    game.update();
    EXPECT_EQ(game.get_scene(), scene);
    EXPECT_TRUE(Main::hud->inventory) << "the HUD's inventory panel exists when the scene begins";
}

TEST_F(MainTest, LeavingAGameSceneBurnsItsCanvasesAndClearsTheRun) {
    auto& game = makeEngine();
    game.init();
    Main::changeScene(std::make_shared<GameScene>());
    game.update();
    auto hud = Main::hud;
    auto oldDialogue = Main::dialogue;
    // The HUD must hold something at this point, or finding it empty after the change would prove
    // nothing. The copy in hud keeps it reachable once Main has dropped its own.
    ASSERT_FALSE(hud->objects.empty());

    auto other = std::make_shared<rovurivo::Scene>();
    Main::changeScene(other);
    EXPECT_TRUE(hud->objects.empty()) << "the old HUD is burned";
    EXPECT_FALSE(Main::hud);
    EXPECT_FALSE(Main::splash);
    EXPECT_FALSE(Main::run);
    EXPECT_NE(Main::dialogue, oldDialogue);
    ASSERT_EQ(other->_add.size(), 1u);
    EXPECT_EQ(other->_add[0], Main::dialogue);
    EXPECT_EQ(GameScene::get_current(), nullptr);

    EXPECT_THROW(Main::changeScene(nullptr), std::invalid_argument);
}

// Both ways in, the property write and the call by name, are put through the same cases: the
// current scene, two refused scenes, and last a new title through the write alone. The refusals
// must come before that title, because they are checked against the run still being in place.
TEST_F(MainTest, ASceneHandedOverByNameEntersThroughTheSceneChanger) {
    // ZAZ.scene written and Main.changeScene called as a script does it, while a game scene runs: the current scene changes
    // nothing, a scene the game could not go on from or one that has run before is refused with
    // the stack as it was, and a new scene of the game enters as changeScene enters it.
    auto& game = makeEngine();
    game.init();
    game.update();
    auto title = game.get_scene();
    Main::changeScene(std::make_shared<GameScene>());
    game.update();
    auto scene = game.get_scene();
    const auto hud = Main::hud;
    const auto run = Main::run;
    const dynamic::Dynamic zaz(dynamic::Registry::global().findClass("rovurivo.ZAZ"));
    // Gives the text of the error the write raised, or an empty string when it went through.
    const auto write = [&](const std::shared_ptr<rovurivo::Scene>& s) {
        return testsupport::errorOf(
            [&] { dynamic::set(zaz, "scene", dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(s))); });
    };
    EXPECT_EQ(write(scene), "");
    EXPECT_EQ(Main::hud, hud);
    EXPECT_EQ(Main::run, run);
    struct Refused {
        std::shared_ptr<rovurivo::Scene> scene;
        const char* error;
    };
    // The texts are parts of the messages, looked for with find. The title counts as having run
    // because the update before the game scene made it current.
    const Refused refused[] = {
        {std::make_shared<rovurivo::Scene>(),
         "ZAZ.scene must be a new scenes.GameScene or scenes.TitleScreen, not rovurivo.Scene: "},
        {title, "ZAZ.scene must be a new scene: this scenes.TitleScreen has run before"},
    };
    // Main.changeScene called by name enters by the same rule: an ended scene handed back would
    // resume with its enemies' scripts let go of.
    const dynamic::Dynamic mainClass(dynamic::Registry::global().findClass("Main"));
    const auto call = [&](const std::shared_ptr<rovurivo::Scene>& s) {
        return testsupport::errorOf([&] {
            dynamic::call(mainClass, "changeScene", {dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(s))});
        });
    };
    EXPECT_EQ(call(scene), "");
    EXPECT_EQ(Main::hud, hud) << "the current scene handed to Main.changeScene changes nothing";
    for (const auto& r : refused) {
        EXPECT_NE(write(r.scene).find(r.error), std::string::npos) << write(r.scene);
        // Turns the expected text for the write into the one for the call. The pointer is moved
        // past the nine characters of "ZAZ.scene", so "ZAZ.scene must be a new scene" becomes
        // "Main.changeScene must be a new scene". Each text in the table therefore has to start
        // with that prefix.
        const std::string byCall = std::string("Main.changeScene") + (r.error + std::strlen("ZAZ.scene"));
        EXPECT_NE(call(r.scene).find(byCall), std::string::npos) << call(r.scene);
        EXPECT_EQ(game.scenes(), (std::vector<std::shared_ptr<rovurivo::Scene>>{scene}));
        EXPECT_EQ(Main::run, run);
        EXPECT_EQ(hud->get_scene(), scene.get());
    }
    auto next = std::make_shared<TitleScreen>();
    EXPECT_EQ(write(next), "");
    // Checked before the update: the changer drops the run and burns the HUD at once, while the
    // engine's current scene follows later.
    EXPECT_FALSE(Main::run);
    EXPECT_TRUE(hud->objects.empty()) << "the old HUD is burned";
    game.update();
    EXPECT_EQ(game.get_scene(), next);
}

TEST_F(MainTest, TestActionRebindsTheControlsOncePerPressOnTheTitle) {
    auto& game = makeEngine();
    game.init();
    game.update();
    auto title = game.get_scene();
    rovurivo::input::Input::define("test", {rovurivo::input::Key::T});

    // One frame by hand, for the title alone. The input is updated first so that the scene sees
    // the key as newly pressed, and postUpdate closes the frame so that the press does not count
    // as new again.
    auto step = [&] {
        rovurivo::input::Input::update();
        title->update();
        rovurivo::input::Input::postUpdate();
    };
    using rovurivo::input::Key;
    // "up" bound elsewhere is bound to W again by the controls.
    rovurivo::input::Input::define("up", {Key::P});
    // P, the key "up" has just been given, is never pressed. If the press of T did not make the
    // title define its controls again, W in the second step would leave "up" unset.
    Key::onKeyDown(Key::T, false);
    step();
    Key::onKeyDown(Key::W, false);
    step();
    EXPECT_TRUE(rovurivo::input::Input::check("up"));
}

}  // namespace
