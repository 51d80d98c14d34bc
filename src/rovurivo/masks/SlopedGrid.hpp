#pragma once
// A tile grid whose tiles are empty, solid, or filled on one side of a straight slope line
// running across them, so one mask describes diagonal surfaces as well as square blocks. The
// inherited box is the grid's bounding box.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace rovurivo::masks {

// One tile, never changed once stored. type: 0 empty, 1 solid, 2 filled on and above the slope
// line, 3 filled strictly below it; any other type counts as empty. slope: pixels down per pixel
// to the right; yOffset: the line's depth below the tile's top at its left edge, in pixels.
struct SlopedTile {
    std::int32_t type = 0;
    double slope = 0;
    double yOffset = 0;
};

// The kinds setTile accepts; 0 to 3 are also the stored types.
enum class SlopedTileKind : std::int32_t {
    Empty = 0,
    Solid = 1,
    FilledAbove = 2,
    FilledBelow = 3,
    TriangleTopLeft = 4,
    TriangleTopRight = 5,
    TriangleBottomLeft = 6,
    TriangleBottomRight = 7,
};

class SlopedGrid : public Hitbox {
public:
    using TilePtr = std::shared_ptr<const SlopedTile>;

    static void registerClass(dynamic::Registry& registry);

    // Raises "Illegal Grid, sizes cannot be 0." for any zero size.
    SlopedGrid(std::int32_t width, std::int32_t height, std::int32_t tileWidth, std::int32_t tileHeight,
               std::int32_t x = 0, std::int32_t y = 0);

    // The one shared empty record: every cell of a new grid and every cell outside a grid.
    static const TilePtr& _emptyTile();

    bool usePositions = false;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<std::vector<TilePtr>> data;
    math::Rectangle _tile;

    std::int32_t get_tileWidth() const;
    std::int32_t get_tileHeight() const;

    bool checkTile(std::int32_t column, std::int32_t row) const;
    const TilePtr& getTile(std::int32_t column = 0, std::int32_t row = 0) const;
    // An absent type means Solid.
    void setTile(std::int32_t column = 0, std::int32_t row = 0, std::optional<std::int32_t> type = std::nullopt,
                 double slope = 0, double yOffset = 0);
    void clearTile(std::int32_t column = 0, std::int32_t row = 0) { setTile(column, row, 0); }
    void setRect(std::int32_t column = 0, std::int32_t row = 0, std::int32_t width = 1, std::int32_t height = 1,
                 std::optional<std::int32_t> type = std::nullopt, double slope = 0, double yOffset = 0);
    void clearRect(std::int32_t column = 0, std::int32_t row = 0, std::int32_t width = 1, std::int32_t height = 1) {
        setRect(column, row, width, height, 0);
    }

    // Whether the world point lies in a filled part of the grid.
    bool collidePoint(double cx, double cy) const;
    // Whether (px, py) lies in the filled part of tile when its top-left corner is (x1, y1).
    bool collidePointInSlope(double x1, double y1, double px, double py, const SlopedTile& tile) const;
    // Whether the world box reaches a filled part of the grid whose top-left corner is (px, py).
    bool collideBox(double opx, double opy, double opw, double oph, double px, double py) const;

    bool collideHitbox(Hitbox& other) override;
    bool collideMask(Mask& other) override;
    void debugDraw(Camera& camera) override;

private:
    // The tile at an index, by the range rule of getTile but without position conversion.
    const TilePtr& tileAt(std::int32_t column, std::int32_t row) const;
    void store(std::int32_t column, std::int32_t row, std::int32_t type, double slope, double yOffset);
};

}  // namespace rovurivo::masks
