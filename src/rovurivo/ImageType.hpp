#pragma once
// The picture sources that drawables and the cursor accept. Each converts implicitly from the
// forms a caller has, so a drawable's constructor takes an asset id, a texture, a region, a
// list of ids or regions, or a tile atlas:
// - ImageType: one picture (a region or a set of resolutions of one picture);
// - TileType: a picture cut into equal tiles (a tile atlas);
// - ImageOrTileType: either; an asset id or a texture given here is a tile source.
// The conversions only look up (in the global asset cache) or wrap; they check nothing
// themselves, so failures are those of the cache and the atlas classes.

#include <memory>
#include <string>
#include <vector>

#include "rovurivo/ds/OneOf.hpp"

namespace dynamic {
class Registry;
}
namespace platform::display {
class BitmapData;
}
namespace rovurivo::graphics::atlas {
class AtlasRegion;
class IAtlasRegion;
class TileAtlas;
}  // namespace rovurivo::graphics::atlas

namespace rovurivo {

using SourceTexture = std::shared_ptr<platform::display::BitmapData>;
using SourceRegion = std::shared_ptr<graphics::atlas::IAtlasRegion>;
using SourceAtlasRegion = std::shared_ptr<graphics::atlas::AtlasRegion>;
using SourceTileAtlas = std::shared_ptr<graphics::atlas::TileAtlas>;

class ImageType {
public:
    ImageType(const std::string& id) : ImageType(fromString(id)) {}                       // NOLINT: implicit by design
    ImageType(const char* id) : ImageType(fromString(id)) {}                              // NOLINT
    ImageType(const SourceTexture& texture) : ImageType(fromTexture(texture)) {}          // NOLINT
    ImageType(SourceRegion region) : _region(std::move(region)) {}                        // NOLINT
    ImageType(const SourceTileAtlas& atlas) : ImageType(fromTileAtlas(atlas)) {}          // NOLINT
    ImageType(const std::vector<std::string>& ids) : ImageType(fromStrings(ids)) {}      // NOLINT
    ImageType(const std::vector<SourceAtlasRegion>& regions) : ImageType(fromAtlasRegions(regions)) {}  // NOLINT

    // The region the global cache gives for the id.
    static ImageType fromString(const std::string& id);
    // A region over the whole texture, through a new unnamed atlas data.
    static ImageType fromTexture(const SourceTexture& texture);
    static ImageType fromAtlasRegion(SourceRegion region) { return ImageType(std::move(region)); }
    // Tile number 0 of the atlas.
    static ImageType fromTileAtlas(const SourceTileAtlas& atlas);
    // A resolution set over one whole-picture region per id, the first being the base.
    static ImageType fromStrings(const std::vector<std::string>& ids);
    static ImageType fromAtlasRegions(const std::vector<SourceAtlasRegion>& regions);

    const SourceRegion& region() const noexcept { return _region; }
    operator const SourceRegion&() const noexcept { return _region; }  // NOLINT

    // Makes the conversions reachable by name as statics of the three source types.
    static void registerClasses(dynamic::Registry& registry);

private:
    SourceRegion _region;
};

class TileType {
public:
    TileType(const std::string& id) : TileType(fromString(id)) {}               // NOLINT: implicit by design
    TileType(const char* id) : TileType(fromString(id)) {}                      // NOLINT
    TileType(const SourceTexture& texture) : TileType(fromTexture(texture)) {}  // NOLINT
    TileType(SourceTileAtlas atlas) : _atlas(std::move(atlas)) {}               // NOLINT

    // The tile atlas the global cache gives for the id.
    static TileType fromString(const std::string& id);
    // A new tile atlas over a new unnamed atlas data of the texture, not yet cut: the receiver
    // cuts it with its own tile size.
    static TileType fromTexture(const SourceTexture& texture);
    static TileType fromTileAtlas(SourceTileAtlas atlas) { return TileType(std::move(atlas)); }

    const SourceTileAtlas& atlas() const noexcept { return _atlas; }
    operator const SourceTileAtlas&() const noexcept { return _atlas; }  // NOLINT

private:
    SourceTileAtlas _atlas;
};

class ImageOrTileType {
public:
    using Value = ds::OneOf<ImageType, TileType>;

    ImageOrTileType(const std::string& id) : _value(fromString(id)._value) {}               // NOLINT: implicit by design
    ImageOrTileType(const char* id) : _value(fromString(id)._value) {}                      // NOLINT
    ImageOrTileType(const SourceTexture& texture) : _value(fromTexture(texture)._value) {}  // NOLINT
    ImageOrTileType(const SourceTileAtlas& atlas) : _value(Value::fromR(TileType(atlas))) {}  // NOLINT
    ImageOrTileType(const SourceRegion& region) : _value(Value::fromL(ImageType(region))) {}  // NOLINT
    ImageOrTileType(ImageType image) : _value(Value::fromL(std::move(image))) {}            // NOLINT
    ImageOrTileType(TileType tiles) : _value(Value::fromR(std::move(tiles))) {}             // NOLINT

    // An asset id is a tile source, never a single picture.
    static ImageOrTileType fromString(const std::string& id) { return ImageOrTileType(TileType::fromString(id)); }
    static ImageOrTileType fromTexture(const SourceTexture& texture) {
        return ImageOrTileType(TileType::fromTexture(texture));
    }
    static ImageOrTileType fromTileAtlas(const SourceTileAtlas& atlas) { return ImageOrTileType(TileType(atlas)); }
    static ImageOrTileType fromAtlasRegion(const SourceRegion& region) { return ImageOrTileType(ImageType(region)); }

    const Value& value() const noexcept { return _value; }
    bool isImage() const noexcept { return _value.isL(); }
    bool isTile() const noexcept { return _value.isR(); }

private:
    Value _value;
};

}  // namespace rovurivo
