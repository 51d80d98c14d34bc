// The grid mask: its tiles (set, read, loaded from and saved to text and arrays), its tests
// against boxes, grids and pixel masks, and its members by name.

#include "rovurivo/masks/Grid.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/masks/DebugShapes.hpp"
#include "rovurivo/masks/Pixelmask.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"
#include "hscript/Interp.hpp"

namespace rovurivo::masks {

using num::toInt;

namespace {

// A grid cell as an integer: "0x"/"0X" then hex digits (up to 32 bits, read as a bit pattern),
// else blanks, a sign and decimal digits (a 32-bit signed value); reading stops at the first
// character that does not fit; no digit gives no value. A value that does not fit sets
// `overflow`: wrapping it made 4294967297 read as 1.
std::optional<std::int32_t> parseCell(std::string_view s, bool& overflow) {
    overflow = false;
    std::size_t i = 0;
    std::uint64_t v = 0;
    bool any = false;
    // The prefix counts only at the very start: after blanks or a sign, "0x10" is read as decimal
    // and stops at the x, giving 0.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (i = 2; i < s.size(); ++i) {
            const char c = s[i];
            std::uint64_t d;
            if (c >= '0' && c <= '9')
                d = std::uint64_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = std::uint64_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = std::uint64_t(c - 'A' + 10);
            else
                break;
            v = v * 16u + d;
            any = true;
            // Testing after each digit keeps v below 2^36, so however long the text is, the 64-bit
            // sum cannot wrap past the check.
            if (v > 0xFFFFFFFFull) {
                overflow = true;
                return std::nullopt;
            }
        }
        if (!any) return std::nullopt;
        // The bits are reinterpreted, not range-checked: "0xFFFFFFFF" gives -1, which
        // loadFromString then treats as an empty tile.
        return std::int32_t(std::uint32_t(v));
    }
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
        ++i;
    bool negative = false;
    // The index moves past either sign, and only '-' sets the flag. A second sign is not a digit,
    // so "--5" yields no value.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10u + std::uint64_t(s[i] - '0');
        any = true;
        // The negative limit is one larger because -2147483648 exists in 32 bits and +2147483648
        // does not. As with hex, testing on each digit keeps v far from the 64-bit limit.
        if (v > (negative ? 2147483648ull : 2147483647ull)) {
            overflow = true;
            return std::nullopt;
        }
    }
    if (!any) return std::nullopt;
    // Negating in 64 bits matters for 2147483648, which has no positive 32-bit form to negate.
    return negative ? std::int32_t(-std::int64_t(v)) : std::int32_t(v);
}

// Splits at every occurrence of sep (an empty separator splits nothing).
std::vector<std::string_view> split(std::string_view s, std::string_view sep) {
    // The pieces are views into s, so they stay valid only while the caller's text lives.
    // Neighbouring separators give empty pieces: "1,,0" splits into "1", "" and "0", which keeps
    // later cells in their columns.
    std::vector<std::string_view> out;
    if (sep.empty()) {
        out.push_back(s);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        // The remainder is kept even when empty, so a text ending in a separator gives one last
        // empty piece and the result never has zero entries.
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + sep.size();
    }
}

}  // namespace

std::int32_t Grid::clampIndex(double v, std::int32_t lo, std::int32_t hi) {
    // Written as a negated test so that NaN, which fails every comparison, leaves here. The cast
    // at the end then sees only values between lo and hi; casting a double outside the 32-bit
    // range is undefined.
    if (!(v > lo)) return lo;
    if (v > hi) return hi;
    return std::int32_t(v);
}

void Grid::checkTiles(const char* name, std::int32_t columns, std::int32_t rows, bool everyTile) {
    // Negative counts are taken as 0, and 64 bits hold the product of any two 32-bit counts. With
    // everyTile, 4096 x 1024 tiles is exactly the limit of 4194304 and passes; 4097 x 1024 is
    // refused.
    const std::int64_t c = std::max(columns, 0), r = std::max(rows, 0);
    if (r > MAX_ROWS || c > MAX_COLUMNS || (everyTile && c * r > MAX_STORED_TILES))
        throw std::invalid_argument(std::string("Illegal ") + name + ", " + std::to_string(columns) + " x " +
                                    std::to_string(rows) + " tiles is more than a grid may hold (" +
                                    (everyTile ? std::to_string(MAX_STORED_TILES) + " tiles, " : std::string()) +
                                    std::to_string(MAX_COLUMNS) + " columns, " + std::to_string(MAX_ROWS) + " rows).");
}

