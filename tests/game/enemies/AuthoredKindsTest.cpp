// The game's own script-driven enemy kinds, read from the run tree's script folder three
// directories above the working directory, created by class name and run under the frame pump.

#include "EnemyFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/StringMap.hpp"
#include "game/entities/enemies/Enemy.hpp"
#include "game/scripts/Toolbelt.hpp"

namespace enemytest {
namespace {

using dynamic::Dynamic;
using entities::enemies::Enemy;
using entities::enemies::EnemyType;

class AuthoredKindsTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        addPicture("graphics/enemies/bat-red.png", 192, 40);
        addPicture("graphics/enemies/crawler-green.png", 128, 40);
        makePlayer(0, 0);
        player->active = false;
        game->levelSpeed = 0;
    }
    std::shared_ptr<Enemy> make(const char* kind, const char* variant) {
        auto e = dynamic::create("entities.enemies.Enemy", {Dynamic(level), Dynamic(0.0), Dynamic(300.0), kind, variant})
                     .asObject<Enemy>();
        if (e) addEntity(e);
        return e;
    }
};

TEST_F(AuthoredKindsTest, RedBatFliesDodgesThinksAndShoots) {
    auto bat = make("bat", "red");
    ASSERT_TRUE(bat);
    EXPECT_TRUE(scripts::Toolbelt::map);
    EXPECT_EQ(bat->enemyType, EnemyType::FLYING);
    EXPECT_EQ(bat->hp, 3);
    EXPECT_TRUE(bat->get_graphic());
    ASSERT_TRUE(bat->mainBrain);
    const auto hover = bat->mainBrain;
    bool dodged = false, dived = false;
    for (int f = 0; f < 130; ++f) {
        step();
        dodged = dodged || bat->brain->exists("dodge");
        dived = dived || (bat->mainBrain && bat->mainBrain != hover);
    }
    EXPECT_TRUE(dodged);
    EXPECT_TRUE(dived);
    EXPECT_EQ(bat->storageGet("shots"), Dynamic(1));
    EXPECT_EQ(bat->get_scene(), scene.get());
    // Hit by something other than the player's body: one hit point.
    auto attack = std::make_shared<rovurivo::Entity>();
    bat->invFrames = 0;
    bat->onHit(attack);
    EXPECT_EQ(bat->hp, 2);
}

TEST_F(AuthoredKindsTest, GreenCrawlerSwaysAcrossTheTrack) {
    auto crawler = make("crawler", "green");
    ASSERT_TRUE(crawler);
    EXPECT_EQ(crawler->enemyType, EnemyType::UNTYPED);
    EXPECT_EQ(crawler->hp, 2);
    double lo = crawler->get_x(), hi = crawler->get_x();
    for (int f = 0; f < 120; ++f) {
        step();
        lo = std::min(lo, crawler->get_x());
        hi = std::max(hi, crawler->get_x());
    }
    EXPECT_GT(hi - lo, 20.0);
    EXPECT_LT(hi - lo, 200.0);
    // Bumping into the player costs it nothing.
    crawler->invFrames = 0;
    crawler->onHit(player);
    EXPECT_EQ(crawler->hp, 2);
}

}  // namespace
}  // namespace enemytest
