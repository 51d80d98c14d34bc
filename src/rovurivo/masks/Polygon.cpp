// The polygon mask: made from points, its axes and turning, its separating-axis tests against
// boxes, circles, grids and polygons, and its members by name.

#include "rovurivo/masks/Polygon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/masks/Circle.hpp"
#include "rovurivo/masks/DebugShapes.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/math/MakeConvex.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "dynamic/Access.hpp"
#include "hscript/Interp.hpp"

namespace rovurivo::masks {


const math::Vector2 Polygon::vertical{0, 1};
const math::Vector2 Polygon::horizontal{1, 0};
// Shared by all polygons as scratch space: update, separatingAxes and collideGrid overwrite them,
// so a result must be copied out before the next projection is made.
math::Projection Polygon::firstProj;
math::Projection Polygon::secondProj;

namespace {

// Used by the constructor, createPolygon and set_points, which all enforce the same minimum.
constexpr const char* kTooFew = "The polygon needs at least 3 sides.";

}  // namespace

// The points are taken as the shape at angle 0. The origin is shared with whoever passed it, so
// the pieces made by fromPoints all turn about one vector; a null origin gets a new vector of its
// own.
Polygon::Polygon(std::string className, Points points, std::shared_ptr<math::Vector2> origin_)
    : Hitbox(std::move(className), 1, 1, 0, 0) {
    if (points.size() < 3) throw std::invalid_argument(kTooFew);
    _points = std::move(points);
    // These two serve collideGrid, which moves them from tile to tile instead of making a box for
    // each.
    _fakeEntity = std::make_shared<Entity>();
    _fakeTileHitbox = std::make_shared<Hitbox>();
    // The key names the class of the other mask, and the casts below are unchecked, so an entry
    // may only be called with a mask of that class or a descendant. The lambdas hold this, so
    // copied entries would still call the original polygon.
    _check["rovurivo.Mask"] = [this](Mask& other) { return collideMask(other); };
    _check["rovurivo.masks.Hitbox"] = [this](Mask& other) { return collideHitbox(static_cast<Hitbox&>(other)); };
    _check["rovurivo.masks.Grid"] = [this](Mask& other) { return collideGrid(static_cast<Grid&>(other)); };
    _check["rovurivo.masks.Circle"] = [this](Mask& other) { return collideCircle(static_cast<Circle&>(other)); };
    _check["rovurivo.masks.Polygon"] = [this](Mask& other) { return collidePolygon(static_cast<Polygon&>(other)); };
    origin = origin_ ? std::move(origin_) : std::make_shared<math::Vector2>();
    _angle = 0;
    updateAxes();
}

std::shared_ptr<Masklist> Polygon::fromPoints(const Points& points, std::shared_ptr<math::Vector2> origin) {
    if (!origin) origin = std::make_shared<math::Vector2>();
    // The convex split expects one winding (counter-clockwise on the y-down screen, a negative
    // signed area); an outline listed the other way round is the same shape, so it is walked
    // backwards from its first point instead of being cut into a fan with a two-point rest.
    double twiceArea = 0;
    // Sums the cross products of neighbouring points, the last paired with the first. The square
    // (0,0), (10,0), (10,10), (0,10) gives 0 + 100 + 100 + 0 = 200, which is positive and
    // therefore gets reversed.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const math::Vector2& p = points[i];
        const math::Vector2& q = points[(i + 1) % points.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    Points outline = points;
    // The first point stays in place, so that square becomes (0,0), (0,10), (10,10), (10,0) with a
    // sum of -200. A positive sum needs at least three points, so begin() + 1 exists here even
    // though the input may be empty.
    if (twiceArea > 0) std::reverse(outline.begin() + 1, outline.end());
    auto list = std::make_shared<Masklist>();
    // Each piece is a separate polygon, but they all hold the same origin, so turning each by the
    // same angle keeps the shape together.
    for (auto& piece : math::MakeConvex::run(outline)) list->add(std::make_shared<Polygon>(std::move(piece), origin));
    return list;
}

// Places the corners evenly on a circle whose centre is (radius, radius), starting at its leftmost
// point, so the unturned shape starts at x = 0. Four sides with radius 10 give (0,10), (10,0),
// (20,10) and (10,20), apart from rounding.
std::shared_ptr<Polygon> Polygon::createPolygon(std::int32_t sides, double radius, double angle) {
    if (sides < 3) throw std::invalid_argument(kTooFew);
    if (sides > MAX_SIDES)
        throw std::invalid_argument("Polygon.createPolygon: " + std::to_string(sides) +
                                    " sides are more than a polygon may have (" + std::to_string(MAX_SIDES) + ")");
    // From a script, a step for each point made before any is made.
    hscript::chargeHostWork(std::uint64_t(sides));
    const double rotationAngle = (std::numbers::pi * 2) / sides;
    Points pts;
    for (std::int32_t i = 0; i < sides; ++i) {
        const double tempAngle = std::numbers::pi + i * rotationAngle;
        pts.push_back(math::Vector2{std::cos(tempAngle) * radius + radius, std::sin(tempAngle) * radius + radius});
    }
    auto poly = std::make_shared<Polygon>(std::move(pts));
    // The origin must be at the centre before set_angle runs, because rotate turns the points
    // about whatever the origin holds at that moment.
    poly->origin->x = radius;
    poly->origin->y = radius;
    poly->set_angle(angle);
    return poly;
}

// Reads the values as x, y pairs; a last x without a partner gets y = 0. Five values thus make
// three points, while four or fewer make too few and the constructor raises.
std::shared_ptr<Polygon> Polygon::createFromArray(const std::vector<double>& values) {
    Points pts;
    for (std::size_t i = 0; i < values.size(); i += 2)
        pts.push_back(math::Vector2{values[i], i + 1 < values.size() ? values[i + 1] : 0});
    return std::make_shared<Polygon>(std::move(pts));
}

// Sets an absolute angle by turning through the difference: going from 30 to 50 rotates by 20. An
// equal value does no work.
double Polygon::set_angle(double value) {
    if (value != _angle) {
        rotate(value - _angle);
        // Turning changes the extent, so the list or entity needs the new box. With neither, the
        // box fields keep their former values until update() is next called.
        if (list || get_parent()) update();
    }
    return value;
}

// The size is checked before the old points are given up, so a refused call changes nothing. The
// new points are stored as they are, without being turned by _angle.
const Polygon::Points& Polygon::set_points(Points value) {
    if (value.size() < 3) throw std::invalid_argument(kTooFew);
    _points = std::move(value);
    if (list || get_parent()) updateAxes();
    return _points;
}

// Turns the stored points themselves, in degrees, through polar coordinates about the origin. It
// leaves the box alone: set_angle follows it with update(), and a direct caller has to do the
// same.
void Polygon::rotate(double angleDelta) {
    _angle += angleDelta;
    // The minus sign makes positive angles run counter-clockwise on the y-down screen: turning
    // (10,0) by 90 about (0,0) gives (0,-10), which is above.
    const double delta = angleDelta * std::numbers::pi / -180;
    const math::Vector2 o = *origin;
    for (auto& p : _points) {
        const double dx = p.x - o.x, dy = p.y - o.y;
        const double pointAngle = std::atan2(dy, dx);
        const double length = std::sqrt(dx * dx + dy * dy);
        p.x = std::cos(pointAngle + delta) * length + o.x;
        p.y = std::sin(pointAngle + delta) * length + o.y;
    }
    // The normals turn with the edges, so they need no rebuilding. They are directions, hence no
    // origin, and writing the plain cosine and sine keeps them at length 1.
    for (auto& a : _axes) {
        const double axisAngle = std::atan2(a.y, a.x);
        a.x = std::cos(axisAngle + delta);
        a.y = std::sin(axisAngle + delta);
    }
}

// The order matters: duplicates can only be dropped once the axes exist, and update() then passes
// on the box of the new points.
void Polygon::updateAxes() {
    generateAxes();
    removeDuplicateAxes();
    update();
}

// Makes one unit normal for each edge, beginning with the edge that closes the outline from the
// last point to the first. An edge running by (3,4) gives (4,-3), scaled to (0.8,-0.6).
void Polygon::generateAxes() {
    _axes.clear();
    const std::size_t n = _points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const math::Vector2& a = _points[k == 0 ? n - 1 : k - 1];
        const math::Vector2& b = _points[k];
        const double ex = b.x - a.x, ey = b.y - a.y;
        math::Vector2 axis{ey, -ex};
        // Two equal neighbouring points give a zero axis, which is left as it is to avoid dividing
        // by zero. Everything projects to 0 on it, so it never separates two shapes.
        if (!(axis.x == 0 && axis.y == 0)) {
            const double f = 1 / std::sqrt(axis.x * axis.x + axis.y * axis.y);
            axis.x *= f;
            axis.y *= f;
        }
        _axes.push_back(axis);
    }
}

void Polygon::removeDuplicateAxes() {
    // Opposite normals count as equal because they give the same separation test. The four axes of
    // a rectangle therefore shrink to two.
    auto same = [](const math::Vector2& a, const math::Vector2& b) {
        return (std::fabs(a.x - b.x) < EPSILON && std::fabs(a.y - b.y) < EPSILON) ||
               (std::fabs(a.x + b.x) < EPSILON && std::fabs(a.y + b.y) < EPSILON);
    };
    // From a script, a step for each pair of axes the scan may compare (a polygon of a million
    // points would compare for hours).
    const std::uint64_t n = _axes.size();
    if (n > 1) hscript::chargeHostWork(n * (n - 1) / 2);
    // Works from the back, so erasing an axis shifts only those already dealt with. The indices
    // are signed because both can drop below zero at the end.
    std::ptrdiff_t i = std::ptrdiff_t(_axes.size()) - 1, j = i - 1;
    while (i > 0) {
        if (same(_axes[std::size_t(i)], _axes[std::size_t(j)])) {
            _axes.erase(_axes.begin() + i);
            --i;
        }
        --j;
        if (j < 0) {
            --i;
            j = i - 1;
        }
    }
}

// The range is in the polygon's own coordinates, without _x, _y or the entity's position; callers
// add those. Without points it is 0 to 0.
void Polygon::project(const math::Vector2& axis, math::Projection& projection) {
    if (_points.empty()) {
        projection.min = projection.max = 0;
        return;
    }
    double min = axis.x * _points[0].x + axis.y * _points[0].y, max = min;
    for (std::size_t k = 1; k < _points.size(); ++k) {
        const double cur = axis.x * _points[k].x + axis.y * _points[k].y;
        if (cur < min)
            min = cur;
        else if (cur > max)
            max = cur;
    }
    projection.min = min;
    projection.max = max;
}

// Refits the whole-pixel box around the points and passes it on. Points spanning -10 to 20 with _x
// at 5 give a width of 30, minX -5 and maxX 25.
void Polygon::update() {
    project(horizontal, firstProj);
    // Adding 0.5 before the floor rounds to the nearest whole pixel, halves upwards, for negative
    // values too: -2.5 becomes -2.
    const std::int32_t projX = num::floor(firstProj.min + 0.5);
    _width = num::floor(firstProj.max - firstProj.min + 0.5);
    project(vertical, secondProj);
    const std::int32_t projY = num::floor(secondProj.min + 0.5);
    _height = num::floor(secondProj.max - secondProj.min + 0.5);
    minX = num::add(_x, projX);
    minY = num::add(_y, projY);
    maxX = num::add(minX, _width);
    maxY = num::add(minY, _height);
    // Inside a list the entity's box belongs to the list, so the polygon must not write its own.
    // The list reads minX to maxY, which is why they are set before this call.
    if (list) {
        list->update();
        return;
    }
    if (Entity* p = get_parent()) {
        // The entity's origin is the negated corner of the box: with minX at -5, originX becomes 5
        // and the box begins 5 left of the entity.
        p->originX = num::neg(num::add(_x, projX));
        p->originY = num::neg(num::add(_y, projY));
        p->set_width(_width);
        p->set_height(_height);
    }
}

// The offset is the polygon's position as seen from the coordinates in which the other mask
// projects itself. The first separating axis ends the test with false.
bool Polygon::separatingAxes(Mask& other, double offsetX, double offsetY, bool boxAxes, const Polygon* otherPolygon) {
    auto separates = [&](const math::Vector2& axis, double shift) {
        project(axis, firstProj);
        other.project(axis, secondProj);
        // Only this polygon's range is shifted, which brings both ranges into the same
        // coordinates.
        firstProj.min += shift;
        firstProj.max += shift;
        // The comparison is strict, so shapes that merely touch collide: 10 to 20 against 20 to 30
        // is not separated.
        return firstProj.min > secondProj.max || secondProj.min > firstProj.max;
    };
    // From a script, a step for each point projected on each axis.
    const std::uint64_t axisCount = _axes.size() + (boxAxes ? 2 : 0) + (otherPolygon ? otherPolygon->_axes.size() : 0);
    // A box counts as 4 points. A triangle with three axes against a box is charged (3 + 2) * (3 +
    // 4) = 35 steps.
    hscript::chargeHostWork(axisCount * (_points.size() + (otherPolygon ? otherPolygon->_points.size() : 4)));
    if (boxAxes) {
        if (separates(vertical, offsetY)) return false;
        if (separates(horizontal, offsetX)) return false;
    }
    // The shift along an axis is the offset projected onto it: offset (10,5) on axis (0.6,0.8)
    // moves the range by 6 + 4 = 10.
    for (const auto& a : _axes)
        if (separates(a, offsetX * a.x + offsetY * a.y)) return false;
    if (otherPolygon) {
        const auto axes = otherPolygon->_axes;  // the other's list stays as it is during the walk
        for (const auto& a : axes)
            if (separates(a, offsetX * a.x + offsetY * a.y)) return false;
    }
    return true;
}

bool Polygon::collideHitbox(Hitbox& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    return separatingAxes(other, _x + p.get_x() - o.get_x(), _y + p.get_y() - o.get_y(), true, nullptr);
}

bool Polygon::collideMask(Mask& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    return separatingAxes(other, _x + p.get_x() - o.get_x(), _y + p.get_y() - o.get_y(), true, nullptr);
}

bool Polygon::collidePolygon(Polygon& other) {
    const Entity& p = parentEntity();
    const Entity& o = other.parentEntity();
    // Polygon::project leaves out _x and _y, so the other's offset is subtracted here. The box
    // axes are not needed, since the edge normals of two convex polygons are enough to find a gap.
    return separatingAxes(other, _x + p.get_x() - o.get_x() - other._x, _y + p.get_y() - o.get_y() - other._y, false,
                          &other);
}

// Runs in two stages: first whether the centre lies inside the polygon, then whether some edge
// comes within the radius. The first stage is needed because a small circle deep inside touches no
// edge.
bool Polygon::collideCircle(Circle& circle) {
    const Entity& p = parentEntity();
    const Entity& c = circle.parentEntity();
    const double cx = circle._x + c.get_x(), cy = circle._y + c.get_y();
    const std::size_t n = _points.size();
    if (n == 0) return false;
    const double offsetX = p.get_x() + _x, offsetY = p.get_y() + _y;
    std::size_t edgesCrossed = 0;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const math::Vector2& p1 = _points[i];
        const math::Vector2& p2 = _points[j];
        // Counts the edges crossed by a ray running right from the centre. An edge counts only
        // when its ends lie on different sides of cy, which rules out horizontal edges and so a
        // division by zero below.
        if ((p1.y + offsetY > cy) != (p2.y + offsetY > cy)) {
            // Despite its name this is the scene x at which the edge crosses the height cy. For a
            // square from 0 to 10 and the centre (5,5), only the crossing at 10 lies to the right;
            // one crossing is odd, so the centre is inside.
            const double distFromCenter = (p2.x - p1.x) * (cy - p1.y - offsetY) / (p2.y - p1.y) + p1.x + offsetX;
            if (cx < distFromCenter) ++edgesCrossed;
        }
    }
    if (edgesCrossed % 2 == 1) return true;
    const double radiusSqr = double(circle._radius) * circle._radius;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const math::Vector2& p1 = _points[i];
        const math::Vector2& p2 = _points[j];
        // The position t of the nearest point runs from 0 at p1 to 1 at p2. Two equal points make
        // it 0/0, and the resulting NaN fails the radius comparison; the neighbouring edges still
        // cover that point.
        const double segmentLenSqr = (p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y);
        const double t =
            ((cx - p1.x - offsetX) * (p2.x - p1.x) + (cy - p1.y - offsetY) * (p2.y - p1.y)) / segmentLenSqr;
        // Outside 0 to 1 the nearest point is an end of the edge. For the edge (0,0) to (10,0) and
        // the centre (3,4), t is 0.3 and the nearest point (3,0).
        double closestX, closestY;
        if (t < 0) {
            closestX = p1.x;
            closestY = p1.y;
        } else if (t > 1) {
            closestX = p2.x;
            closestY = p2.y;
        } else {
            closestX = p1.x + (p2.x - p1.x) * t;
            closestY = p1.y + (p2.y - p1.y) * t;
        }
        closestX += offsetX;
        closestY += offsetY;
        const double d = (cx - closestX) * (cx - closestX) + (cy - closestY) * (cy - closestY);
        // Comparing squares spares a root, and equality counts as a hit. At distance 4 with radius
        // 5, 16 <= 25 collides.
        if (d <= radiusSqr) return true;
    }
    return false;
}

