// The track camera on the straight track of the small level, where a track point (x, y) is the
// flat point (x, y): catch-up start, slow-down and stop, the idle drift toward the walls'
// centre, the sideward move, the guard and reset.
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "game/gameContext/NeoCamera.hpp"

using gameContext::NeoCamera;
using leveltest::fixture;

namespace {

// The camera reads the scene's player: its position, whether it stands on the ground, its
// along-track speed and whether it has won; the tests set those directly.
class CameraTest : public leveltest::LevelFixture {
protected:
    entities::Player* state = nullptr;
    void SetUp() override {
        LevelFixture::SetUp();
        load(fixture("small.json"));
        NeoCamera::initStatics();
        state = player.get();
        state->isGrounded = false;
        state->yVelocity = 0;
    }
    void TearDown() override {
        NeoCamera::initStatics();
        LevelFixture::TearDown();
    }
};

}  // namespace

TEST_F(CameraTest, CatchUpStartsOnlyWhenThePlayerOutrunsTheView) {
    NeoCamera cam(level, 0, 0);
    player->set_y(1000);
    state->yVelocity = 0;  // not outrunning the level
    cam.update();
    EXPECT_FALSE(cam.moveForthMode);
    state->yVelocity = 1;
    cam.update();
    EXPECT_TRUE(cam.moveForthMode);
    EXPECT_DOUBLE_EQ(cam.speed, 6.4);  // started at 8, and the stop test holds at once
    EXPECT_EQ(rovurivo::ZAZ::get_camera()->y, cam.y);
    // The visibility tests read the view the last update wrote.
    NeoCamera near(level, 0, 850);  // lead of exactly 150
    view(0, 850);
    near.update();
    EXPECT_FALSE(near.moveForthMode);
}

TEST_F(CameraTest, CatchUpDecaysAndSwitchesOffBelowTwo) {
    NeoCamera cam(level, 0, 0);
    player->set_y(5000);  // far ahead: slow-down and stop tests hold in every update
    state->yVelocity = 0;
    cam.moveForthMode = true;
    cam.speed = 8;
    const double expected[] = {6.4, 5.12, 4.096, 3.2768, 2.62144, 2.097152, 0};
    double y = 0;
    for (double e : expected) {
        cam.update();
        EXPECT_NEAR(cam.speed, e, 1e-12);
        y += scene->levelSpeed + cam.speed;
    }
    EXPECT_FALSE(cam.moveForthMode);
    EXPECT_NEAR(cam.y, y, 1e-9);
}

TEST_F(CameraTest, IdleGroundedCameraDriftsFromThe32ndUpdate) {
    scene->levelSpeed = 0;
    player->set_y(12.5 * 32);  // walls at columns 0 and 9: their centre is x 0
    NeoCamera cam(level, 50, 12.5 * 32);
    state->isGrounded = true;
    for (int i = 0; i < 31; ++i) cam.update();
    EXPECT_EQ(cam.xTargetSpeed, 0);
    EXPECT_EQ(cam.x, 50);
    cam.update();
    EXPECT_EQ(cam.xTargetSpeed, 0.01);
    EXPECT_DOUBLE_EQ(cam.x, 49.5);
    // In the air the wait starts again.
    state->isGrounded = false;
    cam.update();
    EXPECT_EQ(cam.xMoveTimer, 0);
}

TEST_F(CameraTest, SidewardMoveEasesTowardTheFarSide) {
    scene->levelSpeed = 0;
    player->set_y(400);
    player->set_x(700);
    state->isGrounded = true;
    NeoCamera cam(level, 0, 400);
    cam.update();
    EXPECT_TRUE(cam.xMoveActive);
    EXPECT_DOUBLE_EQ(cam.xTarget, 840);
    EXPECT_DOUBLE_EQ(cam.x, 84);
    EXPECT_EQ(rovurivo::ZAZ::get_camera()->x, 84);
}

TEST_F(CameraTest, GuardResetAndDifference) {
    NeoCamera cam(level, 10, 20);
    cam.memorizedPlayerX = 5;
    state->victory = true;
    cam.update();
    EXPECT_EQ(cam.y, 20);  // a player who has won: the camera stays, and is written
    EXPECT_EQ(rovurivo::ZAZ::get_camera()->x, 10);
    cam.speed = 3;
    cam.xMoveActive = true;
    cam.reset();
    EXPECT_EQ(cam.x, 0);
    EXPECT_EQ(cam.y, 20);
    EXPECT_EQ(cam.memorizedPlayerX, 5);
    EXPECT_EQ(cam.speed, 0);
    EXPECT_FALSE(cam.xMoveActive);
    const auto d = cam.getScreenDifference({3, 4}, {3, 4});
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    // The game scene's camera is the current one.
    EXPECT_EQ(NeoCamera::get_current(), nullptr) << "the scene has not begun";
    scene->neoCamera = std::make_shared<NeoCamera>(level, 0, 7);
    EXPECT_EQ(NeoCamera::get_current(), scene->neoCamera);
}
