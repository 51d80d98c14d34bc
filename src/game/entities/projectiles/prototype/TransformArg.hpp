#pragma once
// The track transform given by name as the first argument of a projectile: the transform
// itself, or a level (any CartesianEntity), whose transform is used.

#include <memory>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/renderFunctions/BendTransform.hpp"

namespace entities::projectiles::prototype {

inline std::shared_ptr<renderFunctions::BendTransform> transformArg(const dynamic::Dynamic& v) {
    if (auto b = v.asObject<renderFunctions::BendTransform>()) return b;
    if (auto l = v.asObject<CartesianEntity>()) return l->bendTransform;
    return nullptr;
}

}  // namespace entities::projectiles::prototype
