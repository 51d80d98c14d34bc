// The shield field: its place on the player and the end of its life time.

#include "game/entities/items/ShieldField.hpp"

#include "game/entities/Player.hpp"
#include "game/gameContext/items/ShieldFieldItem.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace entities::items {

// Keeps an animated picture on the owner until its time is up. The constructor prepares sprite and
// box once, added() starts the clock, and update() follows the owner and ends the field.
double ShieldField::now() { return platform::Lib::getTimer() / 1000.0; }

ShieldField::ShieldField(gameContext::items::ShieldFieldItem* parent, const std::shared_ptr<Player>& p,
                         double _lifeTime)
    : InGameItem(p) {
    _class = "entities.items.ShieldField";
    parentItem = parent;
    lifeTime = _lifeTime;
    sprite = rovurivo::graphics::Spritemap::create(
        rovurivo::assets::AssetCache::global->getTileAtlas("graphics/items/shield_field.png", false), 96, 96);
    sprite->playFrames({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 40, true);
    set_gfx(sprite);
    setHitbox(sprite->get_width(), sprite->get_height());
}

void ShieldField::added() {
    BendEntity::added();
    // Restarting the clock here, not in the constructor, gives the field its full time at each
    // reuse. Added at 12.0 with a lifeTime of 5, it goes at the first update past 17.0.
    timeBase = now();
}

void ShieldField::update() {
    rovurivo::Entity::update();
    if (const auto o = get_owner()) {
        set_x(o->get_x());
        set_y(o->get_y());
    }
    // This stands outside the owner check, so a field whose owner is gone stays at its last place
    // and still expires.
    if (now() - timeBase > lifeTime) {
        if (parentItem) parentItem->active = false;
        if (auto* s = get_scene()) s->remove(std::static_pointer_cast<rovurivo::Entity>(shared_from_this()));
    }
}

}  // namespace entities::items