// Moves one tile-sized box over the solid tiles near the polygon and tests each through
// collideHitbox, stopping at the first hit.
bool Polygon::collideGrid(Grid& grid) {
    const std::int32_t tileW = grid.get_tileWidth(), tileH = grid.get_tileHeight();
    _fakeTileHitbox->_width = tileW;
    _fakeTileHitbox->_height = tileH;
    _fakeTileHitbox->set_parent(_fakeEntity.get());
    const Entity& g = grid.parentEntity();
    const double gx = g.get_x() + grid._x, gy = g.get_y() + grid._y;
    // Without rows or columns there is nothing to hit, and a tile size of zero would be a divisor
    // below.
    if (grid.rows <= 0 || grid.columns <= 0 || tileW == 0 || tileH == 0) return false;
    // Only tiles whose box meets the polygon's extent can pass the box axes of the test, so the
    // walk covers those (with one tile to spare on each side) instead of the whole grid.
    const Entity& p = parentEntity();
    project(horizontal, firstProj);
    // Copied out at once, because the vertical projection reuses firstProj and the tile tests
    // overwrite it again.
    const double px0 = firstProj.min + p.get_x() + _x, px1 = firstProj.max + p.get_x() + _x;
    project(vertical, firstProj);
    const double py0 = firstProj.min + p.get_y() + _y, py1 = firstProj.max + p.get_y() + _y;
    // Limits the value while it is still a double, so the conversion to 32 bits cannot overflow.
    // The negated comparison also sends NaN to 0.
    auto clampTo = [](double v, std::int32_t hi) -> std::int32_t {
        if (!(v > 0)) return 0;
        if (v > hi) return hi;
        return std::int32_t(v);
    };
    const double lo = std::min((px0 - gx) / tileW, (px1 - gx) / tileW), hi = std::max((px0 - gx) / tileW, (px1 - gx) / tileW);
    const double loY = std::min((py0 - gy) / tileH, (py1 - gy) / tileH), hiY = std::max((py0 - gy) / tileH, (py1 - gy) / tileH);
    // The spare tile matters because touching counts. With 16-pixel tiles and the grid at 0, a
    // polygon from 20 to 32 gives hi = 2, and the added one keeps column 2, which begins at 32, in
    // the walk. The end column is exclusive.
    const std::int32_t c0 = clampTo(std::floor(lo) - 1, grid.columns), c1 = clampTo(std::ceil(hi) + 1, grid.columns);
    const std::int32_t r0 = clampTo(std::floor(loY) - 1, grid.rows), r1 = clampTo(std::ceil(hiY) + 1, grid.rows);
    for (std::int32_t r = r0; r < r1; ++r)
        for (std::int32_t c = c0; c < c1; ++c) {
            if (!grid.getTile(c, r)) continue;
            _fakeEntity->set_x(gx + double(num::mul(c, tileW)));
            _fakeEntity->set_y(gy + double(num::mul(r, tileH)));
            if (collideHitbox(*_fakeTileHitbox)) return true;
        }
    return false;
}

