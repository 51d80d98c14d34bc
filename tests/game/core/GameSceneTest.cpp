// The game scene's own logic: level speed, camera shake, enemy sweep, the finish, drawing from
// the track camera, and checkpoints with their restore.
#include <cmath>

#include "CoreFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Record.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"

using gametest::CoreFixture;
using rovurivo::ZAZ;
using scenes::GameScene;

namespace {

// The level, player, inventory and camera as plain records the test reads.
struct World {
    std::vector<std::string> consumables{"gameContext.items.BuddyItem"};
    std::int32_t active = 0;
    std::optional<std::int32_t> charge = 40;
    bool victory = false;
    double cameraY = -1;
    int cameraResets = 0;
    double levelResetFrom = -1;
    std::int32_t playerDirection = 0;
    std::vector<std::string> log;
};

class GameSceneTest : public CoreFixture {
protected:
    World world;
    std::shared_ptr<GameScene> scene;

    void SetUp() override {
        CoreFixture::SetUp();
        auto& r = GameScene::reach;
        r.build = [](GameScene& s, const std::vector<rovurivo::math::Vector2>&) {
            s.player = std::make_shared<rovurivo::Entity>(5, 7);
        };
        r.createCamera = [this](GameScene&, double, double y) { world.cameraY = y; };
        r.resetCamera = [this](GameScene&, double y) {
            ++world.cameraResets;
            world.cameraY = y;
        };
        r.resetLevel = [this](GameScene&, double y) { world.levelResetFrom = y; };
        r.resetPlayer = [this](GameScene&, std::int32_t d) { world.playerDirection = d; };
        r.victory = [this](GameScene&) { return world.victory; };
        r.setVictory = [this](GameScene&, bool v) { world.victory = v; };
        r.dumpItemClasses = [this](GameScene&) { return world.consumables; };
        r.activeConsumableIndex = [this](GameScene&) { return world.active; };
        r.setActiveConsumableIndex = [this](GameScene&, std::int32_t i) {
            const auto n = static_cast<std::int32_t>(world.consumables.size());
            world.active = n == 0 ? -1 : i % n;
        };
        r.chargedItemCharge = [this](GameScene&) { return world.charge; };
        r.setChargedItemCharge = [this](GameScene&, std::int32_t v) { world.charge = v; };
        r.emptyConsumables = [this](GameScene&) { world.consumables.clear(); };
        r.addConsumable = [this](GameScene&, const std::string& c) { world.consumables.push_back(c); };

        auto& game = makeEngine();
        game.init();
        scene = std::make_shared<GameScene>();
        Main::changeScene(scene);
        game.update();  // the scene begins
    }
};

TEST_F(GameSceneTest, LevelSpeedStaysWithinItsLimits) {
    EXPECT_EQ(scene->levelSpeed, 8.0);
    EXPECT_EQ(scene->set_levelSpeed(20.0), 16.0);
    EXPECT_EQ(scene->set_levelSpeed(3.0), 8.0);
    scene->set_levelSpeed(10.0);
    scene->changeLevelSpeed(1.2);
    EXPECT_DOUBLE_EQ(scene->levelSpeed, 12.0);
    scene->changeLevelSpeed(1.2);
    EXPECT_NEAR(scene->levelSpeed, 14.4, 1e-9);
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
    scene->sweepEnemies();
    scene->sweepEnemies();
    EXPECT_EQ(calls, 11);

    log.clear();
    scene->win();
    scene->win();
    EXPECT_EQ(log, std::vector<std::string>{"new summary"});
    EXPECT_TRUE(world.victory);
}

TEST_F(GameSceneTest, BeginMakesTheTrackCameraAtThePlayer) {
    EXPECT_TRUE(scene->hasCamera);
    EXPECT_EQ(world.cameraY, 7.0);
    EXPECT_EQ(engine->get_scene(), scene);
}

TEST_F(GameSceneTest, TheFirstRecordRestoresTheStartOfTheTrack) {
    ASSERT_TRUE(GameScene::checkpoint);
    Main::run->total = 5;
    scene->set_levelSpeed(14);
    world.consumables = {"gameContext.items.BombItem", "gameContext.items.SoccerBallItem"};
    world.active = 1;
    world.charge = 3;
    Main::run->alive = false;
    scene->update();  // a dead run is restored in the next step
    EXPECT_TRUE(Main::run->alive);
    EXPECT_EQ(Main::run->deathCount, 1);
    EXPECT_EQ(Main::run->total, 0);
    EXPECT_EQ(scene->player->get_x(), -1.0);
    EXPECT_EQ(scene->player->get_y(), 0.0);
    EXPECT_EQ(world.cameraY, 0.0);
    EXPECT_EQ(world.cameraResets, 1);
    EXPECT_EQ(world.levelResetFrom, 0.0);
    EXPECT_EQ(world.playerDirection, -1);
    EXPECT_EQ(scene->levelSpeed, 8.0);
    EXPECT_EQ(world.consumables, std::vector<std::string>{"gameContext.items.BuddyItem"});
    EXPECT_EQ(world.active, 0);
    EXPECT_EQ(world.charge, 40);
}

TEST_F(GameSceneTest, ACheckpointIsRestoredWithItsValuesAndOnlyForADeadRun) {
    for (int i = 0; i < 17; ++i) Main::run->increaseStreak();
    scene->set_levelSpeed(12.0);
    world.consumables = {"gameContext.items.BombItem", "gameContext.items.SoccerBallItem"};
    world.active = 1;
    log.clear();
    scene->setCheckpoint(30, 900, dynamic::Dynamic::record({{"orientation", true}}));
    EXPECT_EQ(log, std::vector<std::string>{"awake checkpoint"});

    // After the checkpoint: one more item, a slower speed, then the player leaves the view alive.
    world.consumables.push_back("gameContext.items.BuddyItem");
    scene->set_levelSpeed(9);
    Main::run->total = 25;
    scene->loadCheckpoint();
    EXPECT_EQ(Main::run->total, 25) << "a living run is left as it is";
    EXPECT_EQ(Main::run->deathCount, 0);
    EXPECT_EQ(world.cameraResets, 0);

    Main::run->alive = false;
    scene->loadCheckpoint();
    EXPECT_TRUE(Main::run->alive);
    EXPECT_EQ(Main::run->total, 17);
    EXPECT_EQ(Main::run->streak, 0);
    EXPECT_EQ(scene->player->get_x(), 31.0);
    EXPECT_EQ(scene->player->get_y(), 900.0);
    EXPECT_EQ(world.playerDirection, 1);
    EXPECT_EQ(scene->levelSpeed, 12.0);
    EXPECT_EQ(world.levelResetFrom, 900.0);
    EXPECT_EQ(world.consumables,
              (std::vector<std::string>{"gameContext.items.BombItem", "gameContext.items.SoccerBallItem"}));
    EXPECT_EQ(world.active, 1);
}

TEST_F(GameSceneTest, LaterCheckpointsOverwriteAndAMissingChargeKeepsTheOldOne) {
    scene->setCheckpoint(10, 100, dynamic::Dynamic::record({{"orientation", true}}));
    world.charge.reset();  // no charged item any more
    scene->setCheckpoint(-4, 50, dynamic::Dynamic());
    const auto& cp = *GameScene::checkpoint;
    EXPECT_EQ(cp.x, -4.0);
    EXPECT_EQ(cp.y, 50.0);
    EXPECT_FALSE(cp.orientation) << "no orientation field reads false";
    ASSERT_TRUE(cp.activeItemCharge);
    EXPECT_EQ(*cp.activeItemCharge, 40);
}

TEST_F(GameSceneTest, ScriptsReachTheSceneByName) {
    dynamic::Object& s = *scene;
    dynamic::set(s, "levelSpeed", 20.0);
    EXPECT_EQ(scene->levelSpeed, 16.0) << "a write by name goes through the setter";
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

class TrackedSceneTest : public GameSceneTest {
protected:
    std::shared_ptr<entities::CartesianEntity> level;
    std::shared_ptr<renderFunctions::BendTransform> bt;
    void SetUp() override {
        GameSceneTest::SetUp();
        ZAZ::halfWidth = 640;
        ZAZ::halfHeight = 360;
        bt = std::make_shared<renderFunctions::BendTransform>();
        level = std::make_shared<entities::CartesianEntity>(bt);
        level->height = 8000;
        bt->init(level, 400, {{0, 0}, {300, 1000}, {-200, 3000}, {100, 8000}});
        renderFunctions::BendTransform::currentLevel = [this] { return level; };
    }
    void TearDown() override {
        renderFunctions::BendTransform::currentLevel = nullptr;
        GameSceneTest::TearDown();
    }
};

// Records where the camera stands while the scene draws.
class CameraProbe : public rovurivo::Entity {
public:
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

    scene->camera->x = 40;
    scene->render();
    const auto n = bt->normal(1500);
    EXPECT_DOUBLE_EQ(probe->seenX, c.x - 40 * n.x - 640);
    EXPECT_DOUBLE_EQ(probe->seenY, c.y - 40 * n.y - 360);
    EXPECT_EQ(scene->camera->x, 40.0);
}

TEST_F(TrackedSceneTest, GyroModeHoldsTheViewAtTheAngleItWasSwitchedOnAt) {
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
    EXPECT_EQ(scene->player->get_y(), 5000.0);
    Main::run->alive = false;
    scene->update();
    EXPECT_EQ(Main::run->deathCount, 1);
    EXPECT_EQ(scene->player->get_y(), 0.0);
}

}  // namespace
