// The mine: its straight run, bounces off the level's solid tiles and its explosion.

#include "game/entities/enemies/prototype/Mine.hpp"

#include <cmath>
#include <numbers>

#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace entities::enemies::prototype {

// Moves a hazard in a straight line until it meets something. The constructor turns the direction
// into dx and dy once, and update() moves by them with the player and the level as solids. Each
// collision handler passes hit() the velocity component of its own axis, which hit() reverses for
// a level tile; other contacts end in die(). The _exploded flag is shared by hit() and die(), so
// damage and explosion are not repeated.
double Mine::SPEED = 6.0;

// A mine reads SPEED when it is built, so mines already moving keep their velocity.
void Mine::reset() { SPEED = 6.0; }

Mine::Mine(const std::shared_ptr<CartesianEntity>& l, std::optional<double> _d, double x, double y)
    : BendEntity(l, x, y) {
    _class = "entities.enemies.prototype.Mine";
    // The negative divisor flips the sense of y: 90 degrees gives a dy of -6 and 270 degrees gives
    // +6 at the default speed.
    const double a = _d.value_or(0.0) * std::numbers::pi / -180.0;
    dx = std::cos(a) * SPEED;
    dy = std::sin(a) * SPEED;
    auto s = rovurivo::graphics::Spritemap::create(
        rovurivo::assets::AssetCache::global->getTileAtlas("graphics/enemies/mine.png", false), 64, 62);
    set_gfx(s);
    // Loops two frames at 8 per second.
    s->add("main", {0, 1}, 8.0, true);
    s->play("main");
    setHitbox(s->get_width(), s->get_height(), num::toInt(s->originX), num::toInt(s->originY));
    set_type("mine");
}

void Mine::update() {
    BendEntity::update();
    static const rovurivo::SolidType solids{"player", "level"};
    moveBy(dx, dy, solids);
    auto player = Player::get_current();
    // Both conditions are needed, because a mine ahead of the player can be out of view and still
    // to come.
    if (player && player->get_y() > get_y() && !Utils::isFrenetVisible(get_x(), get_y(), width, height))
        if (auto* s = get_scene()) s->remove(self<rovurivo::Entity>());
}

bool Mine::hit(const std::shared_ptr<rovurivo::Entity>& e, double& component) {
    if (e && e->get_type() == "level") {
        // component refers to dx or dy, so a bounce turns just the axis that struck. A mine with
        // dx 4 and dy -4 that hits a wall sideways goes on with -4 and -4.
        component = -component;
    } else {
        // Tested before die() sets the flag; in the other order the first contact would do no
        // damage.
        if (!_exploded)
            if (auto* p = dynamic_cast<Player*>(e.get())) p->hurt(DAMAGE);
        die();
    }
    return true;
}

bool Mine::moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) { return hit(e, dx); }
bool Mine::moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) { return hit(e, dy); }

void Mine::die() {
    if (_exploded) return;
    auto* s = get_scene();
    // Returning before the flag is set means a call without a scene does not use up the explosion.
    if (!s) return;
    _exploded = true;
    // Without a level there is no explosion, but the mine still leaves.
    if (auto l = get_level())
        s->add(graphics::effects::Explosion::create(l, get_x(), get_y(), graphics::effects::ExplosionType::Big));
    s->remove(self<rovurivo::Entity>());
}

void Mine::registerClass(dynamic::Registry& r) {
    r.klass<Mine>("entities.enemies.prototype.Mine")
        .extends("entities.BendEntity")
        .factory([](dynamic::Args a) {
            const dynamic::Dynamic& d = dynamic::arg(a, 1);
            return std::make_shared<Mine>(dynamic::arg(a, 0).asObject<CartesianEntity>(),
                                          d.isNull() ? std::nullopt : std::optional<double>(d.toFloat()),
                                          dynamic::arg(a, 2).toFloat(), dynamic::arg(a, 3).toFloat());
        })
        .field("dx", &Mine::dx)
        .field("dy", &Mine::dy)
        .method("die", &Mine::die)
        .method("update", [](Mine& m) { m.update(); })
        .method("moveCollideX", [](Mine& m, std::shared_ptr<rovurivo::Entity> e) { return m.moveCollideX(e); })
        .method("moveCollideY", [](Mine& m, std::shared_ptr<rovurivo::Entity> e) { return m.moveCollideY(e); })
        .staticField("SPEED", &Mine::SPEED);
}

}  // namespace entities::enemies::prototype
