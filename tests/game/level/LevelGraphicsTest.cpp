// The level's background from level-graphics files: the authored one on the authored level,
// parallax placement and obstruction modes, tile atlases, decorations, and broken files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <fstream>

#include "rovurivo/math/MathUtil.hpp"
#include "LevelFixture.hpp"
#include "game/gameContext/StochasticEntity.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "game/graphics/VtBackdrop.hpp"
#include "game/graphics/VtHorizon.hpp"
#include "rovurivo/Camera.hpp"
#include "support/PeakMemory.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

using gameContext::VtLevelGraphics;
using leveltest::fixture;

namespace {

class LevelGraphicsTest : public leveltest::LevelFixture {
protected:
    void TearDown() override {
        VtLevelGraphics::initStatics();
        LevelFixture::TearDown();
    }
    std::shared_ptr<rovurivo::graphics::Graphiclist> listOf(const VtLevelGraphics& g) {
        return std::dynamic_pointer_cast<rovurivo::graphics::Graphiclist>(g.get_graphic());
    }
};

}  // namespace

TEST_F(LevelGraphicsTest, AuthoredBackgroundFillsEveryTileSlot) {
    load("levels/prototype1.json");
    VtLevelGraphics g(level, "test_background.json");
    EXPECT_EQ(g.get_layer(), 101);
    EXPECT_EQ(g.height, 720);  // the horizon's picture height
    const auto& tiles = level->maps.front().map->_tileset3d;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(tiles.get(k)) << k;
    auto list = listOf(g);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->get_children().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<graphics::VtHorizon>(list->get_children()[0]));
    EXPECT_EQ(g.linearShaders.size(), 2u);

    // A rebuild of the level (reachable by name) makes new tile layers: the first takes over the
    // tile set, so the track is still drawn from the level graphics' pictures.
    std::vector<graphics::VtTileset3D::AtlasPtr> atlases;
    for (int k = 0; k < 4; ++k) atlases.push_back(tiles.get(k));
    const auto before = level->maps.front().map;
    level->resetLevel();
    ASSERT_NE(level->maps.front().map, before);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(level->maps.front().map->_tileset3d.get(k), atlases[std::size_t(k)]) << k;
}

TEST_F(LevelGraphicsTest, ParallaxPlacementObstructionAndTiles) {
    load(fixture("small.json"));
    VtLevelGraphics::CONF_ROOT = fixture("conf/");
    VtLevelGraphics g(level, "linear.json");
    auto list = listOf(g);
    ASSERT_EQ(list->get_children().size(), 3u);
    const double ys[] = {-200, -100, -30};
    for (int k = 0; k < 3; ++k) {
        auto b = std::dynamic_pointer_cast<graphics::VtBackdrop>(list->get_children()[std::size_t(k)]);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->y, ys[k]) << k;
        EXPECT_EQ(b->get_shader(), g.linearShaders[std::size_t(k)]);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<graphics::VtBackdrop>(list->get_children()[0])->scrollX, 1.0);
    EXPECT_EQ(std::dynamic_pointer_cast<graphics::VtBackdrop>(list->get_children()[1])->scrollX, 0.0);
    // A later entry of one tile kind replaces the atlas; the untouched slots stay empty.
    const auto& tiles = level->maps.front().map->_tileset3d;
    EXPECT_TRUE(tiles.get(1));
    EXPECT_FALSE(tiles.get(0));
    EXPECT_EQ(g.height, 0);  // no horizon
    ASSERT_EQ(g.stochastics.size(), 1u);
}

TEST_F(LevelGraphicsTest, BackdropHeldBeyondItsLevelGraphicsNoLongerReachesThem) {
    load(fixture("small.json"));
    VtLevelGraphics::CONF_ROOT = fixture("conf/");
    auto g = std::make_shared<VtLevelGraphics>(level, "linear.json");
    auto b = std::dynamic_pointer_cast<graphics::VtBackdrop>(listOf(*g)->get_children()[0]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->lg, g.get());
    g.reset();
    EXPECT_EQ(b->lg, nullptr);
    rovurivo::Camera camera;
    try {
        b->render({0, 0}, camera);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Null Object Reference");
    }
}

TEST_F(LevelGraphicsTest, DecorationsWaitTheirSpacing) {
    load(fixture("small.json"));
    VtLevelGraphics::CONF_ROOT = fixture("conf/");
    auto g = std::make_shared<VtLevelGraphics>(level, "linear.json");
    scene->add(g);
    scene->updateLists();
    // A placement draws its chance, then its place in the range, from the general source.
    rovurivo::math::MathUtil::seedRandom(3);
    rovurivo::math::MathUtil::random();
    const double r1 = rovurivo::math::MathUtil::random();
    rovurivo::math::MathUtil::seedRandom(3);
    scene->levelSpeed = 8;
    g->update();  // placed: spacing 64
    auto& s = g->stochastics[0];
    EXPECT_TRUE(s.tested);
    EXPECT_EQ(s.x_offset, 64);
    scene->updateLists();
    std::vector<std::shared_ptr<rovurivo::Entity>> placed;
    scene->getType("stochastic", placed);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->get_y(), 100 + r1 * 200);
    for (int i = 0; i < 7; ++i) g->update();
    EXPECT_TRUE(s.tested);
    g->update();  // the 8th frame after the placement: ready again
    EXPECT_FALSE(s.tested);
    g->update();
    EXPECT_TRUE(s.tested);
}

TEST_F(LevelGraphicsTest, BrokenFilesNameTheFileAndTheFault) {
    load(fixture("small.json"));
    VtLevelGraphics::CONF_ROOT = fixture("conf/");
    // An endless device in the file's place is refused before it is read.
    const std::string endless = "endless_" + std::to_string(::getpid()) + ".json";
    std::filesystem::remove(::testing::TempDir() + endless);
    std::filesystem::create_symlink("/dev/zero", ::testing::TempDir() + endless);
    std::string manyEntries;
    for (std::size_t i = 0; i < 5'500'000; ++i) manyEntries += "{},";
    struct Case {
        const char* file;
        const char* fault;
        std::string text = "";  // when set, the file is written with it first (in a scratch folder)
    };
    const Case table[] = {
        {"bad_type.json", "entry 1: Invalid type in background conf file"},
        {"no_data.json", "\"data\" is missing"},
        {"absent.json", "cannot read"},
        {"climbing.json", "entry 0"},
        {"number_overflow.json", "number overflow"},
        // Printing a deeply nested "type" recursed once per level and overflowed the stack.
        {"deep.json", "nested deeper than 64 levels",
         "{\"data\":[{\"type\":" + std::string(100000, '[') + std::string(100000, ']') + "}]}"},
        {endless.c_str(), "cannot read the level graphics file: it is not a regular file"},
        // Nearly 16 MiB of small entries took some 600 MB while parsing.
        {"many.json", "not valid JSON: it holds more than 262144 values", "{\"data\":[" + manyEntries + "{}]}"},
    };
    for (const auto& c : table) {
        const bool scratch = !c.text.empty() || std::string(c.file) == endless;
        VtLevelGraphics::CONF_ROOT = scratch ? ::testing::TempDir() : fixture("conf/");
        if (!c.text.empty()) std::ofstream(VtLevelGraphics::CONF_ROOT + c.file, std::ios::binary) << c.text;
        const testsupport::PeakMemory peak;
        try {
            VtLevelGraphics g(level, c.file);
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(VtLevelGraphics::CONF_ROOT + c.file), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
        EXPECT_LT(peak.growth(), std::size_t(96) << 20) << c.file;
    }
    std::filesystem::remove(::testing::TempDir() + "many.json");
}
