// The game scene's own logic: level speed, camera shake, enemy sweep, the finish, drawing from
// the track camera, and checkpoints with their restore.
#include <cmath>

#include "CoreFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Record.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/enemies/prototype/RocketBot.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Item.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/menu/SumScreen.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"

using gametest::CoreFixture;
using rovurivo::ZAZ;
using scenes::GameScene;

namespace {

// A consumable kind for the checkpoint tests; its icon is any picture of the game.
class ProbeItem : public gameContext::Item {
public:
    // The name handed in becomes the item's own, and SetUp's factory passes the name it registers.
    // dumpItemClasses is compared against those names, so the two must stay equal.
    ProbeItem(gameContext::InGameInventory& i, std::string name) : Item("graphics/speedpad.png", i, std::move(name)) {}
};

const std::vector<std::string> PROBES{"test.ProbeA", "test.ProbeB", "test.ProbeC"};

// The real game scene of a run, begun: its level file, background, player and track camera.
class GameSceneTest : public CoreFixture {
protected:
    std::shared_ptr<GameScene> scene;

    // The base clears the class-wide state, so it runs before anything is registered or made.
    // changeScene only queues the scene; the update after it makes the scene current and runs its
    // begin, which the tests below count on.
    void SetUp() override {
        CoreFixture::SetUp();
        for (const auto& name : PROBES)
            gameContext::InGameInventory::registerItemClass(
                name, [name](gameContext::InGameInventory& i) { return std::make_shared<ProbeItem>(i, name); });
        auto& game = makeEngine();
        game.init();
        scene = std::make_shared<GameScene>();
        Main::changeScene(scene);
        game.update();  // the scene begins
    }
    // The probe kinds sit in a class-wide table that outlives this test, so they are erased by
    // name. The scene is let go of before the base drops the engine.
    void TearDown() override {
        scene.reset();
        for (const auto& name : PROBES) gameContext::InGameInventory::itemClasses().erase(name);
        CoreFixture::TearDown();
    }
    gameContext::InGameInventory& inventory() { return *scene->player->inventory; }
    // Counts only the queue of entities still waiting to join. A summary leaves it when the lists
    // are updated, so the count must be taken before the next update.
    std::int32_t summaries() const {
        std::int32_t n = 0;
        for (const auto& e : scene->_add) n += std::dynamic_pointer_cast<ui::menu::SumScreen>(e) != nullptr;
        return n;
    }
};

// set_levelSpeed takes a new value and changeLevelSpeed a factor on the present one; both end
// within 8 and 16.
TEST_F(GameSceneTest, LevelSpeedStaysWithinItsLimits) {
    EXPECT_EQ(scene->levelSpeed, 8.0);
    EXPECT_EQ(scene->set_levelSpeed(20.0), 16.0);
    EXPECT_EQ(scene->set_levelSpeed(3.0), 8.0);
    scene->set_levelSpeed(10.0);
    scene->changeLevelSpeed(1.2);
    EXPECT_DOUBLE_EQ(scene->levelSpeed, 12.0);
    scene->changeLevelSpeed(1.2);
    EXPECT_NEAR(scene->levelSpeed, 14.4, 1e-9);
    // 14.4 * 1.2 = 17.28 lies above the limit, so the speed becomes exactly 16.
    scene->changeLevelSpeed(1.2);
    EXPECT_EQ(scene->levelSpeed, 16.0);
    scene->changeLevelSpeed(0);
    EXPECT_EQ(scene->levelSpeed, 8.0);
    scene->set_levelSpeed(12);
    scene->changeLevelSpeed(-3);
    EXPECT_EQ(scene->levelSpeed, 8.0);
}

TEST_F(GameSceneTest, CameraShakeAlternatesAndShrinksThenLeavesTheScreenWhereItWas) {
    const auto x0 = ZAZ::screen->x, y0 = ZAZ::screen->y;
    scene->cameraShake(3.0, 0.0);
    EXPECT_EQ(ZAZ::screen->x, x0) << "nothing moves before the next step";
    // Each step multiplies the offset by -0.7 and the picture stands at its whole part: 3 gives
    // -2.1, 1.47, -1.029 and 0.72, hence -2, 1, -1 and 0. After eight steps the size is about
    // 0.17, under the 0.2 at which a shake ends.
    const std::int32_t expected[] = {-2, 1, -1, 0, 0, 0, 0, 0, 0, 0};
    for (int step = 0; step < 10; ++step) {
        scene->update();
        EXPECT_EQ(ZAZ::screen->x - x0, expected[step]) << "step " << step + 1;
        EXPECT_EQ(ZAZ::screen->y, y0);
    }
    EXPECT_EQ(scene->shakeOffX, 0.0);

    // A threshold of exactly 0.2 ends the shake.
    scene->shakeOffX = 0.2;
    scene->shakeOffY = -0.2;
    scene->handleShake();
    EXPECT_EQ(scene->shakeOffX, 0.0);
    EXPECT_EQ(scene->shakeOffY, 0.0);
}

TEST_F(GameSceneTest, ShakesAddUpAndANewShakeDuringOneNeverLeavesThePictureShifted) {
    const auto x0 = ZAZ::screen->x, y0 = ZAZ::screen->y;
    scene->cameraShake(2.0, 3.0);
    scene->cameraShake(1.0, 0.0);
    scene->update();
    EXPECT_EQ(ZAZ::screen->x - x0, -2) << "both magnitudes before the first decay (3 * -0.7)";
    EXPECT_EQ(ZAZ::screen->y - y0, -2);
    // The offsets stand at -2.1 each, so this call makes them -20.1 and 0.9. The larger needs 13
    // steps to get below 0.2 (20.1 * 0.7^13 is about 0.195); 30 steps are ample, and a shift left
    // after them would be a lasting one.
    scene->cameraShake(-18.0, 3.0);  // while the picture stands shifted
    for (int step = 0; step < 30; ++step) scene->update();
    EXPECT_EQ(ZAZ::screen->x, x0);
    EXPECT_EQ(ZAZ::screen->y, y0);
}

TEST_F(GameSceneTest, SweepCallsEachBoundEnemyOnceAndWinAddsOneSummary) {
    int calls = 0;
    scene->sweepEnemies();  // nothing bound
    GameScene::sweepCall.bind([&] { ++calls; });
    GameScene::sweepCall.bind([&] { calls += 10; });
    // This sweep runs both callbacks and lets go of them: 1 + 10 = 11. If they stayed bound, the
    // next would bring 22.
    scene->sweepEnemies();
    scene->sweepEnemies();
    EXPECT_EQ(calls, 11);

    // No update runs between these calls and the count, so a second summary would still be waiting
    // in the queue and be seen.
    scene->win();
    scene->win();
    EXPECT_EQ(summaries(), 1);
    EXPECT_TRUE(scene->player->victory);
}

TEST_F(GameSceneTest, BeginMakesTheTrackCameraAtThePlayerAndArmsTheHud) {
    ASSERT_TRUE(scene->neoCamera);
    EXPECT_EQ(scene->neoCamera->y, scene->player->get_y());
    EXPECT_EQ(gameContext::NeoCamera::get_current(), scene->neoCamera);
    EXPECT_EQ(engine->get_scene(), scene);
    EXPECT_EQ(Main::hud->inventory->get_inventory(), scene->player->inventory);
}

TEST_F(GameSceneTest, ARequiredCollaboratorThatIsMissingIsNamed) {
    auto other = std::make_shared<GameScene>();
    Main::hud.reset();
    try {
        other->begin();
        FAIL() << "began without a HUD";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Main.hud"), std::string::npos) << e.what();
    }
    // loadCheckpoint leaves a living run alone, so the run must be dead for the missing camera to
    // matter. The other scene has none, as its begin broke off above.
    Main::run->alive = false;
    try {
        other->loadCheckpoint();
        FAIL() << "restored without a track camera";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("track camera"), std::string::npos) << e.what();
    }
    Main::run.reset();
    EXPECT_THROW(scene->update(), std::logic_error);
}