Grid::TileCounts Grid::tileCounts(const char* name, std::int32_t width, std::int32_t height, std::int32_t tileWidth,
                                  std::int32_t tileHeight) {
    if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0)
        throw std::invalid_argument("Illegal Grid, sizes cannot be 0.");
    // Only whole tiles count: 100 pixels in tiles of 32 is 3.125, so 3 columns. Sizes of opposite
    // sign give a negative count, which checkTiles accepts as 0 and the rest of the class treats
    // as a grid without tiles.
    const TileCounts counts{toInt(double(width) / tileWidth), toInt(double(height) / tileHeight)};
    checkTiles(name, counts.columns, counts.rows, true);
    return counts;
}

Grid::TileSpan Grid::tilesInRect(std::int32_t column, std::int32_t row, std::int32_t width, std::int32_t height,
                                 std::int32_t columns, std::int32_t rows) {
    // The sums are made in 64 bits because column + width may exceed 32. Column -2 with width 5 in
    // a grid of 10 columns gives [0, 3): the two columns left of the grid are cut off, not shifted
    // in.
    const TileSpan s{std::max<std::int64_t>(column, 0), std::max<std::int64_t>(row, 0),
                     std::min<std::int64_t>(std::int64_t(column) + width, columns),
                     std::min<std::int64_t>(std::int64_t(row) + height, rows)};
    // Both sides are tested first because two negative extents would multiply to a positive
    // charge. The charge comes before the caller's walk, so the cost is counted before the work is
    // done.
    if (s.y1 > s.y0 && s.x1 > s.x0) hscript::chargeHostWork(std::uint64_t((s.y1 - s.y0) * (s.x1 - s.x0)));
    return s;
}

Grid::TileSpan Grid::tilesUnderBox(double left, double top, double width, double height, double tileWidth,
                                   double tileHeight, std::int32_t columns, std::int32_t rows) {
    const std::int32_t maxColumn = std::max(columns, 0), maxRow = std::max(rows, 0);
    // The -1 keeps a box that ends flush with a tile border out of the next tile: left 32, width
    // 16, tiles of 16 gives columns [2, 3). Left 30, width 4 straddles a border and gives [1, 3).
    // Flooring rather than truncating matters left of the grid: a last pixel at -5 floors to tile
    // -1, so the end is 0 and the span is empty, where truncation would have reached column 0.
    const TileSpan s{clampIndex(std::floor(left / tileWidth), 0, maxColumn),
                     clampIndex(std::floor(top / tileHeight), 0, maxRow),
                     clampIndex(std::floor((left + width - 1) / tileWidth) + 1, 0, maxColumn),
                     clampIndex(std::floor((top + height - 1) / tileHeight) + 1, 0, maxRow)};
    if (s.y1 > s.y0 && s.x1 > s.x0) hscript::chargeHostWork(std::uint64_t((s.y1 - s.y0) * (s.x1 - s.x0)));
    return s;
}

void Grid::positionsToTiles(const math::Rectangle& tile, std::int32_t& x, std::int32_t& y) {
    // Both arguments are overwritten in place, so converting the same pair twice would divide
    // twice. With tiles of 16, position 40 becomes 2 and a width of 10 becomes 0.
    x = toInt(x / tile.width);
    y = toInt(y / tile.height);
}

Grid::Grid(std::int32_t width, std::int32_t height, std::int32_t tileWidth, std::int32_t tileHeight, std::int32_t x,
           std::int32_t y)
    : Grid("rovurivo.masks.Grid", width, height, tileWidth, tileHeight, x, y) {}

