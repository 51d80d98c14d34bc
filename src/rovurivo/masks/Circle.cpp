// The circle mask: its tests against boxes, circles, grids and sloped grids, projection, debug
// drawing, and its members by name.

#include "rovurivo/masks/Circle.hpp"

#include <algorithm>
#include <cmath>

#include "hscript/Interp.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/masks/DebugShapes.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"

namespace rovurivo::masks {


// Decides whether a circle overlaps another mask, with one test per mask class stored in the
// _check table under the class name. Boxes and plain entity bounds go through againstBox; grids go
// through anyTileUnder, which walks the tiles under the bounding square and hands each to a
// per-tile test. Positions are compared in scene coordinates, entity position plus centre offset.
// set_radius keeps the squared radius and the inherited box size in step with the radius, so the
// radius has to be changed through it.
Circle::Circle(std::string className, std::int32_t radius, std::int32_t x, std::int32_t y)
    : Hitbox(std::move(className), 1, 1, 0, 0) {
    set_radius(radius);
    // The arguments give the bounding square's corner but the fields hold the centre, so the
    // radius must be set first: radius 3 with x 10 stores 13, and get_x gives 10 back.
    _x = num::add(x, _radius);
    _y = num::add(y, _radius);
    _check["rovurivo.Mask"] = [this](Mask& other) { return collideMask(other); };
    // The casts here and below rely on the key: each is valid only for a mask of the class it
    // names.
    _check["rovurivo.masks.Circle"] = [this](Mask& other) { return collideCircle(static_cast<Circle&>(other)); };
    _check["rovurivo.masks.Hitbox"] = [this](Mask& other) { return collideHitbox(static_cast<Hitbox&>(other)); };
    _check["rovurivo.masks.Grid"] = [this](Mask& other) { return collideGrid(static_cast<Grid&>(other)); };
    _check["rovurivo.masks.SlopedGrid"] = [this](Mask& other) {
        return collideSlopedGrid(static_cast<SlopedGrid&>(other));
    };
}

std::int32_t Circle::set_radius(std::int32_t value) {
    if (value == _radius) return value;
    _radius = value;
    // Widened before multiplying: a radius of 50000 squares to 2500000000, past the 32-bit range.
    _squaredRadius = std::int64_t(value) * value;
    const std::int32_t size = num::mul(2, _radius);
    set_width(size);
    set_height(size);
    // A mask in a list leaves the refresh to the list; otherwise a mask with an entity updates
    // that entity's box itself.
    if (list)
        list->update();
    else if (get_parent())
        update();
    return _radius;
}

std::int32_t Circle::get_x() const { return num::sub(_x, _radius); }
std::int32_t Circle::get_y() const { return num::sub(_y, _radius); }

void Circle::update() {
    Entity* p = get_parent();
    if (!p) return;
    // The entity's box starts at its position minus its origin. Radius 3 and _x 13 give origin -10
    // and width 6, so the box spans 10 to 16 from the entity, exactly the bounding square.
    p->originX = num::sub(_radius, _x);
    p->originY = num::sub(_radius, _y);
    p->set_width(num::mul(2, _radius));
    p->set_height(num::mul(2, _radius));
    if (list) list->update();
}

void Circle::project(const math::Vector2&, math::Projection& projection) {
    projection.min = -double(_radius);
    projection.max = _radius;
}

bool Circle::collideCircle(Circle& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    const double dx = (_x + p.get_x()) - (other._x + o.get_x());
    const double dy = (_y + p.get_y()) - (other._y + o.get_y());
    const double sum = double(num::add(_radius, other._radius));
    // Strict, so circles that only touch do not collide: radii 2 and 3 with centres 5 apart
    // compare 25 > 25.
    return sum * sum > dx * dx + dy * dy;
}

// Absolute centre distances reduce the test to one quadrant. Too far on either axis is a miss;
// after that, a centre within the box's span on either axis is a hit. Otherwise the nearest corner
// decides: radius 5, half sizes 10 and distances 13 and 14 leave 3 and 4, and 9 + 16 <= 25 is a
// hit, so touching counts here.
bool Circle::againstBox(double left, double top, double halfWidth, double halfHeight) const {
    const Entity& p = parentEntity();
    const double distanceX = std::fabs(_x + p.get_x() - left - halfWidth);
    const double distanceY = std::fabs(_y + p.get_y() - top - halfHeight);
    if (distanceX > _radius + halfWidth || distanceY > _radius + halfHeight) return false;
    if (distanceX <= halfWidth || distanceY <= halfHeight) return true;
    const double cx = distanceX - halfWidth, cy = distanceY - halfHeight;
    return cx * cx + cy * cy <= double(_squaredRadius);
}

bool Circle::collideHitbox(Hitbox& other) {
    double ox = other._x, oy = other._y;
    // A hitbox without an entity is tested at its own offset alone.
    if (Entity* op = other.get_parent()) {
        ox += op->get_x();
        oy += op->get_y();
    }
    return againstBox(ox, oy, other._width * 0.5, other._height * 0.5);
}

bool Circle::collideMask(Mask& other) {
    const Entity& o = other.parentEntity();
    return againstBox(o.get_x() - o.originX, o.get_y() - o.originY, o.width * 0.5, o.height * 0.5);
}

// Takes the same steps as againstBox, but from both centres, so a grid walk works out the circle's
// centre only once.
bool Circle::collideGridTile(double mx, double my, double hTileWidth, double hTileHeight, double thisX,
                             double thisY) const {
    const double dx = std::fabs(thisX - mx);
    if (dx > hTileWidth + _radius) return false;
    const double dy = std::fabs(thisY - my);
    if (dy > hTileHeight + _radius) return false;
    if (dx <= hTileWidth || dy <= hTileHeight) return true;
    const double xc = dx - hTileWidth, yc = dy - hTileHeight;
    return xc * xc + yc * yc <= double(_squaredRadius);
}

namespace {

// The tile range under the circle's bounding square, cut to the grid: [minx, maxx) x [miny, maxy).
struct TileRange {
    std::int32_t minx, miny, maxx, maxy;
};

// A grid of negative size has no tiles: its count is taken as 0, so the range is empty.
TileRange rangeOf(double distX, double distY, double radius, double tw, double th, std::int32_t columns,
                  std::int32_t rows) {
    const std::int32_t maxColumn = std::max(columns, 0), maxRow = std::max(rows, 0);
    // With distX 20, radius 5 and tiles 16 wide, 15 / 16 rounds down to 0 and 25 / 16 rounds up to
    // 2, so columns 0 and 1 are walked.
    return {Grid::clampIndex(std::floor((distX - radius) / tw), 0, maxColumn),
            Grid::clampIndex(std::floor((distY - radius) / th), 0, maxRow),
            Grid::clampIndex(std::ceil((distX + radius) / tw), 0, maxColumn),
            Grid::clampIndex(std::ceil((distY + radius) / th), 0, maxRow)};
}

// From a script, a step for each tile of the range a test walks (a circle as large as a grid
// of four million tiles walks them all).
void chargeTiles(const TileRange& r) {
    // The check also keeps negative differences out of the unsigned conversion. The whole range is
    // charged up front, even if the walk then stops at an early hit.
    if (r.maxx > r.minx && r.maxy > r.miny)
        hscript::chargeHostWork(std::uint64_t(r.maxx - r.minx) * std::uint64_t(r.maxy - r.miny));
}

// A tile of a grid under the circle: its indices, its top-left corner in scene coordinates and
// its half sizes.
struct TileUnder {
    std::int32_t column, row;
    double left, top, halfWidth, halfHeight;
};

// Calls hit for each tile of the grid (a Grid or a SlopedGrid) under the bounding square of a
// circle of that radius centred at (cx, cy) in the scene, row by row, until one returns true.
// A grid of tiles without a positive size has none.
template <class G, class Hit>
bool anyTileUnder(double cx, double cy, std::int32_t radius, const G& grid, Hit&& hit) {
    const Entity& g = grid.parentEntity();
    const double otherX = grid.get_x() + g.get_x(), otherY = grid.get_y() + g.get_y();
    const double tw = grid.get_tileWidth(), th = grid.get_tileHeight();
    // Must come before rangeOf, which divides by both sizes.
    if (tw <= 0 || th <= 0) return false;
    const TileRange r = rangeOf(cx - otherX, cy - otherY, radius, tw, th, grid.columns, grid.rows);
    chargeTiles(r);
    const double hw = tw * 0.5, hh = th * 0.5;
    double dy = th * r.miny + otherY;
    for (std::int32_t yy = r.miny; yy < r.maxy; ++yy) {
        double dx = tw * r.minx + otherX;
        for (std::int32_t xx = r.minx; xx < r.maxx; ++xx) {
            if (hit(TileUnder{xx, yy, dx, dy, hw, hh})) return true;
            dx += tw;
        }
        dy += th;
    }
    return false;
}

}  // namespace

bool Circle::collideGrid(Grid& other) {
    const Entity& p = parentEntity();
    const double thisX = _x + p.get_x(), thisY = _y + p.get_y();
    return anyTileUnder(thisX, thisY, _radius, other, [&](const TileUnder& t) {
        // The tile is looked up first, so unset tiles skip the geometry. Adding the half sizes
        // turns the corner into the centre collideGridTile expects.
        return other.getTileXY(t.column, t.row) &&
               collideGridTile(t.left + t.halfWidth, t.top + t.halfHeight, t.halfWidth, t.halfHeight, thisX, thisY);
    });
}

bool Circle::collideSlopedGrid(SlopedGrid& other) {
    const Entity& p = parentEntity();
    const double thisX = _x + p.get_x(), thisY = _y + p.get_y();
    const double tw = other.get_tileWidth();
    return anyTileUnder(thisX, thisY, _radius, other, [&](const TileUnder& t) {
        const SlopedTile& tile = *other.data[std::size_t(t.row)][std::size_t(t.column)];
        const double dx = t.left, dy = t.top;
        if (tile.type == 1)
            return collideGridTile(dx + t.halfWidth, dy + t.halfHeight, t.halfWidth, t.halfHeight, thisX, thisY);
        if (tile.type != 2 && tile.type != 3) return false;
        // The centre on the filled side of the slope line.
        if (other.collidePointInSlope(dx, dy, thisX, thisY, tile)) return true;
        // The circle across the slope segment. A flat slope's segment spans the tile too.
        const double sx1 = dx, sy1 = dy + tile.yOffset;
        const double yoff = tw * tile.slope;
        // A flat slope is split off because it would divide 0 by 0. Both branches end one tile
        // width to the right: width 16, slope 0.5 and yOffset 4 run from (dx, dy + 4) to (dx + 16,
        // dy + 12).
        const double sx2 = tile.slope != 0 ? sx1 + yoff / tile.slope : sx1 + tw;
        const double sy2 = sy1 + yoff;
        const double ex = sx2 - sx1, ey = sy2 - sy1;
        const double fx = sx1 - thisX, fy = sy1 - thisY;
        // Coefficients of the quadratic in t for the points where the slope's line meets the
        // circle's edge; t from 0 to 1 covers the segment. A negative discriminant means the line
        // misses the circle.
        const double a = ex * ex + ey * ey;
        const double b = 2 * (fx * ex + fy * ey);
        const double c = fx * fx + fy * fy - double(_squaredRadius);
        double discriminant = b * b - 4 * a * c;
        if (a > 0 && discriminant >= 0) {
            discriminant = std::sqrt(discriminant);
            const double t1 = (-b - discriminant) / (2 * a);
            const double t2 = (-b + discriminant) / (2 * a);
            // A root within 0 to 1 is a crossing on the segment. Roots on either side of that span
            // mean the whole segment lies inside the circle, which no crossing would show.
            if ((t1 >= 0 && t1 <= 1) || (t2 >= 0 && t2 <= 1) || (t1 < 0 && t2 > 1)) return true;
        }
        return false;
    });
}

void Circle::debugDraw(Camera& camera) {
    auto ctx = get_drawContext();
    ctx->lineThickness = 2;
    const Entity& p = parentEntity();
    const double ssx = camera.get_screenScaleX(), ssy = camera.get_screenScaleY();
    const double sx = (p.get_x() + _x - camera.x) * ssx;
    const double sy = (p.get_y() + _y - camera.y) * ssy;
    ctx->setColor(0xFF0000, 0.25);
    // The centre is already scaled to the screen, while the radius goes in unscaled together with
    // the two scales.
    debugshapes::circleFilled(*ctx, sx, sy, _radius, 25, ssx, ssy);
    ctx->setColor(0xFF0000, 0.5);
    ctx->circle(sx, sy, _radius, 25, ssx, ssy);
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

void Circle::registerClass(dynamic::Registry& r) {
    r.klass<Circle>("rovurivo.masks.Circle")
        .extends("rovurivo.masks.Hitbox")
        .constructor<std::int32_t, std::int32_t, std::int32_t>(dynamic::defaults(1, 0, 0))
        .property("radius", &Circle::get_radius, &Circle::set_radius)
        .readonlyField("_radius", &Circle::_radius)
        .property("_squaredRadius", [](Circle& c) { return double(c._squaredRadius); })
        .method("collideCircle", [](Circle& c, Args a) -> Dynamic {
            return Dynamic(c.collideCircle(objectArg<Circle>(a, 0, "Circle.collideCircle", "a circle")));
        })
        .method("collideGrid", [](Circle& c, Args a) -> Dynamic {
            return Dynamic(c.collideGrid(objectArg<Grid>(a, 0, "Circle.collideGrid", "a grid")));
        })
        .method("collideSlopedGrid", [](Circle& c, Args a) -> Dynamic {
            return Dynamic(c.collideSlopedGrid(objectArg<SlopedGrid>(a, 0, "Circle.collideSlopedGrid", "a sloped grid")));
        })
        .method("collideGridTile", &Circle::collideGridTile);
}

}  // namespace rovurivo::masks