TEST_F(GameSceneTest, TheFirstRecordRestoresTheStartOfTheTrack) {
    ASSERT_TRUE(GameScene::checkpoint);
    const auto startItems = inventory().dumpItemClasses();
    // The values the restore has to bring back are moved away from the start first; otherwise the
    // checks below could pass with nothing restored.
    Main::run->total = 5;
    scene->set_levelSpeed(14);
    inventory().addConsumable("test.ProbeA");
    inventory().set_activeConsumableIndex(1);
    scene->player->set_x(200);
    scene->player->set_y(900);
    scene->player->direction = 1;
    scene->neoCamera->y = 700;
    Main::run->alive = false;
    scene->loadCheckpoint();
    EXPECT_TRUE(Main::run->alive);
    EXPECT_EQ(Main::run->deathCount, 1);
    EXPECT_EQ(Main::run->total, 0);
    EXPECT_EQ(scene->player->get_x(), -1.0);
    EXPECT_EQ(scene->player->get_y(), 0.0);
    EXPECT_EQ(scene->player->direction, -1);
    EXPECT_EQ(scene->neoCamera->y, 0.0);
    EXPECT_EQ(scene->levelSpeed, 8.0);
    EXPECT_EQ(inventory().dumpItemClasses(), startItems);
}

TEST_F(GameSceneTest, ACheckpointIsRestoredWithItsValuesAndOnlyForADeadRun) {
    Main::run->total = 17;
    Main::run->streak = 17;
    scene->set_levelSpeed(12.0);
    inventory().emptyConsumables();
    inventory().addConsumable("test.ProbeA");
    inventory().addConsumable("test.ProbeB");
    inventory().set_activeConsumableIndex(1);
    // The orientation true comes back as direction 1. The player returns at x 31, one more than
    // the 30 recorded here, while y is restored as 900 for both the player and the track camera.
    scene->setCheckpoint(30, 900, dynamic::Dynamic::record({{"orientation", true}}));

    // After the checkpoint: one more item, a slower speed, then the player leaves the view alive.
    inventory().addConsumable("test.ProbeC");
    scene->set_levelSpeed(9);
    Main::run->total = 25;
    scene->loadCheckpoint();
    EXPECT_EQ(Main::run->total, 25) << "a living run is left as it is";
    EXPECT_EQ(Main::run->deathCount, 0);
    EXPECT_EQ(inventory().dumpItemClasses().size(), 3u);

    Main::run->alive = false;
    scene->loadCheckpoint();
    EXPECT_TRUE(Main::run->alive);
    EXPECT_EQ(Main::run->total, 17);
    EXPECT_EQ(Main::run->streak, 0);
    EXPECT_EQ(scene->player->get_x(), 31.0);
    EXPECT_EQ(scene->player->get_y(), 900.0);
    EXPECT_EQ(scene->player->direction, 1);
    EXPECT_EQ(scene->neoCamera->y, 900.0);
    EXPECT_EQ(scene->levelSpeed, 12.0);
    EXPECT_EQ(inventory().dumpItemClasses(), (std::vector<std::string>{"test.ProbeA", "test.ProbeB"}));
    EXPECT_EQ(inventory().activeConsumableIndex, 1);
}

