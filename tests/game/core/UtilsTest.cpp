// The draw layers and the visibility tests on a straight track, where the flat point of the
// track point (x, y) is (x, y) itself.
#include <cmath>
#include <limits>

#include "CoreFixture.hpp"
#include "game/Utils.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "support/EngineTestAccess.hpp"

using gametest::CoreFixture;
using rovurivo::ZAZ;

namespace {

// Puts a 1280 by 720 view, centred on the camera at (100, 2000), over a straight track. The
// visibility checks need the run, its level and the current scene's camera, so SetUp supplies all
// three.
class UtilsTest : public CoreFixture {
protected:
    std::shared_ptr<gameContext::Level> level;
    std::shared_ptr<scenes::GameScene> gameScene;
    std::shared_ptr<rovurivo::Scene> scene;
    void SetUp() override {
        CoreFixture::SetUp();
        auto& game = makeEngine();
        scene = std::make_shared<rovurivo::Scene>();
        rovurivo::EngineTestAccess::setCurrentScene(game, scene);
        ZAZ::halfWidth = 640;
        ZAZ::halfHeight = 360;
        gameScene = std::make_shared<scenes::GameScene>();
        Main::run = std::make_shared<PerRunInfo>(gameScene);
        level = gametest::straightLevel(*gameScene, 10000);
        scene->camera->x = 100;
        scene->camera->y = 2000;
    }
    void TearDown() override {
        // Main::run is static and would outlive the test, so it is dropped before the game scene
        // it was made from.
        Main::run.reset();
        gameScene.reset();
        CoreFixture::TearDown();
    }
};

TEST_F(UtilsTest, LayersOrderTheGameDrawing) {
    EXPECT_EQ(Utils::layers.HUD, -10);
    EXPECT_EQ(Utils::layers.BACKDROP, 101);
    // Below the HUD's -10, so a menu is drawn in front of the HUD.
    EXPECT_EQ(Utils::layers.MENU, -20);
    EXPECT_LT(Utils::layers.HUD, Utils::layers.PLAYER);  // lower values are drawn in front
    EXPECT_LT(Utils::layers.PLAYER, Utils::layers.BLOCK);
    EXPECT_EQ(Utils::getFrames(3), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(Utils::getFrames(0).empty());
    EXPECT_TRUE(Utils::getFrames(-2).empty());
}

TEST_F(UtilsTest, FrenetVisibilityIsStrictWithMarginsAddedToTheHalfView) {
    const double cx = 100, cy = 2000;
    struct Case {
        double dx, dy, w, h;
        bool visible;
    };
    // An offset is visible when its size is below half the view plus the margin. With margin 32
    // the limits are 640 + 32 = 672 across and 360 + 32 = 392 down, so 671 passes and 672 does
    // not. A margin of -639 still leaves 1, which offset 0 satisfies.
    const Case table[] = {
        {0, 0, 0, 0, true},       {0, 0, -639, -359, true}, {640, 0, 0, 0, false}, {671, 0, 32, 32, true},
        {672, 0, 32, 32, false},  {-671, 0, 32, 32, true},  {0, 391, 32, 32, true}, {0, 392, 32, 32, false},
        {0, -392, 32, 32, false},
    };
    for (const auto& c : table)
        EXPECT_EQ(Utils::isFrenetVisible(cx + c.dx, cy + c.dy, c.w, c.h), c.visible)
            << "offset (" << c.dx << ", " << c.dy << ") margins " << c.w << ", " << c.h;
    // Comparisons with NaN are false, so the check has to ask whether a point is inside. Asking
    // whether it is outside and negating the answer would make NaN visible.
    EXPECT_FALSE(Utils::isFrenetVisible(std::numeric_limits<double>::quiet_NaN(), cy, 32, 32));
    EXPECT_FALSE(Utils::isFrenetVisible(cx, std::numeric_limits<double>::quiet_NaN(), 32, 32));
}

TEST_F(UtilsTest, CartesianVisibilityIsRelativeToTheTracksStart) {
    // The straight track starts at the flat origin; move the view there.
    scene->camera->x = 0;
    scene->camera->y = 0;
    EXPECT_TRUE(Utils::isCartesianVisible(0, 0, 0, 0));
    EXPECT_TRUE(Utils::isCartesianVisible(639, 359, 0, 0));
    EXPECT_FALSE(Utils::isCartesianVisible(0, 360, 0, 0));
}

TEST_F(UtilsTest, WithoutALevelOrCameraNothingIsVisible) {
    Main::run.reset();
    EXPECT_FALSE(Utils::isFrenetVisible(100, 2000, 32, 32)) << "no run, no current level";
    // The run is put back first, so that the next check fails only for want of a scene and its
    // camera.
    Main::run = std::make_shared<PerRunInfo>(gameScene);
    rovurivo::EngineTestAccess::setCurrentScene(*engine, nullptr);
    EXPECT_FALSE(Utils::isCartesianVisible(0, 0, 32, 32));
}

// Time is counted in frames of 1/60 s: 1000 ms give 60. The second call measures from the first
// one, so 500 ms more give 30 and not 90.
TEST_F(UtilsTest, DtCountsFramesSinceThePreviousCall) {
    Utils::reset();
    platform::Lib::advanceClock(1000);
    EXPECT_DOUBLE_EQ(Utils::dt(), 60.0);
    platform::Lib::advanceClock(500);
    EXPECT_DOUBLE_EQ(Utils::dt(), 30.0);
}

}  // namespace
