#pragma once
// A background decoration placed by the level graphics; it leaves its scene once it is out of
// view.

#include "game/entities/CartesianEntity.hpp"

namespace gameContext {

class StochasticEntity : public entities::CartesianEntity {
public:
    explicit StochasticEntity(std::shared_ptr<renderFunctions::BendTransform> b, double x = 0, double y = 0);
    void update() override;
};

}  // namespace gameContext
