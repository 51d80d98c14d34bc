// What the enemies, projectiles and enemy scripts offer by name: a table of every member each
// class lists, checked for reading, writing and calling on a real object, and creation by
// class name with its argument list.

#include "EnemyFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "dynamic/EnumInfo.hpp"
#include "game/entities/enemies/prototype/BeamBot.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/entities/enemies/prototype/MagBot.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "game/entities/enemies/prototype/RocketBot.hpp"
#include "game/entities/projectiles/prototype/Bullet.hpp"
#include "game/entities/projectiles/prototype/Laser.hpp"
#include "game/scripts/ActionElem.hpp"
#include "game/scripts/ThinkLink.hpp"
#include "game/scripts/Toolbelt.hpp"

namespace enemytest {
namespace {

using dynamic::Dynamic;

class ByNameTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        makePlayer(0, 0);
    }
};

// Reads every listed member, writes back what was read (a write must be accepted), and
// checks that every listed operation reads as a function.
void checkMembers(const Dynamic& obj, const std::vector<std::string>& readWrite, const std::vector<std::string>& readOnly,
                  const std::vector<std::string>& calls) {
    // ASSERT in a helper leaves only the helper: a missing name ends this member table, while the
    // calling test goes on with its next lines.
    for (const auto& n : readWrite) {
        ASSERT_TRUE(dynamic::has(obj, n)) << n;
        const Dynamic v = dynamic::get(obj, n);
        EXPECT_NO_THROW(dynamic::set(obj, n, v)) << n;
        std::vector<Dynamic> items;
        // Lists, nulls and floats pass without being equal to the first read, so a mismatch is
        // reported only for other kinds, such as an integer 2 that reads back as 3.
        EXPECT_TRUE(dynamic::get(obj, n) == v || dynamic::listItems(v, items) || v.isNull() || v.isFloat()) << n;
    }
    for (const auto& n : readOnly) {
        ASSERT_TRUE(dynamic::has(obj, n)) << n;
        // The member's own value is written back, so the error must come from the member being
        // read-only and not from an unsuitable value.
        EXPECT_THROW(dynamic::set(obj, n, dynamic::get(obj, n)), dynamic::Error) << n;
    }
    for (const auto& n : calls) {
        ASSERT_TRUE(dynamic::has(obj, n)) << n;
        EXPECT_TRUE(dynamic::get(obj, n).isFunction()) << n;
    }
}

