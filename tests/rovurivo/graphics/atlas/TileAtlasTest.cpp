// Tile atlases: cutting, indexing, and tiles made from a region or from named regions.

#include "AtlasTestSupport.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TextureAtlas.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"

using namespace atlas_test;

namespace {

// All four numbers go into one list, so a single comparison checks the whole rectangle and a
// failure prints every value.
std::vector<double> rectOf(const std::shared_ptr<AtlasRegion>& r) {
    return {r->get_rect().x, r->get_rect().y, r->get_rect().width, r->get_rect().height};
}

// Looks up a tile that must not exist and checks the full error text. The helper has to return
// void because FAIL() leaves it with a plain return, and an exception of another kind passes
// through and fails the calling test.
void expectNoRegion(const TileAtlas& atlas, std::int32_t index) {
    try {
        atlas.getRegion(index);
        FAIL() << "tile " << index << " was found";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Atlas doesn't have a region number \"" + std::to_string(index) + "\"");
    }
}

}  // namespace

// Tiles are numbered row by row from the top left, and the cut happens once per atlas.
TEST(TileAtlas, CuttingAndIndexing) {
    auto data = AtlasData::create(makeTexture(100, 64));
    struct Tile {
        int index;
        std::vector<double> rect;
    };
    struct Case {
        int tw, th, mw, mh, ox, oy;
        int count, tileWidth, tileHeight;
        std::vector<Tile> tiles;
    };
    // The 100 x 64 texture holds 100 / 16 = 6 columns and 64 / 16 = 4 rows, so 24 tiles. Tile 7 is
    // column 1 of row 1 and starts at 1 * (16 + 2) = 18 both ways; tile 5 starts at 5 * 18 = 90
    // and ends at 106. Sizes of 0 make the whole texture one tile, while a tile wider than the
    // texture or of negative width gives no tiles but is still reported as the tile size.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 1, 100, 64, {{0, {0, 0, 100, 64}}}},
        // The count ignores margins: the last column reaches past the texture's edge.
        {16, 16, 2, 2, 0, 0, 24, 16, 16, {{7, {18, 18, 16, 16}}, {5, {90, 0, 16, 16}}, {23, {90, 54, 16, 16}}}},
        {200, 16, 0, 0, 0, 0, 0, 200, 16, {}},
        {-16, 16, 0, 0, 0, 0, 0, -16, 16, {}},
    };
    for (const Case& c : cases) {
        TileAtlas atlas(data);
        atlas.prepare(c.tw, c.th, c.mw, c.mh, c.ox, c.oy);
        EXPECT_EQ(atlas.get_tileCount(), c.count) << c.tw << "x" << c.th;
        EXPECT_EQ(atlas.get_tileWidth(), c.tileWidth);
        EXPECT_EQ(atlas.get_tileHeight(), c.tileHeight);
        for (const Tile& t : c.tiles) EXPECT_EQ(rectOf(atlas.getRegion(t.index)), t.rect) << "tile " << t.index;
    }

    auto square = AtlasData::create(makeTexture(64, 64));
    TileAtlas offset(square);
    // The offset moves the tiles without reducing their count: 64 / 16 = 4 each way still gives
    // 16, and tile 3 runs from 4 + 3 * 16 = 52 to 68, past the edge at 64.
    offset.prepare(16, 16, 0, 0, 4, 4);
    EXPECT_EQ(offset.get_tileCount(), 16);
    EXPECT_EQ(rectOf(offset.getRegion(0)), (std::vector<double>{4, 4, 16, 16}));
    EXPECT_EQ(rectOf(offset.getRegion(3)), (std::vector<double>{52, 4, 16, 16}));

    // Cut once: a second prepare changes nothing.
    TileAtlas cut(data, 16, 16, 2, 2);
    // The region is held so that the later check compares pointers: the second prepare must leave
    // the same object in place, not make an equal one.
    const auto tile7 = cut.getRegion(7);
    cut.prepare(10, 10);
    EXPECT_EQ(cut.get_tileCount(), 24);
    EXPECT_EQ(cut.get_tileWidth(), 16);
    EXPECT_EQ(cut.get_tileMarginWidth(), 2);
    EXPECT_EQ(cut.getRegion(7), tile7);
    expectNoRegion(cut, 24);
    // A negative index is refused the same way rather than yielding no region.
    expectNoRegion(cut, -1);

    // Only one tile size given: the atlas stays uncut.
    TileAtlas uncut(data, 16);
    EXPECT_EQ(uncut.get_tileCount(), 0);
    expectNoRegion(uncut, 0);
}

