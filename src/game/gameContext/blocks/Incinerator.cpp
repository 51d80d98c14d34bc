// The incinerator: ends the run's life on contact; a random frame every update.

#include "game/gameContext/blocks/Incinerator.hpp"

#include "game/Main.hpp"
#include "game/PerRunInfo.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace gameContext::blocks {

// Cuts its picture into 32 by 32 frames and takes its hitbox from the sprite's size. The inherited
// update tests for contact and calls execute(), after which a new random frame is picked.
Incinerator::Incinerator(const std::shared_ptr<Level>& l, double _x, double _y)
    : ContactBlock(l, nullptr, nullptr, _x, _y) {
    _class = "gameContext.blocks.Incinerator";
    s = rovurivo::graphics::Spritemap::create(
        rovurivo::assets::AssetCache::global->getTileAtlas("graphics/incinerator.png", false), 32, 32);
    set_gfx(s);
    setHitbox(s->get_width(), s->get_height());
    set_type("incinerator");
}

void Incinerator::update() {
    ContactBlock::update();
    s->randFrame();
}

void Incinerator::execute(const dynamic::Dynamic&) {
    // Just lowers a flag, so contact lasting several updates changes nothing further; without a
    // run it does nothing.
    if (Main::run) Main::run->alive = false;
}

}  // namespace gameContext::blocks
