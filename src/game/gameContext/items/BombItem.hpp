#pragma once
// The bomb consumable: every enemy of the game scene takes a hit of its own hit points, and every
// bullet leaves the scene.

#include <memory>

#include "game/gameContext/Item.hpp"

namespace gameContext::items {

class BombItem : public Item {
public:
    static constexpr const char* CLASS_NAME = "gameContext.items.BombItem";

    explicit BombItem(InGameInventory& i);

    // Hurts every "enemy" of the current game scene by its hit points (an enemy still flashing from
    // a recent hit keeps them), then removes every "bullet".
    void activate() override;

    // Makes the kind known to the inventory by its full name (streak rewards and checkpoint
    // records name it).
    static void registerKind();
};

}  // namespace gameContext::items
