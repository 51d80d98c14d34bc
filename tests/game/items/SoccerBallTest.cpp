// The soccer ball: its kicks, its answers to what it meets, and a ball brought in by the item in
// a running scene, kicked by the player, bouncing along the track and left behind.
#include <gtest/gtest.h>

#include <cmath>

#include "ItemsFixture.hpp"
#include "game/entities/items/SoccerBall.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "rovurivo/math/Random.hpp"

namespace itemstest {
namespace {

using entities::items::SoccerBall;
using rovurivo::math::Random;

class SoccerBallTest : public ItemsTest {
protected:
    std::shared_ptr<SoccerBall> ball;
    void SetUp() override {
        ItemsTest::SetUp();
        Random::set_randomSeed(4242);
        makePlayer(0, 0, false);
        ball = std::make_shared<SoccerBall>(player);
        scene->add(ball);
        scene->updateLists();
    }
    static double speed(const SoccerBall& b) { return std::sqrt(b.dx * b.dx + b.dy * b.dy); }
};

TEST_F(SoccerBallTest, StartsJustAheadOfThePlayerAsAKickable) {
    EXPECT_EQ(ball->get_type(), "kickable");
    EXPECT_EQ(ball->get_x(), 0 + 32 * 0.5 - 24 * 0.5);
    EXPECT_EQ(ball->get_y(), 0 + 64 * 0.5 + 24 * 0.5);
    EXPECT_EQ(ball->width, 24);
    EXPECT_EQ(ball->originX, 12);  // centred on its position once added
    EXPECT_FALSE(ball->kicked || ball->flaming || ball->isGrounded);
}

TEST_F(SoccerBallTest, KicksByStateAndStrength) {
    for (std::int32_t direction : {1, -1}) {
        player->direction = direction;
        ball = std::make_shared<SoccerBall>(player);
        ball->kick({0, 0}, false);
        EXPECT_TRUE(ball->kicked);
        EXPECT_FALSE(ball->flaming);
        EXPECT_GE(speed(*ball), 11.25);
        EXPECT_LT(speed(*ball), 18.75);
        EXPECT_NEAR(ball->dy, -2 * ball->dx * direction, 1e-9);
        EXPECT_GE(ball->da, -10);
        EXPECT_LT(ball->da, 10);

        // A kicked ball takes no plain kick, and draws no random number for it.
        const auto seed = Random::get_randomSeed();
        const double dx = ball->dx;
        ball->kick({0, 0}, false);
        EXPECT_EQ(Random::get_randomSeed(), seed);
        EXPECT_EQ(ball->dx, dx);

        // A strong kick makes it flaming with a fresh doubled velocity; then nothing kicks it.
        ball->kick({0, 0}, true);
        EXPECT_TRUE(ball->flaming);
        EXPECT_GE(speed(*ball), 22.5);
        EXPECT_LT(speed(*ball), 37.5);
        const double flyingDx = ball->dx;
        ball->kick({0, 0}, true);
        ball->kick({0, 0}, false);
        EXPECT_EQ(ball->dx, flyingDx);
    }
}

TEST_F(SoccerBallTest, AnswersToWhatItMeets) {
    auto enemy = makeEnemy(500, 500, 20);
    auto mine = makeMine(600, 600);
    auto level = std::make_shared<rovurivo::Entity>();
    level->set_type("level");
    auto spike = std::make_shared<rovurivo::Entity>();
    spike->set_type("spike");
    scene->updateLists();

    // A flaming ball meeting an enemy along the track deals 10 and goes on slowly, loose.
    ball->kicked = ball->flaming = true;
    ball->dy = 12.0;
    ball->da = 4;
    EXPECT_TRUE(ball->moveCollideY(enemy));
    EXPECT_EQ(enemy->HP, 10);
    EXPECT_EQ(ball->dy, 1.25);
    EXPECT_EQ(ball->da, 2);
    EXPECT_FALSE(ball->kicked || ball->flaming);

    // Across the track: 2 when flaming, 1 when only kicked (each past the enemy's damage guard);
    // the along-track motion turns at 5.
    advance(1);
    ball->kicked = ball->flaming = true;
    ball->dx = 6;
    ball->dy = 3;
    EXPECT_TRUE(ball->moveCollideX(enemy));
    EXPECT_EQ(enemy->HP, 8);
    advance(1);
    ball->kicked = true;
    EXPECT_TRUE(ball->moveCollideX(enemy));
    EXPECT_EQ(enemy->HP, 7);
    EXPECT_EQ(ball->dx, 1.5);
    EXPECT_EQ(ball->dy, 5);  // -5 x the sign of -5

    // A loose ball hurts nobody but still bounces.
    advance(1);
    ball->dy = -2;
    ball->moveCollideY(enemy);
    EXPECT_EQ(enemy->HP, 7);
    EXPECT_EQ(ball->dy, 5 * -0.25);

    // The level: across it grounds the ball, along it only makes it loose.
    ball->kicked = ball->flaming = true;
    ball->moveCollideY(level);
    EXPECT_FALSE(ball->kicked || ball->flaming || ball->isGrounded);
    ball->kicked = true;
    ball->dx = 4;
    ball->moveCollideX(level);
    EXPECT_TRUE(ball->isGrounded);
    EXPECT_FALSE(ball->kicked);
    EXPECT_EQ(ball->dx, -2);

    // A mine goes off and the ball stays; a spike takes the ball away.
    ball->moveCollideX(mine);
    scene->updateLists();
    EXPECT_EQ(mine->get_scene(), nullptr);
    EXPECT_EQ(all<graphics::effects::Explosion>().size(), 1u);
    EXPECT_EQ(ball->get_scene(), scene.get());
    ball->moveCollideY(spike);
    scene->updateLists();
    EXPECT_EQ(ball->get_scene(), nullptr);
}

TEST_F(SoccerBallTest, SlowsFasterOnTheGroundAndNeverTurnsByItself) {
    ball->isGrounded = true;
    ball->dy = 1.0;
    ball->update();
    EXPECT_EQ(ball->dy, 0.0);
    ball->dy = -3.0;
    ball->update();  // in the air now (the last move met nothing)
    EXPECT_EQ(ball->dy, -3.0 + 0.1);
    EXPECT_EQ(ball->dx, 1.0);  // two steps of gravity toward the player's side
    player->direction = -1;
    ball->update();
    EXPECT_EQ(ball->dx, 0.5);
}

// The item brings a ball in; the running player kicks it with its body again and again, it flies
// on along the track ahead of the player, falls back to the wall and bounces. Out of view behind
// the player it leaves the scene; out of view ahead it stays.
TEST_F(ItemsTest, ABallFromTheItemIsKickedAndBouncesAlongTheTrack) {
    makePlayer(0, 0);  // on the wall at 40..100
    player->inventory->addConsumable("gameContext.items.SoccerBallItem");
    ASSERT_EQ(player->inventory->dumpItemClasses(), std::vector<std::string>{"gameContext.items.SoccerBallItem"});
    rovurivo::math::Random::set_randomSeed(777);
    down(Key::B);  // "consumable"
    step();
    up(Key::B);
    step();
    EXPECT_TRUE(player->inventory->consumableItems.empty());
    auto balls = all<SoccerBall>();
    ASSERT_EQ(balls.size(), 1u);
    auto ball = balls[0];

    bool kicked = false, bounced = false;
    double farthest = ball->get_y();
    for (int i = 0; i < 300; ++i) {
        const double dxBefore = ball->dx;
        step();
        kicked = kicked || ball->kicked;
        if (kicked && ball->isGrounded && dxBefore > 0 && ball->dx < 0) bounced = true;
        farthest = std::max(farthest, ball->get_y());
        EXPECT_LE(ball->get_x() + 12, 40 + 1e-9) << "inside the wall at step " << i;
    }
    EXPECT_TRUE(kicked);
    EXPECT_TRUE(bounced);
    EXPECT_GT(farthest, player->get_y() - 100);  // it went along with the running player
    ASSERT_EQ(ball->get_scene(), scene.get());

    auto ahead = std::make_shared<SoccerBall>(player);
    ahead->set_y(player->get_y() + 5000);
    scene->add(ahead);
    ball->set_y(player->get_y() - 3000);
    step(2);
    EXPECT_EQ(ball->get_scene(), nullptr);
    EXPECT_EQ(ahead->get_scene(), scene.get());
}

}  // namespace
}  // namespace itemstest
