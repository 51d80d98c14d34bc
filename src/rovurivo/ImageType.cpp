// The picture sources made from ids, textures, regions and tile atlases, and their
// registration by name.

#include "rovurivo/ImageType.hpp"

#include "dynamic/Registry.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasResolutions.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/graphics/hardware/TextureBox.hpp"

namespace rovurivo {

using graphics::atlas::Atlas;
using graphics::atlas::AtlasData;
using graphics::atlas::AtlasResolutions;
using graphics::atlas::TileAtlas;

namespace {
// The conversions from ids come through here, so building a source from a string fails with this
// error until the global cache exists. The reference is valid only as long as the global pointer
// keeps that cache.
assets::AssetCache& globalCache() {
    if (!assets::AssetCache::global) throw std::runtime_error("The global asset cache is not set up yet");
    return *assets::AssetCache::global;
}
}  // namespace

// The id constructors of ImageType delegate here, so merely passing a string where a picture
// source is expected performs a cache lookup.
ImageType ImageType::fromString(const std::string& id) { return ImageType(globalCache().getAtlasRegion(id, false)); }

ImageType ImageType::fromTexture(const SourceTexture& texture) {
    // The constructor taking a region only stores it, which ends the chain: the texture
    // constructor calls this function, and this function must not call the texture constructor
    // again.
    return ImageType(SourceRegion(Atlas::loadImageAsRegion(AtlasData::create(texture))));
}

ImageType ImageType::fromTileAtlas(const SourceTileAtlas& atlas) {
    // Only a null atlas is caught here; a request for tile 0 of an existing atlas is left to
    // getRegion.
    if (!atlas) throw std::runtime_error("Atlas doesn't have a region number \"0\"");
    return ImageType(SourceRegion(atlas->getRegion(0)));
}

// The order of the ids is kept, because the first region becomes the base of the set. A repeated
// id adds another region, and an empty list reaches AtlasResolutions without the cache being
// asked.
ImageType ImageType::fromStrings(const std::vector<std::string>& ids) {
    std::vector<SourceAtlasRegion> regions;
    for (std::size_t i = 0; i < ids.size(); ++i)
        regions.push_back(Atlas::loadImageAsRegion(globalCache().getAtlasData(ids[i], false)));
    return ImageType(SourceRegion(AtlasResolutions::create(regions)));
}

// Takes the regions as they are, so unlike the ids above they may cover just part of a picture.
// Their order matters in the same way.
ImageType ImageType::fromAtlasRegions(const std::vector<SourceAtlasRegion>& regions) {
    return ImageType(SourceRegion(AtlasResolutions::create(regions)));
}

// Asks the cache for a tile atlas where ImageType asks for a region, so the type of the receiving
// parameter decides how the same id is looked up.
TileType TileType::fromString(const std::string& id) { return TileType(globalCache().getTileAtlas(id, false)); }

// Each call makes its own tile atlas, so two receivers given the same texture can cut it to
// different tile sizes.
TileType TileType::fromTexture(const SourceTexture& texture) { return TileType(TileAtlas::create(AtlasData::create(texture))); }

void ImageType::registerClasses(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    using dynamic::arg;
    // The helpers are captured by copy below, because the registered functions are called after
    // this function has returned.
    auto str = [](Args a) { return dynamic::Convert<std::string>::from(arg(a, 0)); };
    auto tileAtlas = [](Args a) { return dynamic::Convert<SourceTileAtlas>::from(arg(a, 0)); };
    using graphics::hardware::TextureBox;
    // By name a source reads as the object it holds (a region or a tile atlas).
    registry.statics("rovurivo.ImageType")
        .staticMethod("fromString", [str](Args a) -> Dynamic { return fromString(str(a)).region(); })
        .staticMethod("fromTexture",
                      [](Args a) -> Dynamic {
                          return fromTexture(TextureBox::unwrap(arg(a, 0), "ImageType.fromTexture")).region();
                      })
        .staticMethod("fromAtlasRegion",
                      [](Args a) -> Dynamic { return dynamic::Convert<SourceRegion>::from(arg(a, 0)); })
        .staticMethod("fromTileAtlas", [tileAtlas](Args a) -> Dynamic { return fromTileAtlas(tileAtlas(a)).region(); })
        .staticMethod("fromStrings",
                      [](Args a) -> Dynamic {
                          // The whole list is converted to strings before the first lookup.
                          return fromStrings(dynamic::Convert<std::vector<std::string>>::from(arg(a, 0))).region();
                      })
        .staticMethod("fromAtlasRegions", [](Args a) -> Dynamic {
            return fromAtlasRegions(dynamic::Convert<std::vector<SourceAtlasRegion>>::from(arg(a, 0))).region();
        });
    // fromTileAtlas converts its argument and hands the same atlas back, while the other two go
    // through the C++ conversions above.
    registry.statics("rovurivo.TileType")
        .staticMethod("fromString", [str](Args a) -> Dynamic { return TileType::fromString(str(a)).atlas(); })
        .staticMethod("fromTexture",
                      [](Args a) -> Dynamic {
                          return TileType::fromTexture(TextureBox::unwrap(arg(a, 0), "TileType.fromTexture")).atlas();
                      })
        .staticMethod("fromTileAtlas", [tileAtlas](Args a) -> Dynamic { return tileAtlas(a); });
    // Ids and textures go through TileType, as in the C++ class, and so give a tile atlas; only
    // fromAtlasRegion gives a region. No OneOf wrapper is returned, so a caller by name tells the
    // two cases apart by the object itself.
    registry.statics("rovurivo.ImageOrTileType")
        .staticMethod("fromString", [str](Args a) -> Dynamic { return TileType::fromString(str(a)).atlas(); })
        .staticMethod("fromTexture",
                      [](Args a) -> Dynamic {
                          return TileType::fromTexture(TextureBox::unwrap(arg(a, 0), "ImageOrTileType.fromTexture"))
                              .atlas();
                      })
        .staticMethod("fromTileAtlas", [tileAtlas](Args a) -> Dynamic { return tileAtlas(a); })
        .staticMethod("fromAtlasRegion",
                      [](Args a) -> Dynamic { return dynamic::Convert<SourceRegion>::from(arg(a, 0)); });
}

}  // namespace rovurivo
