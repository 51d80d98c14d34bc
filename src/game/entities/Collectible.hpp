#pragma once
// A pickup on the track. Touching it raises the run's streak once; when the player runs more
// than two tiles past it untaken, the streak is cancelled (once). It wobbles on a small ellipse
// around its placed position, and leaves the scene once the player is past it and it is out
// of view, as the level's blocks do.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/entities/BendEntity.hpp"

namespace entities {

class Collectible : public BendEntity {
public:
    explicit Collectible(const std::shared_ptr<CartesianEntity>& l, double x = 0.0, double y = 0.0, bool _vflip = false);

    double mainX = 0.0;
    double mainY = 0.0;
    double stateX = 0.0;
    double stateY = 0.0;
    std::int32_t rotDirection = 1;
    bool missed = false;

    // Taken by the player: the streak goes up once, the collectible leaves its scene.
    void pickup();
    void update() override;
};

}  // namespace entities
