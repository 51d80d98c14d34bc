#pragma once
// The base of every level block: a track entity on the block layer that leaves its scene once
// the player has run past it and it is out of view.

#include <functional>
#include <memory>

#include "game/entities/BendEntity.hpp"

namespace gameContext {
class Level;
}

namespace gameContext::blocks {

class BlockEntity : public entities::BendEntity {
public:
    BlockEntity(const std::shared_ptr<Level>& l, double x = 0, double y = 0);

    void update() override;

    // The running game's player (the current game scene's), or null outside a run.
    static std::shared_ptr<rovurivo::Entity> currentPlayer();
    // Damages the player by one hit point; the player's own code installs it (it decides on
    // invincibility). Empty: contact damage does nothing.
    static std::function<void(rovurivo::Entity& player)> hurtPlayer;
};

}  // namespace gameContext::blocks
