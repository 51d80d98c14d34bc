#include "game/entities/CartesianEntity.hpp"

#include "game/renderFunctions/BendTransform.hpp"
#include "game/renderFunctions/CartesianRenderFunc.hpp"

namespace entities {

CartesianEntity::CartesianEntity(std::shared_ptr<renderFunctions::BendTransform> b, double x, double y)
    : VtEntity(x, y) {
    _class = "entities.CartesianEntity";
    bendTransform = std::move(b);
    renderFunc = std::make_shared<renderFunctions::CartesianRenderFunc>(bendTransform);
}

}  // namespace entities
