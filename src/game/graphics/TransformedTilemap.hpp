#pragma once
// One layer of the level's ground: a grid of tile words laid over the track and drawn bent
// along the track's curve. Columns run across the track (x), rows along it (y). A tile word is
// a signed 32-bit value: negative is an empty cell; bits 27 to 30 are header flags (quarter
// turn, half turn, vertical flip, horizontal flip); bits 0 to 26 the tile index, which picks
// the slot of the tile set and is the key of the shaded list.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/graphics/VtTileset3D.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics::atlas {
class Atlas;
}
namespace rovurivo::graphics::shader {
class TextureShader;
}
namespace entities {
class CartesianEntity;
}
namespace renderFunctions {
class BendTransform;
}

namespace graphics {

class TransformedTilemap : public rovurivo::Graphic {
public:
    static void registerClass(dynamic::Registry& registry);
    static constexpr std::int32_t TILE_HEADER_RANGE = 0x78000000;
    static constexpr std::int32_t TILE_HEADER_BASE_BIT = 27;
    static constexpr std::int32_t TILE_HEADER_ROTATE90 = 0x40000000;
    static constexpr std::int32_t TILE_HEADER_ROTATE180 = 0x20000000;
    static constexpr std::int32_t TILE_HEADER_VFLIP = 0x10000000;
    static constexpr std::int32_t TILE_HEADER_HFLIP = 0x08000000;
    // The side of one tile in track units.
    static constexpr std::int32_t TILE_SIZE = 32;

    // l: the level (its track transform bends the map); tileset may be a null set. Builds the
    // edge-shadow shader from "shaders/EdgeShadow_vert.glsl" and "shaders/EdgeShadow_frag.glsl".
    TransformedTilemap(const std::shared_ptr<entities::CartesianEntity>& l, const VtTileset3D& tileset,
                       std::int32_t cols, std::int32_t rws);

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    double scale = 1;
    double scaleX = 1;
    double scaleY = 1;
    std::weak_ptr<entities::CartesianEntity> _level;
    VtTileset3D _tileset3d;
    std::vector<std::int32_t> _data;
    std::vector<std::int32_t> _shadedTiles;
    std::vector<double> _shadedTiles_neighborMap;
    rovurivo::math::Rectangle _tile;
    std::shared_ptr<rovurivo::graphics::shader::TextureShader> shadowShader;

    std::int32_t getTileRaw(std::int32_t x, std::int32_t y) const;
    std::int32_t getTile(std::int32_t x, std::int32_t y) const;
    std::int32_t getTileHeader(std::int32_t x, std::int32_t y) const;
    void setTile(std::int32_t x, std::int32_t y, std::int32_t tile);
    void setTileShaded(std::int32_t tile, bool yes = true);
    // Leaves the shaded list holding exactly tile index 0.
    void clearShadedTiles();
    void setTileset(const VtTileset3D& t) { set__tileset3d(t); }
    const VtTileset3D& set__tileset3d(const VtTileset3D& t) { return _tileset3d = t; }
    // The texture window of cell (x, y): the whole picture laid over the grid repeatedly.
    void updateTileRect(std::int32_t x, std::int32_t y, std::int32_t tile,
                        const rovurivo::graphics::atlas::Atlas& atlas);
    // The 8-neighbour mask of cell (x, y): bits 0x80 (x+1,y+1), 0x40 (x+1,y), 0x20 (x+1,y-1),
    // 0x10 (x,y-1), 0x08 (x-1,y-1), 0x04 (x-1,y), 0x02 (x-1,y+1), 0x01 (x,y+1) set where the
    // neighbour holds the same tile index.
    std::int32_t neighborMask(std::int32_t x, std::int32_t y, std::int32_t tile) const;

    // Draws the cells within a window around the track camera bent along the track. A cell
    // whose tile index has no atlas in the tile set is skipped.
    void render(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) override;

private:
    // The columns [startx, destx) and rows [starty, desty) a draw walks.
    struct CellRange {
        std::int32_t startx, destx, starty, desty;
    };
    // The cells around the track camera within reach of the view's diagonal at the draw's
    // scale, clipped to the map; none when the window lies wholly outside it.
    std::optional<CellRange> visibleCells(double scx, double scy) const;
    // Queues the two triangles of cell (cx, cy), whose corner is (wx, wy) in track units.
    void drawCell(std::int32_t cx, std::int32_t cy, double wx, double wy, const renderFunctions::BendTransform& bt,
                  const rovurivo::math::Vector2& originOffset);
};

}  // namespace graphics