Grid::Grid(std::string className, std::int32_t width, std::int32_t height, std::int32_t tileWidth,
           std::int32_t tileHeight, std::int32_t x, std::int32_t y)
    : Hitbox(std::move(className), 1, 1, 0, 0) {
    // The Hitbox base is built with a placeholder 1 x 1 box, and the real one is stored below once
    // the sizes have passed. A refused size throws here, before any row list is allocated.
    const TileCounts counts = tileCounts("Grid", width, height, tileWidth, tileHeight);
    columns = counts.columns;
    rows = counts.rows;
    _tile = math::Rectangle(0, 0, tileWidth, tileHeight);
    _x = x;
    _y = y;
    _width = width;
    _height = height;
    usePositions = false;
    // Handlers are keyed by the other mask's class name, and the static_casts below rely on that
    // key matching the mask's real type. Each lambda holds this grid's address, so the table must
    // not be carried over to another Grid; clone constructs a new one for itself.
    _check["rovurivo.Mask"] = [this](Mask& other) { return collideMask(other); };
    _check["rovurivo.masks.Hitbox"] = [this](Mask& other) { return collideHitbox(static_cast<Hitbox&>(other)); };
    _check["rovurivo.masks.Pixelmask"] = [this](Mask& other) {
        return collidePixelmask(static_cast<Pixelmask&>(other));
    };
    _check["rovurivo.masks.Grid"] = [this](Mask& other) { return collideGrid(static_cast<Grid&>(other)); };
    // One list per row, each empty at first, which reads as all tiles empty. A negative count must
    // not reach resize, where it would turn into a huge unsigned size. The bounds tests in
    // getTileXY and setTileXY rely on data holding one list for each valid row.
    if (rows > 0) data.resize(std::size_t(rows));
}

std::int32_t Grid::get_tileWidth() const { return toInt(_tile.width); }
std::int32_t Grid::get_tileHeight() const { return toInt(_tile.height); }

bool Grid::getTileXY(std::int32_t x, std::int32_t y) const {
    // A tile outside the grid reads as empty, which lets the collision tests and debugDraw pass
    // indices beyond the edge without checking them first.
    if (x < 0 || x > columns - 1 || y < 0 || y > rows - 1) return false;
    const auto& row = data[std::size_t(y)];
    // A row list may be shorter than the grid is wide; a column past its end has not been stored
    // yet and counts as empty.
    return std::size_t(x) < row.size() && row[std::size_t(x)];
}

bool Grid::getTile(std::int32_t column, std::int32_t row) const {
    // Column and row are by-value copies, so the conversion does not reach the caller's variables.
    if (usePositions) positionsToTiles(_tile, column, row);
    return getTileXY(column, row);
}

void Grid::setTileXY(std::int32_t x, std::int32_t y, bool solid) {
    // Tiles outside the grid are ignored without an error. The load functions and setRect end up
    // here, so none of them can write past the row lists.
    if (x < 0 || x > columns - 1 || y < 0 || y > rows - 1) return;
    auto& r = data[std::size_t(y)];
    // The list grows just far enough: setting column 9 of an empty row makes 10 entries, the first
    // 9 empty. Clearing a tile past the end grows the list in the same way.
    if (r.size() <= std::size_t(x)) r.resize(std::size_t(x) + 1, false);
    r[std::size_t(x)] = solid;
}

void Grid::setTile(std::int32_t column, std::int32_t row, bool solid) {
    if (usePositions) positionsToTiles(_tile, column, row);
    setTileXY(column, row, solid);
}

bool Grid::checkTile(std::int32_t column, std::int32_t row) const {
    // A bounds test only: it does not tell whether the tile is solid, and it takes tile indices
    // even when usePositions is set.
    return column >= 0 && column <= columns - 1 && row >= 0 && row <= rows - 1;
}

void Grid::setRect(std::int32_t column, std::int32_t row, std::int32_t width, std::int32_t height, bool solid) {
    // The size is converted separately from the corner, so it becomes a count of whole tiles
    // wherever the corner lies. With tiles of 16, a width of 40 covers 2 columns, and a width
    // below 16, the default of 1 included, covers none and changes nothing.
    if (usePositions) {
        positionsToTiles(_tile, column, row);
        positionsToTiles(_tile, width, height);
    }
    // Only the part inside the grid can change; the rest is skipped tile by tile.
    const TileSpan s = tilesInRect(column, row, width, height, columns, rows);
    // This goes through setTileXY because the values are tile indices by now; setTile would divide
    // them by the tile size again when usePositions is set.
    for (std::int64_t yy = s.y0; yy < s.y1; ++yy)
        for (std::int64_t xx = s.x0; xx < s.x1; ++xx) setTileXY(std::int32_t(xx), std::int32_t(yy), solid);
}

