// The breakthrough wall: broken by the player's gravity switch and kick, and the chain it sets off.

#include "game/gameContext/blocks/Breakthrough.hpp"

#include "game/gameContext/Level.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace gameContext::blocks {

// A wall stays idle until something sets ignited; from then on update() counts timer down and
// calls kill(). Breaking a wall ignites the walls beside it, so the break travels outward by one
// ring per countdown. kill() may also be called directly, without ignition.
Breakthrough::Breakthrough(const std::shared_ptr<Level>& l, double x, double y) : BlockEntity(l, x, y) {
    _class = "gameContext.blocks.Breakthrough";
    ignited = false;
    timer = 2;
    set_type("breakthrough");
    auto img = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/breakthrough.png", false));
    set_gfx(img);
    setHitbox(img->get_width(), img->get_height());
    set_collidable(true);
}

void Breakthrough::update() {
    BlockEntity::update();
    if (!ignited) return;
    if (timer > 0)
        --timer;
    else
        kill();
}

void Breakthrough::kill() {
    // Cleared before anything else, because the wall can still be met until its removal takes
    // effect.
    if (!active) return;
    active = false;
    auto* scene = get_scene();
    auto level = get_level();
    if (scene && level)
        scene->add(graphics::effects::Explosion::create(level, get_x(), get_y(), graphics::effects::ExplosionType::Small));
    constexpr double T = Level::TILE_SIZE;
    const double px[] = {get_x() + T, get_x() - T, get_x(), get_x()};
    const double py[] = {get_y(), get_y(), get_y() + T, get_y() - T};
    // Tests this wall's own hitbox shifted by one tile to each of four sides; diagonal neighbours
    // are not probed, and each probe ignites at most one wall.
    for (int k = 0; k < 4; ++k)
        if (auto n = std::dynamic_pointer_cast<Breakthrough>(collide("breakthrough", px[k], py[k]))) n->ignited = true;
    if (scene) scene->remove(self<rovurivo::Entity>());
}

}  // namespace gameContext::blocks
