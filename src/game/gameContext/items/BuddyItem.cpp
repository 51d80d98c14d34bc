// The buddy consumable: each use brings in a buddy; its kind by name.

#include "game/gameContext/items/BuddyItem.hpp"

#include "game/entities/items/Buddy.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/scenes/GameScene.hpp"

namespace gameContext::items {

BuddyItem::BuddyItem(InGameInventory& i) : Item("graphics/items/hud/buddy.png", i, CLASS_NAME) {}

void BuddyItem::activate() {
    auto scene = scenes::GameScene::get_current();
    auto player = get_player();
    if (scene && player) scene->add(std::make_shared<entities::items::Buddy>(player));
}

void BuddyItem::registerKind() {
    InGameInventory::registerItemClass(CLASS_NAME, [](InGameInventory& i) { return std::make_shared<BuddyItem>(i); });
}

}  // namespace gameContext::items
