#pragma once
// A coded enemy that drifts forward along the track at half the level speed and fires two
// opposed lasers from itself in a fixed cycle driven by a looping alarm: quiet, a warning of
// two shrinking arcs where the beams will appear, two lasers, then two more on top of them.

#include <memory>
#include <optional>
#include <vector>

#include "game/entities/enemies/prototype/Enemy.hpp"

namespace rovurivo::tweens::misc {
class Alarm;
}
namespace entities::projectiles::prototype {
class Laser;
}

namespace entities::enemies::prototype {

class BeamBot : public Enemy {
public:
    static std::vector<std::int32_t> shootStates;

    // interval: seconds of one half cycle times two (the alarm's period is half of it); a
    // negative interval fails here, when the level is built, naming the bot's position.
    BeamBot(const std::shared_ptr<CartesianEntity>& l, double _x, double _y, double interval,
            std::optional<double> _angle = std::nullopt);
    ~BeamBot() override;

    bool shooting = false;
    double shootTime = 0;
    std::shared_ptr<rovurivo::tweens::misc::Alarm> shootTimer;
    double angle = 0;
    double screenAngle = 0;
    std::vector<std::shared_ptr<projectiles::prototype::Laser>> lasers;
    std::int32_t shootState = 0;

    void added() override;
    void removed() override;
    void update() override;
    void renderHook(rovurivo::Camera& camera) override;
    // One completion of the alarm.
    void shootStep();

    static void registerClass(dynamic::Registry& registry);
    static void reset();

private:
    void removeLasers();
};

}  // namespace entities::enemies::prototype
