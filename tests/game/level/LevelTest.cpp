// Reading and building levels: the authored level, a small fixture that shows the layer order,
// the pipe pass and the object list, broken and hostile files, the grid queries and triggers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <type_traits>

#include "LevelFixture.hpp"
#include "game/gameContext/EndingHalf.hpp"
#include "game/gameContext/Trigger.hpp"
#include "game/gameContext/blocks/FinishLine.hpp"
#include "game/gameContext/triggers/EntitySpawnTrigger.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "support/ErrorOf.hpp"
#include "support/PeakMemory.hpp"

using gameContext::Level;
using gameContext::Trigger;
using leveltest::fixture;

namespace {

class LevelTest : public leveltest::LevelFixture {};

constexpr std::int32_t HFLIP3 = 0x08000003;

std::size_t countNonSolid(const nlohmann::json& doc) {
    std::size_t n = 0;
    for (const auto& L : doc.at("data"))
        for (const auto& d : L.at("map"))
            if (!(d.contains("isSolid") && (d.at("isSolid") == "true" || d.at("isSolid") == true))) ++n;
    return n;
}

}  // namespace

TEST_F(LevelTest, AuthoredLevelBuildsAPlayablePipe) {
    Level& l = load("levels/prototype1.json");
    EXPECT_EQ(l.width, 12 * 32);
    EXPECT_EQ(l.height, 600 * 32);
    ASSERT_EQ(l.maps.size(), 1u);
    ASSERT_EQ(l.grids.size(), 1u);
    EXPECT_EQ(l.get_type(), "level");
    EXPECT_EQ(l.get_layer(), 99);
    // Walls on both sides of every row, the pipe's interior drawn between them.
    const auto& map = *l.maps[0].map;
    for (std::int32_t r = 0; r < 600; ++r) {
        ASSERT_TRUE(l.collideGrid(0, r) && l.collideGrid(11, r)) << "row " << r;
        ASSERT_EQ(map.getTile(5, r), 1) << "row " << r;
        ASSERT_EQ(l.getEmptyLeft(r * 32.0), 0);
        ASSERT_EQ(l.getEmptyRight(r * 32.0), 0);
    }
    // Every object kind in the file is one the level builds: the level holds one trigger per
    // object.
    std::size_t known = 0;
    for (const auto& d : l.data.at("data").at(0).at("map"))
        if (d.contains("block")) ++known;
    EXPECT_EQ(l.triggers.size(), known);
    // Every entry that is not solid is an object of some kind; none is left out or empty.
    std::size_t objects = 0;
    for (const auto& d : l.data.at("data").at(0).at("map")) objects += d.contains("block") ? 1 : 0;
    EXPECT_EQ(objects, countNonSolid(l.data));
    EXPECT_GT(known, 0u);

    // The ending halves lie off the centre line, left of right, so a finish line can be placed.
    double left = 0, right = 0;
    for (const auto& t : l.triggers)
        if (auto s = std::dynamic_pointer_cast<gameContext::triggers::EntitySpawnTrigger>(t))
            if (auto half = std::dynamic_pointer_cast<gameContext::EndingHalf>(s->entity))
                (half->isLeft ? left : right) = half->get_x();
    EXPECT_NE(left, 0);
    EXPECT_NE(right, 0);
    EXPECT_LT(left, right);

    // The first checkpoint is in view at the start and records the player's gravity side.
    view(0, 0);
    l.update();
    ASSERT_TRUE(scenes::GameScene::checkpoint);
    EXPECT_EQ(scenes::GameScene::checkpoint->y, 1.5 * 32);
    EXPECT_TRUE(scenes::GameScene::checkpoint->orientation);
}

TEST_F(LevelTest, LayersSortForDrawingAndGridsKeepFileOrder) {
    Level& l = load(fixture("small.json"));
    ASSERT_EQ(l.maps.size(), 2u);
    EXPECT_EQ(l.maps[0].i, 0);
    EXPECT_EQ(l.maps[1].i, 2);
    EXPECT_EQ(l.grids[0].i, 2);
    EXPECT_EQ(l.grids[1].i, 0);
    auto list = std::dynamic_pointer_cast<rovurivo::graphics::Graphiclist>(l.get_graphic());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->get_children().size(), 2u);
    EXPECT_EQ(list->get_children()[0], l.maps[1].map);  // layer 2 drawn first, behind
    EXPECT_EQ(list->get_children()[1], l.maps[0].map);
    auto masks = std::dynamic_pointer_cast<rovurivo::masks::Masklist>(l.get_mask());
    ASSERT_TRUE(masks);
    EXPECT_EQ(masks->getMask(0), l.grids[0].grid);
    EXPECT_EQ(l.grids[0].grid->get_x(), -160);
}

