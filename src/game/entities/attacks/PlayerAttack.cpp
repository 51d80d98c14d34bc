// The player's hit area: its picture, its place beside the player and what it hands its hits to.

#include "game/entities/attacks/PlayerAttack.hpp"

#include "game/entities/Player.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/ZAZ.hpp"

namespace entities::attacks {

// Starts the area at the player's position plus an offset, or at the bare offset without a player,
// and remembers that offset for the lock. An update first puts a locked area back beside the
// player, then looks for enemies there and passes them to hurtThisGuy, which a subclass overrides
// to do the harm.
PlayerAttack::PlayerAttack(const std::shared_ptr<CartesianEntity>& _level, double _x, double _y,
                           const std::shared_ptr<Player>& _player, const std::string& _sprite, std::int32_t _width,
                           std::int32_t _height, bool _lock)
    : BendEntity(_level, (_player ? _player->get_x() : 0.0) + _x, (_player ? _player->get_y() : 0.0) + _y) {
    player = _player;
    lockActivated = _lock;
    lockX = _x;
    lockY = _y;
    sprite = rovurivo::graphics::Spritemap::create(
        rovurivo::assets::AssetCache::global->getTileAtlas("graphics/attacks/" + _sprite, false), _width, _height);
    set_gfx(sprite);
    set_type("player attack");
}

void PlayerAttack::update() {
    BendEntity::update();
    auto p = player.lock();
    if (lockActivated && p) {
        set_x(p->get_x() + lockX);
        set_y(p->get_y() + lockY);
    }
    // Asked after the move above, so the hits belong to the area's new place and not to that of
    // the last update.
    collideInto("enemy", get_x(), get_y(), collidedWith);
    for (const auto& e : collidedWith) hurtThisGuy(e.get());
    rovurivo::ZAZ::clear(collidedWith);
}

void PlayerAttack::hurtThisGuy(rovurivo::Entity*) {}

}  // namespace entities::attacks
