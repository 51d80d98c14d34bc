// The buddy: brought in by its item, it circles the player by the clock, shoots aimed bullets
// that hurt enemies at the first enemy within reach, at most once per reload time, and leaves
// after its life time of game time.
#include <gtest/gtest.h>

#include <cmath>

#include "ItemsFixture.hpp"
#include "game/entities/items/Buddy.hpp"
#include "game/entities/projectiles/prototype/Bullet.hpp"

namespace itemstest {
namespace {

using entities::items::Buddy;
using entities::projectiles::prototype::Bullet;

class BuddyTest : public ItemsTest {
protected:
    std::shared_ptr<Buddy> buddy;
    void SetUp() override {
        ItemsTest::SetUp();
        makePlayer(0, 0);
        player->inventory->emptyConsumables();
        player->inventory->addConsumable("gameContext.items.BuddyItem");
        player->inventory->set_activeConsumableIndex(0);
        down(Key::B);  // "consumable"
        step();
        up(Key::B);
        step();
        auto buddies = all<Buddy>();
        ASSERT_EQ(buddies.size(), 1u);
        buddy = buddies[0];
    }
};

TEST_F(BuddyTest, CirclesThePlayerByTheClock) {
    EXPECT_EQ(buddy->get_type(), "buddy");
    EXPECT_EQ(buddy->originX, 0);  // not centred when added
    for (int i = 0; i < 5; ++i) {
        advance(0.137);
        step();
        const double t = Buddy::now();
        EXPECT_DOUBLE_EQ(buddy->get_x(), player->get_x() + std::cos(t * 3.0) * 32.0);
        EXPECT_DOUBLE_EQ(buddy->get_y(), player->get_y() + std::sin(t * 5.0) * 48.0);
    }
}

TEST_F(BuddyTest, ShootsTheNewestEnemyInReachOncePerReload) {
    EXPECT_TRUE(all<Bullet>().empty());  // nothing near
    auto far = makeEnemy(0, player->get_y() + 900, 5);
    step(2);
    EXPECT_TRUE(all<Bullet>().empty());

    auto older = makeEnemy(-150, player->get_y() + 100, 5);
    auto newer = makeEnemy(150, player->get_y() + 100, 5);
    advance(0.2);
    step();
    step();  // the bullet joins the scene
    auto bullets = all<Bullet>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FALSE(bullets[0]->hurtsPlayer);
    // Aimed toward the newer enemy's side of the track (flat x follows x across here).
    EXPECT_GT(bullets[0]->dx, 0);
    EXPECT_NEAR(std::sqrt(bullets[0]->dx * bullets[0]->dx + bullets[0]->dy * bullets[0]->dy), 20.0, 1e-9);

    // No second shot within the reload time of clock time, however many steps pass.
    step(5);
    EXPECT_EQ(all<Bullet>().size(), 1u);
    advance(0.11);
    step(2);
    EXPECT_EQ(all<Bullet>().size(), 2u);
}

TEST_F(BuddyTest, LeavesAfterItsLifeTimeOfGameTime) {
    // 15 s of game time: 900 steps of 1/60 s, whatever the clock does.
    step(880);
    EXPECT_EQ(buddy->get_scene(), scene.get());
    step(30);
    EXPECT_EQ(buddy->get_scene(), nullptr);

    // A second use makes a second buddy with its own alarm.
    player->inventory->addConsumable("gameContext.items.BuddyItem");
    player->inventory->addConsumable("gameContext.items.BuddyItem");
    player->inventory->useConsumable();
    step(300);
    player->inventory->useConsumable();
    step(2);
    EXPECT_EQ(all<Buddy>().size(), 2u);
    step(650);
    EXPECT_EQ(all<Buddy>().size(), 1u);
    step(300);
    EXPECT_TRUE(all<Buddy>().empty());
}

TEST_F(BuddyTest, ABuddyTakenOutEarlyStopsItsAlarm) {
    scene->remove(buddy);
    step();
    EXPECT_EQ(buddy->get_scene(), nullptr);
    scene->add(buddy);  // back in: a fresh alarm of its own
    step(600);
    EXPECT_EQ(buddy->get_scene(), scene.get());
    step(310);
    EXPECT_EQ(buddy->get_scene(), nullptr);
}

}  // namespace
}  // namespace itemstest