TEST_F(LevelTest, PipePassWritesEndPiecesAndInterior) {
    Level& l = load(fixture("small.json"));
    const auto& m = *l.maps[1].map;  // layer 2
    auto row = [&m](std::int32_t r) {
        std::vector<std::int32_t> v;
        for (std::int32_t c = 0; c < m.columns; ++c) v.push_back(m.getTileRaw(c, r));
        return v;
    };
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(row(0), V(10, -1));                                       // before the first tiled row
    EXPECT_EQ(row(1), (V{0, 3, -1, -1, -1, -1, -1, -1, -1, -1}));        // only column 0: no left piece
    EXPECT_EQ(row(2), (V{-1, -1, -1, -1, -1, -1, -1, -1, HFLIP3, 2}));   // only the last column
    EXPECT_EQ(row(3), (V{-1, HFLIP3, 0, 1, 1, 1, 1, 0, 3, -1}));         // tiles at 2 and 7
    EXPECT_EQ(row(4), (V{-1, -1, 1, 1, 1, 1, 1, -1, -1, -1}));           // empty row keeps the span
    EXPECT_EQ(m.getTileRaw(3, 5), 0);  // x 3.7, y 5.2 is cell (3, 5)
    // Only solid entries collide: end pieces and interior are drawn only.
    EXPECT_TRUE(l.collideGrid(9, 2));  // "isSolid" as a JSON true
    EXPECT_TRUE(l.collideGrid(3, 5));
    EXPECT_FALSE(l.collideGrid(8, 3));
    EXPECT_FALSE(l.collideGrid(4, 4));
}

TEST_F(LevelTest, GridQueries) {
    Level& l = load(fixture("small.json"));
    struct Case {
        double y;
        std::optional<std::int32_t> left, right;
        double middle;
    };
    const Case table[] = {
        {96, 64, 64, 192},     // solid at columns 2 and 7
        {32, 0, 288, 32},      // only column 0
        {31.9, std::nullopt, std::nullopt, 0},  // row 0, empty
        {0, std::nullopt, std::nullopt, 0},
        {-40, std::nullopt, std::nullopt, 0},
        {20 * 32, std::nullopt, std::nullopt, 0},  // beyond the last row
        {12 * 32 + 5, 0, 0, 320},  // walls of layer 0
    };
    for (const auto& c : table) {
        EXPECT_EQ(l.getEmptyLeft(c.y), c.left) << c.y;
        EXPECT_EQ(l.getEmptyRight(c.y), c.right) << c.y;
        EXPECT_EQ(l.getMiddle(c.y), c.middle) << c.y;
    }
    EXPECT_FALSE(l.collideGrid(-1, 1));
    EXPECT_FALSE(l.collideGrid(100, 100));
}

TEST_F(LevelTest, ObjectListBecomesTriggersInLayerThenFileOrder) {
    Level& l = load(fixture("small.json"));
    // Layer 0 first (spikes, boost, breakthrough, incinerator, two halves; the misspelt
    // "collectible" creates nothing), then layer 2 (checkpoint, fleepoint).
    ASSERT_EQ(l.triggers.size(), 8u);
    const auto& flee = *l.triggers[7];
    EXPECT_FALSE(std::dynamic_pointer_cast<gameContext::triggers::EntitySpawnTrigger>(l.triggers[7]));
    EXPECT_EQ(flee.x, 16 - 160);
    EXPECT_EQ(flee.y, 16);
    EXPECT_EQ(l.triggers[6]->cbdata.at("block"), "checkpoint");
    auto spikes = std::dynamic_pointer_cast<gameContext::triggers::EntitySpawnTrigger>(l.triggers[0]);
    ASSERT_TRUE(spikes);
    EXPECT_EQ(spikes->entity->get_type(), "spike");
    EXPECT_EQ(spikes->entity->get_x(), 8.5 * 32 - 160);
    EXPECT_EQ(spikes->entity->get_y(), 11.5 * 32);

    // From 320 on: rows 10 and later only (9.9 is before), solid cells set again everywhere.
    l.grids[0].grid->setTile(0, 1, false);
    l.reset(320);
    std::vector<std::string> kinds;
    for (const auto& t : l.triggers) kinds.push_back(t->cbdata.at("block"));
    EXPECT_EQ(kinds, (std::vector<std::string>{"spikes", "breakthrough", "incinerator", "endpoint", "endpoint"}));
    EXPECT_TRUE(l.collideGrid(0, 1));
}

