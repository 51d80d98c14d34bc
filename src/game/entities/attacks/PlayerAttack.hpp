#pragma once
// A short-lived hit area the player puts on the track: an animated strip picture under
// "graphics/attacks/", optionally held at a fixed offset from the player, that hands every
// enemy it overlaps to hurtThisGuy in each update.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/entities/BendEntity.hpp"

namespace rovurivo::graphics {
class Spritemap;
}

namespace entities {
class Player;
}

namespace entities::attacks {

class PlayerAttack : public BendEntity {
public:
    PlayerAttack(const std::shared_ptr<CartesianEntity>& _level, double _x, double _y,
                 const std::shared_ptr<Player>& _player, const std::string& _sprite, std::int32_t _width,
                 std::int32_t _height, bool _lock);

    // Not owned: the attack lives inside the player's scene and never outlives the run.
    std::weak_ptr<Player> player;
    bool lockActivated = false;
    double lockX = 0.0;
    double lockY = 0.0;
    std::shared_ptr<rovurivo::graphics::Spritemap> sprite;
    // Scratch list of the collision queries, emptied after every pass.
    std::vector<std::shared_ptr<rovurivo::Entity>> collidedWith;

    void update() override;
    // `hit` is an enemy the attack overlaps (null for a kind it cannot hurt); nothing here.
    virtual void hurtThisGuy(rovurivo::Entity* hit);
};

}  // namespace entities::attacks