void Polygon::debugDraw(Camera& camera) {
    const Entity& p = parentEntity();
    // Points are taken relative to the camera first and scaled afterwards, so the camera's
    // position is in unscaled units.
    const double offsetX = p.get_x() + _x - camera.x, offsetY = p.get_y() + _y - camera.y;
    const double scaleX = camera.get_screenScaleX(), scaleY = camera.get_screenScaleY();
    auto ctx = get_drawContext();
    ctx->setColor(0x0000FF, 0.3);
    const std::size_t n = _points.size();
    // Counting to n inclusive with i % n draws the closing edge from the last point back to the
    // first.
    for (std::size_t i = 1; i <= n; ++i) {
        const math::Vector2& a = _points[i - 1];
        const math::Vector2& b = _points[i % n];
        debugshapes::line(*ctx, (a.x + offsetX) * scaleX, (a.y + offsetY) * scaleY, (b.x + offsetX) * scaleX,
                          (b.y + offsetY) * scaleY);
    }
    // Marks the point about which rotate turns the shape.
    ctx->circle((origin->x + offsetX) * scaleX, (origin->y + offsetY) * scaleY, 2);
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::objectArg;
}  // namespace

namespace {
using byname::pointIn;
using byname::pointRecord;

Polygon::Points pointsOf(const Dynamic& d, const char* fn) {
    std::vector<Dynamic> items;
    if (!dynamic::listItems(d, items)) throw dynamic::Error(std::string(fn) + ": the points are not an array");
    Polygon::Points pts;
    // The index goes into the error text, so a script learns which point was unusable.
    for (std::size_t i = 0; i < items.size(); ++i)
        pts.push_back(pointIn(items[i], fn, "point " + std::to_string(i)));
    return pts;
}

Dynamic pointsArray(const Polygon::Points& pts) {
    std::vector<Dynamic> items;
    for (const auto& p : pts) items.push_back(pointRecord(p));
    return Dynamic::array(std::move(items));
}

// Null is passed on as a null pointer, for which the constructor and fromPoints make an origin
// themselves.
std::shared_ptr<math::Vector2> originOf(const Dynamic& v, const char* fn) {
    return v.isNull() ? nullptr : std::make_shared<math::Vector2>(pointIn(v, fn, "the origin"));
}
}  // namespace

