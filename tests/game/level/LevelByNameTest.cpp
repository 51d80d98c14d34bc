// The level by name, as the enemy scripts and the console reach it: its class's constants and
// current level, its members, and the operations on the level document and its grids.
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "game/gameContext/Trigger.hpp"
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
        {"maps", RO}, {"grids", RO}, {"dataComesFromFile", RW}, {"endpoint", RO},
        {"triggers", RW, Dynamic::array({Dynamic(l.triggers.front())})},
        {"lastCurve", RO},
        // the document: shared with the script; a whole document written (here the same one,
        // its width changed) must pass the checks of a file read
        {"data", RW, Dynamic(),
         [](const Dynamic& read) { return dynamic::get(read, "width") == Dynamic(7); }},
        // inherited from the flat entity and the engine's entity
        {"bendTransform", RW, dynamic::create("renderFunctions.BendTransform", {})}, {"width", RW}, {"type", RW},
    };
    addCalls(members, {"init", "resetLevel", "reset", "cleanMapData", "cleanLevelData", "collideGrid",
                       "getEmptyLeft", "getEmptyRight", "getMiddle"});
    Dynamic width0;
    {
        // Another document: the level's own, its width changed.
        const Dynamic doc = dynamic::get(d, "data");
        ASSERT_TRUE(doc.isRecord());
        width0 = dynamic::get(doc, "width");
        Dynamic other = Dynamic::record();
        for (const auto& name : dynamic::fieldNames(doc)) dynamic::set(other, name, dynamic::get(doc, name));
        dynamic::set(other, "width", Dynamic(7));
        members[6].value = other;
    }
    checkMembers(d, "gameContext.Level", members);
    EXPECT_EQ(l.data.at("width"), 7);
    EXPECT_EQ(dynamic::get(d, "data").asRecord(), members[6].value.asRecord()) << "the record written is shared";
    dynamic::set(dynamic::get(d, "data"), "width", width0);

    const Dynamic cls(dynamic::Registry::global().findClass("gameContext.Level"));
    checkMembers(cls, "gameContext.Level",
                 {{"TILE_SIZE", RO}, {"CURVE_SAMPLES", RO}, {"typeStrings", RO}, {"current", RO}});
    EXPECT_EQ(dynamic::get(cls, "TILE_SIZE"), Dynamic(32));
    EXPECT_EQ(dynamic::get(cls, "current").asObject<Level>(), level);
    EXPECT_EQ(dynamic::fieldNames(dynamic::get(cls, "typeStrings")).size(), 0u);
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(cls, "typeStrings")).size(), Level::typeStrings.size());

    // What the members read is the level's own.
    const Dynamic maps = dynamic::get(d, "maps");
    ASSERT_EQ(testsupport::itemsOf(maps).size(), l.maps.size());
    EXPECT_EQ(dynamic::get(testsupport::itemsOf(maps).front(), "map").objectPtr(),
              static_cast<dynamic::Object*>(l.maps.front().map.get()));
    EXPECT_EQ(dynamic::get(testsupport::itemsOf(dynamic::get(d, "grids")).front(), "grid").objectPtr(),
              static_cast<dynamic::Object*>(l.grids.front().grid.get()));
    EXPECT_EQ(testsupport::itemsOf(dynamic::get(d, "triggers")).size(), l.triggers.size());
    // The pending triggers are the level's own list; its computed lists refuse changes.
    testsupport::checkLiveList(d, "gameContext.Level", "triggers", Dynamic(l.triggers.front()), Dynamic(),
                               [&] { return l.triggers.size(); });
    EXPECT_NE(testsupport::errorOf([&] { dynamic::call(dynamic::get(d, "triggers"), "push", {Dynamic(3)}); })
                  .find("Cannot write \"triggers\" of gameContext.Level: expected"),
              std::string::npos);
    for (const char* list : {"maps", "grids"}) testsupport::checkReadOnlyList(d, "gameContext.Level", list);
    testsupport::checkReadOnlyList(cls, "gameContext.Level", "typeStrings");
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

TEST_F(LevelByNameTest, TheDocumentIsSharedWithTheScript) {
    Level& l = load("levels/prototype1.json");
    const Dynamic d(level);
    const Dynamic doc = dynamic::get(d, "data");
    // Read twice, the same document; a change made through it is what the level builds from.
    EXPECT_EQ(dynamic::get(d, "data").asRecord(), doc.asRecord());
    const Dynamic layer0 = dynamic::get(doc, "data").asArray()->front();
    ASSERT_GT(dynamic::get(layer0, "map").asArray()->size(), 0u);
    dynamic::set(layer0, "map", Dynamic::array(std::vector<Dynamic>{}));
    dynamic::call(d, "resetLevel", {});
    EXPECT_TRUE(l.data.at("data").at(0).at("map").empty());
    EXPECT_FALSE(l.collideGrid(0, 3));
    // The level's own operations on the document show in the script's.
    dynamic::call(d, "cleanLevelData", {});
    EXPECT_TRUE(dynamic::get(dynamic::get(d, "data"), "data").asArray()->empty());

    // A document the level could not have read is refused whole, naming the class, the member
    // and the fault, and the level keeps its own.
    struct Case {
        const char* what;
        Dynamic doc;
        const char* fault;
    };
    const Dynamic selfHolding = Dynamic::record({{"width", Dynamic(2)}});
    dynamic::set(selfHolding, "self", selfHolding);
    const Case cases[] = {
        {"not a record", Dynamic(3), "not a level document"},
        {"no width", Dynamic::record({{"height", Dynamic(2)}, {"layers", Dynamic(0)}, {"data", Dynamic::array({})}}),
         "\"width\" is missing"},
        {"an object inside", Dynamic::record({{"width", Dynamic(level)}}), "cannot be part of a level document"},
        {"holds itself", selfHolding, "nested too deeply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = testsupport::errorOf([&] { dynamic::set(d, "data", c.doc); });
        EXPECT_NE(error.find("Cannot write \"data\" of gameContext.Level"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_TRUE(l.data.at("data").is_array());
    }
    dynamic::set(selfHolding, "self", Dynamic());  // lets the record go

    // A change through the shared document that the level could not build from stops the next
    // reset with an error that names the file.
    Level& fresh = load("levels/prototype1.json");
    const Dynamic doc2 = dynamic::get(Dynamic(level), "data");
    dynamic::set(doc2, "layers", Dynamic("many"));
    const std::string error = testsupport::errorOf([&] { fresh.reset(); });
    EXPECT_NE(error.find("prototype1.json"), std::string::npos) << error;
}