TEST_F(LevelTest, ResetRemovesListedTypesFromTheScene) {
    Level& l = load(fixture("small.json"));
    view(0, 11.5 * 32);  // spikes, breakthrough and boost in view
    l.update();
    scene->updateLists();
    std::vector<std::shared_ptr<rovurivo::Entity>> spikes;
    scene->getType("spike", spikes);
    ASSERT_EQ(spikes.size(), 1u);
    l.reset(0);
    scene->updateLists();
    spikes.clear();
    scene->getType("spike", spikes);
    scene->getType("breakthrough", spikes);
    EXPECT_TRUE(spikes.empty());
    EXPECT_EQ(l.triggers.size(), 8u);
    // The player is not a listed type and stays.
    EXPECT_EQ(player->get_scene(), scene.get());
}

TEST_F(LevelTest, BrokenFilesNameTheFileAndTheFault) {
    struct Case {
        const char* file;
        const char* fault;
        std::string text = "";  // when set, the file is written with it first
    };
    const Case table[] = {
        {"truncated.json", "not valid JSON"},
        {"huge.json", "\"width\" must lie between"},
        {"negative.json", "\"width\" must lie between"},
        {"zero.json", "Illegal Grid, sizes cannot be 0."},
        {"wrong_type.json", "\"width\" is not a number"},
        {"missing_layer.json", "\"layers\" is 2 but \"data\" holds 1"},
        {"duplicate_layer.json", "layer number 1 is used twice"},
        {"no_block.json", "layer 0, entry 0: \"block\" is missing"},
        {"not_object.json", "the root is not an object"},
        {"absent.json", "cannot read the level file"},
        {"number_overflow.json", "number overflow"},
        {"wrapping_layer.json", "layer 1: \"layer\" is out of range"},
        {"wrapping_index.json", "layer 0, entry 0: \"index\" is out of range",
         "{\"width\":10,\"height\":20,\"layers\":1,\"data\":[{\"layer\":0,\"map\":[{\"x\":1,\"y\":1,"
         "\"isSolid\":true,\"index\":4294967297}]}]}"},
        // Nested far deeper than any level: copying such an entry into a trigger recursed once
        // per level and overflowed the stack.
        {"deep_entry.json", "nested deeper than 64 levels",
         "{\"width\":10,\"height\":20,\"layers\":1,\"data\":[{\"layer\":0,\"map\":[{\"x\":1,\"y\":1,"
         "\"block\":\"checkpoint\",\"data\":" + std::string(100000, '[') + std::string(100000, ']') + "}]}]}"},
    };
    for (const auto& c : table) {
        std::string file = fixture(c.file);
        if (!c.text.empty()) {
            file = ::testing::TempDir() + c.file;
            std::ofstream(file, std::ios::binary) << c.text;
        }
        auto l = Level::create();
        try {
            l->init(file);
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
        EXPECT_TRUE(l->maps.empty()) << c.file;
        EXPECT_TRUE(l->data.is_null()) << c.file;
    }
}

TEST_F(LevelTest, CleaningTheDocumentEmptiesLayersAndAResetThenFails) {
    Level& l = load(fixture("small.json"));
    l.cleanMapData(l.data.at("data").at(1));
    l.reset(0);
    EXPECT_EQ(l.triggers.size(), 2u);  // layer 0 has no entries any more
    l.cleanLevelData();
    EXPECT_TRUE(l.data.at("data").empty());
    EXPECT_THROW(l.reset(0), std::runtime_error);
}

TEST_F(LevelTest, TriggersFireOnceStrictlyInsideTheView) {
    view(0, 1000);
    int fired = 0;
    rovurivo::Scene* seen = nullptr;
    Trigger::Callback cb = [&](double, double, const nlohmann::json& d, rovurivo::Scene* s) {
        ++fired;
        seen = s;
        EXPECT_EQ(d, 7);
    };
    load(fixture("small.json"));  // a current level for the view test
    view(0, 300);
    Trigger edge(640, 300, 7, cb);
    Trigger inside(639.5, 300 - 359.5, 7, cb);
    edge.update(scene.get());
    EXPECT_FALSE(edge.triggered);
    inside.update(scene.get());
    inside.update(scene.get());
    EXPECT_TRUE(inside.triggered);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seen, scene.get());

    // A spawn trigger adds its entity to the scene it is updated with.
    auto other = std::make_shared<rovurivo::Scene>();
    auto e = std::make_shared<rovurivo::Entity>();
    gameContext::triggers::EntitySpawnTrigger spawn(0, 300, e, nullptr);
    spawn.update(other.get());
    other->updateLists();
    EXPECT_EQ(e->get_scene(), other.get());
}

