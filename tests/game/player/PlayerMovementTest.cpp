// The player's set-up, fall and landing, jump arc, own speed, gravity switch and hits.

#include <cmath>

#include "PlayerFixture.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Item.hpp"
#include "game/graphics/SpritePack.hpp"
#include "game/graphics/effects/VLightning.hpp"

namespace playertest {
namespace {

using entities::Player;

// Counts the calls it receives and answers with `answer`.
class Watcher : public entities::IDamageWatcher {
public:
    explicit Watcher(bool a) : answer(a) {}
    bool answer;
    int calls = 0;
    bool notify() override {
        ++calls;
        return answer;
    }
};

// Records its activations.
class Probe : public gameContext::Item {
public:
    Probe(gameContext::InGameInventory& i, std::string name, std::vector<std::string>& log)
        : gameContext::Item("graphics/collectible.png", i, std::move(name)), _log(log) {}
    void activate() override { _log.push_back("activate " + _class); }
    std::vector<std::string>& _log;
};

class Shield : public gameContext::ChargedItem {
public:
    Shield(gameContext::InGameInventory& i, std::vector<std::string>& log)
        : gameContext::ChargedItem("graphics/collectible.png", "graphics/collectible.png", 40, i), _log(log) {}
    void activate() override { _log.push_back("activate shield"); }
    std::vector<std::string>& _log;
};

class ItemsTest : public PlayerTest {
protected:
    std::vector<std::string> events;
    void SetUp() override {
        PlayerTest::SetUp();
        for (const char* name : {"gameContext.items.SoccerBallItem", "gameContext.items.BuddyItem"})
            gameContext::InGameInventory::registerItemClass(
                name, [this, name](gameContext::InGameInventory& i) { return std::make_shared<Probe>(i, name, events); });
    }
    // The charged item every test here holds.
    void giveShield(Player& p) {
        p.inventory->chargedItem = std::make_shared<Shield>(*p.inventory, events);
        p.inventory->chargedItem->set_charge(40);
    }
    void TearDown() override {
        gameContext::InGameInventory::itemClasses().clear();
        PlayerTest::TearDown();
    }
};

TEST_F(ItemsTest, NewPlayerRunsWithItsBoxTypeLayerAndStartingItems) {
    auto made = Player::create(level, 3, 7);
    Player& p = *made;
    EXPECT_EQ(p.get_x(), 3);
    EXPECT_EQ(p.get_y(), 7);
    EXPECT_EQ(p.sprite->currentAnim, "run");
    EXPECT_EQ(p.width, 64);
    EXPECT_EQ(p.height, 32);
    EXPECT_EQ(p.originX, 0);
    EXPECT_EQ(p.originY, 0);
    EXPECT_EQ(p.direction, 1);
    EXPECT_EQ(p.get_type(), "player");
    EXPECT_EQ(p.get_name(), "player");
    EXPECT_EQ(p.get_layer(), 0);
    EXPECT_EQ(p.inventory->dumpItemClasses(), std::vector<std::string>{"gameContext.items.SoccerBallItem"});
    // The shield at a full meter, watching the player's damage.
    ASSERT_TRUE(p.inventory->chargedItem);
    EXPECT_EQ(p.inventory->chargedItem->_class, "gameContext.items.ShieldFieldItem");
    EXPECT_EQ(p.inventory->chargedItem->charge, 40);
    ASSERT_EQ(p.damageWatchers.size(), 1u);
    EXPECT_TRUE(p.damageWatchers[0]->notify());
    EXPECT_EQ(p.inventory->consumableItems[0]->get_player(), made);
    p.set_canCoyoteJump(true);
    EXPECT_EQ(p.coyoteTimer, 4);
}

TEST_F(PlayerTest, AddedPlayerIsCentredAndCurrent) {
    makePlayer();
    EXPECT_EQ(player->originX, 32);
    EXPECT_EQ(player->originY, 16);
    EXPECT_EQ(Player::get_current(), player);
    EXPECT_EQ(Player::get_levelSpeed(), 8.0);
}

TEST_F(PlayerTest, FallsOntoItsGroundAndRunsAtTheLevelSpeed) {
    makePlayer();
    // 1, 1.5, 2, 2.5 px toward the ground at x 40: the box's edge meets it at x 8.
    step(6);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_DOUBLE_EQ(player->get_x(), 8.0);
    EXPECT_EQ(player->sprite->currentAnim, "land");
    const double y0 = player->get_y();
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_TRUE(player->isGrounded);
        EXPECT_DOUBLE_EQ(player->get_x(), 8.0);
        EXPECT_EQ(player->dx, 0.0);
        EXPECT_EQ(player->jumpVelocity, 0.0);
        EXPECT_EQ(player->downVelocity, 0.0);
    }
    EXPECT_DOUBLE_EQ(player->get_y() - y0, 40.0);
}

TEST_F(PlayerTest, HeldJumpRises126AndAHalfThenFalls) {
    makePlayer();
    step(8);
    ASSERT_TRUE(player->isGrounded);
    down(Key::Z);
    step();  // the jump starts at the end of this step
    EXPECT_TRUE(player->isJumping);
    std::vector<double> xs{player->get_x()};
    for (int i = 0; i < 25; ++i) {
        step();
        xs.push_back(player->get_x());
    }
    // The move is made in whole pixels, the fraction carried: 11, 10.5, 10, ... 0.5 px.
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], -11.0);
    EXPECT_DOUBLE_EQ(xs[2] - xs[0], -21.0);
    EXPECT_DOUBLE_EQ(xs[0] - xs[22], 126.0);
    EXPECT_DOUBLE_EQ(xs[23], xs[22]);
    for (int i = 1; i <= 22; ++i) EXPECT_LE(xs[i], xs[i - 1]) << i;
    EXPECT_GT(xs[25], xs[22]);
    EXPECT_EQ(player->coyoteTimer, 0);
}

