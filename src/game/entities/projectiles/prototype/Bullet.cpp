// The bullet: its straight flight, what it hurts and its removal, and its members by name.

#include "game/entities/projectiles/prototype/Bullet.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/enemies/Enemy.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/entities/projectiles/prototype/TransformArg.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace entities::projectiles::prototype {

using rovurivo::math::Vector2;

namespace {
// Flies a projectile in a straight line through the flat world, although its start, its aim and
// its targets are given in track coordinates. The constructor converts start and aim through the
// track transform and fixes dx and dy for good. Each update() moves first, then tests either the
// player or the scene's enemies, as hurtsPlayer says, and last checks whether the bullet is still
// in view. destroy() is the one way out, for a hit and for leaving the view. The negative sign of
// DEG turns the flat world's angles into the picture's opposite sense of rotation.
constexpr double DEG = -180.0 / std::numbers::pi;

// Stops a missing transform with an exception before the base class is built, as the start point
// cannot be found without it.
const std::shared_ptr<renderFunctions::BendTransform>& required(const std::shared_ptr<renderFunctions::BendTransform>& b) {
    if (!b) throw std::runtime_error("Null Object Reference");
    return b;
}
Vector2 startPoint(const std::shared_ptr<renderFunctions::BendTransform>& b, double fx, double fy) {
    return required(b)->frenetToCartesian(fx, fy);
}
}  // namespace

Bullet::Bullet(std::shared_ptr<renderFunctions::BendTransform> b, double frenetX, double frenetY, const Velocity& v,
               bool _hurtsPlayer)
    : CartesianEntity(b, startPoint(b, frenetX, frenetY).x, startPoint(b, frenetX, frenetY).y) {
    _class = "entities.projectiles.prototype.Bullet";
    hurtsPlayer = _hurtsPlayer;
    gfx = rovurivo::graphics::Spritemap::create(
        rovurivo::assets::AssetCache::global->getTileAtlas("graphics/testrocket.png", false), FRAME_WIDTH,
        FRAME_HEIGHT);
    gfx->playFrames({0, 1, 2});
    set_graphic(gfx);
    gfx->centerOrigin();

    // Raw carries a flat-world velocity as it is. Otherwise a and b are a target on the track and
    // c is the speed. From (100, 50) to a target at (130, 90) in the flat world with c = 20, the
    // difference (30, 40) has length 50 and is scaled by 0.4 to (12, 16).
    if (v.kind == Velocity::Kind::Raw) {
        dx = v.a;
        dy = v.b;
    } else {
        const Vector2 t = bendTransform->frenetToCartesian(v.a, v.b);
        double ddx = t.x - get_x();
        double ddy = t.y - get_y();
        // A target exactly on the start point would divide by zero; the velocity then stays (0,
        // 0).
        if (!(ddx == 0 && ddy == 0)) {
            const double factor = v.c / std::sqrt(ddx * ddx + ddy * ddy);
            ddx = ddx * factor;
            ddy = ddy * factor;
        }
        dx = ddx;
        dy = ddy;
    }
    // A velocity of (0, 5) gives -90 and, after the shift, 270, so the angle is never negative.
    double a = std::atan2(dy, dx) * DEG;
    if (a < 0) a += 360;
    gfx->angle = a;
    // Needs the centred origin set above: box and picture then share the same origin, cut to whole
    // numbers.
    setHitbox(gfx->get_width(), gfx->get_height(), num::toInt(gfx->originX),
              num::toInt(gfx->originY));
    set_type("bullet");
    set_layer(Utils::layers.ATTACK);
}

void Bullet::update() {
    moveBy(dx, dy);
    if (hurtsPlayer) {
        auto game = scenes::GameScene::get_current();
        auto p = game ? std::dynamic_pointer_cast<Player>(game->player) : nullptr;
        auto pl = p ? p->get_level() : nullptr;
        // Without a running game, a player or a level transform the hit test is skipped, but the
        // bullet still flies and can leave the view.
        if (p && pl && pl->bendTransform) {
            const Vector2 ppos = pl->bendTransform->frenetToCartesian(p->get_x(), p->get_y());
            if (collideRect(get_x(), get_y(), ppos.x, ppos.y, p->width, p->height)) {
                p->hurt();
                destroy(true);
            }
        }
    } else if (auto* s = get_scene()) {
        s->getType("enemy", entityFetch);
        // No break and no destroy() here: one bullet can hurt several enemies in a step, and calls
        // hurt() again at each update while it overlaps one.
        for (const auto& e : entityFetch) {
            const Vector2 epos = bendTransform->frenetToCartesian(e->get_x(), e->get_y());
            if (!collideRect(get_x(), get_y(), epos.x, epos.y, e->width, e->height)) continue;
            // Both kinds of enemy share the type "enemy"; each is hurt through its own class.
            if (auto* coded = dynamic_cast<enemies::prototype::Enemy*>(e.get()))
                coded->hurt(1.0);
            else if (auto* scripted = dynamic_cast<enemies::Enemy*>(e.get()))
                scripted->hurt(1.0);
        }
        // Releases the enemies, so that the bullet does not keep removed ones alive.
        rovurivo::ZAZ::clear(entityFetch);
    }
    if (!Utils::isCartesianVisible(get_x(), get_y(), width, height)) destroy(false);
}

void Bullet::destroy(bool) {
    if (auto* s = get_scene()) s->remove(self<rovurivo::Entity>());
}

void Bullet::registerClass(dynamic::Registry& r) {
    Velocity::registerEnum(r);
    r.klass<Bullet>("entities.projectiles.prototype.Bullet")
        .extends("entities.CartesianEntity")
        .factory([](dynamic::Args a) {
            // A null fifth argument means true, matching the constructor's default.
            const dynamic::Dynamic& hurts = dynamic::arg(a, 4);
            return std::make_shared<Bullet>(transformArg(dynamic::arg(a, 0)), dynamic::arg(a, 1).toFloat(),
                                            dynamic::arg(a, 2).toFloat(), Velocity::fromDynamic(dynamic::arg(a, 3)),
                                            hurts.isNull() ? true : hurts.toBool());
        })
        .field("dx", &Bullet::dx)
        .field("dy", &Bullet::dy)
        .field("gfx", &Bullet::gfx, dynamic::nullOnMismatch)
        .field("hurtsPlayer", &Bullet::hurtsPlayer)
        .field("entityFetch", &Bullet::entityFetch)
        .method("update", [](Bullet& b) { b.update(); })
        .method("destroy", &Bullet::destroy);
}

}  // namespace entities::projectiles::prototype
