#pragma once
// The buddy consumable: each use brings in a new buddy that circles the player and shoots at nearby
// enemies for a while.

#include <memory>

#include "game/gameContext/Item.hpp"

namespace gameContext::items {

class BuddyItem : public Item {
public:
    static constexpr const char* CLASS_NAME = "gameContext.items.BuddyItem";

    explicit BuddyItem(InGameInventory& i);

    // Adds a new buddy, owned by the inventory's player, to the current game scene.
    void activate() override;

    // Makes the kind known to the inventory by its full name (streak rewards and checkpoint
    // records name it).
    static void registerKind();
};

}  // namespace gameContext::items
