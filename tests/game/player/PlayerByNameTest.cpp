// The player by name, as the enemy scripts reach the player handed to their hooks: its state,
// its hit points through the run, its inventory and sprites, and its class's constants.
#include <gtest/gtest.h>

#include "PlayerFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/graphics/SpritePack.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "support/ByNameTable.hpp"

using testsupport::addCalls;
using testsupport::checkMembers;
using testsupport::errorOf;
using testsupport::Member;
using enum testsupport::Reach;
using dynamic::Dynamic;

namespace {
class PlayerByNameTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameSetup::registerClasses(dynamic::Registry::global());
    }
};
}  // namespace

TEST_F(PlayerByNameTest, MembersByName) {
    makePlayer();
    const Dynamic d(player);
    std::vector<Member> members = {
        {"dx", RW}, {"dy", RW}, {"yVelocity", RW}, {"isGrounded", RW}, {"lastGrounded", RW},
        {"direction", RW, Dynamic(-1)}, {"jumpVelocity", RW}, {"downVelocity", RW}, {"isJumping", RW},
        {"gravitySwitching", RW}, {"kickPeriod", RW}, {"isKicking", RW}, {"kicked", RW}, {"quickKick", RW},
        {"coyoteTimer", RW}, {"canCoyoteJump", RW}, {"controls", RW, Dynamic(2)},
        {"inventory", RO}, {"sprite", RW, Dynamic()}, {"camOffX", RW}, {"camOffY", RW}, {"victory", RW},
        {"gizmode", RW, Dynamic(3)}, {"hp", RW}, {"invFrames", RW},
        // inherited from the bent entity
        {"level", RO}, {"alive", RW},
    };
    addCalls(members, {"hurt", "resetVars", "animate", "checkSprite", "doAnimation", "movement", "doMove",
                       "decelDY", "winTime", "get_hp", "set_hp", "moveBy"});
    // The sprites are the player's own; it is written with another pack and put back.
    const Dynamic own = dynamic::get(d, "sprite");
    ASSERT_TRUE(dynamic::instanceOf(own, "graphics.SpritePack"));
    members[18].value = Dynamic(std::make_shared<graphics::SpritePack>(std::vector<graphics::SpritePack::Description>{}));
    checkMembers(d, "entities.Player", members);
    dynamic::set(d, "sprite", own);

    // The hit points are the run's; a hit costs one, and a value out of range is refused.
    Main::run->playerHP = 3;
    player->invFrames = 0;
    dynamic::call(d, "hurt", {});
    EXPECT_EQ(Main::run->playerHP, 2);
    EXPECT_EQ(dynamic::get(d, "hp"), Dynamic(2));
    EXPECT_GT(player->invFrames, 0) << "a hit makes the player invincible";
    for (const char* name : {"controls", "gizmode"})
        EXPECT_NE(errorOf([&] { dynamic::set(d, name, Dynamic(9)); }).find(std::string("Cannot write \"") + name +
                                                                            "\" of entities.Player"),
                  std::string::npos);
    // The sprites and the inventory by name.
    const Dynamic sprite = dynamic::get(d, "sprite");
    EXPECT_TRUE(dynamic::get(dynamic::get(sprite, "spritemaps"), "kick").isObject());
    dynamic::call(sprite, "set", {Dynamic("kick")});
    EXPECT_EQ(player->sprite->currentAnim, "kick");
    EXPECT_EQ(dynamic::get(sprite, "gfx").objectPtr(), static_cast<dynamic::Object*>(player->sprite->gfx.get()));
    const Dynamic inventory = dynamic::get(d, "inventory");
    player->inventory->emptyConsumables();
    dynamic::call(inventory, "addConsumable", {Dynamic(entities::Player::STARTING_CONSUMABLE)});
    EXPECT_TRUE(testsupport::sameValue(dynamic::get(inventory, "consumableItems"),
                                       Dynamic::array({Dynamic(entities::Player::STARTING_CONSUMABLE)})));
    dynamic::call(inventory, "emptyConsumables", {});
    EXPECT_TRUE(player->inventory->consumableItems.empty());

    // The class: the current player and the constants, read only.
    const Dynamic cls(dynamic::Registry::global().findClass("entities.Player"));
    checkMembers(cls, "entities.Player",
                 {{"current", RO}, {"levelSpeed", RO}, {"KICK_DAMAGE", RO}, {"SPEED", RO}, {"INV_MAX", RO},
                  {"KICK_TIME", RO}, {"COYOTE_TIME", RO}});
    EXPECT_EQ(dynamic::get(cls, "current").asObject<entities::Player>(), player);
    EXPECT_EQ(dynamic::get(cls, "INV_MAX"), Dynamic(entities::Player::INV_MAX));
}
