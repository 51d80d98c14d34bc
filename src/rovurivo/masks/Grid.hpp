#pragma once
// The tile-grid mask: a rectangle of equal tiles, each solid or empty, laid over the box of a
// Hitbox. The box is the grid's whole area; the solid tiles decide what collides. Tiles are
// stored one Bool each in per-row lists that grow only when a tile is set.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace rovurivo::masks {

class Pixelmask;

class Grid : public Hitbox {
public:
    static void registerClass(dynamic::Registry& registry);

    // Bounds on a grid's size, so that a script asking for a grid of 1e8 x 1e8 tiles is
    // refused at once instead of taking the memory. A Grid keeps one list per row, each only as
    // long as its last set tile, but what walks the whole grid (saveToString, setRect, clearRect,
    // a collision with a large box) takes time and memory by its count of tiles: every grid is
    // bounded by that count too, which the largest level stays within. Called from a script,
    // such a walk counts a step of the script's budget for each tile (hscript::chargeHostWork),
    // so that a loop of them ends on the budget instead of holding the game for minutes.
    static constexpr std::int32_t MAX_ROWS = 1 << 20;
    static constexpr std::int32_t MAX_COLUMNS = 1 << 24;
    static constexpr std::int64_t MAX_STORED_TILES = std::int64_t(1) << 22;
    // Raises std::invalid_argument when the size passes those bounds; `name` is the grid's
    // class in the message, `everyTile` whether it stores each tile.
    static void checkTiles(const char* name, std::int32_t columns, std::int32_t rows, bool everyTile = false);
    // The columns and rows of a grid of width x height pixels in tiles of tileWidth x tileHeight,
    // for a grid that stores every tile: raises "Illegal Grid, sizes cannot be 0." for any zero
    // size, and the error of checkTiles for too many tiles.
    struct TileCounts {
        std::int32_t columns, rows;
    };
    static TileCounts tileCounts(const char* name, std::int32_t width, std::int32_t height, std::int32_t tileWidth,
                                 std::int32_t tileHeight);
    // The part of a rectangle of tiles (column, row, width, height) inside a grid of columns x
    // rows: columns [x0, x1) and rows [y0, y1), empty when x1 <= x0 or y1 <= y0. A running script
    // is charged a step for each tile in it.
    struct TileSpan {
        std::int64_t x0, y0, x1, y1;
    };
    static TileSpan tilesInRect(std::int32_t column, std::int32_t row, std::int32_t width, std::int32_t height,
                                std::int32_t columns, std::int32_t rows);
    // The tiles under a box at (left, top) of width x height pixels relative to a grid's corner,
    // in tiles of tileWidth x tileHeight: the columns from the one under the box's left edge to
    // the one under its last pixel (left + width - 1), rounded down, and the rows likewise, cut to
    // a grid of columns x rows (a grid whose count is negative has no tiles). A running script is
    // charged a step for each tile in it, the tiles a walk over it reads.
    static TileSpan tilesUnderBox(double left, double top, double width, double height, double tileWidth,
                                  double tileHeight, std::int32_t columns, std::int32_t rows);
    // Positions in pixels from a grid's corner, (x, y), become the tile indices under them in
    // tiles of `tile`'s size, truncated toward zero; so do a width and height in pixels.
    static void positionsToTiles(const math::Rectangle& tile, std::int32_t& x, std::int32_t& y);

    // Sizes in pixels; raises "Illegal Grid, sizes cannot be 0." for any zero size, and the
    // error of checkTiles for a grid of too many tiles.
    Grid(std::int32_t width, std::int32_t height, std::int32_t tileWidth, std::int32_t tileHeight,
         std::int32_t x = 0, std::int32_t y = 0);

    // When set, the tile operations that say so take pixel positions, not indices.
    bool usePositions = false;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // Entry column of row list row; a row list is only as long as its highest set tile.
    std::vector<std::vector<bool>> data;
    math::Rectangle _tile;

    std::int32_t get_tileWidth() const;
    std::int32_t get_tileHeight() const;

    bool getTile(std::int32_t column = 0, std::int32_t row = 0) const;
    bool getTileXY(std::int32_t x = 0, std::int32_t y = 0) const;
    void setTile(std::int32_t column = 0, std::int32_t row = 0, bool solid = true);
    void setTileXY(std::int32_t x = 0, std::int32_t y = 0, bool solid = true);
    void clearTile(std::int32_t column = 0, std::int32_t row = 0) { setTile(column, row, false); }
    bool checkTile(std::int32_t column, std::int32_t row) const;
    void setRect(std::int32_t column = 0, std::int32_t row = 0, std::int32_t width = 1, std::int32_t height = 1,
                 bool solid = true);
    void clearRect(std::int32_t column = 0, std::int32_t row = 0, std::int32_t width = 1, std::int32_t height = 1) {
        setRect(column, row, width, height, false);
    }

    // Sets the tiles named in the text (cells: a number, solid when above 0, or the words
    // "true" / "false"); empty cells and unreadable text leave or clear tiles. A number that
    // does not fit in 32 bits fails with std::invalid_argument naming the cell, changing nothing.
    void loadFromString(const std::string& str, const std::string& columnSep = ",",
                        const std::string& rowSep = "\n");
    // The first row's length bounds every row; a shorter row reads 0 past its end.
    void loadFrom2DArray(const std::vector<std::vector<std::int32_t>>& array);
    std::string saveToString(const std::string& columnSep = ",", const std::string& rowSep = "\n",
                             const std::string& solid = "true", const std::string& empty = "false") const;
    std::shared_ptr<Grid> clone() const;

    bool collideMask(Mask& other) override;
    bool collideHitbox(Hitbox& other) override;
    bool collideGrid(Grid& other);
    bool collidePixelmask(Pixelmask& other);
    void debugDraw(Camera& camera) override;

    // A bound of a tile or pixel index range: v clamped to [lo, hi] and truncated; NaN gives lo.
    // With hi below lo any v above lo gives hi, so a caller whose count may be negative passes
    // it raised to 0.
    static std::int32_t clampIndex(double v, std::int32_t lo, std::int32_t hi);

    // The tiles of a grid's debug outline that lie on the screen: columns [startx, destx) and
    // rows [starty, desty), the first one's corner at (cellX, cellY) in screen pixels.
    struct ScreenTiles {
        std::int32_t startx, starty, destx, desty;
        double cellX, cellY;
    };
    // For a grid of columns x rows tiles of tw x th pixels whose corner lies at (left, top) from
    // the camera, drawn at the scale (scaleX, scaleY); none for a grid wholly off the screen or of
    // tiles of no size.
    static std::optional<ScreenTiles> tilesOnScreen(double left, double top, std::int32_t tw, std::int32_t th,
                                                    std::int32_t columns, std::int32_t rows, double scaleX,
                                                    double scaleY);

    // Writes the smaller component of axis into point.x and the larger into point.y.
    static void squareProjection(const math::Vector2& axis, math::Vector2& point);

protected:
    Grid(std::string className, std::int32_t width, std::int32_t height, std::int32_t tileWidth,
         std::int32_t tileHeight, std::int32_t x, std::int32_t y);

private:
    // Whether a solid tile lies under the box at (left, top) relative to the grid's corner.
    bool solidUnderBox(double left, double top, double width, double height) const;
};

}  // namespace rovurivo::masks
