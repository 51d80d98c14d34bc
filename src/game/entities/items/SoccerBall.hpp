#pragma once
// The soccer ball a soccer-ball item brings in just ahead of the player. It falls toward the
// player's gravity side, rolls and slows along the track and spins; the player's body kicks it
// plainly and the kick attack strongly (a strong kick sets it flaming). A kicked ball hurts
// the enemies it meets, every ball sets off mines, spikes and incinerators destroy it, and a
// ball out of view behind the player leaves the scene.

#include <cstdint>
#include <memory>

#include "game/entities/IKickable.hpp"
#include "game/entities/items/InGameItem.hpp"

namespace entities::items {

class SoccerBall : public InGameItem, public IKickable {
public:
    static constexpr double GRAVITY = 0.5;
    static constexpr double KICK_STRENGTH = 15.0;
    static constexpr double KICK_DAMAGE = 1.0;
    static constexpr double KICK_MULTIPLIER = 10.0;

    explicit SoccerBall(const std::shared_ptr<Player>& _owner);

    bool kicked = false;
    double dx = 0.0;
    double dy = 0.0;
    double da = 0.0;
    bool flaming = false;
    bool isGrounded = false;

    // The slow-down along the track per step: 1.5 on the ground, 0.1 in the air.
    double get_DECEL() const { return isGrounded ? 1.5 : 0.1; }
    // The owner's gravity side (+1 when the owner is gone).
    std::int32_t get_direction() const;

    void kick(const rovurivo::math::Vector2& origin, bool strong) override;
    void update() override;
    bool moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) override;
    bool moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) override;

private:
    void leave();
    // A kicked ball hurts an enemy by `damage` and comes loose; any ball bounces off it.
    void meetEnemy(rovurivo::Entity& e, double damage);
};

}  // namespace entities::items
