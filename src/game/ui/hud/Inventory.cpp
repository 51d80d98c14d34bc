// The HUD's inventory panel: armed with the player's inventory, its icons, bin and selector.

#include "game/ui/hud/Inventory.hpp"

#include <algorithm>
#include <stdexcept>

#include "game/entities/Player.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Item.hpp"
#include "rovurivo/assets/AssetCache.hpp"

namespace ui::hud {

using rovurivo::graphics::Image;

// The constructor prepares the panel picture, the selector and the notify callback, but the
// graphic is set only in arm. From then on two paths keep the panel current: notify passes
// consumables to binUpdate, which changes the bin and lays it out, and update places the selector
// from the active index.
Inventory::Inventory(double _x, double _y) : ScreenObject(_x, _y) {
    _class = "ui.hud.Inventory";
    graphics = rovurivo::graphics::Graphiclist::create();
    auto& cache = *rovurivo::assets::AssetCache::global;
    graphics->add(Image::create(cache.getAtlasRegion("graphics/hud/inventory.png")));
    itemSelector = Image::create(cache.getAtlasRegion("graphics/hud/item_selector.png"));
    itemSelector->y = 72.0;
    graphics->add(itemSelector);
    notify = [this](const std::shared_ptr<gameContext::Item>& item, bool added) {
        if (item) binUpdate(item->getGraphic(), added);
    };
}

void Inventory::arm(const entities::Player& player) {
    if (!player.inventory) throw std::runtime_error("The HUD's inventory panel needs the player's inventory");
    arm(player.inventory);
}

void Inventory::arm(const std::shared_ptr<gameContext::InGameInventory>& inventory) {
    if (!inventory) throw std::runtime_error("The HUD's inventory panel needs the player's inventory");
    // Held weakly because the inventory holds this panel as its watcher; a shared pointer here
    // would close a cycle and keep both alive.
    _inventory = inventory;
    // Registering reports the consumables already held, so the bin is filled through notify. It
    // needs a shared pointer to this panel, which does not exist yet inside the constructor.
    inventory->registerActiveItemWatcher(std::static_pointer_cast<gameContext::IWatcher>(self<Inventory>()));
    if (inventory->chargedItem) {
        if (auto g = inventory->chargedItem->getGraphic()) {
            g->x = 34.0;
            g->y = 34.0;
            graphics->add(g);
        }
    }
    set_graphic(graphics);
}

void Inventory::binUpdate(const std::shared_ptr<rovurivo::Graphic>& itemGraphic, bool added) {
    if (!itemGraphic) return;
    if (added) {
        consumableBin.push_back(itemGraphic);
        graphics->add(itemGraphic);
    } else {
        // Pointers are compared, so an icon is found only if the item gives the same graphic
        // object on removal as it gave when added.
        const auto it = std::find(consumableBin.begin(), consumableBin.end(), itemGraphic);
        if (it != consumableBin.end()) consumableBin.erase(it);
        graphics->remove(itemGraphic);
    }
    // Laying out again closes the gap: with slot 0 removed, the icon at x 56 moves to 20.
    updatePos();
}

void Inventory::updatePos() {
    for (std::size_t k = 0; k < consumableBin.size(); ++k) {
        consumableBin[k]->x = static_cast<double>(k) * 36 + 20;
        consumableBin[k]->y = 88.0;
    }
}

void Inventory::update() {
    ScreenObject::update();
    // Before arming (or once the player is gone) there is no inventory to follow.
    const auto inventory = _inventory.lock();
    if (!inventory) return;
    const std::int32_t index = inventory->activeConsumableIndex;
    // The step of 36 must match updatePos. For index 2 the selector is at x 76 and the icon at 92,
    // 16 further in, just as y 72 and 88 differ by 16. A negative index hides the selector and
    // leaves its x alone.
    if (index >= 0) itemSelector->x = index * 36 + 4;
    itemSelector->set_visible(index >= 0);
}

}  // namespace ui::hud
