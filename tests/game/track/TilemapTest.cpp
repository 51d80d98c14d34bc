// Bent tilemap tile data and the tile set.
#include <gtest/gtest.h>

#include "TrackFixtures.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"

namespace {
// The run tree's assets (the edge-shadow shader sources), loaded for each test.
class TransformedTilemapTest : public testing::Test {
protected:
    void SetUp() override {
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        rovurivo::assets::AssetCache::initStatics();
    }
    void TearDown() override {
        platform::assets::Assets::reset();
        rovurivo::assets::AssetCache::initStatics();
    }
};
}  // namespace

using graphics::TransformedTilemap;
using graphics::VtTileset3D;

TEST_F(TransformedTilemapTest, TileWordsAndBounds) {
    auto level = tracktest::makeLevel(640, {});
    TransformedTilemap m(level, VtTileset3D(), 3, 2);
    EXPECT_EQ(m.width, 96);
    EXPECT_EQ(m.height, 64);
    for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(m.getTile(x, y), -1);
        EXPECT_EQ(m.getTileRaw(x, y), -1);
        EXPECT_EQ(m.getTileHeader(x, y), 0);
    }
    const std::int32_t word = TransformedTilemap::TILE_HEADER_ROTATE90 | TransformedTilemap::TILE_HEADER_HFLIP | 5;
    m.setTile(2, 1, word);
    EXPECT_EQ(m.getTileRaw(2, 1), word);
    EXPECT_EQ(m.getTile(2, 1), 5);
    EXPECT_EQ(m.getTileHeader(2, 1), TransformedTilemap::TILE_HEADER_ROTATE90 | TransformedTilemap::TILE_HEADER_HFLIP);
    m.setTile(1, 0, -7);
    EXPECT_EQ(m.getTile(1, 0), -7);
    EXPECT_EQ(m.getTileHeader(1, 0), 0);
    m.setTile(3, 0, 4);  // outside: ignored
    EXPECT_EQ(m._data, (std::vector<std::int32_t>{-1, -7, -1, -1, -1, word}));
}

TEST_F(TransformedTilemapTest, ShadedListAndNeighbourMask) {
    auto level = tracktest::makeLevel(640, {});
    TransformedTilemap m(level, VtTileset3D(), 3, 3);
    EXPECT_EQ(m._shadedTiles, (std::vector<std::int32_t>{1}));
    m.setTileShaded(2);
    m.setTileShaded(2);
    EXPECT_EQ(m._shadedTiles, (std::vector<std::int32_t>{1, 2}));
    m.setTileShaded(1, false);
    m.setTileShaded(7, false);
    EXPECT_EQ(m._shadedTiles, (std::vector<std::int32_t>{2}));
    m.clearShadedTiles();
    EXPECT_EQ(m._shadedTiles, (std::vector<std::int32_t>{0}));

    EXPECT_EQ(m.neighborMask(1, 1, 1), 0);  // a lone cell
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) m.setTile(x, y, 1 | TransformedTilemap::TILE_HEADER_VFLIP);
    EXPECT_EQ(m.neighborMask(1, 1, 1), 255);  // flags do not matter
    EXPECT_EQ(m.neighborMask(0, 1, 1) & (0x08 | 0x04 | 0x02), 0);
    EXPECT_EQ(m.neighborMask(0, 0, 1), 0x40 | 0x80 | 0x01);
}

TEST(VtTileset3D, SharedSlots) {
    auto a = VtTileset3D::_new();
    for (int k = 0; k < VtTileset3D::TILES; ++k) EXPECT_EQ(a.get(k), nullptr);
    auto b = VtTileset3D::_new(a.slots());
    // A set over the same slots sees what is filled through the other, both ways, and copies
    // share them too.
    auto atlas = std::make_shared<rovurivo::graphics::atlas::Atlas>(
        rovurivo::graphics::atlas::AtlasData::create(rovurivo::graphics::hardware::Texture::create(4, 4)));
    auto other = std::make_shared<rovurivo::graphics::atlas::Atlas>(
        rovurivo::graphics::atlas::AtlasData::create(rovurivo::graphics::hardware::Texture::create(4, 4)));
    a.set(VtTileset3D::BACKGROUND, atlas);
    EXPECT_EQ(b.get(VtTileset3D::BACKGROUND), atlas);
    const VtTileset3D copy = b;
    b.set(VtTileset3D::DISPLACED_EARTH, other);
    EXPECT_EQ(a.get(VtTileset3D::DISPLACED_EARTH), other);
    EXPECT_EQ(copy.get(VtTileset3D::DISPLACED_EARTH), other);
    EXPECT_EQ(VtTileset3D::_new().get(VtTileset3D::BACKGROUND), nullptr) << "a new set has slots of its own";
    EXPECT_EQ(b.get(7), nullptr);  // outside the four slots
    EXPECT_THROW(VtTileset3D().get(0), std::runtime_error);
    auto none = VtTileset3D::fromStrings(nullptr);
    EXPECT_EQ(none.get(3), nullptr);
    std::vector<std::string> five(5, "x.png");
    EXPECT_THROW(VtTileset3D::fromStrings(&five), std::runtime_error);
}
