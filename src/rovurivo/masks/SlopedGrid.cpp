// The sloped grid: its tiles and slopes, point and box tests against them, debug drawing, and
// its members by name.

#include "rovurivo/masks/SlopedGrid.hpp"

#include <cmath>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/masks/DebugShapes.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"

namespace rovurivo::masks {

using num::toInt;

namespace {

// The lower bound is tested first, so with lo <= hi the result always lies within both bounds.
double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// One immutable empty tile is shared by every unset cell and by every lookup outside the grid, so
// callers of the lookups can dereference the result without a null test. Because it is shared, a
// cell changes by getting a new pointer, never by editing the tile it points to.
const SlopedGrid::TilePtr& SlopedGrid::_emptyTile() {
    static const TilePtr empty = std::make_shared<const SlopedTile>();
    return empty;
}

// The Hitbox base starts as a 1 by 1 box, and the body then overwrites its position and size with
// the grid's. The offsets x and y are relative to the parent entity, as the collision tests add
// them to its position.
SlopedGrid::SlopedGrid(std::int32_t width, std::int32_t height, std::int32_t tileWidth, std::int32_t tileHeight,
                       std::int32_t x, std::int32_t y)
    : Hitbox("rovurivo.masks.SlopedGrid", 1, 1, 0, 0) {
    const Grid::TileCounts counts = Grid::tileCounts("SlopedGrid", width, height, tileWidth, tileHeight);
    columns = counts.columns;
    rows = counts.rows;
    _tile = math::Rectangle(0, 0, tileWidth, tileHeight);
    _x = x;
    _y = y;
    _width = width;
    _height = height;
    // Both handlers capture this, so they are valid only while the grid stays at the same address.
    // The Hitbox entry casts without a check and therefore relies on being called with a Hitbox or
    // a class derived from it.
    _check["rovurivo.Mask"] = [this](Mask& other) { return collideMask(other); };
    _check["rovurivo.masks.Hitbox"] = [this](Mask& other) { return collideHitbox(static_cast<Hitbox&>(other)); };
    // Storage is row first: data[row][column]. A negative count cast to std::size_t would become
    // huge, hence the test on rows and the floor of 0 on columns. With no rows or columns
    // checkTile refuses every index, so data is not read.
    if (rows > 0) data.assign(std::size_t(rows), std::vector<TilePtr>(std::size_t(std::max(columns, 0)), _emptyTile()));
}

std::int32_t SlopedGrid::get_tileWidth() const { return toInt(_tile.width); }
std::int32_t SlopedGrid::get_tileHeight() const { return toInt(_tile.height); }

// Takes cell indices even when usePositions is set; the conversion from positions belongs to
// getTile, setTile and setRect.
bool SlopedGrid::checkTile(std::int32_t column, std::int32_t row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
}

// The reference is to the cell's own pointer slot, so a later store into that cell changes what a
// kept reference shows. Copy the pointer to hold on to the old tile.
const SlopedGrid::TilePtr& SlopedGrid::tileAt(std::int32_t column, std::int32_t row) const {
    if (!checkTile(column, row)) return _emptyTile();
    return data[std::size_t(row)][std::size_t(column)];
}

// The arguments are by-value copies, so the conversion in place does not reach the caller. The
// collision and drawing code calls tileAt instead, because it already holds cell indices.
const SlopedGrid::TilePtr& SlopedGrid::getTile(std::int32_t column, std::int32_t row) const {
    if (usePositions) Grid::positionsToTiles(_tile, column, row);
    return tileAt(column, row);
}

// The one place where cells are written. Kinds 4 to 7 are shorthands that become type 2 or 3 with
// a fixed line, ignoring the slope and yOffset passed in; for example, kind 4 in a 16 by 16 tile
// gives a line from (0, 16) to (16, 0). For other kinds yOffset is a fraction of the tile height:
// 0.5 is stored as 8 when the tile is 16 high. Cells outside the grid are ignored.
void SlopedGrid::store(std::int32_t column, std::int32_t row, std::int32_t type, double slope, double yOffset) {
    if (!checkTile(column, row)) return;
    SlopedTile t;
    const double th = _tile.height;
    switch (type) {
        case 4: t = {2, -1, th}; break;
        case 5: t = {2, 1, 0}; break;
        case 6: t = {3, 1, 0}; break;
        case 7: t = {3, -1, th}; break;
        default: t = {type, slope, yOffset * th}; break;
    }
    data[std::size_t(row)][std::size_t(column)] = std::make_shared<const SlopedTile>(t);
}

void SlopedGrid::setTile(std::int32_t column, std::int32_t row, std::optional<std::int32_t> type, double slope,
                         double yOffset) {
    // Conversion comes before store, whose bounds check expects cell indices.
    if (usePositions) Grid::positionsToTiles(_tile, column, row);
    store(column, row, type.value_or(1), slope, yOffset);
}

void SlopedGrid::setRect(std::int32_t column, std::int32_t row, std::int32_t width, std::int32_t height,
                         std::optional<std::int32_t> type, double slope, double yOffset) {
    const std::int32_t kind = type.value_or(1);
    if (usePositions) {
        // With usePositions the size is converted as well as the corner, so all four numbers are
        // in the same unit when the span is cut to the grid.
        Grid::positionsToTiles(_tile, column, row);
        Grid::positionsToTiles(_tile, width, height);
    }
    // Only the cells inside the grid can change.
    const Grid::TileSpan s = Grid::tilesInRect(column, row, width, height, columns, rows);
    for (std::int64_t yy = s.y0; yy < s.y1; ++yy)
        for (std::int64_t xx = s.x0; xx < s.x1; ++xx) store(std::int32_t(xx), std::int32_t(yy), kind, slope, yOffset);
}

// The line starts at the cell's left edge, yOffset below its top, and crosses one tile width. The
// cross product makes left true when the point is below the line, y growing downward. With width
// 16, slope 1 and yOffset 0, point (4, 8) gives 128 > 64, a hit for type 3 only; (8, 4) gives 64 >
// 128, a hit for type 2 only. A point exactly on the line counts for type 2. The cell's bounds are
// not tested here, so callers must pass a point within the cell.
bool SlopedGrid::collidePointInSlope(double x1, double y1, double px, double py, const SlopedTile& tile) const {
    y1 += tile.yOffset;
    const double x2 = x1 + _tile.width;
    const double y2 = y1 + tile.slope * _tile.width;
    const bool left = (x2 - x1) * (py - y1) > (y2 - y1) * (px - x1);
    return (tile.type == 2 && !left) || (tile.type == 3 && left);
}

bool SlopedGrid::collidePoint(double cx, double cy) const {
    const Entity& p = parentEntity();
    const double px = _x + p.get_x(), py = _y + p.get_y();
    // The cell under the point, rounded down so that points beside the grid find no tile.
    const double fc = std::floor((cx - px) / _tile.width), fr = std::floor((cy - py) / _tile.height);
    // The range is tested on the doubles, before the casts, since converting an out-of-range
    // double to an integer is undefined. Written as a negation, the test also rejects NaN.
    if (!(fc >= 0 && fc < columns && fr >= 0 && fr < rows)) return false;
    const auto column = std::int32_t(fc), row = std::int32_t(fr);
    // The slope test works in the point's own frame, so the cell's corner is moved back by the
    // grid's position.
    const double x = column * _tile.width + px, y = row * _tile.height + py;
    const SlopedTile& t = *tileAt(column, row);
    if (t.type == 1) return true;
    if (t.type == 2 || t.type == 3) return collidePointInSlope(x, y, cx, cy, t);
    return false;
}

// The box and the grid corner (px, py) must share one frame. The cells under the box are walked
// row by row until the first hit, with xx and yy following each cell's corner in that frame.
bool SlopedGrid::collideBox(double opx, double opy, double opw, double oph, double px, double py) const {
    const double rx = opx - px, ry = opy - py;
    const double tw = _tile.width, th = _tile.height;
    // Cells outside the grid are empty, so the walk is cut to the grid.
    const Grid::TileSpan s = Grid::tilesUnderBox(rx, ry, opw, oph, tw, th, columns, rows);
    const auto startx = std::int32_t(s.x0), starty = std::int32_t(s.y0);
    const auto endx = std::int32_t(s.x1), endy = std::int32_t(s.y1);
    const double itw = get_tileWidth(), ith = get_tileHeight();
    double yy = starty * th + py;
    for (std::int32_t dy = starty; dy < endy; ++dy) {
        double xx = startx * tw + px;
        for (std::int32_t dx = startx; dx < endx; ++dx) {
            const SlopedTile& t = *tileAt(dx, dy);
            if (t.type == 1) return true;
            if (t.type == 2 || t.type == 3) {
                double x, y;
                // One corner of the box is enough: the one reaching furthest into the filled side.
                // Type 2 is filled above its line, so the top edge counts, on the right when the
                // line falls to the right. Type 3 uses the bottom edge, on the right when the line
                // rises to the right. On a flat line either end gives the same answer.
                if (t.type == 2) {
                    y = opy;
                    x = t.slope > 0 ? opx + opw : opx;
                } else {
                    y = opy + oph;
                    x = t.slope < 0 ? opx + opw : opx;
                }
                // Clamping turns the box corner into the matching corner of its overlap with this
                // cell, as the box may span several cells. For a 16 by 16 type 3 cell at (0, 0)
                // with slope 1, a box with left 10 and bottom 12 tests (10, 12): 192 > 160, a hit.
                // With bottom 8 it is 128 > 160, no hit.
                x = clamp(x, xx, xx + itw);
                y = clamp(y, yy, yy + ith);
                if (collidePointInSlope(xx, yy, x, y, t)) return true;
            }
            xx += tw;
        }
        yy += th;
    }
    return false;
}

bool SlopedGrid::collideHitbox(Hitbox& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    return collideBox(other._x + o.get_x(), other._y + o.get_y(), other._width, other._height, _x + p.get_x(),
                      _y + p.get_y());
}

// The other mask's shape is not consulted: its entity's box stands for it, placed by the entity's
// origin.
bool SlopedGrid::collideMask(Mask& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    return collideBox(o.get_x() - o.originX, o.get_y() - o.originY, o.width, o.height, _x + p.get_x(),
                      _y + p.get_y());
}

void SlopedGrid::debugDraw(Camera& camera) {
    auto dcp = get_drawContext();
    DebugDrawContext& dc = *dcp;
    const double scaleX = camera.get_screenScaleX(), scaleY = camera.get_screenScaleY();
    const std::int32_t tw = get_tileWidth(), th = get_tileHeight();
    const Entity& p = parentEntity();
    const auto on = Grid::tilesOnScreen(_x + p.get_x() - camera.x, _y + p.get_y() - camera.y, tw, th, columns, rows,
                                        scaleX, scaleY);
    if (!on) return;
    const double stepX = tw * scaleX, stepY = th * scaleY;
    dc.lineThickness = 2;

    auto typeAt = [this](std::int32_t x, std::int32_t y) { return tileAt(x, y)->type; };
    // A solid tile's side faces open space where the neighbour is empty for the collision
    // tests: of type 0 or of a type they do not know.
    auto open = [&](std::int32_t x, std::int32_t y) {
        const std::int32_t t = typeAt(x, y);
        return t != 1 && t != 2 && t != 3;
    };
    double cellY = on->cellY;
    for (std::int32_t y = on->starty; y < on->desty; ++y) {
        double cellX = on->cellX;
        for (std::int32_t x = on->startx; x < on->destx; ++x) {
            const SlopedTile& t = *tileAt(x, y);
            if (t.type == 1) {
                // The flags run right, left, bottom, top. The index tests come first, so sides on
                // the grid's rim are passed as not open, and so are sides next to a slope.
                debugshapes::solidTile(dc, cellX, cellY, stepX, stepY, x < columns - 1 && open(x + 1, y),
                                       x > 0 && open(x - 1, y), y < rows - 1 && open(x, y + 1),
                                       y > 0 && open(x, y - 1));
            } else if (t.type == 2 || t.type == 3) {
                const double offset = t.yOffset * scaleY;
                // Screen scales may differ per axis, so the slope is rescaled too: slope 1 at
                // scaleX 2 and scaleY 1 becomes 0.5.
                const double slope = t.slope * scaleY / scaleX;
                double xpos = cellX, endx = stepX, ypos = cellY + offset, endy = slope * endx;
                // Beyond the first and last rows counts as solid here, unlike in the collision
                // tests.
                const bool aboveSolid = y == 0 || typeAt(x, y - 1) == 1;
                const bool belowSolid = y >= rows - 1 || typeAt(x, y + 1) == 1;
                // A flat line outside its cell has nothing inside the cell to draw.
                if (slope == 0 && (offset < 0 || offset > stepY)) {
                    // The skip must still advance cellX, or the rest of the row would be drawn one
                    // cell too far left. It also keeps a zero slope away from the divisions below,
                    // since a flat line inside the cell meets none of their conditions.
                    cellX += stepX;
                    continue;
                }
                if (offset < 0) {
                    // The distance at which the line meets the cell's top edge. With offset -8,
                    // slope 1 and 16 by 16 cells, fx is 8 and the line is drawn over the right
                    // half only.
                    const double fx = -offset / slope;
                    endx = stepX - fx;
                    xpos = cellX + fx;
                    ypos = cellY;
                    // A solid tile above passes its side towards a slope as not open, so this
                    // stretch of the shared edge is drawn from the slope's cell.
                    if (aboveSolid) debugshapes::line(dc, cellX, ypos, xpos, ypos);
                } else if (offset > stepY) {
                    const double fx = -(offset - stepY) / slope;
                    endx = stepX - fx;
                    xpos = cellX + fx;
                    ypos = cellY + stepY;
                    if (belowSolid) debugshapes::line(dc, cellX, ypos, xpos, ypos);
                } else if (endy + offset < 0) {
                    // Here the line starts inside the cell and leaves through the top: offset 4
                    // and slope -1 give fx 4, so only the first 4 units are kept.
                    const double fx = -offset / slope;
                    endx = fx;
                    if (aboveSolid) debugshapes::line(dc, cellX + fx, cellY, cellX + stepX, cellY);
                } else if (endy + offset > stepY) {
                    // The same for leaving through the bottom: offset 8, slope 1 and a cell 16
                    // high give fx 8.
                    const double fx = -(offset - stepY) / slope;
                    endx = fx;
                    if (belowSolid) debugshapes::line(dc, cellX + fx, cellY + stepY, cellX + stepX, cellY + stepY);
                }
                // Recomputed because the branches above may have shortened endx.
                endy = endx * slope;
                debugshapes::line(dc, xpos, ypos, xpos + endx, ypos + endy);
            }
            cellX += stepX;
        }
        cellY += stepY;
    }
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

namespace {
// The record holds copies of the values, so writing to it does not alter the tile in the grid.
Dynamic tileRecord(const SlopedTile& t) {
    auto r = Dynamic::record();
    dynamic::set(r, "type", Dynamic(t.type));
    dynamic::set(r, "slope", Dynamic(t.slope));
    dynamic::set(r, "yOffset", Dynamic(t.yOffset));
    return r;
}
// A tile type given by name; null means Solid.
std::optional<std::int32_t> typeOf(const Dynamic& v, const char* fn) {
    if (v.isNull()) return std::nullopt;
    return byname::intIn(v, fn, "the kind");
}
}  // namespace

void SlopedGrid::registerClass(dynamic::Registry& r) {
    // The kinds setTile and setRect take, by their names.
    static const std::int32_t kinds[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // The registry is given addresses into kinds, which must outlive this call; hence the static
    // array.
    r.statics("rovurivo.masks.SlopedTileKind")
        .staticReadonly("Empty", &kinds[0])
        .staticReadonly("Solid", &kinds[1])
        .staticReadonly("FilledAbove", &kinds[2])
        .staticReadonly("FilledBelow", &kinds[3])
        .staticReadonly("TriangleTopLeft", &kinds[4])
        .staticReadonly("TriangleTopRight", &kinds[5])
        .staticReadonly("TriangleBottomLeft", &kinds[6])
        .staticReadonly("TriangleBottomRight", &kinds[7]);
    r.klass<SlopedGrid>("rovurivo.masks.SlopedGrid")
        .extends("rovurivo.masks.Hitbox")
        .constructor<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>()
        .field("usePositions", &SlopedGrid::usePositions)
        .property("tileWidth", &SlopedGrid::get_tileWidth)
        .property("tileHeight", &SlopedGrid::get_tileHeight)
        .readonlyField("columns", &SlopedGrid::columns)
        .readonlyField("rows", &SlopedGrid::rows)
        .staticProperty("_emptyTile", [] { return tileRecord(*SlopedGrid::_emptyTile()); })
        .method("checkTile", &SlopedGrid::checkTile)
        .method("getTile", [](SlopedGrid& g, std::int32_t column, std::int32_t row) {
            return tileRecord(*g.getTile(column, row));
        })
        .method("setTile",
                [](SlopedGrid& g, std::int32_t column, std::int32_t row, const Dynamic& type, double slope,
                   double yOffset) { g.setTile(column, row, typeOf(type, "SlopedGrid.setTile"), slope, yOffset); })
        .method("clearTile", &SlopedGrid::clearTile)
        .method("setRect",
                [](SlopedGrid& g, std::int32_t column, std::int32_t row, std::int32_t width, std::int32_t height,
                   const Dynamic& type, double slope, double yOffset) {
                    // With the trailing arguments left out, this sets a single cell to type 1:
                    // size 1 by 1, and a null type that setRect replaces with 1.
                    g.setRect(column, row, width, height, typeOf(type, "SlopedGrid.setRect"), slope, yOffset);
                },
                dynamic::defaults(1, 1, Dynamic(), 0.0, 0.0))
        .method("clearRect", &SlopedGrid::clearRect, dynamic::defaults(1, 1))
        .method("collidePoint", &SlopedGrid::collidePoint)
        .method("collidePointInSlope",
                [](SlopedGrid& g, double x1, double y1, double px, double py, const Dynamic& t) {
                    if (t.isNull()) throw dynamic::Error("SlopedGrid.collidePointInSlope: argument 5 is null");
                    // Accepting records lets the result of getTile be passed straight back in.
                    if (!t.isObject() && !t.isRecord())
                        throw dynamic::Error("SlopedGrid.collidePointInSlope: argument 5 is not a tile");
                    const char* fn = "SlopedGrid.collidePointInSlope";
                    // The fields are used as stored tiles hold them: yOffset is a distance, not
                    // the fraction setTile takes, and kinds 4 to 7 are not expanded, so they never
                    // hit.
                    const SlopedTile tile{byname::intIn(dynamic::get(t, "type"), fn, "the tile's type"),
                                          byname::numberIn(dynamic::get(t, "slope"), fn, "the tile's slope"),
                                          byname::numberIn(dynamic::get(t, "yOffset"), fn, "the tile's yOffset")};
                    return g.collidePointInSlope(x1, y1, px, py, tile);
                })
        .method("collideBox", &SlopedGrid::collideBox);
}

}  // namespace rovurivo::masks
