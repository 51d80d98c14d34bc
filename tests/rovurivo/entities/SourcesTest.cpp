// Picture sources: what each conversion yields, identity of wrapped objects, fresh atlas data
// per texture, and the errors passed on from the atlas classes.
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Fixture.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasResolutions.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using namespace rovurivo::graphics::atlas;
namespace texture = rovurivo::graphics::hardware::texture;

namespace {

// Wraps each test in AssetCache::initStatics, run after the base fixture's SetUp and again before
// its TearDown. The cache is static state shared by the whole test program, and the id test below
// writes to it through AssetCache::global.
class Sources : public entitiestest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        assets::AssetCache::initStatics();
    }
    void TearDown() override {
        assets::AssetCache::initStatics();
        Fixture::TearDown();
    }
};

using testsupport::errorOf;

}  // namespace

TEST_F(Sources, WrappedObjectsAreNotCopied) {
    auto tex = texture::create(32, 16, true);
    auto region = Atlas::loadImageAsRegion(AtlasData::create(tex));
    // Cutting 32x16 pixels into 8x8 tiles gives 4 columns by 2 rows, so the tile 0 used at the end
    // exists.
    auto atlas = TileAtlas::create(AtlasData::create(tex), 8, 8);
    EXPECT_EQ(ImageType::fromAtlasRegion(region).region(), region);
    EXPECT_EQ(TileType::fromTileAtlas(atlas).atlas(), atlas);
    // The implicit conversion keeps the kind of source: a tile atlas lands on the right side of
    // the either, a region counts as an image.
    const ImageOrTileType fromAtlas = atlas;
    ASSERT_TRUE(fromAtlas.isTile());
    EXPECT_EQ(fromAtlas.value().right().atlas(), atlas);
    const ImageOrTileType fromRegion = SourceRegion(region);
    EXPECT_TRUE(fromRegion.isImage());
    // Tile 0 of a cut atlas.
    EXPECT_EQ(ImageType::fromTileAtlas(atlas).region(), SourceRegion(atlas->getRegion(0)));
}

TEST_F(Sources, EachTextureConversionMakesNewAtlasData) {
    auto tex = texture::create(8, 8, true);
    // region() returns a general source, so the cast is needed to reach _parent. A source of
    // another kind would give null, which the assertion stops before the dereference.
    auto a = std::dynamic_pointer_cast<AtlasRegion>(ImageType::fromTexture(tex).region());
    auto b = std::dynamic_pointer_cast<AtlasRegion>(ImageType::fromTexture(tex).region());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->_parent, b->_parent);
    auto t1 = TileType::fromTexture(tex).atlas(), t2 = TileType::fromTexture(tex).atlas();
    EXPECT_NE(t1->_data, t2->_data);
    EXPECT_EQ(t1->get_tileCount(), 0);  // left uncut for the receiver
    // Turning an atlas into an image takes its tile 0, which an atlas of zero tiles lacks, so the
    // atlas's own error comes through.
    EXPECT_EQ(errorOf([&] { ImageType::fromTileAtlas(t1); }), "Atlas doesn't have a region number \"0\"");
}

TEST_F(Sources, IdsGoThroughTheGlobalCache) {
    auto tex = texture::create(16, 8, true);
    auto data = AtlasData::create(tex);
    auto region = Atlas::loadImageAsRegion(data);
    auto tiles = TileAtlas::create(data, 4, 4);
    // One id serves three kinds of asset: the image lookup finds the region and the tile lookup
    // finds the tiles, without either hiding the other.
    assets::AssetCache::global->addAtlasRegion("pic", region);
    assets::AssetCache::global->addAtlasData("pic", data);
    assets::AssetCache::global->addTileAtlas("pic", tiles);
    EXPECT_EQ(ImageType("pic").region(), SourceRegion(region));
    EXPECT_EQ(TileType("pic").atlas(), tiles);
    const ImageOrTileType either = "pic";
    ASSERT_TRUE(either.isTile());  // an id is always a tile source here
    EXPECT_EQ(either.value().right().atlas(), tiles);

    // A list of ids, even of one, builds a resolution set instead of returning the cached region
    // itself; an empty list throws.
    auto set = std::dynamic_pointer_cast<AtlasResolutions>(ImageType(std::vector<std::string>{"pic"}).region());
    ASSERT_TRUE(set);
    EXPECT_EQ(errorOf([] { ImageType(std::vector<std::string>{}); }),
              "Can't create an AtlasResolutions set with no AtlasRegions");
}
