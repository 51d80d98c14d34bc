#include "game/renderFunctions/CartesianRenderFunc.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"

#include "game/entities/VtEntity.hpp"
#include "game/renderFunctions/BendTransform.hpp"

namespace renderFunctions {

void CartesianRenderFunc::preRender(entities::VtEntity& e) {
    if (!axisDef) throw std::runtime_error("Null Object Reference");
    backupX = e.get_x();
    backupY = e.get_y();
    const auto p = axisDef->cartesianToScreen(backupX, backupY);
    e.set_x(p.x);
    e.set_y(p.y);
}

void CartesianRenderFunc::postRender(entities::VtEntity& e) {
    e.set_x(backupX);
    e.set_y(backupY);
}

// By name (the behaviour scripts). The entity handed to preRender and postRender must be a
// game entity; null is a missing object.
void CartesianRenderFunc::registerClass(dynamic::Registry& r) {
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
    r.klass<CartesianRenderFunc>("renderFunctions.CartesianRenderFunc")
        .implements("renderFunctions.IRenderFunc")
        .factory([](Args a) {
            return std::make_shared<CartesianRenderFunc>(dynamic::arg(a, 0).asObject<BendTransform>());
        })
        // Only a track transform is kept; anything else leaves the function without one.
        .field("axisDef", &CartesianRenderFunc::axisDef, dynamic::nullOnMismatch)
        .field("backupX", &CartesianRenderFunc::backupX)
        .field("backupY", &CartesianRenderFunc::backupY)
        .method("preRender", [entity](CartesianRenderFunc& f, Args a) -> Dynamic {
            f.preRender(entity(a));
            return {};
        })
        .method("postRender", [entity](CartesianRenderFunc& f, Args a) -> Dynamic {
            f.postRender(entity(a));
            return {};
        });
}

}  // namespace renderFunctions