TEST_F(ByNameTest, CodedEnemiesAndProjectiles) {
    const Dynamic l(level);
    const Dynamic base = dynamic::create("entities.enemies.prototype.Enemy", {l, Dynamic(1.0), Dynamic(2.0)});
    ASSERT_TRUE(base.asObject<entities::enemies::prototype::Enemy>());
    const std::vector<std::string> baseFields{"spawnPath", "backupX",  "backupY",  "HP",          "lifeTime",      "timeBase",
                                              "leaving",   "telling",  "tellBase", "switchHurts", "showDamageBase"};
    checkMembers(base, baseFields, {"invulnerable"}, {"die", "hurt", "kick", "get_invulnerable", "added", "update"});
    auto names = dynamic::fieldNames(base);
    std::vector<std::string> expected = baseFields;
    expected.push_back("invulnerable");
    // Guards the iterator range on the next line, which would run past the end if fewer names came
    // back.
    ASSERT_GE(names.size(), expected.size());
    // Checks the order as well as the names: the listed fields come first, then invulnerable.
    // Further names may follow and are not compared.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + long(expected.size())), expected);
    EXPECT_TRUE(dynamic::instanceOf(base, "gameContext.IKickable"));
    // A spawnPath that is no motion stores null; the life time takes null or a number.
    dynamic::set(base, "spawnPath", Dynamic(5));
    // A value of the wrong kind is not an error here: the write is accepted and leaves null, so
    // readers of spawnPath have to expect null.
    EXPECT_TRUE(dynamic::get(base, "spawnPath").isNull());
    dynamic::set(base, "lifeTime", Dynamic(3));
    EXPECT_EQ(dynamic::get(base, "lifeTime"), Dynamic(3.0));
    // The base enemy starts with 1 hit point, so a hit of 0.25 leaves 0.75. HP is fractional and
    // must not be stored as an integer.
    dynamic::call(base, "hurt", {Dynamic(0.25)});
    EXPECT_EQ(dynamic::get(base, "HP"), Dynamic(0.75));

    const auto* enemyClass = dynamic::Registry::global().findClass("entities.enemies.prototype.Enemy");
    dynamic::set(Dynamic(enemyClass), "DAMAGE_FLASH_SECONDS", Dynamic(0.25));
    // Writing through the class object has to reach the C++ static itself, so the native value is
    // read here and not the one offered by name.
    EXPECT_EQ(entities::enemies::prototype::Enemy::DAMAGE_FLASH_SECONDS, 0.25);

    const Dynamic rocket = dynamic::create("entities.enemies.prototype.RocketBot", {l, Dynamic(0.0), Dynamic(0.0)});
    checkMembers(rocket, {"shootTimer", "bobTimeBase", "baseY", "shootState"}, {},
                 {"flee", "added", "update", "removed", "renderHook"});
    // A derived class lists its own members ahead of the inherited ones, so the first name is
    // RocketBot's.
    EXPECT_EQ(dynamic::fieldNames(rocket).at(0), "shootTimer");
    // shootState is an integer, and a fraction is cut off and not rounded: 2.9 is stored as 2.
    dynamic::set(rocket, "shootState", Dynamic(2.9));
    EXPECT_EQ(dynamic::get(rocket, "shootState"), Dynamic(2));
    const Dynamic rocketClass(dynamic::Registry::global().findClass("entities.enemies.prototype.RocketBot"));
    EXPECT_EQ(dynamic::get(rocketClass, "ADAPTATION_SPEED"), Dynamic(2.0));
    // Comparing the text form checks the length, the order and the values of the list in one go.
    EXPECT_EQ(dynamic::get(rocketClass, "shootStates").toString(), "[0,1,2,0]");

    // Only the level is given. Without a direction the mine heads along +x at full speed, which is
    // why dx equals SPEED below.
    const Dynamic mine = dynamic::create("entities.enemies.prototype.Mine", {l});
    checkMembers(mine, {"dx", "dy"}, {}, {"die", "update", "moveCollideX", "moveCollideY"});
    EXPECT_EQ(dynamic::get(mine, "dx"), Dynamic(6.0));
    EXPECT_EQ(dynamic::get(Dynamic(dynamic::Registry::global().findClass("entities.enemies.prototype.Mine")), "SPEED"),
              Dynamic(6.0));

    const Dynamic mag = dynamic::create("entities.enemies.prototype.MagBot", {l, Dynamic(0.0), Dynamic(0.0)});
    checkMembers(mag, {"targetX", "targetY", "targetTimer", "distanceSinceTarget", "dx", "dy"}, {},
                 {"added", "update", "moveCollideX", "moveCollideY"});
    const Dynamic magClass(dynamic::Registry::global().findClass("entities.enemies.prototype.MagBot"));
    // Only the kind is checked here, so these values can be tuned without touching the test.
    for (const char* s : {"SPEED", "ACCELERATION_RATE", "TARGET_UPDATE_TIME"}) EXPECT_TRUE(dynamic::get(magClass, s).isFloat()) << s;

    const Dynamic beam =
        dynamic::create("entities.enemies.prototype.BeamBot", {l, Dynamic(0.0), Dynamic(0.0), Dynamic(2.0)});
    checkMembers(beam, {"shooting", "shootTime", "shootTimer", "angle", "screenAngle", "lasers", "shootState"}, {},
                 {"added", "removed", "update", "renderHook"});
    EXPECT_EQ(dynamic::get(beam, "angle"), Dynamic(0.0));
    // As with spawnPath, an object of the wrong kind turns into null and does not throw.
    dynamic::set(beam, "shootTimer", Dynamic("not an alarm"));
    EXPECT_TRUE(dynamic::get(beam, "shootTimer").isNull());

    // The projectiles and their enumerations.
    const Dynamic aim = dynamic::createEnum("entities.projectiles.prototype.Velocity", "Aim",
                                            std::vector<Dynamic>{Dynamic(0.0), Dynamic(30.0), Dynamic(10.0)});
    const Dynamic bullet = dynamic::create("entities.projectiles.prototype.Bullet", {l, Dynamic(0.0), Dynamic(0.0), aim});
    checkMembers(bullet, {"dx", "dy", "gfx", "hurtsPlayer", "entityFetch"}, {}, {"update", "destroy"});
    EXPECT_EQ(dynamic::get(bullet, "hurtsPlayer"), Dynamic(true));
    // The bullet starts at (0, 0) and aims at (0, 30), straight down the flat world, so its whole
    // speed of 10 goes into dy. The tolerance allows for the trigonometry.
    EXPECT_NEAR(dynamic::get(bullet, "dy").toFloat(), 10.0, 1e-9);
    // Raw needs both components. A wrong argument count is refused when the value is created, and
    // so is the unknown constructor name on the next check.
    EXPECT_THROW(dynamic::createEnum("entities.projectiles.prototype.Velocity", "Raw", std::vector<Dynamic>{Dynamic(1.0)}),
                 dynamic::Error);
    EXPECT_THROW(dynamic::createEnum("entities.projectiles.prototype.Velocity", "Fast", {}), dynamic::Error);
    const Dynamic frenet = dynamic::createEnum("entities.projectiles.prototype.LaserAngle", "Frenet",
                                               std::vector<Dynamic>{Dynamic()});
    const Dynamic laser = dynamic::create("entities.projectiles.prototype.Laser", {l, rocket, frenet});
    checkMembers(laser, {"angle", "gfx", "attachedEntity", "frenetAngle"}, {}, {"update"});
    // The Frenet case was made with a null argument, which reads as angle 0. The case itself
    // decides frenetAngle, so that is true even without a number.
    EXPECT_EQ(dynamic::get(laser, "angle"), Dynamic(0.0));
    EXPECT_EQ(dynamic::get(laser, "frenetAngle"), Dynamic(true));
    dynamic::set(laser, "attachedEntity", Dynamic(5));
    EXPECT_TRUE(dynamic::get(laser, "attachedEntity").isNull());
}

