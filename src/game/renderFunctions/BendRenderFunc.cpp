// The bent render function: moves an entity to its bent screen position for the draw and back.

#include "game/renderFunctions/BendRenderFunc.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "game/renderFunctions/RenderFuncByName.hpp"

#include "game/entities/BendEntity.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace renderFunctions {

namespace {
entities::BendEntity& asBend(entities::VtEntity& e) {
    auto* b = dynamic_cast<entities::BendEntity*>(&e);
    if (!b) throw std::runtime_error("Invalid Cast");
    return *b;
}
}  // namespace

// The backups hold one entity at a time, so each call must be matched by postRender before the
// next entity is prepared.
void BendRenderFunc::preRender(entities::VtEntity& _e) {
    entities::BendEntity& e = asBend(_e);
    const double x = e.get_x();
    const double y = e.get_y();
    backupX = x;
    backupY = y;
    if (!e.gfx || !axisDef) throw std::runtime_error("Null Object Reference");
    backupAngle = e.gfx->angle;

    // Both lookups come before the first set_x, so a transform that throws leaves the entity where
    // it was.
    const auto p = axisDef->frenetToScreen(x, y);
    const auto n = axisDef->normal(y);
    const double dbx = -n.x;
    const double dby = -n.y;
    e.set_x(p.x);
    e.set_y(p.y);

    // Angle of the across-track axis, negated and wrapped to 0..360: a tangent of (0, 1) gives 0,
    // (1, 0) gives 90 and (-1, 0) gives 270. The view rotation comes off after the wrap, so the
    // result can be negative.
    double a = std::atan2(dby, dbx) * (-180 / std::numbers::pi);
    if (a < 0) a = a + 360;
    a = a - axisDef->angle * (180 / std::numbers::pi);

    const double old = e.gfx->angle;
    // The hook receives only the track's turn, without the picture's own angle, and its result
    // replaces that turn.
    const double h = e.angleHook ? e.angleHook(a) : a;
    e.gfx->angle = old + h;
}

void BendRenderFunc::postRender(entities::VtEntity& _e) {
    entities::BendEntity& e = asBend(_e);
    e.set_x(backupX);
    e.set_y(backupY);
    // The picture may be gone by now, and the position is restored regardless.
    if (e.gfx) e.gfx->angle = backupAngle;
}

// By name (the behaviour scripts): the shared members and the backups.
void BendRenderFunc::registerClass(dynamic::Registry& r) {
    registerRenderFunc<BendRenderFunc>(r, "renderFunctions.BendRenderFunc")
        .field("backupX", &BendRenderFunc::backupX)
        .field("backupY", &BendRenderFunc::backupY)
        .field("backupAngle", &BendRenderFunc::backupAngle);
}

}  // namespace renderFunctions
