#pragma once
// The player's kick: ten frames of the kick effect at 0.7 of the frame rate, 40 px ahead of
// the player; for its 16 updates it hurts the enemies it overlaps, kicks the kickable things
// strongly and breaks breakthrough blocks, then removes itself.

#include "game/entities/attacks/PlayerAttack.hpp"

namespace entities::attacks {

class MainAttack : public PlayerAttack {
public:
    MainAttack(const std::shared_ptr<CartesianEntity>& _level, double _x, double _y,
               const std::shared_ptr<Player>& _player);

    void added() override;
    void update() override;
    void hurtThisGuy(rovurivo::Entity* hit) override;
};

}  // namespace entities::attacks
