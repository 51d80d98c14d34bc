// Bent tilemap tile data and the tile set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "game/GameSetup.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/PerRunInfo.hpp"
#include "game/Main.hpp"
#include "TrackFixtures.hpp"
#include "game/graphics/TransformedTilemap.hpp"
#include "platform/assets/Assets.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"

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
    // A running game whose track camera stands at (0, 0) on a 640x360 screen: the window of
    // cells a bent tilemap draws is the one around that camera.
    static std::shared_ptr<scenes::GameScene> standRunningGame() {
        GameSetup::registerItemKinds();  // the player starts with a soccer ball
        auto game = std::make_shared<scenes::GameScene>();
        Main::run = std::make_shared<PerRunInfo>(game);
        game->neoCamera = std::make_shared<gameContext::NeoCamera>(game->level, 0, 0);
        rovurivo::ZAZ::halfWidth = 320;
        rovurivo::ZAZ::halfHeight = 180;
        return game;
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

namespace {
// One triangle as drawn: its three corners and texture coordinates, and whether it went to the
// tilemap's edge-shadow shader.
struct Drawn {
    std::vector<double> v;
    bool shaded;
};
}  // namespace

TEST_F(TransformedTilemapTest, RenderLaysTheCellsAlongTheTrack) {
    using rovurivo::graphics::atlas::Atlas;
    using rovurivo::graphics::atlas::AtlasData;
    using rovurivo::graphics::hardware::DrawCommandBatch;
    // The window of cells is the one around the running game's track camera, here at (0, 0).
    platform::assets::Assets::init(VANTOR_ASSET_DIR);
    auto game = standRunningGame();
    auto level = tracktest::makeLevel(640, {});
    auto tiles = VtTileset3D::_new();
    tiles.set(0, std::make_shared<Atlas>(AtlasData::create(rovurivo::graphics::hardware::Texture::create(64, 64))));
    tiles.set(1, std::make_shared<Atlas>(AtlasData::create(rovurivo::graphics::hardware::Texture::create(64, 64))));
    TransformedTilemap m(level, tiles, 3, 2);  // tile 1 is shaded from the start
    m.setTile(0, 0, 0);
    m.setTile(1, 0, 0 | TransformedTilemap::TILE_HEADER_VFLIP);
    m.setTile(2, 1, 1);
    m.setTile(0, 1, 1);

    DrawCommandBatch batch;
    batch.visibleArea.setTo(-1e6, -1e6, 2e6, 2e6);
    AtlasData::startScene(&batch);
    rovurivo::Camera camera;
    m.render({0, 0}, camera);
    AtlasData::startScene(nullptr);
    std::vector<Drawn> drawn;
    auto& commands = batch.iterator();
    while (commands.hasNext()) {
        auto* command = commands.next();
        auto& tris = command->get_triangles();
        while (tris.hasNext()) {
            const auto* t = tris.next();
            drawn.push_back({{t->tx1, t->ty1, t->tx2, t->ty2, t->tx3, t->ty3, t->uvx1, t->uvy1, t->uvx2, t->uvy2,
                              t->uvx3, t->uvy3},
                             command->shader == m.shadowShader});
        }
    }
    // Four cells, two triangles each, drawn column by column; a plain cell joins the earlier
    // command of its picture (its layer is flexible), a shaded cell's stay in drawing order.
    // So the batch holds (0, 0), (1, 0), then the shaded (0, 1), (2, 1).
    ASSERT_EQ(drawn.size(), 8u);
    const auto bt = level->bendTransform;
    // The track runs straight, so the cell of column c and row r is the square whose corner
    // (across c * 32 - 48, along r * 32) sits on the track point, moved so that the track's
    // start lands on the drawing point.
    auto at = [&](double across, double along) {
        const auto c = bt->curve(along), n = bt->normal(along), c0 = bt->curve(0);
        return std::pair{c.x - across * n.x - c0.x, c.y - across * n.y - c0.y};
    };
    auto cell = [&](int col, int row) {
        const double wx = col * 32 - 48, wy = row * 32;
        return std::vector<std::pair<double, double>>{at(wx, wy), at(wx + 32, wy), at(wx, wy + 32), at(wx + 32, wy + 32)};
    };
    auto near = [](const std::vector<double>& got, const std::vector<std::pair<double, double>>& want) {
        for (std::size_t k = 0; k < want.size(); ++k)
            if (std::abs(got[2 * k] - want[k].first) > 1e-9 || std::abs(got[2 * k + 1] - want[k].second) > 1e-9)
                return false;
        return true;
    };
    const auto c00 = cell(0, 0);
    EXPECT_TRUE(near(drawn[0].v, {c00[0], c00[1], c00[2]}));  // tl, tr, bl
    EXPECT_TRUE(near(drawn[1].v, {c00[1], c00[2], c00[3]}));  // tr, bl, br
    // A 32-pixel square on the screen.
    EXPECT_NEAR(std::hypot(c00[1].first - c00[0].first, c00[1].second - c00[0].second), 32, 1e-9);
    EXPECT_NEAR(std::hypot(c00[2].first - c00[0].first, c00[2].second - c00[0].second), 32, 1e-9);
    // Texture window of 31 texels from the cell's place in the 64 x 64 atlas.
    EXPECT_EQ((std::vector<double>(drawn[0].v.begin() + 6, drawn[0].v.end())),
              (std::vector<double>{0, 0, 31.0 / 64, 0, 0, 31.0 / 64}));
    // Cell (0, 1) holds the shaded tile: the shadow shader, and six neighbour values (none match).
    const auto c01 = cell(0, 1);
    EXPECT_TRUE(near(drawn[4].v, {c01[0], c01[1], c01[2]}));
    EXPECT_TRUE(drawn[4].shaded);
    EXPECT_FALSE(drawn[0].shaded);
    EXPECT_FALSE(drawn[2].shaded);
    // Cell (1, 0) is flipped vertically: its top corners are the cell's bottom ones.
    const auto c10 = cell(1, 0);
    EXPECT_TRUE(near(drawn[2].v, {c10[2], c10[3], c10[0]}));
    EXPECT_EQ(drawn[2].v[6], 32.0 / 64);  // the texture stays with the corner names
    // Cell (2, 1), shaded; its neighbour (1, 0) holds another tile, so its mask is 0, and the
    // list holds six values per shaded cell, in drawing order.
    const auto c21 = cell(2, 1);
    EXPECT_TRUE(near(drawn[6].v, {c21[0], c21[1], c21[2]}));
    EXPECT_TRUE(drawn[7].shaded);
    EXPECT_EQ(m._shadedTiles_neighborMap, std::vector<double>(12, 0.0));

    // A map wider than the window: with the camera on the track's centre (x 0) the window runs
    // from column 0 to the window's half width (17 columns here), not around the map's middle.
    {
        TransformedTilemap wide(level, tiles, 60, 1);
        wide._shadedTiles.clear();
        for (int c : {0, 16, 17, 30, 59}) wide.setTile(c, 0, 0);
        DrawCommandBatch wideBatch;
        wideBatch.visibleArea.setTo(-1e6, -1e6, 2e6, 2e6);
        AtlasData::startScene(&wideBatch);
        wide.render({0, 0}, camera);
        AtlasData::startScene(nullptr);
        std::vector<double> lefts;  // the across-track place of each drawn cell's top-left corner
        auto& all = wideBatch.iterator();
        while (all.hasNext()) {
            auto& tris = all.next()->get_triangles();
            for (int k = 0; tris.hasNext(); ++k) {
                const auto* t = tris.next();
                if (k % 2 == 0) lefts.push_back(-t->tx1 / bt->normal(0).x);
            }
        }
        const double half = 60 * 32 * 0.5;
        EXPECT_EQ(lefts, (std::vector<double>{0 * 32 - half, 16 * 32 - half})) << "columns 0 and 16 only";
    }

    // A level without its track transform fails before drawing.
    level->bendTransform = nullptr;
    try {
        m.render({0, 0}, camera);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TransformedTilemap.render : _level.BendTransform cannot be null");
    }
    Main::run.reset();
    platform::assets::Assets::reset();
}

// Shaded cells, like plain ones, join the earlier command of their picture: a map whose columns
// alternate between three pictures, one of them shaded, takes one command per picture, and the
// neighbour values still reach the vertices of their own cells.
TEST_F(TransformedTilemapTest, ShadedCellsShareOneCommandAndKeepTheirValues) {
    using rovurivo::graphics::atlas::Atlas;
    using rovurivo::graphics::atlas::AtlasData;
    using rovurivo::graphics::hardware::DrawCommandBatch;
    auto game = standRunningGame();
    auto level = tracktest::makeLevel(640, {});
    auto tiles = VtTileset3D::_new();
    for (int slot : {0, 1, 2})
        tiles.set(slot, std::make_shared<Atlas>(AtlasData::create(rovurivo::graphics::hardware::Texture::create(64, 64))));
    TransformedTilemap m(level, tiles, 2, 6);  // tile 1 is shaded
    const int words[2][6] = {{1, 0, 2, 1, 1, 2}, {1, 2, 0, 1, 0, 1}};
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 6; ++r) m.setTile(c, r, words[c][r]);

    // Two frames: from the second on the shadow shader has its per-vertex values.
    DrawCommandBatch batch;
    batch.visibleArea.setTo(-1e6, -1e6, 2e6, 2e6);
    rovurivo::Camera camera;
    for (int frame = 0; frame < 2; ++frame) {
        batch.recycle();
        AtlasData::startScene(&batch);
        m.render({0, 0}, camera);
        AtlasData::startScene(nullptr);
    }
    ASSERT_TRUE(m.shadowShader->get_hasAttributes());

    // Each shaded cell, found by its top-left corner, and its neighbour mask.
    const auto bt = level->bendTransform;
    std::vector<std::pair<std::pair<double, double>, double>> shaded;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 6; ++r)
            if (words[c][r] == 1) {
                const double wx = c * 32 - 32, wy = r * 32;
                const auto p = bt->curve(wy), n = bt->normal(wy), p0 = bt->curve(0);
                shaded.push_back({{p.x - wx * n.x - p0.x, p.y - wx * n.y - p0.y}, double(m.neighborMask(c, r, 1))});
            }
    int commands = 0;
    std::size_t value = 0;  // the shader consumes the list from its start, command by command
    auto& all = batch.iterator();
    while (all.hasNext()) {
        auto* command = all.next();
        ++commands;
        if (command->shader != m.shadowShader) continue;
        auto& tris = command->get_triangles();
        for (int k = 0; tris.hasNext(); ++k) {
            const auto* t = tris.next();
            if (k % 2) continue;
            const auto cell = std::find_if(shaded.begin(), shaded.end(), [&](const auto& s) {
                return std::abs(s.first.first - t->tx1) < 1e-6 && std::abs(s.first.second - t->ty1) < 1e-6;
            });
            ASSERT_NE(cell, shaded.end());
            ASSERT_LT(value + 5, m._shadedTiles_neighborMap.size());
            for (int v = 0; v < 6; ++v) EXPECT_EQ(m._shadedTiles_neighborMap[value + v], cell->second);
            value += 6;
        }
    }
    EXPECT_EQ(commands, 3) << "one command per picture";
    EXPECT_EQ(value, m._shadedTiles_neighborMap.size()) << "every value reaches a vertex";
    EXPECT_EQ(value, shaded.size() * 6);
    Main::run.reset();
    platform::assets::Assets::reset();
}