void Grid::loadFromString(const std::string& str, const std::string& columnSep, const std::string& rowSep) {
    // Read whole before any tile changes, so that a refused text leaves the grid as it was.
    struct Cell {
        std::int32_t x, y;
        bool solid;
    };
    std::vector<Cell> read;
    const auto rowTexts = split(str, rowSep);
    for (std::size_t y = 0; y < rowTexts.size(); ++y) {
        // An empty row text still takes up its row number but leaves that row's tiles as they
        // were, so a line break at the end of the text does no harm.
        if (rowTexts[y].empty()) continue;
        const auto cells = split(rowTexts[y], columnSep);
        for (std::size_t x = 0; x < cells.size(); ++x) {
            std::string_view cell = cells[x];
            // An empty cell keeps its tile: "1,,0" sets column 0, leaves column 1 alone and clears
            // column 2.
            if (cell.empty()) continue;
            if (x > std::size_t(INT32_MAX) || y > std::size_t(INT32_MAX)) continue;
            // The words saveToString writes by default read back as what they stand for.
            std::string_view word = cell;
            // Text with "\r\n" line ends leaves a '\r' on the last cell of each row, which would
            // stop "true\r" from matching. Numbers do not need this, since parseCell stops at the
            // '\r' by itself.
            if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
            bool solid;
            if (word == "true")
                solid = true;
            else if (word == "false")
                solid = false;
            else {
                bool overflow = false;
                const auto v = parseCell(cell, overflow);
                // The throw happens while cells are still only being collected, even for a cell
                // that lies outside the grid.
                if (overflow)
                    throw std::invalid_argument("Grid text: the cell at column " + std::to_string(x) + ", row " +
                                                std::to_string(y) + ", \"" + std::string(word) +
                                                "\", does not fit in 32 bits");
                // Text without a number gives no value and so clears the tile, as do 0 and
                // negative numbers. The words must match exactly: " true" with a leading blank
                // ends up here and clears the tile.
                solid = v && *v > 0;
            }
            read.push_back({std::int32_t(x), std::int32_t(y), solid});
        }
    }
    // Row and column numbers are always tile indices here, whatever usePositions says; cells
    // beyond the grid are dropped by setTileXY.
    for (const Cell& c : read) setTileXY(c.x, c.y, c.solid);
}

void Grid::loadFrom2DArray(const std::vector<std::vector<std::int32_t>>& array) {
    if (array.empty()) return;
    // The first row sets the width for all: in {{1, 0}, {1, 1, 1}, {1}} the third value of row 1
    // is ignored and row 2 writes 1, 0. An empty first row means nothing is written.
    const std::size_t width = array[0].size();
    // Tiles beyond the array's extent keep their state; this overwrites a corner of the grid and
    // does not reset the rest.
    for (std::size_t y = 0; y < array.size() && y < std::size_t(std::max(rows, 0)); ++y)
        for (std::size_t x = 0; x < width && x < std::size_t(std::max(columns, 0)); ++x) {
            const auto& r = array[y];
            const std::int32_t v = x < r.size() ? r[x] : 0;
            setTileXY(std::int32_t(x), std::int32_t(y), v > 0);
        }
}