TEST_F(GameSceneTest, LaterCheckpointsOverwriteAndAMissingChargeKeepsTheOldOne) {
    // Puts a charge in the record whether or not the player has a charged item. The first
    // setCheckpoint may write its own, so the end of the test checks only that one is present.
    GameScene::checkpoint->activeItemCharge = 40;
    scene->setCheckpoint(10, 100, dynamic::Dynamic::record({{"orientation", true}}));
    scene->player->inventory->chargedItem.reset();  // no charged item any more
    scene->setCheckpoint(-4, 50, dynamic::Dynamic());
    const auto& cp = *GameScene::checkpoint;
    EXPECT_EQ(cp.x, -4.0);
    EXPECT_EQ(cp.y, 50.0);
    EXPECT_FALSE(cp.orientation) << "no orientation field reads false";
    ASSERT_TRUE(cp.activeItemCharge);
}

TEST_F(GameSceneTest, ScriptsReachTheSceneByName) {
    dynamic::Object& s = *scene;
    dynamic::set(s, "levelSpeed", 20.0);
    EXPECT_EQ(scene->levelSpeed, 16.0) << "a write by name goes through the setter";
    // 16 * 0.5 = 8. Had the write above been stored as 20, this would give 10, so the result also
    // confirms the limited value.
    dynamic::call(s, "changeLevelSpeed", {0.5});
    EXPECT_EQ(dynamic::get(s, "levelSpeed").toFloat(), 8.0);
    int swept = 0;
    GameScene::sweepCall.bind([&] { ++swept; });
    dynamic::call(s, "sweepEnemies", {});
    EXPECT_EQ(swept, 1);
    EXPECT_TRUE(dynamic::get(s, "player").asObject<rovurivo::Entity>() == scene->player);
    dynamic::set(s, "gyroMode", true);
    EXPECT_TRUE(scene->gyroMode);
}

// The scene's own level, bent along the authored track.
class TrackedSceneTest : public GameSceneTest {
protected:
    std::shared_ptr<renderFunctions::BendTransform> bt;
    // The level can be asked for its transform only after the base has made and begun the scene.
    // The 640 and 360 subtracted in the expectations below are these half sizes.
    void SetUp() override {
        GameSceneTest::SetUp();
        ZAZ::halfWidth = 640;
        ZAZ::halfHeight = 360;
        bt = scene->level->bendTransform;
    }
};

// Records where the camera stands while the scene draws.
class CameraProbe : public rovurivo::Entity {
public:
    // NaN compares equal to nothing, so the expectations fail if the probe is never drawn.
    double seenX = NAN, seenY = NAN;
    void render(rovurivo::Camera& camera) override {
        seenX = camera.x;
        seenY = camera.y;
    }
};