TEST_F(LevelTest, EndingHalvesPlaceOneFinishLine) {
    Level& l = load(fixture("small.json"));
    view(0, 18.5 * 32);
    l.update();  // both halves' triggers fire in one update
    EXPECT_FALSE(l.endpoint.active);
    scene->updateLists();  // the halves enter: the second activates the endpoint
    EXPECT_TRUE(l.endpoint.active);
    EXPECT_EQ(l.endpoint.x1, 2.5 * 32 - 160);
    EXPECT_EQ(l.endpoint.x2, 7.5 * 32 - 160);
    l.update();
    EXPECT_FALSE(l.endpoint.active);
    scene->updateLists();
    std::vector<std::shared_ptr<rovurivo::Entity>> all(scene->_update.begin(), scene->_update.end());
    std::vector<std::shared_ptr<gameContext::blocks::FinishLine>> lines;
    for (const auto& e : all)
        if (auto f = std::dynamic_pointer_cast<gameContext::blocks::FinishLine>(e)) lines.push_back(f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->width, 160);
    EXPECT_EQ(lines[0]->height, 16);
    EXPECT_EQ(lines[0]->get_x(), 0);
    EXPECT_EQ(lines[0]->get_y(), 18.5 * 32);

    // Halves the wrong way round still give a line spanning the track between them.
    l.endpoint = {true, 80, -80, 100};
    l.update();
    scene->updateLists();
    lines.clear();
    for (const auto& e : scene->_update)
        if (auto f = std::dynamic_pointer_cast<gameContext::blocks::FinishLine>(e)) lines.push_back(f);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& f : lines)
        if (f->get_y() == 100) {
            EXPECT_EQ(f->width, 160);
            EXPECT_EQ(f->get_x(), 0);
        }
}

// A reload past the ending builds both halves again; they find the endpoint as the first pair
// left it and activate it once more. The line already across the track serves: lines laid over
// it toggled out of step (so the line no longer blinked) and piled up at every reload. The
// halves of the last build go with the reset, so every reload leaves the scene as the first
// build did.
TEST_F(LevelTest, AReloadPastTheEndingKeepsOneFinishLine) {
    Level& l = load(fixture("small.json"));
    auto count = [&](auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        std::size_t n = 0;
        for (const auto& e : scene->_update)
            if (std::dynamic_pointer_cast<Kind>(e)) ++n;
        return n;
    };
    auto lines = [&] { return count(static_cast<gameContext::blocks::FinishLine*>(nullptr)); };
    view(0, 18.5 * 32);
    std::int32_t entities = -1;  // the scene's entities once the first build's ending is in
    for (int reload = 0; reload < 3; ++reload) {
        l.update();            // the halves' triggers fire
        scene->updateLists();  // the halves enter and activate the endpoint
        l.update();
        scene->updateLists();
        EXPECT_EQ(lines(), 1u) << "after " << reload << " reloads";
        EXPECT_EQ(count(static_cast<gameContext::EndingHalf*>(nullptr)), 2u) << "after " << reload << " reloads";
        if (entities < 0) entities = scene->get_count();
        EXPECT_EQ(scene->get_count(), entities) << "after " << reload << " reloads";
        EXPECT_FALSE(l.endpoint.active);
        l.reset(0);
        scene->updateLists();
    }
    // Halves that meet elsewhere get a line of their own.
    l.endpoint = {true, -40, 40, 100};
    l.update();
    scene->updateLists();
    EXPECT_EQ(lines(), 2u);
}

