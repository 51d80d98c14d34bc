#pragma once
// The base of the entities an item puts into play beside the player (the soccer ball, the
// shield field, the buddy): a track entity on the player's level, made at the player's
// position plus an offset, that keeps its owner.

#include <memory>

#include "game/entities/BendEntity.hpp"

namespace entities {
class Player;
}

namespace entities::items {

class InGameItem : public BendEntity {
public:
    // Fails with "InGameItem needs its owner, the player" without a player.
    explicit InGameItem(const std::shared_ptr<Player>& _owner, double offsetX = 0.0, double offsetY = 0.0);

    // The player the item belongs to. Not owned: the player owns the inventory that owns the
    // items, and the entities live in the player's scene; null once the player is gone.
    std::shared_ptr<Player> get_owner() const { return _owner.lock(); }

private:
    std::weak_ptr<Player> _owner;
};

}  // namespace entities::items
