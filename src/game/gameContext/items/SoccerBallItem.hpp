#pragma once
// The soccer-ball consumable: each use brings a new soccer ball into play beside the player.

#include <memory>

#include "game/gameContext/Item.hpp"

namespace gameContext::items {

class SoccerBallItem : public Item {
public:
    static constexpr const char* CLASS_NAME = "gameContext.items.SoccerBallItem";

    explicit SoccerBallItem(InGameInventory& i);

    // Adds a new soccer ball, owned by the inventory's player, to the current game scene.
    void activate() override;

    // Makes the kind known to the inventory by its full name (streak rewards and checkpoint
    // records name it).
    static void registerKind();
};

}  // namespace gameContext::items
