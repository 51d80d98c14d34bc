// The item base: its inventory, the player that holds it and its icon.

#include "game/gameContext/Item.hpp"

#include "game/entities/Player.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace gameContext {

Item::Item(const std::string& path, InGameInventory& i, std::string className) : _class(std::move(className)) {
    // Weak, because the inventory owns its items and a shared pointer back would keep both alive
    // for good. weak_from_this gives an empty pointer, not an exception, for an inventory without
    // a shared owner.
    inventory = i.weak_from_this();
    hud_img = rovurivo::graphics::Image::create(rovurivo::assets::AssetCache::global->getAtlasRegion(path, false));
    hud_img->centerOrigin();
}

std::shared_ptr<entities::Player> Item::get_player() const {
    const auto i = inventory.lock();
    // Null also when the owner is gone or is some entity other than a Player.
    return i ? std::dynamic_pointer_cast<entities::Player>(i->owner.lock()) : nullptr;
}

std::shared_ptr<rovurivo::Graphic> Item::getGraphic() { return hud_img; }

}  // namespace gameContext