TEST_F(TrackedSceneTest, RenderDrawsFromTheTrackCamerasFlatPointAndRestoresTheCamera) {
    auto probe = std::make_shared<CameraProbe>();
    probe->visible = true;
    scene->add(probe);
    // add only queues the probe; it has to join the scene's lists before render can reach it.
    scene->updateLists();
    scene->camera->x = 0;
    scene->camera->y = 1500;
    bt->angle = 0.25;
    scene->render();
    const auto c = bt->curve(1500);
    EXPECT_DOUBLE_EQ(probe->seenX, c.x - 640);
    EXPECT_DOUBLE_EQ(probe->seenY, c.y - 360);
    EXPECT_EQ(scene->camera->x, 0.0);
    EXPECT_EQ(scene->camera->y, 1500.0);
    EXPECT_EQ(bt->angle, 0.25) << "without the gyro mode the transform's angle is left alone";

    // Now the camera stands 40 beside the centre line. That distance is taken against the track's
    // normal at 1500, so the drawn point is c - 40 * n, less half the screen as before.
    scene->camera->x = 40;
    scene->render();
    const auto n = bt->normal(1500);
    EXPECT_DOUBLE_EQ(probe->seenX, c.x - 40 * n.x - 640);
    EXPECT_DOUBLE_EQ(probe->seenY, c.y - 40 * n.y - 360);
    EXPECT_EQ(scene->camera->x, 40.0);
}

TEST_F(TrackedSceneTest, GyroModeHoldsTheViewAtTheAngleItWasSwitchedOnAt) {
    // The position comes before the switch, because switching on takes the track's angle at this
    // spot. render then turns the view by the difference from it, which is 0 until the camera
    // moves.
    scene->camera->y = 500;
    scene->set_gyroMode(true);
    EXPECT_GE(scene->gyroAngle, 0.0);
    EXPECT_LT(scene->gyroAngle, 360.0);
    scene->render();
    EXPECT_NEAR(bt->angle, 0.0, 1e-12) << "no turn where it was switched on";
    scene->camera->y = 2500;
    scene->render();
    EXPECT_GT(std::fabs(bt->angle), 1e-3) << "the track turns under the view";
    scene->set_gyroMode(false);
    const double kept = bt->angle;
    scene->render();
    EXPECT_EQ(bt->angle, kept);
}

TEST_F(TrackedSceneTest, APlayerOutOfViewIsOnlyRestoredWhenTheRunIsDead) {
    scene->camera->x = 0;
    scene->camera->y = 0;
    scene->player->set_y(5000);  // far along the track, out of view
    scene->update();
    EXPECT_EQ(Main::run->deathCount, 0);
    EXPECT_GE(scene->player->get_y(), 5000.0) << "left where it is, running on";
    Main::run->alive = false;
    scene->update();
    EXPECT_EQ(Main::run->deathCount, 1) << "restored before the entities update";
    // Only a bound is checked, since the entities update after the restore within the same step
    // and the player may already have moved on.
    EXPECT_LT(scene->player->get_y(), 5000.0);
}

}  // namespace

// A restore puts the view back before the level looks for what comes into it: what lay in the
// view at the death, far ahead of the checkpoint, waits for the view to come to it again.
TEST_F(GameSceneTest, ARestoreSpawnsOnlyWhatTheRestoredViewSees) {
    // A bot that has just been spawned waits in the queue before it joins the update list, so both
    // are counted.
    const auto rocketBots = [&] {
        std::int32_t n = 0;
        const auto count = [&](const auto& list) {
            for (const auto& e : list) n += std::dynamic_pointer_cast<entities::enemies::prototype::RocketBot>(e) != nullptr;
        };
        count(scene->_update);
        count(scene->_add);
        return n;
    };
    ZAZ::halfWidth = 640;  // a screen of 1280 x 720
    ZAZ::halfHeight = 360;
    // The view by the authored level's rocket bot (row 170): it joins the run.
    scene->neoCamera->y = 170 * 32 - 200;
    // The view is put at 170 * 32 - 200 = 5240, just short of the bot's row at 5440. The loop
    // stops as soon as the bot appears and gives up after four updates.
    for (int i = 0; i < 4 && rocketBots() == 0; ++i) engine->update();
    ASSERT_EQ(rocketBots(), 1);

    Main::run->alive = false;
    engine->update();
    engine->update();
    EXPECT_EQ(Main::run->deathCount, 1);
    // The bound is loose on purpose of the next check: even 720 further on from 1000, the view
    // ends far before 5440.
    EXPECT_LT(scene->camera->y, 1000) << "the view is back at the start";
    EXPECT_EQ(rocketBots(), 0) << "the bot far ahead of the restored view is not in the run";
}
