// The player by name, as the enemy scripts reach the player handed to their hooks: its state,
// its hit points through the run, its inventory and sprites, and its class's constants.
#include <gtest/gtest.h>

#include "PlayerFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/items/ShieldFieldItem.hpp"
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
// A watcher as a script makes one: a record whose notify answers `answer` and counts its calls.
Dynamic watcher(bool answer, int* calls = nullptr) {
    return Dynamic::record({{"notify", Dynamic(dynamic::makeFunction("notify", [answer, calls](dynamic::Args) {
                                if (calls) ++*calls;
                                return Dynamic(answer);
                            }))}});
}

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
        {"tangibles", RW, Dynamic::array({Dynamic("level"), Dynamic("enemy")})},
        {"damageWatchers", RW, Dynamic::array({watcher(true)})}, {"inputWatchers", RW, Dynamic::array({watcher(true)})},
        // inherited from the bent entity
        {"level", RO}, {"alive", RW},
    };
    addCalls(members, {"hurt", "resetVars", "animate", "checkSprite", "doAnimation", "movement", "doMove",
                       "decelDY", "winTime", "get_hp", "set_hp", "moveBy", "registerDamageWatcher",
                       "registerInputWatcher"});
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

TEST_F(PlayerByNameTest, WatchersAndTangiblesByName) {
    makePlayer();
    player->inventory->owner = player;
    auto shield = gameContext::items::ShieldFieldItem::create(*player->inventory);
    const Dynamic d(player);
    // The shield the player starts with is a watcher of its own: read as itself, kept when the
    // list is written back with one more.
    const std::vector<Dynamic> own = testsupport::itemsOf(dynamic::get(d, "damageWatchers"));
    ASSERT_EQ(own.size(), player->damageWatchers.size());
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front().asObject<gameContext::items::ShieldFieldItem>(), shield);
    int asked = 0;
    dynamic::Array more = own;
    more.insert(more.begin(), watcher(false, &asked));
    dynamic::set(d, "damageWatchers", Dynamic::array(std::move(more)));
    ASSERT_EQ(player->damageWatchers.size(), own.size() + 1);
    EXPECT_EQ(player->damageWatchers.back().get(),
              dynamic_cast<entities::IDamageWatcher*>(own.back().asObject<dynamic::Object>().get()));
    // A script's watcher that says no refuses the hit.
    Main::run->playerHP = 3;
    player->invFrames = 0;
    dynamic::call(d, "hurt", {});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Main::run->playerHP, 3);

    // An input watcher registered by name sees the step's input and changes it.
    dynamic::call(d, "registerInputWatcher",
                  {Dynamic::record({{"notify", Dynamic(dynamic::makeFunction("press", [](dynamic::Args a) {
                                        dynamic::set(dynamic::arg(a, 0), "forward", Dynamic(true));
                                        return Dynamic();
                                    }))}})});
    EXPECT_TRUE(player->getInput().forward);

    // The moves stop at the types written.
    dynamic::set(d, "tangibles", Dynamic::array({Dynamic("enemy")}));
    ASSERT_FALSE(player->tangibles.isNull());
    EXPECT_EQ(player->tangibles.types().right(), std::vector<std::string>{"enemy"});

    // What is not a list of watchers or of type names is refused, naming the member.
    struct Case {
        const char* member;
        Dynamic value;
    };
    const Case refused[] = {
        {"damageWatchers", Dynamic(3)},
        {"damageWatchers", Dynamic::array({Dynamic::record({{"x", Dynamic(1)}})})},
        {"inputWatchers", Dynamic::array({Dynamic()})},
        {"tangibles", Dynamic::array({Dynamic(3)})},
        {"tangibles", Dynamic("level")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.member);
        const std::string error = errorOf([&] { dynamic::set(d, c.member, c.value); });
        EXPECT_NE(error.find(std::string("Cannot write \"") + c.member + "\" of entities.Player"), std::string::npos)
            << error;
    }
    EXPECT_NE(errorOf([&] { dynamic::call(d, "registerDamageWatcher", {Dynamic(5)}); }).find("registerDamageWatcher"),
              std::string::npos);

    // The lists read are the player's own: a change to them lands, each element checked.
    testsupport::checkLiveList(d, "entities.Player", "damageWatchers", watcher(true), Dynamic(5),
                               [&] { return player->damageWatchers.size(); });
    testsupport::checkLiveList(d, "entities.Player", "inputWatchers", watcher(true), Dynamic::record({{"x", Dynamic(1)}}),
                               [&] { return player->inputWatchers.size(); });
    testsupport::checkLiveList(d, "entities.Player", "tangibles", Dynamic("kickable"), Dynamic(3),
                               [&] { return player->tangibles.types().right().size(); });
    // A watcher a script pushes onto the list it read is asked at the next hit.
    dynamic::set(d, "damageWatchers", Dynamic::array({}));
    int told = 0;
    dynamic::call(dynamic::get(d, "damageWatchers"), "push", {watcher(true, &told)});
    player->invFrames = 0;
    dynamic::call(d, "hurt", {});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Main::run->playerHP, 2);
    player->inputWatchers.clear();
    player->damageWatchers.clear();
}
