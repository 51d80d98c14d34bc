// The cartesian entity's construction and its members by name.

#include "game/entities/CartesianEntity.hpp"

#include <stdexcept>

#include "game/renderFunctions/BendTransform.hpp"
#include "game/renderFunctions/CartesianRenderFunc.hpp"
#include "dynamic/Registry.hpp"

namespace entities {

CartesianEntity::CartesianEntity(std::shared_ptr<renderFunctions::BendTransform> b, double x, double y)
    : VtEntity(x, y) {
    _class = "entities.CartesianEntity";
    bendTransform = std::move(b);
    renderFunc = std::make_shared<renderFunctions::CartesianRenderFunc>(bendTransform);
}


// By name (the enemy behaviour scripts).
void CartesianEntity::registerClass(dynamic::Registry& r) {
    using dynamic::Args;
    r.klass<CartesianEntity>("entities.CartesianEntity")
        .extends("entities.VtEntity")
        .factory([](Args a) {
            return std::make_shared<CartesianEntity>(dynamic::arg(a, 0).asObject<renderFunctions::BendTransform>(),
                                                     dynamic::arg(a, 1).toFloat(), dynamic::arg(a, 2).toFloat());
        })
        // The track every entity on it is drawn through: replaced by another, never taken away.
        .property("bendTransform", [](CartesianEntity& e) { return e.bendTransform; },
                  [](CartesianEntity& e, std::shared_ptr<renderFunctions::BendTransform> v) {
                      if (!v) throw std::invalid_argument("it must not be null");
                      e.bendTransform = std::move(v);
                  });
}

}  // namespace entities
