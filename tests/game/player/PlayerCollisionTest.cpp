// How the player answers what its move runs into, the crush at the screen's trailing edge,
// the kick attack's life and reach, and the scene functions it installs.

#include "PlayerFixture.hpp"
#include "game/gameContext/blocks/Breakthrough.hpp"
#include "game/entities/IKickable.hpp"
#include "game/entities/attacks/MainAttack.hpp"
#include "game/graphics/SpritePack.hpp"

namespace playertest {
namespace {

using entities::Player;

class Ball : public rovurivo::Entity, public entities::IKickable {
public:
    std::vector<std::pair<rovurivo::math::Vector2, bool>> kicks;
    void kick(const rovurivo::math::Vector2& origin, bool strong) override { kicks.emplace_back(origin, strong); }
};

std::shared_ptr<rovurivo::Entity> typed(const std::string& type) {
    auto e = std::make_shared<rovurivo::Entity>();
    e->set_type(type);
    return e;
}

using CollisionTest = PlayerTest;

TEST_F(CollisionTest, EnemiesHurtThePlayer) {
    makePlayer();
    auto enemy = typed("enemy");
    EXPECT_FALSE(player->moveCollideX(enemy));  // falling onto it: hurt, passes through
    EXPECT_EQ(Main::run->playerHP, 2);
    player->invFrames = 0;
    player->gravitySwitching = true;
    EXPECT_TRUE(player->moveCollideX(enemy));  // switching into one the switch does not hurt: stops
    EXPECT_EQ(Main::run->playerHP, 1);
    player->invFrames = 0;
    EXPECT_FALSE(player->moveCollideY(enemy));  // along the track: hurt, passes
    EXPECT_EQ(Main::run->playerHP, 0);
}

TEST_F(CollisionTest, BreakthroughBlocksBreakOnlyUnderTheSwitch) {
    makePlayer();
    auto block = gameContext::blocks::Breakthrough::create(level, 0, 0);
    auto wall = gameContext::blocks::Breakthrough::create(level, 0, 0);
    scene->add(block);
    scene->add(wall);
    scene->updateLists();
    player->gravitySwitching = true;
    EXPECT_FALSE(player->moveCollideX(block));
    EXPECT_FALSE(block->get_active()) << "broken";
    player->gravitySwitching = false;
    EXPECT_TRUE(player->moveCollideX(wall));
    EXPECT_TRUE(wall->get_active());
    EXPECT_TRUE(player->isGrounded);
    player->yVelocity = 5;
    EXPECT_TRUE(player->moveCollideY(wall));
    EXPECT_EQ(player->yVelocity, 0.0);
    EXPECT_TRUE(wall->get_active()) << "running into it breaks nothing";
    EXPECT_TRUE(Main::run->alive);  // the point behind is on screen
}

TEST_F(CollisionTest, KickablesAreKickedPlainlyAndUnknownTypesStop) {
    makePlayer(5, 70);
    auto ball = std::make_shared<Ball>();
    ball->set_type("kickable");
    EXPECT_FALSE(player->moveCollideX(ball));
    EXPECT_FALSE(player->moveCollideY(ball));
    ASSERT_EQ(ball->kicks.size(), 2u);
    EXPECT_EQ(ball->kicks[0].first.x, 5.0);
    EXPECT_EQ(ball->kicks[0].first.y, 70.0);
    EXPECT_FALSE(ball->kicks[0].second);
    EXPECT_TRUE(player->moveCollideX(typed("spike")));
    EXPECT_TRUE(player->moveCollideY(typed("spike")));
}

TEST_F(CollisionTest, HeldBackWithTheTrailingEdgeOffScreenIsCrushed) {
    makePlayer();
    scene->camera->y = 5000;  // the view has run far ahead
    EXPECT_TRUE(player->moveCollideY(typed("spike")));
    EXPECT_FALSE(Main::run->alive);
}

TEST_F(CollisionTest, GroundKickHopsAndKicksOnce) {
    makePlayer();
    step(8);
    down(Key::C);
    step();
    up(Key::C);
    EXPECT_TRUE(player->quickKick);
    EXPECT_EQ(player->jumpVelocity, 8.0);
    step();
    EXPECT_FALSE(player->quickKick);
    EXPECT_EQ(player->kickPeriod, 19.0);
    // The hop's coyote time clears the kick at once: it shows as a jump.
    EXPECT_FALSE(player->isKicking);
    EXPECT_EQ(player->sprite->currentAnim, "jump");
    step();
    std::shared_ptr<entities::attacks::MainAttack> attack;
    for (const auto& e : scene->_update)
        if (auto a = std::dynamic_pointer_cast<entities::attacks::MainAttack>(e)) attack = a;
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->get_layer(), -1);
    EXPECT_EQ(attack->width, 116);
    EXPECT_EQ(attack->height, 125);
    EXPECT_EQ(attack->get_y(), player->get_y() + 40);  // follows the player
}

TEST_F(CollisionTest, KickActsForSixteenUpdatesOnWhatItOverlaps) {
    makePlayer();
    auto enemy = std::make_shared<rovurivo::Entity>(-300, 40);
    enemy->setHitbox(10, 10);
    enemy->set_type("enemy");
    auto block = gameContext::blocks::Breakthrough::create(level, -300, 60);
    auto ball = std::make_shared<Ball>();
    ball->set_x(-290);
    ball->set_y(50);
    ball->setHitbox(10, 10);
    ball->set_type("kickable");
    scene->add(enemy);
    scene->add(block);
    scene->add(ball);
    // Unlocked, so it stays where it was made while the player runs on.
    auto attack = std::make_shared<entities::attacks::MainAttack>(level, -300, 40, player);
    attack->lockActivated = false;
    scene->add(attack);
    step(30);
    EXPECT_EQ(attack->get_scene(), nullptr);
    // Every update of its life kicks the ball; the block breaks.
    EXPECT_FALSE(block->get_active());
    ASSERT_EQ(ball->kicks.size(), 16u);
    EXPECT_TRUE(ball->kicks[0].second);
    EXPECT_TRUE(attack->collidedWith.empty());
}

TEST_F(CollisionTest, ResetVarsClearsTheMotionAndSetsTheGravitySide) {
    makePlayer();
    player->dy = 3;
    player->invFrames = 20;
    player->resetVars(-1);
    EXPECT_EQ(player->direction, -1);
    EXPECT_EQ(player->dy, 0.0);
    EXPECT_EQ(player->invFrames, 0.0);
}

TEST_F(CollisionTest, AfterTheWinThePlayerStopsAndFallsToItsGround) {
    makePlayer();
    step(3);
    player->victory = true;
    const double y = player->get_y();
    step(10);
    EXPECT_EQ(player->get_y(), y);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_EQ(player->sprite->currentAnim, "stop");
    player->hurt();
    EXPECT_EQ(Main::run->playerHP, 3);
}

}  // namespace
}  // namespace playertest
