// Collectibles: the wobble, a pickup counted once, the streak cancelled once when left more
// than two tiles behind, and the streak rewards handed to the player's inventory.

#include <cmath>

#include "PlayerFixture.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "game/gameContext/Item.hpp"
#include "game/gameContext/IWatcher.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"

namespace playertest {
namespace {

using entities::Collectible;

class CollectibleTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
    }
    std::shared_ptr<Collectible> place(double x, double y) {
        auto c = std::make_shared<Collectible>(level, x, y);
        // Phases 0 and sense +1: the first update puts the collectible at (x - 1.5, y - 1.5).
        c->stateX = 0;
        c->stateY = 0;
        c->rotDirection = 1;
        scene->add(c);
        scene->updateLists();
        return c;
    }
};

TEST_F(CollectibleTest, WobblesAroundItsPlace) {
    makePlayer(0, 0, false);
    auto c = place(10, 300);
    EXPECT_EQ(c->get_x(), 10.0);
    EXPECT_EQ(c->get_y(), 300.0);
    EXPECT_EQ(c->get_type(), "collectible");
    EXPECT_EQ(c->width, 24);
    EXPECT_EQ(c->angleHook(37.0), 0.0);
    c->update();
    EXPECT_DOUBLE_EQ(c->get_x(), 8.5);
    EXPECT_DOUBLE_EQ(c->get_y(), 298.5);
    c->update();
    EXPECT_DOUBLE_EQ(c->get_x(), 10 + 4 * std::sin(0.2) - 1.5);
    EXPECT_DOUBLE_EQ(c->get_y(), 300 + 5 * std::sin(0.2) - 1.5);
    EXPECT_EQ(c->get_layer(), 20);
}

// The wobble's phases and sense are drawn from the general source, so a seed repeats them.
TEST_F(CollectibleTest, TheWobbleStartsFromTheGeneralSource) {
    makePlayer(0, 0, false);
    rovurivo::math::MathUtil::seedRandom(7);
    const double u[] = {rovurivo::math::MathUtil::random(), rovurivo::math::MathUtil::random(),
                        rovurivo::math::MathUtil::random()};
    rovurivo::math::MathUtil::seedRandom(7);
    auto c = std::make_shared<Collectible>(level, 10, 300);
    EXPECT_EQ(c->stateX, u[0] * 3.0);
    EXPECT_EQ(c->stateY, u[1] * 3.0);
    EXPECT_EQ(c->rotDirection, u[2] < 0.5 ? 1 : -1);
}

TEST_F(CollectibleTest, PickupCountsOnceAndChargesOnce) {
    makePlayer(0, 0, false);
    player->inventory->chargedItem =
        std::make_shared<gameContext::ChargedItem>("graphics/collectible.png", "graphics/collectible.png", 50, *player->inventory);
    player->inventory->chargedItem->set_charge(40);
    auto c = place(0, 500);
    player->onCollectible(*c);
    player->onCollectible(*c);  // the other axis of the same move
    EXPECT_EQ(Main::run->streak, 1);
    EXPECT_EQ(Main::run->total, 1);
    EXPECT_EQ(player->inventory->chargedItem->charge, 41);
    EXPECT_FALSE(c->get_active());
    step();
    EXPECT_EQ(c->get_scene(), nullptr);
}

TEST_F(CollectibleTest, RunningIntoOneTakesIt) {
    makePlayer(0, 0, false);
    place(0, 60);
    step(8);
    EXPECT_EQ(Main::run->streak, 1);
}

TEST_F(CollectibleTest, MissedByMoreThanTwoTilesCancelsTheStreakOnce) {
    makePlayer(200, 0, false);  // far across the track: never touches it
    auto c = place(0, 100);
    Main::run->streak = 5;
    player->set_y(98.5 + 64);
    c->update();  // at y 98.5: exactly 64 behind, not missed
    EXPECT_FALSE(c->missed);
    EXPECT_EQ(Main::run->streak, 5);
    player->set_y(100 + 5 * std::sin(0.2) - 1.5 + 64.01);
    c->update();
    EXPECT_TRUE(c->missed);
    EXPECT_EQ(Main::run->streak, 0);
    Main::run->streak = 3;
    c->update();
    EXPECT_EQ(Main::run->streak, 3);  // once per collectible
    EXPECT_EQ(c->get_scene(), scene.get());  // still in view, still wobbling
}

TEST_F(CollectibleTest, RemovedOutOfViewBehindThePlayerWithoutCancelling) {
    makePlayer(200, 0, false);
    auto c = place(0, 100);
    Main::run->streak = 5;
    // The view is far ahead, the player just past it.
    player->set_y(120);
    scene->camera->y = 5000;
    c->update();
    EXPECT_EQ(Main::run->streak, 5);
    scene->updateLists();
    EXPECT_EQ(c->get_scene(), nullptr);
}

TEST_F(CollectibleTest, StreakOfTenTwentyThirtyRewardsTheInventory) {
    // Reward kinds this build lacks are stood in for by a plain item.
    std::vector<std::string> stand_ins;
    for (const auto& name : PerRunInfo::rewardItems)
        if (!gameContext::InGameInventory::itemClasses().count(name)) {
            stand_ins.push_back(name);
            gameContext::InGameInventory::registerItemClass(name, [name](gameContext::InGameInventory& i) {
                return std::make_shared<gameContext::Item>("graphics/collectible.png", i, name);
            });
        }
    makePlayer(200, 0, false);
    player->inventory->emptyConsumables();
    std::vector<std::string> given;
    auto watcher = std::make_shared<gameContext::IWatcher>();
    watcher->notify = [&given](const std::shared_ptr<gameContext::Item>& item, bool added) {
        if (added) given.push_back(item->_class);
    };
    player->inventory->registerActiveItemWatcher(watcher);
    for (int i = 0; i < 31; ++i) {
        auto c = place(0, 1000 + i);
        c->pickup();
        if (i == 14) {
            // A miss in the middle starts the count again.
            Main::run->cancelStreak();
        }
    }
    EXPECT_EQ(Main::run->total, 31);
    EXPECT_EQ(given, (std::vector<std::string>{"gameContext.items.SoccerBallItem", "gameContext.items.SoccerBallItem"}));
    for (const auto& name : stand_ins) gameContext::InGameInventory::itemClasses().erase(name);
}

}  // namespace
}  // namespace playertest
