#pragma once
// The base of the enemies whose behaviour is written in code (rocket bot, mag bot, beam bot):
// collision type "enemy", hit points with a damage guard during which hits are ignored and the
// picture flashes red, death by leaving the scene, an optional entry motion along a quadratic
// curve, an optional life time that raises `leaving`, and the `telling` flag whose time stamp
// `tellBase` times the warnings of the subclasses.
//
// Every time value here is the wall clock: the platform's millisecond clock in seconds, not
// scaled by the engine's rate and running on while the engine is paused.
//
// The player and its attacks find a coded enemy by the type "enemy" and reach it through this
// class (hurt, switchHurts, HP).

#include <memory>
#include <optional>

#include "dynamic/Dynamic.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/entities/IKickable.hpp"

namespace dynamic {
class Registry;
}
namespace rovurivo::tweens::motion {
class QuadMotion;
}

namespace entities::enemies::prototype {

class Enemy : public BendEntity, public IKickable {
public:
    // Seconds after a hit that counted during which further hits are ignored.
    static double DAMAGE_FLASH_SECONDS;

    // path: a record {startX, startY, controlX, controlY, endX, endY, duration} of offsets from
    // the position at the time the enemy is added, or null for none.
    Enemy(const std::shared_ptr<CartesianEntity>& l, double _x, double _y,
          const dynamic::Dynamic& path = dynamic::Dynamic());
    ~Enemy() override;

    std::shared_ptr<rovurivo::tweens::motion::QuadMotion> spawnPath;
    double backupX = 0;
    double backupY = 0;
    double HP = 1.0;
    std::optional<double> lifeTime;
    double timeBase = 0;
    bool leaving = false;
    bool telling = false;
    double tellBase = 0;
    bool switchHurts = true;
    double showDamageBase = 0;

    // The wall clock in seconds.
    static double now();

    void added() override;
    void update() override;

    bool get_invulnerable() const;
    // Ignored while invulnerable; otherwise HP drops by damage, a new guard window starts and
    // the enemy dies at 0 or below.
    void hurt(double damage);
    // Leaves the scene (deferred) and cancels the entry motion.
    void die();
    // A kick is a hit of the player's kick damage; its arguments make no difference.
    void kick(const rovurivo::math::Vector2& origin, bool strong) override;

    // "entities.enemies.prototype.Enemy" and the interface "gameContext.IKickable".
    static void registerClass(dynamic::Registry& registry);
    // The class constant at its start value.
    static void reset();

private:
    void pathStep();
};

}  // namespace entities::enemies::prototype
