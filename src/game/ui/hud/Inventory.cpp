#include "game/ui/hud/Inventory.hpp"

#include <algorithm>

#include "rovurivo/assets/AssetCache.hpp"

namespace ui::hud {

using rovurivo::graphics::Image;

Inventory::Inventory(double _x, double _y) : ScreenObject(_x, _y) {
    _class = "ui.hud.Inventory";
    graphics = rovurivo::graphics::Graphiclist::create();
    auto& cache = *rovurivo::assets::AssetCache::global;
    graphics->add(Image::create(cache.getAtlasRegion("graphics/hud/inventory.png")));
    itemSelector = Image::create(cache.getAtlasRegion("graphics/hud/item_selector.png"));
    itemSelector->y = 72.0;
    graphics->add(itemSelector);
}

void Inventory::arm(std::function<std::int32_t()> activeIndex, const std::function<void()>& registerWatcher,
                    const std::shared_ptr<rovurivo::Graphic>& chargedGraphic) {
    activeConsumableIndex = std::move(activeIndex);
    if (registerWatcher) registerWatcher();
    if (chargedGraphic) {
        chargedGraphic->x = 34.0;
        chargedGraphic->y = 34.0;
        graphics->add(chargedGraphic);
    }
    graphic = graphics;
}

void Inventory::notify(const std::shared_ptr<rovurivo::Graphic>& itemGraphic, bool added) {
    if (!itemGraphic) return;
    if (added) {
        consumableBin.push_back(itemGraphic);
        graphics->add(itemGraphic);
    } else {
        const auto it = std::find(consumableBin.begin(), consumableBin.end(), itemGraphic);
        if (it != consumableBin.end()) consumableBin.erase(it);
        graphics->remove(itemGraphic);
    }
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
    // Before arming there is no inventory to follow: the selector stays as it is.
    if (!activeConsumableIndex) return;
    const std::int32_t index = activeConsumableIndex();
    if (index >= 0) itemSelector->x = index * 36 + 4;
    itemSelector->set_visible(index >= 0);
}

}  // namespace ui::hud