std::string Grid::saveToString(const std::string& columnSep, const std::string& rowSep, const std::string& solid,
                               const std::string& empty) const {
    // A step for each tile, and one for each 64 characters written: a grid of a thousand tiles
    // with a separator of 1 MiB wrote a text of 1 GiB in one call.
    if (rows > 0 && columns > 0) {
        const std::uint64_t tiles = std::uint64_t(rows) * std::uint64_t(columns);
        // An upper estimate that takes the longer of the two words for every tile. For 10 x 2
        // tiles with the default words it is 20 * (5 + 1) + 2 = 122 characters, so the charge is
        // 20 + 1 = 21 steps, made before any text is built.
        const std::uint64_t length = tiles * (std::max(solid.size(), empty.size()) + columnSep.size()) +
                                     std::uint64_t(rows) * rowSep.size();
        hscript::chargeHostWork(tiles + length / 64);
    }
    std::string s;
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            s += getTileXY(x, y) ? solid : empty;
            // Separators go between cells and between rows, not after the last one, so
            // loadFromString with the same separators finds the same columns and rows. Custom
            // words survive that round trip only if it can read them: a number above 0 for solid,
            // for example.
            if (x != columns - 1) s += columnSep;
        }
        if (y != rows - 1) s += rowSep;
    }
    return s;
}

std::shared_ptr<Grid> Grid::clone() const {
    // The same pixel sizes lead to the same count of rows, which the copy below relies on. The
    // tiles are copied, so later changes to one grid do not show in the other. usePositions is not
    // carried over, and a derived class also yields a plain Grid.
    auto g = std::make_shared<Grid>(_width, _height, get_tileWidth(), get_tileHeight(), _x, _y);
    for (std::int32_t y = 0; y < rows; ++y) g->data[std::size_t(y)] = data[std::size_t(y)];
    return g;
}

bool Grid::solidUnderBox(double left, double top, double width, double height) const {
    // The span is charged in full even if the first tile turns out solid and ends the walk early.
    const TileSpan s = tilesUnderBox(left, top, width, height, _tile.width, _tile.height, columns, rows);
    for (std::int64_t dy = s.y0; dy < s.y1; ++dy)
        for (std::int64_t dx = s.x0; dx < s.x1; ++dx)
            if (getTileXY(std::int32_t(dx), std::int32_t(dy))) return true;
    return false;
}

bool Grid::collideMask(Mask& other) {
    // This handler takes the other entity's own box, its position less its origin with its width
    // and height, rather than a mask's offset and size. An entity at x 100 with originX 8 against
    // a grid whose corner is at 20 gives left = 72.
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    const double left = o.get_x() - o.originX - (p.get_x() + _x);
    const double top = o.get_y() - o.originY - (p.get_y() + _y);
    return solidUnderBox(left, top, o.width, o.height);
}

namespace {
// A walk of `cells` cells (a product of counts worked out in floats) charged to a script's run.
void chargeCells(double cells) {
    // The first test drops NaN and negative products as well as zero. The cap is there because
    // casting a double beyond the 64-bit range is undefined, so an infinite product is charged as
    // 4e18.
    if (cells >= 1) hscript::chargeHostWork(cells < 4e18 ? static_cast<std::uint64_t>(cells) : std::uint64_t(4e18));
}
}  // namespace

bool Grid::collideHitbox(Hitbox& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    // Unlike collideMask, the box comes from the hitbox's own offset and size; the entity
    // contributes only its position.
    const double left = (o.get_x() + other._x) - (p.get_x() + _x);
    const double top = (o.get_y() + other._y) - (p.get_y() + _y);
    return solidUnderBox(left, top, other._width, other._height);
}

