// The bomb: every enemy takes a hit of its own hit points (one still flashing keeps them) and
// every bullet leaves, while mines and lasers stay; used from the inventory in a running scene.
#include <gtest/gtest.h>

#include "ItemsFixture.hpp"

namespace itemstest {
namespace {

TEST_F(ItemsTest, TheBombClearsEnemiesAndBulletsOnly) {
    makePlayer();
    player->inventory->addConsumable("gameContext.items.SoccerBallItem");
    player->inventory->addConsumable("gameContext.items.BombItem");
    player->inventory->set_activeConsumableIndex(1);
    ASSERT_EQ(player->inventory->dumpItemClasses(),
              (std::vector<std::string>{"gameContext.items.SoccerBallItem", "gameContext.items.BombItem"}));

    std::vector<std::shared_ptr<entities::enemies::prototype::Enemy>> enemies;
    for (double hp : {3.0, 7.5, 2.0}) enemies.push_back(makeEnemy(0, 5000 + hp * 100, hp));  // off screen too
    scene->updateLists();
    advance(1);
    enemies[1]->hurt(0.5);  // hit a moment ago: still flashing
    ASSERT_TRUE(enemies[1]->get_invulnerable());
    std::vector<std::shared_ptr<rovurivo::Entity>> others;
    for (const char* type : {"bullet", "bullet", "laser", "mine", "kickable"}) {
        others.push_back(std::make_shared<rovurivo::Entity>(0, 300));
        others.back()->set_type(type);
        scene->add(others.back());
    }
    scene->updateLists();

    down(Key::B);
    step();
    up(Key::B);
    step();
    EXPECT_EQ(enemies[0]->HP, 0);
    EXPECT_EQ(enemies[2]->HP, 0);
    EXPECT_EQ(enemies[0]->get_scene(), nullptr);
    EXPECT_EQ(enemies[2]->get_scene(), nullptr);
    EXPECT_EQ(enemies[1]->HP, 7.0);
    EXPECT_EQ(enemies[1]->get_scene(), scene.get());
    EXPECT_EQ(others[0]->get_scene(), nullptr);
    EXPECT_EQ(others[1]->get_scene(), nullptr);
    for (std::size_t i = 2; i < others.size(); ++i) EXPECT_EQ(others[i]->get_scene(), scene.get()) << i;
    EXPECT_EQ(player->inventory->dumpItemClasses(), std::vector<std::string>{"gameContext.items.SoccerBallItem"});
    EXPECT_EQ(player->inventory->activeConsumableIndex, 0);

    // With nothing left to hit it does nothing.
    gameContext::items::BombItem(*player->inventory).activate();
}

}  // namespace
}  // namespace itemstest
