// The cartesian render function: moves an entity relative to the track's start for the draw
// and back.

#include "game/renderFunctions/CartesianRenderFunc.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "game/renderFunctions/RenderFuncByName.hpp"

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

// By name (the behaviour scripts): the shared members and the backups.
void CartesianRenderFunc::registerClass(dynamic::Registry& r) {
    registerRenderFunc<CartesianRenderFunc>(r, "renderFunctions.CartesianRenderFunc")
        .field("backupX", &CartesianRenderFunc::backupX)
        .field("backupY", &CartesianRenderFunc::backupY);
}

}  // namespace renderFunctions