TEST_F(PlayerTest, ReleasedJumpIsCutShort) {
    makePlayer();
    step(8);
    down(Key::Z);
    step();
    step(2);
    up(Key::Z);
    step();  // the release is seen here: no longer jumping, damping from this step on
    EXPECT_FALSE(player->isJumping);
    const double v = player->jumpVelocity;
    step();
    EXPECT_DOUBLE_EQ(player->jumpVelocity, v * 0.8);
    step();
    EXPECT_DOUBLE_EQ(player->jumpVelocity, v * 0.64);
    // Once falling, the rest of the jump speed stays until the landing clears it.
    step(40);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_EQ(player->jumpVelocity, 0.0);
}

TEST_F(PlayerTest, CoyoteTimeAllowsAJumpJustAfterLeavingTheGround) {
    makePlayer();
    step(8);
    down(Key::Z);
    step();
    up(Key::Z);
    step();  // take-off
    EXPECT_FALSE(player->isGrounded);
    EXPECT_TRUE(player->get_canCoyoteJump());
    step();
    down(Key::Z);
    step();  // a fresh press inside the window jumps again
    EXPECT_EQ(player->jumpVelocity, Player::JUMP_SPEED);
    up(Key::Z);
}

TEST_F(PlayerTest, OwnSpeedAlongTheTrack) {
    // The straight test track runs down the screen: "down" is forward, "up" backward.
    makePlayer();
    step(8);
    down(Key::DOWN);
    step();
    EXPECT_EQ(player->dy, 3.0);
    step();
    EXPECT_EQ(player->dy, 4.0);
    step();
    EXPECT_EQ(player->dy, 4.0);
    up(Key::DOWN);
    step();
    EXPECT_EQ(player->dy, 2.5);
    step(2);
    EXPECT_EQ(player->dy, 0.0);
    down(Key::UP);
    std::vector<double> dys;
    for (int i = 0; i < 4; ++i) {
        step();
        dys.push_back(player->dy);
    }
    EXPECT_EQ(dys, (std::vector<double>{-3, -6, -8, -8}));  // never backward: at most -levelSpeed
    EXPECT_EQ(player->sprite->currentAnim, "stop");
    up(Key::UP);
}

TEST_F(PlayerTest, DirectionWindows) {
    struct Case {
        double a;
        bool right, left, up, down;
        bool forward, backward;
    };
    const Case cases[] = {
        {90, true, false, false, false, true, false},   {90, false, true, false, false, false, true},
        {90, false, false, true, true, false, false},   {5, true, false, false, false, true, false},
        {5, false, false, false, true, true, false},    {3, true, false, false, false, false, false},
        {3, false, false, true, false, false, true},    {180, false, false, true, false, true, false},
        {270, false, true, false, false, true, false},  {270, true, false, false, false, false, true},
        {0, false, false, false, true, true, false},
    };
    for (const auto& c : cases) {
        entities::InputRecord r;
        Player::directionWindows(c.a, c.right, c.left, c.up, c.down, r);
        EXPECT_EQ(r.forward, c.forward) << "a " << c.a;
        EXPECT_EQ(r.backward, c.backward) << "a " << c.a;
    }
    // A track toward +x on screen reads as 90 degrees.
    auto bt = std::make_shared<renderFunctions::BendTransform>();
    auto flat = std::make_shared<entities::CartesianEntity>(bt);
    flat->height = 3000;
    bt->init(flat, 1000, {{0, 0}, {1500, 0}, {3000, 0}});
    Player p(flat);
    EXPECT_NEAR(p.trackScreenAngle(500), 90.0, 1e-6);
}

