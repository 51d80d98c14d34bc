#pragma once
// The base of every level block: a track entity on the block layer that leaves its scene once
// the player has run past it and it is out of view.

#include <memory>

#include "game/entities/BendEntity.hpp"

namespace gameContext {
class Level;
}
namespace entities {
class Player;
}

namespace gameContext::blocks {

class BlockEntity : public entities::BendEntity {
public:
    BlockEntity(const std::shared_ptr<Level>& l, double x = 0, double y = 0);

    void update() override;

    // The running game's player (the current game scene's), or null outside a run.
    static std::shared_ptr<entities::Player> currentPlayer();
};

}  // namespace gameContext::blocks