TEST_F(ByNameTest, BrainAndScriptClasses) {
    const Dynamic act = dynamic::create("scripts.ActionElem", {"go", Dynamic::array({}), Dynamic(4)});
    checkMembers(act, {"action", "args", "time", "speed"}, {"done"}, {"adv", "reset", "get_done"});
    // The action was made with 4 frames, so each advance is worth 1/4 and the first call returns
    // 0.25.
    EXPECT_EQ(dynamic::call(act, "adv", {}), Dynamic(0.25));
    const Dynamic noFrames = dynamic::create("scripts.ActionElem", {"go"});
    // With no frames to wait for, a single advance reaches the full 1.0.
    EXPECT_EQ(dynamic::call(noFrames, "adv", {}), Dynamic(1.0));  // a missing frame count is 0
    const Dynamic link = dynamic::create("scripts.ThinkLink", {Dynamic::array({act})});
    checkMembers(link, {"truelink", "falselink", "actions"}, {}, {"done", "reset", "getLink", "makeLink"});
    // 1 selects the true link and 0 the false link. Making the link its own successor needs no
    // second object, but it forms a cycle that has to be cut again at the end.
    dynamic::call(link, "makeLink", {Dynamic(1), link});
    EXPECT_EQ(dynamic::call(link, "getLink", {Dynamic(1)}), link);
    EXPECT_TRUE(dynamic::call(link, "getLink", {Dynamic(0)}).isNull());
    // Text is not a link, so the slot is left null and the call does not throw.
    dynamic::call(link, "makeLink", {Dynamic(0), Dynamic("not a link")});
    EXPECT_TRUE(dynamic::get(link, "falselink").isNull());
    dynamic::set(link, "truelink", Dynamic());  // the link was its own successor

    const Dynamic toolbelt(dynamic::Registry::global().findClass("scripts.Toolbelt"));
    for (const char* s : {"f", "map", "script"}) EXPECT_TRUE(dynamic::has(toolbelt, s)) << s;
    const Dynamic enemyScript(dynamic::Registry::global().findClass("scripts.EnemyScript"));
    // Only the leading slash is checked, because the rest of the path depends on the directory the
    // test runs in.
    EXPECT_EQ(dynamic::call(enemyScript, "pathBack", {"x.hx", Dynamic(1)}).toString().substr(0, 1), "/");

    const auto* kinds = dynamic::Registry::global().findEnum("entities.enemies.EnemyType");
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->caseNames(), (std::vector<std::string>{"UNTYPED", "FLYING"}));
    EXPECT_EQ(dynamic::createEnum("entities.enemies.EnemyType", "FLYING").toString(), "EnemyType.FLYING");
    // Two separately created values of a case without arguments must compare equal, or scripts
    // could not test an enemy's type with ==.
    EXPECT_EQ(dynamic::createEnum("entities.enemies.EnemyType", "FLYING"),
              dynamic::createEnum("entities.enemies.EnemyType", "FLYING"));
    // FLYING takes no arguments, so an extra one is refused and not silently dropped. Unknown case
    // names fail in the same way.
    EXPECT_THROW(dynamic::createEnum("entities.enemies.EnemyType", "FLYING", std::vector<Dynamic>{Dynamic(1)}),
                 dynamic::Error);
    EXPECT_THROW(dynamic::createEnum("entities.enemies.EnemyType", "SWIMMING"), dynamic::Error);
}

}  // namespace
}  // namespace enemytest