bool Grid::collideGrid(Grid& other) {
    const Entity& p = parentEntity();
    const Entity& q = other.parentEntity();
    const double ax1 = p.get_x() + _x, ax2 = ax1 + _width;
    const double bx1 = q.get_x() + other._x, bx2 = bx1 + other._width;
    if (bx1 > ax2 || ax1 > bx2) return false;
    const double ay1 = p.get_y() + _y, ay2 = ay1 + _height;
    const double by1 = q.get_y() + other._y, by2 = by1 + other._height;
    if (by1 > ay2 || ay1 > by2) return false;
    // The overlap of the two areas in scene coordinates; only this rectangle is walked.
    double ox1 = std::max(ax1, bx1), oy1 = std::max(ay1, by1);
    const double ox2 = std::min(ax2, bx2), oy2 = std::min(ay2, by2);

    // The finer grid gives the step; the first cell is aligned to that grid's tiles.
    double tw, th;
    // The smaller tile size is chosen for each axis on its own, so the width may come from one
    // grid and the height from the other. Stepping by the smaller size means a step spans at most
    // two tiles of the coarser grid along that axis, and testing both ends of the step then misses
    // none.
    if (other._tile.width > _tile.width) {
        tw = _tile.width;
        // The start is pulled back to a tile border of the grid that gives the step: with ax1 = 0,
        // tw = 8 and ox1 = 20, 20 / 8 truncates to 2 and the walk starts at 16. Starting in
        // mid-tile would make each step straddle two tiles of the finer grid too.
        ox1 = toInt((ox1 - ax1) / tw) * tw + ax1;
    } else {
        tw = other._tile.width;
        ox1 = toInt((ox1 - bx1) / tw) * tw + bx1;
    }
    if (other._tile.height > _tile.height) {
        th = _tile.height;
        oy1 = toInt((oy1 - ay1) / th) * th + ay1;
    } else {
        th = other._tile.height;
        oy1 = toInt((oy1 - by1) / th) * th + by1;
    }
    // Grids of negative tile sizes would step backwards for ever: the walk always moves forwards.
    const double stepX = std::fabs(tw), stepY = std::fabs(th);
    // From a script, a step for each cell of the overlap walked (up to millions per test).
    chargeCells(std::ceil((oy2 - oy1) / stepY) * std::ceil((ox2 - ox1) / stepX));

    for (double y = oy1; y < oy2; y += stepY) {
        // Names starting with a are this grid's indices and those with b the other's; 1 is the
        // first pixel of the step and 2 its last. With y 12 below the corner, th 8 and tiles of
        // 16, the first pixel is in row 12 / 16 = 0 and the last in row 19 / 16 = 1.
        const std::int32_t ar1 = toInt((y - p.get_y() - _y) / _tile.height);
        const std::int32_t br1 = toInt((y - q.get_y() - other._y) / other._tile.height);
        const std::int32_t ar2 = toInt((y - p.get_y() - _y + th - 1) / _tile.height);
        const std::int32_t br2 = toInt((y - q.get_y() - other._y + th - 1) / other._tile.height);
        for (double x = ox1; x < ox2; x += stepX) {
            const std::int32_t ac1 = toInt((x - p.get_x() - _x) / _tile.width);
            const std::int32_t bc1 = toInt((x - q.get_x() - other._x) / other._tile.width);
            const std::int32_t ac2 = toInt((x - p.get_x() - _x + tw - 1) / _tile.width);
            const std::int32_t bc2 = toInt((x - q.get_x() - other._x + tw - 1) / other._tile.width);
            // Each test looks at one corner of the step in both grids at once; a hit needs both to
            // be solid at that same corner. Indices past either grid's edge read as empty.
            if (getTileXY(ac1, ar1) && other.getTileXY(bc1, br1)) return true;
            if (getTileXY(ac2, ar1) && other.getTileXY(bc2, br1)) return true;
            if (getTileXY(ac1, ar2) && other.getTileXY(bc1, br2)) return true;
            if (getTileXY(ac2, ar2) && other.getTileXY(bc2, br2)) return true;
        }
    }
    return false;
}

bool Grid::collidePixelmask(Pixelmask& other) {
    if (!other._data) return false;
    const Entity& p = parentEntity();
    // The grid's corner and the other bitmap's rectangle, in scene coordinates.
    const double gx = p.get_x() + _x, gy = p.get_y() + _y;
    const math::Rectangle r = other.boundsInScene();
    const auto I = math::Rectangle(gx, gy, _width, _height).intersection(r);
    if (!I) return false;
    // Pixels of the other bitmap within the overlap; those outside the bitmap are never solid.
    const std::int32_t bw = other._data->width(), bh = other._data->height();
    // Subtracting r's corner turns the overlap into the bitmap's own pixel coordinates, and the
    // clamp keeps rounding from stepping past its edges.
    const std::int32_t x0 = clampIndex(std::floor(I->x - r.x), 0, bw);
    const std::int32_t x1 = clampIndex(std::floor(I->x - r.x + I->width), 0, bw);
    const std::int32_t y0 = clampIndex(std::floor(I->y - r.y), 0, bh);
    const std::int32_t y1 = clampIndex(std::floor(I->y - r.y + I->height), 0, bh);
    if (x1 > x0 && y1 > y0) hscript::chargeHostWork(std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0));
    for (std::int32_t dx = x0; dx < x1; ++dx)
        for (std::int32_t dy = y0; dy < y1; ++dy) {
            // The pixel goes back to scene coordinates and then into this grid's tiles: pixel 0 of
            // a bitmap at x 40, over a grid at 8 with tiles of 16, falls in column 32 / 16 = 2.
            const std::int32_t tx = toInt((dx + r.x - gx) / _tile.width);
            const std::int32_t ty = toInt((dy + r.y - gy) / _tile.height);
            // The tile is looked up first, so bitmap pixels are read only where the grid is solid.
            if (getTileXY(tx, ty) && Pixelmask::solidAt(other._data.get(), dx, dy)) return true;
        }
    return false;
}

