#pragma once
// A game entity in cartesian (unbent) coordinates that keeps a track transform and is drawn
// relative to the track's start point.

#include <memory>

#include "game/entities/VtEntity.hpp"

namespace dynamic {
class Registry;
}

namespace renderFunctions {
class BendTransform;
}

namespace entities {

class CartesianEntity : public VtEntity {
public:
    static void registerClass(dynamic::Registry& registry);
    explicit CartesianEntity(std::shared_ptr<renderFunctions::BendTransform> b, double x = 0, double y = 0);

    std::shared_ptr<renderFunctions::BendTransform> bendTransform;
};

}  // namespace entities
