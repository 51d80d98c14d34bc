#pragma once
// An Atlas whose texture is cut into equal tiles, numbered from 0 in row-major order. The
// frame store of sprite animations and the form tile sources take.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rovurivo/graphics/atlas/Atlas.hpp"

namespace rovurivo::graphics::atlas {

class TextureAtlas;

class TileAtlas : public Atlas {
public:
    // Cuts the texture at once when both tile sizes are given (0 counts as given).
    explicit TileAtlas(const AtlasDataType& source, std::optional<std::int32_t> tileWidth = std::nullopt,
                       std::optional<std::int32_t> tileHeight = std::nullopt, std::int32_t tileMarginWidth = 0,
                       std::int32_t tileMarginHeight = 0);
    static std::shared_ptr<TileAtlas> create(const AtlasDataType& source,
                                             std::optional<std::int32_t> tileWidth = std::nullopt,
                                             std::optional<std::int32_t> tileHeight = std::nullopt,
                                             std::int32_t tileMarginWidth = 0, std::int32_t tileMarginHeight = 0) {
        return std::make_shared<TileAtlas>(source, tileWidth, tileHeight, tileMarginWidth, tileMarginHeight);
    }

    std::int32_t get_tileCount() const { return static_cast<std::int32_t>(_regions.size()); }
    std::int32_t get_tileWidth() const { return _tileWidth; }
    std::int32_t get_tileHeight() const { return _tileHeight; }
    std::int32_t get_tileMarginWidth() const { return _tileMarginWidth; }
    std::int32_t get_tileMarginHeight() const { return _tileMarginHeight; }

    // Cuts the whole texture into tiles, once: an atlas that already has tiles is left as it
    // is. A tile size of 0 stands for the texture's size.
    void prepare(std::int32_t tileWidth, std::int32_t tileHeight, std::int32_t tileMarginWidth = 0,
                 std::int32_t tileMarginHeight = 0, std::int32_t tileOffsetX = 0, std::int32_t tileOffsetY = 0);

    // The tile itself; fails with "Atlas doesn't have a region number "<index>"" for an index
    // outside 0 .. tileCount - 1.
    const std::shared_ptr<AtlasRegion>& getRegion(std::int32_t index) const;

    // Tiles cut out of region (relative to its top-left corner, limited to its edges).
    static std::shared_ptr<TileAtlas> loadFromAtlasRegion(const std::shared_ptr<AtlasRegion>& region,
                                                          std::int32_t tileWidth, std::int32_t tileHeight,
                                                          std::int32_t tileMarginWidth = 0,
                                                          std::int32_t tileMarginHeight = 0);
    // The named regions of the texture atlas, in list order, as tiles; the tile size is the
    // first region's. Fails for an empty list.
    static std::shared_ptr<TileAtlas> loadFromTextureAtlas(const std::shared_ptr<TextureAtlas>& textureAtlas,
                                                           const std::vector<std::string>& regions);

    std::vector<std::shared_ptr<AtlasRegion>> _regions;
    std::int32_t _tileWidth = 0;
    std::int32_t _tileHeight = 0;
    std::int32_t _tileMarginWidth = 0;
    std::int32_t _tileMarginHeight = 0;
};

}  // namespace rovurivo::graphics::atlas