std::optional<Grid::ScreenTiles> Grid::tilesOnScreen(double left, double top, std::int32_t tw, std::int32_t th,
                                                      std::int32_t columns, std::int32_t rows, double scaleX,
                                                      double scaleY) {
    if (tw == 0 || th == 0) return std::nullopt;
    // The column at the screen's left edge. With left -100 and tiles of 32 it is floor(3.125) = 3.
    std::int32_t startx = num::floor(-left / tw);
    std::int32_t starty = num::floor(-top / th);
    // The extra tile covers the one cut by the far edge. On a screen 640 wide the example gives 3
    // + 20 + 1 = 24, and the last column, 23, starts at -100 + 736 = 636, still in view.
    std::int32_t destx = num::add(startx, num::add(num::ceil(double(ZAZ::width) / tw), 1));
    std::int32_t desty = num::add(starty, num::add(num::ceil(double(ZAZ::height) / th), 1));
    // This must come before the clamping below, which would pull the range back to the grid's
    // edges and hide that it lay wholly outside.
    if (startx > columns || starty > rows || destx < 0 || desty < 0) return std::nullopt;
    startx = std::max(startx, 0);
    destx = std::min(destx, columns);
    starty = std::max(starty, 0);
    desty = std::min(desty, rows);
    // The corner is worked out from the clamped start, so it belongs to the first tile actually
    // drawn: -100 + 3 * 32 = -4 in the example, before scaling.
    return ScreenTiles{startx, starty, destx, desty, (left + double(startx) * tw) * scaleX,
                       (top + double(starty) * th) * scaleY};
}

void Grid::debugDraw(Camera& camera) {
    auto ctx = get_drawContext();
    const double scaleX = camera.get_screenScaleX(), scaleY = camera.get_screenScaleY();
    const std::int32_t tw = get_tileWidth(), th = get_tileHeight();
    // The position comes from the current scene's camera; the argument gives only the scale.
    double camX = camera.x, camY = camera.y;
    if (auto scene = ZAZ::get_scene(); scene && scene->camera) {
        camX = scene->camera->x;
        camY = scene->camera->y;
    }
    const Entity& p = parentEntity();
    const auto on = tilesOnScreen(p.get_x() + _x - camX, p.get_y() + _y - camY, tw, th, columns, rows, scaleX, scaleY);
    if (!on) return;
    const double stepX = tw * scaleX, stepY = th * scaleY;
    double cellY = on->cellY;
    for (std::int32_t y = on->starty; y < on->desty; ++y) {
        double cellX = on->cellX;
        for (std::int32_t x = on->startx; x < on->destx; ++x) {
            if (getTileXY(x, y)) {
                ctx->lineThickness = 2;
                // A side gets its line only where the neighbour inside the grid is empty. Sides on
                // the grid's outer border get none, and a run of solid tiles shows as one outline.
                debugshapes::solidTile(*ctx, cellX, cellY, stepX, stepY, x < columns - 1 && !getTileXY(x + 1, y),
                                       x > 0 && !getTileXY(x - 1, y), y < rows - 1 && !getTileXY(x, y + 1),
                                       y > 0 && !getTileXY(x, y - 1));
            }
            // Advances for empty tiles as well, to keep the corner in step with x.
            cellX += stepX;
        }
        cellY += stepY;
    }
}

