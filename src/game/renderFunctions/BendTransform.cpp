// The track transform: set up over a level's curve or straight, and the conversions between
// track, cartesian and screen coordinates; its members by name.

#include "game/renderFunctions/BendTransform.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "game/entities/CartesianEntity.hpp"
#include "num/Numbers.hpp"
#include "game/gameContext/Level.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/ZAZ.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/Convert.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/ByName.hpp"

namespace renderFunctions {

using rovurivo::math::Vector2;


void BendTransform::init(const std::shared_ptr<rovurivo::Entity>& level, std::int32_t steps,
                         const std::vector<Vector2>& points) {
    if (!level) throw std::runtime_error("Null Object Reference");
    const double h = level->get_height();
    if (!(h > 0)) throw std::runtime_error("BendTransform.init : the level height must be positive");
    auto curve = std::make_shared<DiscreteBezier>(points, steps);
    // Control points that all (nearly) coincide give no direction to lay a track along.
    if (!(curve->curveLength > 1e-9)) {
        throw std::runtime_error("BendTransform.init : the track's control points give a curve of no length");
    }
    curve->scale(h);
    _level = level;
    discreteBezier = std::move(curve);
}

void BendTransform::init_noTransform(const std::shared_ptr<rovurivo::Entity>& level) {
    if (!level) throw std::runtime_error("Null Object Reference");
    const std::int32_t steps = num::add(num::toInt(level->get_height() / get_screenDiagonal()), 1);
    init(level, steps, {Vector2{0, 0}, Vector2{0, 1}});
}

double BendTransform::height() const {
    auto level = _level.lock();
    if (!level || !discreteBezier) throw std::runtime_error("Null Object Reference");
    return level->get_height();
}

Vector2 BendTransform::curve(double y) const {
    const double h = height();
    return discreteBezier->curve(y / h);
}

Vector2 BendTransform::tangent(double y) const {
    const double h = height();
    return discreteBezier->dcurve(y / h);
}

Vector2 BendTransform::normal(double y) const {
    const Vector2 t = tangent(y);
    return Vector2{-t.y, t.x};
}

Vector2 BendTransform::frenetToScreen(double x, double y) const {
    const Vector2 c = curve(y);
    const Vector2 n = normal(y);
    return Vector2{c.x + n.x * -x, c.y + n.y * -x};
}

Vector2 BendTransform::cartesianToScreen(double x, double y) const {
    const Vector2 s = curve(0);
    return Vector2{x + s.x, y + s.y};
}

Vector2 BendTransform::frenetToCartesian(double x, double y) const {
    const Vector2 c = curve(y);
    const Vector2 n = normal(y);
    const Vector2 s = curve(0);
    return Vector2{(c.x + n.x * -x) - s.x, (c.y + n.y * -x) - s.y};
}

double BendTransform::frenetAngleToCartesian(double a, double y) const {
    const Vector2 t = tangent(y);
    double d = std::atan2(t.y, t.x) * (-180 / std::numbers::pi);
    if (d < 0) d = d + 360;
    return d + a;
}

std::shared_ptr<BendTransform> BendTransform::get_current() {
    auto level = gameContext::Level::get_current();
    return level ? level->bendTransform : nullptr;
}

double BendTransform::get_screenDiagonal() {
    using rovurivo::ZAZ;
    return std::sqrt(ZAZ::halfHeight * ZAZ::halfHeight + ZAZ::halfWidth * ZAZ::halfWidth);
}


namespace {

// The level argument of an operation by name: a level (an entity in flat coordinates that owns
// a transform) or null, which fails as a missing object does; anything else is refused.
std::shared_ptr<rovurivo::Entity> levelArg(const dynamic::Dynamic& v, const char* op) {
    auto level = v.asObject<entities::CartesianEntity>();
    if (!level && !v.isNull()) throw dynamic::Error(std::string("BendTransform.") + op + ": argument 1 is not a level");
    return level;
}

// A track of n samples is n points worked out and kept: from a script, a step each, charged
// before they are made, as a curve made by name is.
void chargeSamples(std::int32_t steps) {
    if (steps > 0) hscript::chargeHostWork(std::uint64_t(steps) + 1);
}

}  // namespace

// By name (the enemy behaviour scripts): points cross as {x, y} records.
void BendTransform::registerClass(dynamic::Registry& r) {
    using dynamic::Dynamic;
    using rovurivo::byname::pointRecord;
    r.klass<BendTransform>("renderFunctions.BendTransform")
        .factory([](dynamic::Args) { return std::make_shared<BendTransform>(); })
        .field("angle", &BendTransform::angle)
        // Only a curve is kept; anything else leaves the transform without one, so its queries
        // fail with "Null Object Reference" as before init.
        .field("discreteBezier", &BendTransform::discreteBezier, dynamic::nullOnMismatch)
        // The transform describes one level's track: a level (an entity in flat coordinates
        // that owns a transform) or null, nothing else.
        .property("level", [](BendTransform& b) { return b.get_level(); },
                  [](BendTransform& b, const Dynamic& v) {
                      auto level = v.asObject<entities::CartesianEntity>();
                      if (!level && !v.isNull()) throw std::invalid_argument("not a level");
                      b._level = level;
                  })
        .method("init",
                [](BendTransform& b, const Dynamic& level, std::int32_t steps, const Dynamic& points) {
                    auto l = levelArg(level, "init");
                    std::vector<Vector2> pts;
                    if (!points.isNull()) {
                        std::vector<Dynamic> items;
                        if (!dynamic::listItems(points, items))
                            throw dynamic::Error("BendTransform.init: argument 3 is not a list of points");
                        for (const Dynamic& p : items) pts.push_back(rovurivo::byname::pointOf(p));
                    }
                    chargeSamples(steps);
                    b.init(l, steps, pts);
                })
        .method("init_noTransform",
                [](BendTransform& b, const Dynamic& level) {
                    auto l = levelArg(level, "init_noTransform");
                    if (l) chargeSamples(num::add(num::toInt(l->get_height() / get_screenDiagonal()), 1));
                    b.init_noTransform(l);
                })
        .method("curve", [](BendTransform& b, double y) { return pointRecord(b.curve(y)); })
        .method("tangent", [](BendTransform& b, double y) { return pointRecord(b.tangent(y)); })
        .method("normal", [](BendTransform& b, double y) { return pointRecord(b.normal(y)); })
        .method("frenetToScreen", [](BendTransform& b, double x, double y) { return pointRecord(b.frenetToScreen(x, y)); })
        .method("cartesianToScreen",
                [](BendTransform& b, double x, double y) { return pointRecord(b.cartesianToScreen(x, y)); })
        .method("frenetToCartesian",
                [](BendTransform& b, double x, double y) { return pointRecord(b.frenetToCartesian(x, y)); })
        .method("frenetAngleToCartesian", &BendTransform::frenetAngleToCartesian)
        .staticProperty("current", [] { return get_current(); })
        .staticProperty("screenDiagonal", [] { return get_screenDiagonal(); });
}

}  // namespace renderFunctions
