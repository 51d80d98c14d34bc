// The shield, the charged item: its activation with the field on the player, and its end.

#include "game/gameContext/items/ShieldFieldItem.hpp"

#include <stdexcept>

#include "game/entities/items/ShieldField.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/scenes/GameScene.hpp"

namespace gameContext::items {

namespace {
std::shared_ptr<entities::Player> playerOf(InGameInventory& i) {
    auto p = std::dynamic_pointer_cast<entities::Player>(i.owner.lock());
    if (!p) throw std::runtime_error(std::string(ShieldFieldItem::CLASS_NAME) + " needs the inventory's owner, the player");
    return p;
}
}  // namespace

std::shared_ptr<ShieldFieldItem> ShieldFieldItem::create(InGameInventory& i) {
    auto item = std::make_shared<ShieldFieldItem>(i);
    playerOf(i)->registerDamageWatcher(item);
    return item;
}

ShieldFieldItem::ShieldFieldItem(InGameInventory& i)
    : ChargedItem("graphics/items/hud/shield_field.png", "graphics/items/hud/shield_field_empty.png", 40, i,
                  CLASS_NAME) {
    active = false;
    entity = std::make_shared<entities::items::ShieldField>(this, playerOf(i), SHIELD_TIME);
}

ShieldFieldItem::~ShieldFieldItem() {
    // The field may still be in a scene after the item is gone.
    if (entity) entity->parentItem = nullptr;
}

void ShieldFieldItem::activate() {
    if (charge != maxCharge) return;
    active = true;
    set_charge(0);
    if (auto scene = scenes::GameScene::get_current()) scene->add(entity);
}

void ShieldFieldItem::cancel() {
    if (auto scene = scenes::GameScene::get_current()) scene->remove(entity);
    active = false;
}

}  // namespace gameContext::items
