#pragma once
// The charged item: when its meter is full, activating it puts the shield field on the player
// for SHIELD_TIME seconds, during which the player takes no damage (it is one of the player's
// damage watchers and refuses every hit while active).

#include <memory>

#include "game/entities/Player.hpp"
#include "game/gameContext/ChargedItem.hpp"

namespace entities::items {
class ShieldField;
}

namespace gameContext::items {

class ShieldFieldItem : public ChargedItem, public entities::IDamageWatcher {
public:
    static constexpr double SHIELD_TIME = 4.0;
    static constexpr const char* CLASS_NAME = "gameContext.items.ShieldFieldItem";

    // Makes the item for the inventory and registers it with the inventory's owner as a damage
    // watcher. Fails naming what is missing when the inventory has no player.
    static std::shared_ptr<ShieldFieldItem> create(InGameInventory& i);

    explicit ShieldFieldItem(InGameInventory& i);
    ~ShieldFieldItem() override;

    bool active = false;
    // The field put into the scene at each use; the item owns it.
    std::shared_ptr<entities::items::ShieldField> entity;

    // With a full meter: the shield goes up, the meter empties, the field joins the game scene.
    void activate() override;
    // Takes the field out of the game scene and drops the shield.
    void cancel() override;
    // Whether the player may be damaged: not while the shield is up.
    bool notify() override { return !active; }
};

}  // namespace gameContext::items