TEST_F(PlayerTest, GravitySwitchFliesToTheOtherSideAndLandsHard) {
    makePlayer();
    auto other = std::make_shared<rovurivo::Entity>(-100240, -1000000);
    other->setHitbox(100000, 3000000);
    other->set_type("level");
    scene->add(other);
    step(8);
    down(Key::X);
    step();
    up(Key::X);
    EXPECT_EQ(player->direction, -1);
    EXPECT_TRUE(player->gravitySwitching);
    step();
    // The box's left edge stops at the other wall's right edge, x -240.
    EXPECT_DOUBLE_EQ(player->get_x(), -208.0);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_FALSE(player->gravitySwitching);
    EXPECT_EQ(player->sprite->currentAnim, "hardland");
    step();
    // The flight laid its trail of lightning.
    int bolts = 0;
    for (const auto& e : scene->_update)
        if (std::dynamic_pointer_cast<::graphics::effects::VLightning>(e)) ++bolts;
    EXPECT_GT(bolts, 0);
    EXPECT_FALSE(player->get_vflip());
}

TEST_F(PlayerTest, HurtThenInvincibility) {
    makePlayer();
    step(8);
    player->hurt();
    player->hurt();
    EXPECT_EQ(Main::run->playerHP, 2);
    EXPECT_EQ(player->invFrames, 60.0);
    const bool shown = player->visible;
    step();
    EXPECT_NE(player->visible, shown);  // blinking
    step(59);
    EXPECT_EQ(player->invFrames, 0.0);
    player->hurt();
    EXPECT_EQ(Main::run->playerHP, 1);  // still within the last blink step: the hit counts
    step(61);
    EXPECT_TRUE(player->visible);
    player->hurt(3);
    EXPECT_EQ(Main::run->playerHP, 0);
    EXPECT_FALSE(Main::run->alive);
    const double y = player->get_y();
    step();
    EXPECT_EQ(player->get_y(), y);  // a dead player stands still
}

TEST_F(PlayerTest, RefusedHitChangesNothingAndStopsTheWatcherList) {
    makePlayer();
    auto no = std::make_shared<Watcher>(false);
    auto later = std::make_shared<Watcher>(true);
    player->registerDamageWatcher(no);
    player->registerDamageWatcher(later);
    player->hurt();
    EXPECT_EQ(Main::run->playerHP, 3);
    EXPECT_EQ(player->invFrames, 0.0);
    EXPECT_EQ(no->calls, 1);
    EXPECT_EQ(later->calls, 0);
}

TEST_F(PlayerTest, RunningPastTheLevelsEndEndsTheRun) {
    makePlayer(0, 99984);
    step(2);
    EXPECT_EQ(player->get_y(), 100000.0);
    step();  // exactly at the end: still alive
    EXPECT_TRUE(Main::run->alive);
    step();  // 100008 is past it
    EXPECT_FALSE(Main::run->alive);
}

TEST_F(PlayerTest, ResetVarsFlipsGravityAndClearsMotion) {
    makePlayer();
    step(8);
    player->hurt();
    player->dy = 3;
    player->resetVars(-1);
    EXPECT_EQ(player->direction, -1);
    EXPECT_EQ(player->dy, 0.0);
    EXPECT_EQ(player->invFrames, 0.0);
    EXPECT_TRUE(player->isGrounded);
}

TEST_F(ItemsTest, ItemActionsReachTheInventory) {
    makePlayer();
    giveShield(*player);
    auto& inv = *player->inventory;
    // The starting ball and two buddies; the first buddy is chosen.
    inv.addConsumable("gameContext.items.SoccerBallItem");
    inv.addConsumable("gameContext.items.BuddyItem");
    inv.addConsumable("gameContext.items.BuddyItem");
    ASSERT_EQ(inv.consumableItems.size(), 3u);
    inv.set_activeConsumableIndex(1);
    down(Key::V);
    down(Key::B);
    step();
    up(Key::V);
    up(Key::B);
    EXPECT_EQ(events, (std::vector<std::string>{"activate shield", "activate gameContext.items.BuddyItem"}));
    ASSERT_EQ(inv.consumableItems.size(), 2u);  // the buddy used is gone
    EXPECT_EQ(inv.activeConsumableIndex, 1);    // the other buddy, now last
    down(Key::N);
    step();
    up(Key::N);
    EXPECT_EQ(inv.activeConsumableIndex, 0);  // wraps past the last
    step();
    down(Key::N);
    step();
    up(Key::N);
    EXPECT_EQ(inv.activeConsumableIndex, 1);
}

}  // namespace
}  // namespace playertest
