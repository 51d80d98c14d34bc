// A pickup: its wobble, its pickup by the player and the streak it cancels when left behind.

#include "game/entities/Collectible.hpp"

#include <cmath>

#include "game/Main.hpp"
#include "game/PerRunInfo.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace entities {

Collectible::Collectible(const std::shared_ptr<CartesianEntity>& l, double x, double y, bool _vflip)
    : BendEntity(l, x, y) {
    mainX = x;
    mainY = y;
    // The wobble's phases from the general source (the engine's seed repeats them).
    using rovurivo::math::MathUtil;
    stateX = MathUtil::random() * 3.0;
    stateY = MathUtil::random() * 3.0;
    rotDirection = MathUtil::random() < 0.5 ? 1 : -1;
    set_type("collectible");
    auto picture = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/collectible.png", false));
    set_gfx(picture);
    set_vflip(_vflip);
    setHitbox(picture->get_width(), picture->get_height());
    missed = false;
    angleHook = [](double) { return 0.0; };
}

void Collectible::pickup() {
    if (get_active()) {
        if (Main::run) Main::run->increaseStreak();
        if (auto* s = get_scene()) s->remove(std::static_pointer_cast<rovurivo::Entity>(shared_from_this()));
    }
    active = false;
}

void Collectible::update() {
    // The block rule: gone once the player is past it and it is out of view.
    BendEntity::update();
    auto player = Player::get_current();
    if (player && player->get_y() > get_y() && !Utils::isFrenetVisible(get_x(), get_y(), width, height)) {
        if (auto* s = get_scene()) s->remove(std::static_pointer_cast<rovurivo::Entity>(shared_from_this()));
    }
    set_layer(Utils::layers.BLOCK);

    set_x(mainX + 4.0 * std::sin(stateX) - 1.5);
    set_y(mainY + 5.0 * std::sin(stateY) - 1.5);
    stateX += rotDirection * 0.2;
    stateY += rotDirection * 0.2;
    if (!missed && player && player->get_y() - 2 * gameContext::Level::TILE_SIZE > get_y()) {
        if (Main::run) Main::run->cancelStreak();
        missed = true;
    }
}

}  // namespace entities
