// The player's kick: its placement ahead of the player and what it hurts and kicks each update.

#include "game/entities/attacks/MainAttack.hpp"

#include "game/Utils.hpp"
#include "game/entities/IKickable.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "num/Numbers.hpp"
#include "game/gameContext/blocks/Breakthrough.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace entities::attacks {

// Places the kick through PlayerAttack with its offset locked to the player, then plays one
// animation that does not loop and so also sets how long the kick lasts. In an update the base
// class first moves the area and hurts enemies; kickable things and breakthrough blocks are looked
// up after that, at the new place. Once the animation is complete the kick takes itself out of its
// scene.
MainAttack::MainAttack(const std::shared_ptr<CartesianEntity>& _level, double _x, double _y,
                       const std::shared_ptr<Player>& _player)
    : PlayerAttack(_level, _x, _y, _player, "kickeffect.png", 100, 116, true) {
    sprite->rate = 0.7;
    set_layer(Utils::layers.ATTACK);
}

void MainAttack::added() {
    BendEntity::added();
    sprite->add("main", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, false);
    sprite->play("main");
    const double w = sprite->get_width();
    const double h = sprite->get_height();
    // The box swaps the picture's sides: a frame of 100 by 116 gives width 116, height 125 and an
    // origin of 58 and 50.
    width = num::toInt(h);
    height = num::toInt(w * 1.25);
    originX = num::toInt(h * 0.5);
    originY = num::toInt(w * 0.5);
}

void MainAttack::update() {
    PlayerAttack::update();
    auto p = player.lock();
    const rovurivo::math::Vector2 origin{p ? p->get_x() : get_x(), p ? p->get_y() : get_y()};
    collideInto("kickable", get_x(), get_y(), collidedWith);
    for (const auto& e : collidedWith) {
        if (auto* k = dynamic_cast<IKickable*>(e.get())) k->kick(origin, true);
    }
    // Emptied between the two queries so that no kickable thing is still listed when the blocks
    // are gone through.
    rovurivo::ZAZ::clear(collidedWith);
    collideInto("breakthrough", get_x(), get_y(), collidedWith);
    for (const auto& e : collidedWith) {
        if (auto* b = dynamic_cast<gameContext::blocks::Breakthrough*>(e.get())) b->kill();
    }
    rovurivo::ZAZ::clear(collidedWith);
    if (sprite->complete) {
        if (auto* s = get_scene()) s->remove(std::static_pointer_cast<rovurivo::Entity>(shared_from_this()));
    }
}

// Called again in each update the overlap lasts, so limiting repeated damage is left to the
// enemy's own hurt.
void MainAttack::hurtThisGuy(rovurivo::Entity* hit) {
    // The coded enemies take the kick's damage; the script-driven ones answer a kick that
    // meets them through their own hit handling.
    if (auto* coded = dynamic_cast<enemies::prototype::Enemy*>(hit)) coded->hurt(Player::KICK_DAMAGE);
}

}  // namespace entities::attacks