void Polygon::registerClass(dynamic::Registry& r) {
    r.klass<Polygon>("rovurivo.masks.Polygon")
        .extends("rovurivo.masks.Hitbox")
        .factory([](Args a) {
            return std::make_shared<Polygon>(pointsOf(arg(a, 0), "new rovurivo.masks.Polygon"), originOf(arg(a, 1), "new rovurivo.masks.Polygon"));
        })
        .staticReadonly("EPSILON", &Polygon::EPSILON)
        .staticProperty("vertical", [] { return pointRecord(Polygon::vertical); })
        .staticProperty("horizontal", [] { return pointRecord(Polygon::horizontal); })
        .staticProperty("firstProj", [] { return Dynamic(std::make_shared<byname::ProjectionView>(Polygon::firstProj)); })
        .staticProperty("secondProj",
                        [] { return Dynamic(std::make_shared<byname::ProjectionView>(Polygon::secondProj)); })
        .staticMethod("createPolygon", &Polygon::createPolygon, dynamic::defaults(3, 100.0, 0.0))
        .staticMethod("createFromArray", [](Args a) -> Dynamic {
            auto arr = arg(a, 0).asArray();
            if (!arr) throw dynamic::Error("Polygon.createFromArray: argument 1 is not an array");
            std::vector<double> values;
            for (std::size_t i = 0; i < arr->size(); ++i)
                values.push_back(byname::numberIn((*arr)[i], "Polygon.createFromArray", "value " + std::to_string(i)));
            return Dynamic(Polygon::createFromArray(values));
        })
        .staticMethod("fromPoints", [](Args a) -> Dynamic {
            return Dynamic(Polygon::fromPoints(pointsOf(arg(a, 0), "Polygon.fromPoints"), originOf(arg(a, 1), "Polygon.fromPoints")));
        })
        .property("angle", &Polygon::get_angle, &Polygon::set_angle)
        // The points as a list of {x, y} records whose changes are stored through set_points.
        .property("points",
                  [](Polygon& p) {
                      // The reader builds the records from _points on demand, and the writer goes
                      // through set_points, so the minimum of three points holds for changes made
                      // by scripts too.
                      return dynamic::listProperty(
                          p, "rovurivo.masks.Polygon", "points",
                          [](Polygon& o) { return *pointsArray(o._points).asArray(); },
                          [](Polygon& o, const Dynamic& v) { o.set_points(pointsOf(v, "Polygon.points")); });
                  },
                  [](Polygon& p, const Dynamic& v) { p.set_points(pointsOf(v, "Polygon.points")); })
        .property("origin", [](Polygon& p) { return pointRecord(*p.origin); },
                  [](Polygon& p, const Dynamic& v) { *p.origin = pointIn(v, "Polygon.origin", "the origin"); })
        .readonlyField("minX", &Polygon::minX)
        .readonlyField("minY", &Polygon::minY)
        .readonlyField("maxX", &Polygon::maxX)
        .readonlyField("maxY", &Polygon::maxY)
        .field("_angle", &Polygon::_angle)
        .property("_axes", [](Polygon& p) {
            // Only a reader is supplied here, unlike for the points, since the axes are derived
            // from them.
            return dynamic::listProperty(p, "rovurivo.masks.Polygon", "_axes",
                                         [](Polygon& o) { return *pointsArray(o._axes).asArray(); });
        })
        .method("rotate", &Polygon::rotate)
        .method("updateAxes", &Polygon::updateAxes)
        .method("generateAxes", &Polygon::generateAxes)
        .method("removeDuplicateAxes", &Polygon::removeDuplicateAxes)
        .method("collidePolygon", [](Polygon& p, Args a) -> Dynamic {
            return Dynamic(p.collidePolygon(objectArg<Polygon>(a, 0, "Polygon.collidePolygon", "a polygon")));
        })
        .method("collideCircle", [](Polygon& p, Args a) -> Dynamic {
            return Dynamic(p.collideCircle(objectArg<Circle>(a, 0, "Polygon.collideCircle", "a circle")));
        })
        .method("collideGrid", [](Polygon& p, Args a) -> Dynamic {
            return Dynamic(p.collideGrid(objectArg<Grid>(a, 0, "Polygon.collideGrid", "a grid")));
        });
}

}  // namespace rovurivo::masks
