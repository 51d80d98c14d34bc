#pragma once
// Small stand-ins for the game's level: a flat-coordinate entity of a given height that owns
// a track transform, as the level does.

#include <memory>
#include <vector>

#include "game/entities/CartesianEntity.hpp"
#include "game/renderFunctions/BendTransform.hpp"

namespace tracktest {

using rovurivo::math::Vector2;

inline std::shared_ptr<entities::CartesianEntity> makeLevel(int height, const std::vector<Vector2>& points,
                                                           int steps = 1000) {
    auto bt = std::make_shared<renderFunctions::BendTransform>();
    auto level = std::make_shared<entities::CartesianEntity>(bt);
    level->height = height;
    if (points.empty()) {
        bt->init_noTransform(level);
    } else {
        bt->init(level, steps, points);
    }
    return level;
}

}  // namespace tracktest
