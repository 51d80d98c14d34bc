// A texture cut into equal numbered tiles: the cut with its margins and spacing, a tile's
// region by index, and tile atlases made from a region or from named regions of a texture atlas.

#include "rovurivo/graphics/atlas/TileAtlas.hpp"

#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TextureAtlas.hpp"

namespace rovurivo::graphics::atlas {


namespace {

// Whole tiles of `tile` pixels in `available` pixels: the quotient rounded down; below 1, or
// not a finite number (a tile size of 0), gives none.
std::int32_t tilesIn(double available, double tile) {
    const std::int32_t n = num::floor(available / tile);
    return n < 1 ? 0 : n;
}

}  // namespace

TileAtlas::TileAtlas(const AtlasDataType& source, std::optional<std::int32_t> tileWidth,
                     std::optional<std::int32_t> tileHeight, std::int32_t tileMarginWidth,
                     std::int32_t tileMarginHeight)
    : Atlas(source) {
    if (tileWidth && tileHeight) prepare(*tileWidth, *tileHeight, tileMarginWidth, tileMarginHeight, 0, 0);
}

void TileAtlas::prepare(std::int32_t tileWidth, std::int32_t tileHeight, std::int32_t tileMarginWidth,
                        std::int32_t tileMarginHeight, std::int32_t tileOffsetX, std::int32_t tileOffsetY) {
    if (!_regions.empty()) return;
    if (tileWidth == 0) tileWidth = get_width();
    if (tileHeight == 0) tileHeight = get_height();
    _tileWidth = tileWidth;
    _tileHeight = tileHeight;
    _tileMarginWidth = tileMarginWidth;
    _tileMarginHeight = tileMarginHeight;

    const std::int32_t columns = tilesIn(get_width(), tileWidth);
    const std::int32_t rows = tilesIn(get_height(), tileHeight);
    // Positions are 32-bit and wrap as 32-bit integers do, whatever the sizes given.
    const std::int32_t stepX = num::add(tileWidth, tileMarginWidth);
    const std::int32_t stepY = num::add(tileHeight, tileMarginHeight);
    _regions.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    math::Rectangle rect(0, 0, tileWidth, tileHeight);
    // An atlas without a texture has size 0 and so no tiles.
    for (std::int32_t row = 0; _data && row < rows; ++row) {
        rect.y = num::add(num::mul(stepY, row), tileOffsetY);
        for (std::int32_t column = 0; column < columns; ++column) {
            rect.x = num::add(num::mul(stepX, column), tileOffsetX);
            _regions.push_back(_data->createRegion(rect));
        }
    }
}

const std::shared_ptr<AtlasRegion>& TileAtlas::getRegion(std::int32_t index) const {
    // A negative index is refused like one past the end, rather than handing out no region.
    if (index < 0 || index >= get_tileCount()) {
        throw std::runtime_error("Atlas doesn't have a region number \"" + num::toString(index) + "\"");
    }
    return _regions[static_cast<std::size_t>(index)];
}

std::shared_ptr<TileAtlas> TileAtlas::loadFromAtlasRegion(const std::shared_ptr<AtlasRegion>& region,
                                                          std::int32_t tileWidth, std::int32_t tileHeight,
                                                          std::int32_t tileMarginWidth,
                                                          std::int32_t tileMarginHeight) {
    auto atlas = TileAtlas::create(region->_parent);
    atlas->_tileWidth = tileWidth;
    atlas->_tileHeight = tileHeight;
    atlas->_tileMarginWidth = tileMarginWidth;
    atlas->_tileMarginHeight = tileMarginHeight;
    const std::int32_t columns = tilesIn(region->get_width(), tileWidth);
    const std::int32_t rows = tilesIn(region->get_height(), tileHeight);
    const std::int32_t stepX = num::add(tileWidth, tileMarginWidth);
    const std::int32_t stepY = num::add(tileHeight, tileMarginHeight);
    atlas->_regions.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    math::Rectangle rect(0, 0, tileWidth, tileHeight);
    for (std::int32_t row = 0; row < rows; ++row) {
        rect.y = num::mul(stepY, row);
        for (std::int32_t column = 0; column < columns; ++column) {
            rect.x = num::mul(stepX, column);
            atlas->_regions.push_back(region->clipRegion(rect));
        }
    }
    return atlas;
}

std::shared_ptr<TileAtlas> TileAtlas::loadFromTextureAtlas(const std::shared_ptr<TextureAtlas>& textureAtlas,
                                                           const std::vector<std::string>& regions) {
    if (regions.empty()) throw std::runtime_error("A tile atlas needs at least one region name");
    auto atlas = TileAtlas::create(textureAtlas->_data);
    for (const std::string& name : regions) atlas->_regions.push_back(textureAtlas->getRegion(name));
    atlas->_tileWidth = atlas->_regions.front()->get_width();
    atlas->_tileHeight = atlas->_regions.front()->get_height();
    return atlas;
}

}  // namespace rovurivo::graphics::atlas
