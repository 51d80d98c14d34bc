// The spikes: turned against a solid neighbour when added, their frames, and the hurt on contact.

#include "game/gameContext/blocks/SpikesBlock.hpp"

#include <cmath>

#include "game/entities/Player.hpp"
#include "game/gameContext/Level.hpp"
#include "platform/Lib.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/masks/Grid.hpp"

namespace gameContext::blocks {

using num::toInt;

SpikesBlock::SpikesBlock(const std::shared_ptr<Level>& l, double _x, double _y) : ContactBlock(l, nullptr, nullptr, _x, _y) {
    _class = "gameContext.blocks.SpikesBlock";
    s = rovurivo::graphics::Spritemap::create(rovurivo::assets::AssetCache::global->getTileAtlas("graphics/spikes.png", false),
                                              38, 20);
    set_gfx(s);
    setHitbox(s->get_width(), s->get_height());
    set_type("spike");
}

// Snaps the spikes from wherever they were placed to the edge of their cell that touches a solid
// one. With no solid neighbour they keep their position and angle.
void SpikesBlock::added() {
    BendEntity::added();
    auto L = Level::get_current();
    if (!L) L = std::dynamic_pointer_cast<Level>(get_level());
    if (!L) return;
    constexpr double T = Level::TILE_SIZE;
    const double w = s->get_width();
    const double h = s->get_height();
    // The level's x is its centre line, so half the width is added to count columns from the left
    // edge. With the level at x 0 and 10 tiles wide, x = 2.5 T gives (2.5 T + 5 T) / T = 7.5,
    // column 7.
    const std::int32_t c = toInt((get_x() + L->width * 0.5 - L->get_x()) / T);
    const std::int32_t r = toInt((get_y() - L->get_y()) / T);
    const double left = L->get_x() - L->width * 0.5;
    // The first solid neighbour wins, in the order right, left, below, above. Beside a wall, the
    // 20 high side is measured across the track, putting the centre 10 from the wall.
    if (L->collideGrid(c + 1, r)) {
        set_x(left + (c + 1) * T - h * 0.5);
        set_y(L->get_y() + r * T + w * 0.5);
        set_vflip(true);
    } else if (L->collideGrid(c - 1, r)) {
        set_x(left + c * T + h * 0.5);
        set_y(L->get_y() + r * T + w * 0.5);
    } else if (L->collideGrid(c, r + 1)) {
        // Here the picture gets a quarter turn, so width and height swap axes: 19 across from the
        // cell's left edge, 10 from the solid row.
        set_x(left + c * T + w * 0.5);
        set_y(L->get_y() + (r + 1) * T - h * 0.5);
        s->angle = 90;
    } else if (L->collideGrid(c, r - 1)) {
        set_x(left + c * T + w * 0.5);
        set_y(L->get_y() + r * T + h * 0.5);
        s->angle = -90;
    }
}

void SpikesBlock::update() {
    ContactBlock::update();
    // Each frame lasts 62.5 ms: at 100 ms, 1.6 floors to 1, frame 1; at 130 ms, 2.08 floors to 2,
    // frame 0.
    s->set_frame(num::mod(num::floor(platform::Lib::getTimer() / 1000.0 * 16), 2));
}

void SpikesBlock::execute(const dynamic::Dynamic&) {
    auto player = currentPlayer();
    if (player) player->hurt();
}

}  // namespace gameContext::blocks