TEST(TileAtlas, PositionsWrapAs32BitIntegers) {
    // Tile positions are 32-bit integer arithmetic: a huge offset wraps instead of overflowing.
    auto data = AtlasData::create(makeTexture(64, 32));
    TileAtlas atlas(data);
    atlas.prepare(32, 32, 0, 0, INT32_MAX, 0);
    ASSERT_EQ(atlas.get_tileCount(), 2);
    EXPECT_EQ(atlas.getRegion(0)->get_rect().x, INT32_MAX);
    // INT32_MAX + 32 passes the largest integer by 32 and comes round to INT32_MIN + 31. A sum
    // made in floating point would give a large positive x here instead.
    EXPECT_EQ(atlas.getRegion(1)->get_rect().x, static_cast<double>(INT32_MIN + 31));

    TileAtlas margins(data);
    margins.prepare(32, 32, INT32_MAX, 0);
    ASSERT_EQ(margins.get_tileCount(), 2);
    // The step from one tile to the next is size plus margin, 32 + INT32_MAX, so a huge margin
    // wraps to the same position as the huge offset above.
    EXPECT_EQ(margins.getRegion(1)->get_rect().x, static_cast<double>(INT32_MIN + 31));
}

TEST(TileAtlas, FromRegionAndFromNamedRegions) {
    auto data = AtlasData::create(makeTexture(128, 128));
    auto region = AtlasRegion::create(data, Rectangle(32, 16, 40, 12));
    // Cutting a region differs from cutting a texture: margins count and the last tile is clipped.
    // Steps of 12 + 4 = 16 start tiles at 0, 16 and 32 within the 40 pixels, and the third has 40
    // - 32 = 8 left. Positions are on the texture, so each includes the region's own 32, 16.
    auto tiles = TileAtlas::loadFromAtlasRegion(region, 12, 12, 4, 0);
    ASSERT_EQ(tiles->get_tileCount(), 3);
    EXPECT_EQ(rectOf(tiles->getRegion(0)), (std::vector<double>{32, 16, 12, 12}));
    EXPECT_EQ(rectOf(tiles->getRegion(1)), (std::vector<double>{48, 16, 12, 12}));
    EXPECT_EQ(rectOf(tiles->getRegion(2)), (std::vector<double>{64, 16, 8, 12}));
    // A tile hangs directly on the texture's data and not on the region it was cut from.
    EXPECT_EQ(tiles->getRegion(2)->_parent, data);
    EXPECT_EQ(tiles->get_tileMarginWidth(), 4);
    // A tile width of 0 yields an atlas without tiles here, with no fallback to the whole region.
    EXPECT_EQ(TileAtlas::loadFromAtlasRegion(region, 0, 12)->get_tileCount(), 0);

    auto sheet = TextureAtlas::create(data);
    auto a = sheet->defineRegion("a", Rectangle(0, 0, 10, 12));
    auto b = sheet->defineRegion("b", Rectangle(10, 0, 20, 5));
    // The order of the names gives the indices, and the regions are shared with the sheet rather
    // than copied. The tile size comes from the first name, so it is b's 20 x 5 although a is
    // taller.
    auto named = TileAtlas::loadFromTextureAtlas(sheet, {"b", "a"});
    EXPECT_EQ(named->get_tileCount(), 2);
    EXPECT_EQ(named->getRegion(0), b);
    EXPECT_EQ(named->getRegion(1), a);
    EXPECT_EQ(named->get_tileWidth(), 20);
    EXPECT_EQ(named->get_tileHeight(), 5);
    EXPECT_EQ(named->get_tileMarginWidth(), 0);
    try {
        TileAtlas::loadFromTextureAtlas(sheet, {"a", "missing"});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Region has not been defined yet \"missing\".");
    }
    // An empty list is refused, as it holds no first region to give a tile size.
    EXPECT_THROW(TileAtlas::loadFromTextureAtlas(sheet, {}), std::runtime_error);
}
