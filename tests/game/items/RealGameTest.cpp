// The items in the real game, started as the program starts it (its set-up, the title's "Start
// Game", the authored level, the real player and HUD): the starting shield and ball, the streak
// rewards at 10, 20 and 30 pickups, and a checkpoint round trip of the inventory.
#include <gtest/gtest.h>

#include "../core/CoreFixture.hpp"
#include "game/Main.hpp"
#include "game/PerRunInfo.hpp"
#include "game/entities/Collectible.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/items/SoccerBall.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/items/ShieldFieldItem.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/ui/GameLink.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/hud/Inventory.hpp"

namespace {

using Names = std::vector<std::string>;
const std::string BALL = "gameContext.items.SoccerBallItem";
const std::string BUDDY = "gameContext.items.BuddyItem";
const std::string BOMB = "gameContext.items.BombItem";

class RealGameItems : public gametest::CoreFixture {
protected:
    std::shared_ptr<scenes::GameScene> scene;
    std::shared_ptr<entities::Player> player;
    void SetUp() override {
        CoreFixture::SetUp();
        auto& game = makeEngine();
        game.init();
        game.update();
        game.update();
        ui::link::startGame();
        game.update();
        game.update();
        scene = scenes::GameScene::get_current();
        ASSERT_TRUE(scene);
        ASSERT_EQ(game.get_scene(), scene);
        player = scene->player;
    }
    void TearDown() override {
        scene.reset();
        player.reset();
        CoreFixture::TearDown();
    }
    std::shared_ptr<ui::hud::Inventory> panel() const {
        return std::dynamic_pointer_cast<ui::hud::GameHUD>(Main::hud)->inventory;
    }
    // n collectibles of the level taken by the player, one after the other.
    void pickups(int n) {
        for (int i = 0; i < n; ++i) {
            auto c = std::make_shared<entities::Collectible>(scene->level, 0, player->get_y() + 200);
            scene->add(c);
            engine->update();
            c->pickup();
        }
    }
};

TEST_F(RealGameItems, ThePlayerStartsWithAFullShieldAndABallOnTheHud) {
    auto& inv = *player->inventory;
    auto shield = std::dynamic_pointer_cast<gameContext::items::ShieldFieldItem>(inv.chargedItem);
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->charge, 40);
    EXPECT_EQ(inv.dumpItemClasses(), Names{BALL});
    EXPECT_EQ(scenes::GameScene::checkpoint->consumablesClasses, Names{BALL});
    EXPECT_EQ(scenes::GameScene::checkpoint->activeItemCharge, 40);
    // The HUD panel watches this inventory and shows its charged icon and its ball.
    EXPECT_EQ(panel()->get_inventory(), player->inventory);
    EXPECT_EQ(panel()->consumableBin, (std::vector<std::shared_ptr<rovurivo::Graphic>>{inv.consumableItems[0]->getGraphic()}));
    const auto& shown = panel()->graphics->get_children();
    EXPECT_NE(std::find(shown.begin(), shown.end(), shield->getGraphic()), shown.end());
}

TEST_F(RealGameItems, StreaksOfTenTwentyAndThirtyHandOutTheirRewards) {
    auto& inv = *player->inventory;
    inv.useConsumable();  // the starting ball goes into play: room for three rewards
    engine->update();
    EXPECT_TRUE(inv.consumableItems.empty());
    pickups(9);
    EXPECT_TRUE(inv.consumableItems.empty());
    pickups(1);
    EXPECT_EQ(Main::run->streak, 10);
    EXPECT_EQ(inv.dumpItemClasses(), Names{BALL});
    pickups(10);
    EXPECT_EQ(inv.dumpItemClasses(), (Names{BALL, BUDDY}));
    pickups(10);
    EXPECT_EQ(inv.dumpItemClasses(), (Names{BALL, BUDDY, BOMB}));
    EXPECT_EQ(panel()->consumableBin.size(), 3u);
    pickups(10);  // 40: no reward
    EXPECT_EQ(inv.consumableItems.size(), 3u);
    EXPECT_EQ(Main::run->highestStreak, 40);
}

TEST_F(RealGameItems, ACheckpointRoundTripRestoresTheInventory) {
    auto& inv = *player->inventory;
    auto shield = std::dynamic_pointer_cast<gameContext::items::ShieldFieldItem>(inv.chargedItem);
    inv.addConsumable(BOMB);
    inv.set_activeConsumableIndex(1);
    shield->set_charge(25);
    scene->setCheckpoint(0, 0, dynamic::Dynamic(), scene.get());

    // After the checkpoint: the bomb used, a buddy won, the shield charged and put up.
    inv.useConsumable();
    inv.addConsumable(BUDDY);
    inv.addConsumable(BUDDY);
    shield->set_charge(40);
    shield->activate();
    engine->update();
    ASSERT_TRUE(shield->active);
    EXPECT_EQ(inv.dumpItemClasses(), (Names{BALL, BUDDY, BUDDY}));

    Main::run->alive = false;
    engine->update();
    EXPECT_TRUE(Main::run->alive);
    EXPECT_EQ(inv.dumpItemClasses(), (Names{BALL, BOMB}));
    EXPECT_EQ(inv.activeConsumableIndex, 1);
    EXPECT_EQ(shield->charge, 25);
    EXPECT_FALSE(shield->active);  // the restore ended the running shield
    std::vector<std::shared_ptr<rovurivo::Graphic>> icons;
    for (const auto& i : inv.consumableItems) icons.push_back(i->getGraphic());
    EXPECT_EQ(panel()->consumableBin, icons);
}

}  // namespace
