// A track entity: its picture turned with the track, the move along the bent track scaled by
// the curvature, and its members by name.

#include "game/entities/BendEntity.hpp"

#include <cmath>
#include <stdexcept>

#include "game/entities/CartesianEntity.hpp"
#include "game/renderFunctions/BendRenderFunc.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/Convert.hpp"

namespace entities {

using rovurivo::math::Vector2;

// Places an entity on a level and bends its picture and its steps with that level's track
// transform. The level must exist at construction but is held weakly afterwards, so
// curvatureFactor, and with it moveBy, throws once the level is gone. A picture has to be set
// through set_gfx before the entity is added to a scene, because added() refuses to go on without
// one. The mirroring has no field of its own: it lives on the picture and changes with it. Scripts
// reach the same members through registerClass, which checks picture writes first.
BendEntity::BendEntity(const std::shared_ptr<CartesianEntity>& l, double x, double y) : VtEntity(x, y) {
    _class = "entities.BendEntity";
    if (!l) throw std::runtime_error("Null Object Reference");
    _level = l;
    renderFunc = std::make_shared<renderFunctions::BendRenderFunc>(l->bendTransform);
}

std::shared_ptr<rovurivo::graphics::Image> BendEntity::set_gfx(std::shared_ptr<rovurivo::graphics::Image> i) {
    gfx = i;
    set_graphic(i);
    return i;
}

bool BendEntity::get_vflip() const { return gfx && gfx->scaleY < 0; }

// The size is made positive before the sign is applied, so repeated calls do not toggle: a scaleY
// of -2 with v true becomes 2, then -2 again. Without a picture nothing is remembered and the
// result is false whatever v is.
bool BendEntity::set_vflip(bool v) {
    if (!gfx) return false;
    gfx->scaleY = std::abs(gfx->scaleY);
    gfx->scaleY = gfx->scaleY * (v ? -1 : 1);
    return v;
}

void BendEntity::added() {
    VtEntity::added();
    if (!gfx) throw std::runtime_error("gfx cannot be null for BendEntity " + get_name());
    gfx->centerOrigin();
    // Taken from the hitbox size at this moment, so width and height must be set before the entity
    // is added; a width of 64 gives an origin of 32.
    originX = num::toInt(width * 0.5);
    originY = num::toInt(height * 0.5);
}

// Finds where the normal lines at y and y + dy meet and compares two distances from that point: d1
// to the centre line, d2 to the entity's offset. With d1 = 200 and d2 = 100 the factor is log2(2 +
// 1), about 1.58, so the inner side of a bend gets a longer step.
double BendEntity::curvatureFactor(double x, double y, double dy) const {
    auto level = _level.lock();
    if (!level || !level->bendTransform) throw std::runtime_error("Null Object Reference");
    const renderFunctions::BendTransform& bt = *level->bendTransform;
    const Vector2 baseCurPos = bt.curve(y);
    const Vector2 baseNextPos = bt.curve(y + dy);
    const Vector2 baseNormal = bt.normal(y);
    const Vector2 nextNormal = bt.normal(y + dy);
    // The offset starts from the curve point at y, so x = 0 gives nextPos equal to baseCurPos, d1
    // equal to d2 and a factor of 1.
    const Vector2 nextPos{baseCurPos.x - x * nextNormal.x, baseCurPos.y - x * nextNormal.y};

    double factor = 1.0;
    // A zero cross product means parallel normals, as on a straight stretch or with dy = 0. There
    // is no single meeting point then, and the division below would be by zero.
    if (!(baseNormal.x * nextNormal.y == baseNormal.y * nextNormal.x)) {
        // Each normal line is written as a*x + b*y + c = 0, with (a, b) perpendicular to the
        // normal and c chosen so that the curve point lies on the line.
        const double a1 = baseNormal.y;
        const double b1 = -baseNormal.x;
        const double c1 = -(a1 * baseCurPos.x + b1 * baseCurPos.y);
        const double a2 = nextNormal.y;
        const double b2 = -nextNormal.x;
        const double c2 = -(a2 * baseNextPos.x + b2 * baseNextPos.y);
        Vector2 inter;
        inter.y = (a1 * c2 - a2 * c1) / (a2 * b1 - a1 * b2);
        if (a2 != 0) {
            inter.x = -(b2 * inter.y + c2) / a2;
        } else {
            // a1 cannot be zero here as well: with both zero the normals would be parallel and
            // this branch would not be reached.
            inter.x = -(b1 * inter.y + c1) / a1;
        }
        const double d1 = std::sqrt((inter.x - baseCurPos.x) * (inter.x - baseCurPos.x) +
                                    (inter.y - baseCurPos.y) * (inter.y - baseCurPos.y));
        const double d2 =
            std::sqrt((inter.x - nextPos.x) * (inter.x - nextPos.x) + (inter.y - nextPos.y) * (inter.y - nextPos.y));
        const double f = std::log(d1 / d2 + 1) / std::log(2.0);
        // d2 = 0 makes the quotient infinite, or not a number when d1 is 0 too; the factor then
        // stays 1.
        if (std::isfinite(f)) factor = f;
    }
    return factor;
}

// The factor is worked out once, from the position before the move and the uncorrected dy. A dy of
// 10 with a factor of 1.5 moves the entity 15 along the track.
void BendEntity::moveBy(double dx, double dy, const rovurivo::SolidType& solidType, bool sweep) {
    const double factor = curvatureFactor(get_x(), get_y(), dy);
    VtEntity::moveBy(dx, dy * factor, solidType, sweep);
}


// By name (the enemy behaviour scripts).
void BendEntity::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    using dynamic::Dynamic;
    r.klass<BendEntity>("entities.BendEntity")
        .extends("entities.VtEntity")
        .factory([](Args a) {
            return std::make_shared<BendEntity>(dynamic::arg(a, 0).asObject<CartesianEntity>(),
                                                dynamic::arg(a, 1).toFloat(), dynamic::arg(a, 2).toFloat());
        })
        .property("gfx", [](BendEntity& e) { return e.gfx; },
                  [](BendEntity& e, const Dynamic& v) {
                      // The conversion gives an empty pointer for null and for a value of another
                      // kind alike, so isNull tells a deliberate removal from a wrong argument.
                      auto image = v.asObject<rovurivo::graphics::Image>();
                      if (!image && !v.isNull())
                          throw std::invalid_argument("expected a rovurivo.graphics.Image or null, not " + v.toString());
                      // An entity in a scene is drawn with its graphic at every frame, as added() requires.
                      if (!image && e.get_scene())
                          throw std::invalid_argument("gfx cannot be null for BendEntity " + e.get_name());
                      e.set_gfx(std::move(image));
                  })
        .field("alive", &BendEntity::alive)
        .property("vflip", &BendEntity::get_vflip, &BendEntity::set_vflip)
        .property("level", [](BendEntity& e) { return e.get_level(); })
        .method("added", &BendEntity::added)
        .method("moveBy", [](BendEntity& e, double dx, double dy, const Dynamic& solid, bool sweep) {
            // Stays at its default when the script passes neither a string nor an array.
            rovurivo::SolidType types;
            if (auto s = solid.stringPtr())
                types = rovurivo::SolidType(*s);
            else if (solid.isArray())
                types = rovurivo::SolidType(dynamic::Convert<std::vector<std::string>>::from(solid));
            e.moveBy(dx, dy, types, sweep);
        });
}

}  // namespace entities