void Grid::squareProjection(const math::Vector2& axis, math::Vector2& point) {
    // Axis (5, 2) gives point (2, 5); equal components take the second branch with the same
    // result. The two arguments must be different objects, since the writes to point would
    // otherwise change axis before it has been read in full.
    if (axis.x < axis.y) {
        point.x = axis.x;
        point.y = axis.y;
    } else {
        point.y = axis.x;
        point.x = axis.y;
    }
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

void Grid::registerClass(dynamic::Registry& r) {
    r.klass<Grid>("rovurivo.masks.Grid")
        .extends("rovurivo.masks.Hitbox")
        .constructor<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>()
        .field("usePositions", &Grid::usePositions)
        .property("tileWidth", &Grid::get_tileWidth)
        .property("tileHeight", &Grid::get_tileHeight)
        .readonlyField("columns", &Grid::columns)
        .readonlyField("rows", &Grid::rows)
        .method("getTile", &Grid::getTile)
        .method("getTileXY", &Grid::getTileXY)
        .method("setTile", &Grid::setTile, dynamic::defaults(true))
        .method("setTileXY", &Grid::setTileXY, dynamic::defaults(true))
        .method("clearTile", &Grid::clearTile)
        .method("checkTile", &Grid::checkTile)
        .method("setRect", &Grid::setRect, dynamic::defaults(1, 1, true))
        .method("clearRect", &Grid::clearRect, dynamic::defaults(1, 1))
        .method("loadFromString",
                [](Grid& g, const Dynamic& str, const std::string& columnSep, const std::string& rowSep) {
                    // Checked before toString, so that a value of another type is refused instead
                    // of being loaded as its text form.
                    if (!str.isString()) throw dynamic::Error("Grid.loadFromString: argument 1 is not a string");
                    g.loadFromString(str.toString(), columnSep, rowSep);
                },
                dynamic::defaults(",", "\n"))
        .method("loadFrom2DArray", [](Grid& g, Args a) -> Dynamic {
            auto rows = arg(a, 0).asArray();
            if (!rows) throw dynamic::Error("Grid.loadFrom2DArray: argument 1 is not an array");
            // The whole array is converted first, so a bad row or cell raises its error before any
            // tile changes.
            std::vector<std::vector<std::int32_t>> cells;
            for (std::size_t y = 0; y < rows->size(); ++y) {
                auto cols = (*rows)[y].asArray();
                if (!cols) throw dynamic::Error("Grid.loadFrom2DArray: a row is not an array");
                std::vector<std::int32_t> line;
                for (std::size_t x = 0; x < cols->size(); ++x)
                    line.push_back(byname::intIn((*cols)[x], "Grid.loadFrom2DArray",
                                                 "row " + std::to_string(y) + ", column " + std::to_string(x)));
                cells.push_back(std::move(line));
            }
            g.loadFrom2DArray(cells);
            return {};
        })
        .method("saveToString", &Grid::saveToString, dynamic::defaults(",", "\n", "true", "false"))
        .method("clone", [](Grid& g) { return g.clone(); })
        // Writes the axis's smaller component into the point's x and the larger into its y.
        .method("squareProjection", [](Grid&, Args a) -> Dynamic {
            const char* fn = "Grid.squareProjection";
            const math::Vector2 axis = byname::pointIn(arg(a, 0), fn, "the axis");
            const Dynamic& point = arg(a, 1);
            if (!point.isObject() && !point.isRecord())
                throw dynamic::Error(std::string(fn) + ": argument 2 is not a point");
            // The result goes through a local point, and the axis is already a copy, so a script
            // may pass the same object for both arguments.
            math::Vector2 p;
            squareProjection(axis, p);
            dynamic::set(point, "x", Dynamic(p.x));
            dynamic::set(point, "y", Dynamic(p.y));
            return {};
        })
        .method("collideGrid", [](Grid& g, Args a) -> Dynamic {
            return Dynamic(g.collideGrid(objectArg<Grid>(a, 0, "Grid.collideGrid", "a grid")));
        })
        .method("collidePixelmask", [](Grid& g, Args a) -> Dynamic {
            return Dynamic(g.collidePixelmask(objectArg<Pixelmask>(a, 0, "Grid.collidePixelmask", "a pixel mask")));
        });
}

}  // namespace rovurivo::masks
