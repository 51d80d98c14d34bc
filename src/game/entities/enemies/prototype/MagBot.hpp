#pragma once
// A coded enemy that homes in on the player: every 0.6 s it samples the player's position and
// in between accelerates toward that sample (moved on by the scroll since), at most 4 units
// per step on each axis, on top of the level's scroll. Running into the player hurts it by 1.

#include <memory>

#include "game/entities/enemies/prototype/Enemy.hpp"

namespace rovurivo::tweens::misc {
class Alarm;
}

namespace entities::enemies::prototype {

class MagBot : public Enemy {
public:
    static double SPEED;
    static double ACCELERATION_RATE;
    static double TARGET_UPDATE_TIME;

    MagBot(const std::shared_ptr<CartesianEntity>& l, double _x, double _y);
    ~MagBot() override;

    double targetX = 0;
    double targetY = 0;
    std::shared_ptr<rovurivo::tweens::misc::Alarm> targetTimer;
    double distanceSinceTarget = 0;
    double dx = 0;
    double dy = 0;

    void added() override;
    void removed() override;
    void update() override;
    bool moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) override;
    bool moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) override;
    // One completion of the sampling clock.
    void sample();

    static void registerClass(dynamic::Registry& registry);
    static void reset();
};

}  // namespace entities::enemies::prototype
