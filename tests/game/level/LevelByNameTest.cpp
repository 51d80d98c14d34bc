// The level by name, as the enemy scripts and the console reach it: its class's constants and
// current level, its members, and the operations on the level document and its grids.
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "support/ByNameTable.hpp"

using gameContext::Level;
using leveltest::fixture;
using testsupport::addCalls;
using testsupport::checkMembers;
using testsupport::Member;
using enum testsupport::Reach;
using dynamic::Dynamic;

namespace {

class LevelByNameTest : public leveltest::LevelFixture {};

}  // namespace

TEST_F(LevelByNameTest, MembersAndOperations) {
    Level& l = load("levels/prototype1.json");
    const Dynamic d(level);
    std::vector<Member> members = {
        {"maps", RO}, {"grids", RO}, {"dataComesFromFile", RW}, {"endpoint", RO}, {"triggers", RO},
        {"lastCurve", RO},
        // inherited from the flat entity and the engine's entity
        {"bendTransform", RW, dynamic::create("renderFunctions.BendTransform", {})}, {"width", RW}, {"type", RW},
    };
    addCalls(members, {"init", "resetLevel", "reset", "cleanMapData", "cleanLevelData", "collideGrid",
                       "getEmptyLeft", "getEmptyRight", "getMiddle"});
    checkMembers(d, "gameContext.Level", members);

    const Dynamic cls(dynamic::Registry::global().findClass("gameContext.Level"));
    checkMembers(cls, "gameContext.Level",
                 {{"TILE_SIZE", RO}, {"CURVE_SAMPLES", RO}, {"typeStrings", RO}, {"current", RO}});
    EXPECT_EQ(dynamic::get(cls, "TILE_SIZE"), Dynamic(32));
    EXPECT_EQ(dynamic::get(cls, "current").asObject<Level>(), level);
    EXPECT_EQ(dynamic::fieldNames(dynamic::get(cls, "typeStrings")).size(), 0u);
    EXPECT_EQ(dynamic::get(cls, "typeStrings").asArray()->size(), Level::typeStrings.size());

    // What the members read is the level's own.
    const Dynamic maps = dynamic::get(d, "maps");
    ASSERT_EQ(maps.asArray()->size(), l.maps.size());
    EXPECT_EQ(dynamic::get(maps.asArray()->front(), "map").objectPtr(),
              static_cast<dynamic::Object*>(l.maps.front().map.get()));
    EXPECT_EQ(dynamic::get(dynamic::get(d, "grids").asArray()->front(), "grid").objectPtr(),
              static_cast<dynamic::Object*>(l.grids.front().grid.get()));
    EXPECT_EQ(dynamic::get(d, "triggers").asArray()->size(), l.triggers.size());
    // The grid queries.
    EXPECT_EQ(dynamic::call(d, "collideGrid", {Dynamic(0), Dynamic(3)}), Dynamic(l.collideGrid(0, 3)));
    EXPECT_EQ(dynamic::call(d, "getMiddle", {Dynamic(96.0)}).toFloat(), l.getMiddle(96.0));
    EXPECT_EQ(dynamic::call(d, "getEmptyLeft", {Dynamic(96.0)}), Dynamic(*l.getEmptyLeft(96.0)));
    // The document: one layer's entries emptied by its index, and the level rebuilt from it has
    // no solid cell; then all of it, from which a rebuild fails naming the file.
    ASSERT_GT(l.data.at("data").at(0).at("map").size(), 0u);
    dynamic::call(d, "cleanMapData", {Dynamic(0)});
    EXPECT_TRUE(l.data.at("data").at(0).at("map").empty());
    dynamic::call(d, "cleanMapData", {Dynamic(99)});  // no such layer: nothing happens
    EXPECT_NE(testsupport::errorOf([&] { dynamic::call(d, "cleanMapData", {Dynamic("first")}); }), "");
    dynamic::call(d, "resetLevel", {});
    ASSERT_EQ(l.grids.size(), 1u);
    EXPECT_FALSE(l.collideGrid(0, 3));
    dynamic::call(d, "cleanLevelData", {});
    EXPECT_TRUE(l.data.at("data").empty());
    const std::string error = testsupport::errorOf([&] { dynamic::call(d, "resetLevel", {}); });
    EXPECT_NE(error.find("prototype1.json"), std::string::npos) << error;
}