TEST_F(LevelTest, AHalfAtZeroNeverCounts) {
    Level& l = load(fixture("small.json"));
    auto left = std::make_shared<gameContext::EndingHalf>(level, 0, 50, true);
    auto right = std::make_shared<gameContext::EndingHalf>(level, 40, 50, false);
    scene->add(left);
    scene->add(right);
    scene->updateLists();
    EXPECT_FALSE(l.endpoint.active);
    EXPECT_EQ(l.endpoint.x2, 40);
}

// Hostile level files, made here: each is refused naming the file and the fault, and none takes
// the memory or time its entries ask for (a million spikes in one cell once hung the game, a
// million collectables took gigabytes).
TEST_F(LevelTest, HostileLevelsAreRefusedWithinABoundedMemory) {
    // Of this process alone: other runs of the tests may share the machine's temporary folder.
    const std::string dir = ::testing::TempDir() + "vantor_hostile_levels_" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "a_directory.json");
    std::filesystem::create_symlink("/dev/zero", dir + "endless.json");
    // `count` entries of `entry`, whose "%d" marks take the entry's number (spread over cells).
    auto level = [&](const std::string& name, std::size_t count, const std::function<std::string(std::size_t)>& entry,
                     int rows = 100000) {
        std::ofstream out(dir + name, std::ios::binary);
        out << "{\"width\":12,\"height\":" << rows << ",\"layers\":1,\"data\":[{\"layer\":0,\"map\":[";
        for (std::size_t i = 0; i < count; ++i) out << (i ? "," : "") << entry(i);
        out << "]}]}";
        return dir + name;
    };
    auto spread = [](const char* block) {
        return [block](std::size_t i) {
            return "{\"x\":" + std::to_string(i % 12) + ",\"y\":" + std::to_string(i / 12) + ",\"block\":\"" + block + "\"}";
        };
    };
    struct Case {
        std::string file;
        std::string fault;
    };
    // A million entries of 36 bytes: written as the same block of entries again and again.
    const std::string million = dir + "million.json";
    {
        std::ofstream out(million, std::ios::binary);
        out << "{\"width\":12,\"height\":100000,\"layers\":1,\"data\":[{\"layer\":0,\"map\":[";
        std::string block;
        for (int i = 0; i < 1000; ++i) block += "{\"x\":3,\"y\":7,\"block\":\"collectable\"},";
        for (int k = 0; k < 1000; ++k) out << block;
        out << "{}]}]}";
    }
    auto plain = [](std::size_t i) { return "{\"x\":" + std::to_string(i % 12) + ",\"y\":1}"; };
    const Case cases[] = {
        {million, "cannot read the level file: the file holds"},
        {level("parsed.json", 140000, plain), "not valid JSON: it holds more than 131136 objects and arrays"},
        // Eight million numbers in 16 MiB took 300 MB while parsing.
        {level("numbers.json", 8000000, [](std::size_t) { return std::string("0"); }),
         "not valid JSON: it holds more than 1048576 values"},
        {level("entries.json", 70000, plain), "the level holds more than 65536 entries"},
        {level("objects.json", 5000, spread("collectable")),
         "layer 0, entry 4096 (\"collectable\"): the level places more than 4096 objects"},
        {level("one_cell.json", 1000, [](std::size_t) { return std::string("{\"x\":3,\"y\":7,\"block\":\"spikes\"}"); }),
         "layer 0, entry 16 (\"spikes\"): more than 16 entries in the cell (3, 7)"},
        {dir + "a_directory.json", "cannot read the level file: it is a directory, not a file"},
        {dir + "endless.json", "cannot read the level file: it is not a regular file"},
    };
    for (const auto& c : cases) {
        const testsupport::PeakMemory peak;
        auto l = Level::create();
        const std::string error = testsupport::errorOf([&] { l->init(c.file); });
        EXPECT_EQ(error.rfind(c.file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_TRUE(l->triggers.empty()) << c.file;
        EXPECT_LT(peak.growth(), std::size_t(96) << 20) << c.file;
    }
    // At the bounds the level loads.
    auto l = Level::create();
    l->init(level("at_bounds.json", 4096, [](std::size_t i) {
        return "{\"x\":" + std::to_string(i % 2) + ",\"y\":" + std::to_string(i / 32) + ",\"block\":\"collectable\"}";
    }, 200));
    EXPECT_EQ(l->triggers.size(), 4096u);
    std::filesystem::remove_all(dir);
}
