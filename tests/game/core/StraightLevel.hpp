#pragma once
// A straight track of a given length put under a game scene in place of its authored level: the
// flat point of track point (x, y) is then (x, y) itself.

#include <memory>

#include "game/gameContext/Level.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"

namespace gametest {

inline std::shared_ptr<gameContext::Level> straightLevel(scenes::GameScene& s, double height) {
    auto l = gameContext::Level::create();
    l->height = height;
    l->bendTransform->init_noTransform(l);
    s.level = l;
    return l;
}

}  // namespace gametest
