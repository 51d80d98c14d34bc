// The bomb consumable: what one use does to the enemies and bullets, and its kind by name.

#include "game/gameContext/items/BombItem.hpp"

#include <vector>

#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/scenes/GameScene.hpp"
#include "rovurivo/ZAZ.hpp"

namespace gameContext::items {

BombItem::BombItem(InGameInventory& i) : Item("graphics/items/hud/bomb.png", i, CLASS_NAME) {}

void BombItem::activate() {
    auto scene = scenes::GameScene::get_current();
    if (!scene) return;
    std::vector<std::shared_ptr<rovurivo::Entity>> list;
    scene->getType("enemy", list);
    for (const auto& e : list) {
        // Only coded enemies take hits; a script-driven "enemy" (none the level places) is left
        // alone.
        if (auto* enemy = dynamic_cast<entities::enemies::prototype::Enemy*>(e.get())) enemy->hurt(enemy->HP);
    }
    rovurivo::ZAZ::clear(list);
    scene->getType("bullet", list);
    for (const auto& e : list)
        if (auto* s = e->get_scene()) s->remove(e);
}

void BombItem::registerKind() {
    InGameInventory::registerItemClass(CLASS_NAME, [](InGameInventory& i) { return std::make_shared<BombItem>(i); });
}

}  // namespace gameContext::items
