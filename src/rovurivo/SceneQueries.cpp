// The scene's collision and proximity queries: which entity of a type meets a rectangle, a
// point or a line, which ones meet a rectangle, a point or a circle, and which one is nearest
// to a rectangle, an entity or a point. They read the type index as the last application of
// the deferred lists left it and change nothing.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo {

std::shared_ptr<Entity> Scene::collideRect(const std::string& type, double rX, double rY, double rWidth,
                                           double rHeight) const {
    // Each entity is held while it is tested: a mask's handler may change the lists.
    if (const auto* list = typeList(type))
        for (auto it = list->begin(); it != list->end(); ++it)
            if (std::shared_ptr<Entity> e = *it;
                e->get_collidable() && e->collideRect(e->get_x(), e->get_y(), rX, rY, rWidth, rHeight))
                return e;
    return nullptr;
}

std::shared_ptr<Entity> Scene::collidePoint(const std::string& type, double pX, double pY) const {
    std::shared_ptr<Entity> result;
    if (const auto* list = typeList(type))
        for (auto it = list->begin(); it != list->end(); ++it)
            if (std::shared_ptr<Entity> e = *it; e->get_collidable() && e->collidePoint(e->get_x(), e->get_y(), pX, pY))
                if (!result || e->_layer < result->_layer) result = std::move(e);
    return result;
}

std::shared_ptr<Entity> Scene::collideLine(const std::string& type, std::int32_t fromX, std::int32_t fromY,
                                           std::int32_t toX, std::int32_t toY, std::int32_t precision,
                                           math::Vector2* p) const {
    namespace pn = ::num;
    if (precision < 1) precision = 1;
    // The length in 64-bit numbers: squared in 32 bits, a segment of 46341 pixels or more wraps
    // (65536 gives 0) and only its end point would be tested.
    const std::int64_t ddx = std::int64_t(toX) - fromX, ddy = std::int64_t(toY) - fromY;
    const double d = std::sqrt(double(ddx) * double(ddx) + double(ddy) * double(ddy));
    if (d < precision) {
        if (p) {
            if (fromX == toX && fromY == toY) {
                math::Vector2::setTo(*p, toX, toY);
                return collidePoint(type, toX, toY);
            }
            return collideLine(type, fromX, fromY, toX, toY, 1, p);
        }
        // One point decides: the end point, as in the neighbouring branches.
        return collidePoint(type, toX, toY);
    }
    const std::int64_t xDelta = ddx < 0 ? -ddx : ddx;
    const std::int64_t yDelta = ddy < 0 ? -ddy : ddy;
    double xSign = fromX < toX ? precision : -precision;
    double ySign = fromY < toY ? precision : -precision;
    double px = fromX, py = fromY;
    std::shared_ptr<Entity> e;
    auto sample = [&]() -> bool {
        e = collidePoint(type, px, py);
        return e != nullptr;
    };
    auto onHit = [&]() -> std::shared_ptr<Entity> {
        if (!p) return e;
        if (precision < 2) {
            math::Vector2::setTo(*p, px - xSign, py - ySign);
            return e;
        }
        return collideLine(type, pn::toInt(px - xSign), pn::toInt(py - ySign), toX, toY, 1, p);
    };
    // The walk steps along the longer axis (y on a tie) by the precision and along the other by
    // its share of that; no sample is taken at or past the end of the longer axis.
    const bool alongX = xDelta > yDelta;
    if (alongX)
        ySign = static_cast<double>(yDelta) / static_cast<double>(xDelta) * ySign;
    else
        xSign = static_cast<double>(xDelta) / static_cast<double>(yDelta) * xSign;
    const double& along = alongX ? px : py;
    const double end = alongX ? toX : toY;
    const bool forward = (alongX ? xSign : ySign) > 0;
    while (forward ? along < end : along > end) {
        if (sample()) return onHit();
        px += xSign;
        py += ySign;
    }
    if (precision > 1) {
        if (!p) return collidePoint(type, toX, toY);
        if (collidePoint(type, toX, toY)) return collideLine(type, pn::toInt(px - xSign), pn::toInt(py - ySign), toX, toY, 1, p);
    }
    if (p) math::Vector2::setTo(*p, toX, toY);
    return nullptr;
}

bool Scene::pointHit(Entity& e, double pX, double pY, bool cameraAdjust) const {
    if (!e.get_collidable()) return false;
    if (cameraAdjust && e.get_camera()) {
        const Camera& c = *camera;
        const Camera& ec = *e.get_camera();
        const double px = (ec.x + pX - c.x) * (c.scale * c.scaleX) / (ec.scale * ec.scaleX);
        const double py = (ec.y + pY - c.y) * (c.scaleY * c.scale) / (ec.scale * ec.scaleY);
        return e.collidePoint(e.get_x(), e.get_y(), px, py);
    }
    return e.collidePoint(e.get_x(), e.get_y(), pX, pY);
}

