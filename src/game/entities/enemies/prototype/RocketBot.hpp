#pragma once
// A coded enemy that hovers ahead of the camera along the track, bobbing forward and back,
// drifts across the track, and every two seconds shows a warning line to the player and then
// fires a bullet aimed at the player. On the level's flee signal it speeds away forward along
// the track and leaves once it is out of view.

#include <memory>
#include <optional>
#include <vector>

#include "game/entities/enemies/prototype/Enemy.hpp"
#include "rovurivo/Signal.hpp"

namespace rovurivo::tweens::misc {
class Alarm;
}

namespace entities::enemies::prototype {

class RocketBot : public Enemy {
public:
    static double ADAPTATION_SPEED;
    static std::vector<std::int32_t> shootStates;

    RocketBot(const std::shared_ptr<CartesianEntity>& l, double _x, double _y);
    ~RocketBot() override;

    std::shared_ptr<rovurivo::tweens::misc::Alarm> shootTimer;
    std::optional<double> bobTimeBase;
    double baseY = 0;
    std::int32_t shootState = 0;

    void added() override;
    void removed() override;
    void update() override;
    void renderHook(rovurivo::Camera& camera) override;
    // Starts the flight.
    void flee();
    // One completion of the shooting clock.
    void shootStep();

    static void registerClass(dynamic::Registry& registry);
    static void reset();

private:
    // Takes the alarm off the engine-wide tweener and the flight off the flee signal.
    void unbind();
    rovurivo::Signal0::Callback _fleeCallback;
};

}  // namespace entities::enemies::prototype
