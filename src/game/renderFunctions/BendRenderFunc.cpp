#include "game/renderFunctions/BendRenderFunc.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "dynamic/Registry.hpp"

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

void BendRenderFunc::preRender(entities::VtEntity& _e) {
    entities::BendEntity& e = asBend(_e);
    const double x = e.get_x();
    const double y = e.get_y();
    backupX = x;
    backupY = y;
    if (!e.gfx || !axisDef) throw std::runtime_error("Null Object Reference");
    backupAngle = e.gfx->angle;

    const auto p = axisDef->frenetToScreen(x, y);
    const auto n = axisDef->normal(y);
    const double dbx = -n.x;
    const double dby = -n.y;
    e.set_x(p.x);
    e.set_y(p.y);

    double a = std::atan2(dby, dbx) * (-180 / std::numbers::pi);
    if (a < 0) a = a + 360;
    a = a - axisDef->angle * (180 / std::numbers::pi);

    const double old = e.gfx->angle;
    const double h = e.angleHook ? e.angleHook(a) : a;
    e.gfx->angle = old + h;
}

void BendRenderFunc::postRender(entities::VtEntity& _e) {
    entities::BendEntity& e = asBend(_e);
    e.set_x(backupX);
    e.set_y(backupY);
    if (e.gfx) e.gfx->angle = backupAngle;
}

// By name (the behaviour scripts). The entity handed to preRender and postRender must be a
// game entity; null is a missing object.
void BendRenderFunc::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    using dynamic::Dynamic;
    r.interfaceType("renderFunctions.IRenderFunc");
    auto entity = [](Args a) -> entities::VtEntity& {
        const Dynamic& v = dynamic::arg(a, 0);
        if (v.isNull()) throw std::runtime_error("Null Object Reference");
        auto e = v.asObject<entities::VtEntity>();
        if (!e) throw std::runtime_error("Invalid Cast");
        return *e;
    };
    r.klass<BendRenderFunc>("renderFunctions.BendRenderFunc")
        .implements("renderFunctions.IRenderFunc")
        .factory([](Args a) {
            return std::make_shared<BendRenderFunc>(dynamic::arg(a, 0).asObject<BendTransform>());
        })
        // Only a track transform is kept; anything else leaves the function without one.
        .field("axisDef", &BendRenderFunc::axisDef, dynamic::nullOnMismatch)
        .field("backupX", &BendRenderFunc::backupX)
        .field("backupY", &BendRenderFunc::backupY)
        .field("backupAngle", &BendRenderFunc::backupAngle)
        .method("preRender", [entity](BendRenderFunc& f, Args a) -> Dynamic {
            f.preRender(entity(a));
            return {};
        })
        .method("postRender", [entity](BendRenderFunc& f, Args a) -> Dynamic {
            f.postRender(entity(a));
            return {};
        });
}

}  // namespace renderFunctions