namespace {
constexpr double kNumberMax = 1.79e308;
double sq(double v) { return v * v; }

// The entity of a type list with the least distance, the first of equals; `accept` is asked
// only of an entity nearer than the best so far.
template <class Distance, class Accept>
std::shared_ptr<Entity> nearestIn(const EntityChain* list, Distance&& distance, Accept&& accept) {
    if (!list) return nullptr;
    double best = kNumberMax;
    std::shared_ptr<Entity> near;
    for (const auto& n : *list) {
        const double dist = distance(*n);
        if (dist < best && accept(*n)) {
            best = dist;
            near = n;
        }
    }
    return near;
}

bool acceptAny(const Entity&) { return true; }
}  // namespace

std::shared_ptr<Entity> Scene::nearestToRect(const std::string& type, double rx, double ry, double rwidth,
                                             double rheight) const {
    return nearestIn(
        typeList(type),
        [&](const Entity& n) {
            return squareRects(rx, ry, rwidth, rheight, n.get_x() - n.originX, n.get_y() - n.originY, n.width,
                               n.height);
        },
        acceptAny);
}

std::shared_ptr<Entity> Scene::nearestToEntity(const std::string& type, const Entity& e, bool useHitboxes) const {
    if (useHitboxes) return nearestToRect(type, e.get_x() - e.originX, e.get_y() - e.originY, e.width, e.height);
    const double ex = e.get_x() - e.originX, ey = e.get_y() - e.originY;
    return nearestIn(
        typeList(type), [&](const Entity& n) { return sq(ex - n.get_x()) + sq(ey - n.get_y()); }, acceptAny);
}

std::shared_ptr<Entity> Scene::nearestToClass(const std::string& type, const Entity& e, const EntityClass& classType,
                                              bool useHitboxes) const {
    if (useHitboxes) return nearestToRect(type, e.get_x() - e.originX, e.get_y() - e.originY, e.width, e.height);
    const double ex = e.get_x() - e.originX, ey = e.get_y() - e.originY;
    return nearestIn(
        typeList(type), [&](const Entity& n) { return sq(ex - n.get_x()) + sq(ey - n.get_y()); },
        [&](const Entity& n) { return classType.isInstance(n); });
}

std::shared_ptr<Entity> Scene::nearestToPoint(const std::string& type, double px, double py, bool useHitboxes) const {
    return nearestIn(
        typeList(type),
        [&](const Entity& n) {
            return useHitboxes ? squarePointRect(px, py, n.get_x() - n.originX, n.get_y() - n.originY, n.width,
                                                 n.height)
                               : sq(px - n.get_x()) + sq(py - n.get_y());
        },
        acceptAny);
}

double Scene::squareRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) {
    const bool overlapX = x2 + w2 > x1 && x1 + w1 > x2;
    const bool overlapY = y2 + h2 > y1 && y1 + h1 > y2;
    if (overlapX) {
        if (overlapY) return 0;
        return y1 > y2 ? sq(y1 - (y2 + h2)) : sq(y2 - (y1 + h1));
    }
    if (overlapY) return x1 > x2 ? sq(x1 - (x2 + w2)) : sq(x2 - (x1 + w1));
    if (x1 > x2) {
        if (y1 > y2) return sq(x1 - (x2 + w2)) + sq(y1 - (y2 + h2));
        return sq(x1 - (x2 + w2)) + sq(y1 + h1 - y2);
    }
    if (y1 > y2) return sq(x1 + w1 - x2) + sq(y1 - (y2 + h2));
    return sq(x1 + w1 - x2) + sq(y1 + h1 - y2);
}

double Scene::squarePointRect(double px, double py, double rx, double ry, double rw, double rh) {
    const bool inX = rx <= px && px <= rx + rw;
    const bool inY = ry <= py && py <= ry + rh;
    if (inX) {
        if (inY) return 0;
        return py > ry ? sq(py - (ry + rh)) : sq(ry - py);
    }
    if (inY) return px > rx ? sq(px - (rx + rw)) : sq(rx - px);
    if (px > rx) {
        if (py > ry) return sq(px - (rx + rw)) + sq(py - (ry + rh));
        return sq(px - (rx + rw)) + sq(py - ry);
    }
    if (py > ry) return sq(px - rx) + sq(py - (ry + rh));
    return sq(px - rx) + sq(py - ry);
}

}  // namespace rovurivo
