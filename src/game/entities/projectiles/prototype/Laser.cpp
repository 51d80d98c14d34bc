// The laser: its beam from its entity across the screen and what it hurts, and its members by name.

#include "game/entities/projectiles/prototype/Laser.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "game/Utils.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/projectiles/prototype/TransformArg.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace entities::projectiles::prototype {

using rovurivo::ZAZ;
using rovurivo::math::Vector2;

namespace {
// Draws a beam from an attached entity and tests it against the current player. The constructor
// only shapes the picture and stores the angle; update() places the beam, turns it and then runs
// the hit test, which relies on that fresh position and angle. All track positions pass through
// the laser's own transform, so the geometry is done in the flat world. RAD is negative because
// picture angles turn against the flat world's: 90 gives the direction (0, -1).
constexpr double RAD = std::numbers::pi / -180.0;
}

Laser::Laser(std::shared_ptr<renderFunctions::BendTransform> b, const std::shared_ptr<BendEntity>& e,
             const LaserAngle& a)
    : CartesianEntity(std::move(b), 0, 0) {
    _class = "entities.projectiles.prototype.Laser";
    frenetAngle = false;
    _attachedEntity = e;
    angle = a._angle;
    frenetAngle = a.kind == LaserAngle::Kind::Frenet;
    gfx = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/effects/laser.png", false));
    // The origin at the middle of the left edge makes the beam start at its entity and turn about
    // that point.
    gfx->originX = 0;
    gfx->originY = gfx->get_height() / 2.0;
    // Stretches the picture by the screen's diagonal, 800 for a screen of 640 by 480, so that it
    // spans the screen at any angle.
    gfx->scaleX = std::sqrt(double(num::add(num::mul(ZAZ::width, ZAZ::width), num::mul(ZAZ::height, ZAZ::height))));
    set_graphic(gfx);
    set_type("laser");
    set_layer(Utils::layers.ATTACK);
}

void Laser::update() {
    CartesianEntity::update();
    auto e = get_attachedEntity();
    // Once the entity is gone the beam keeps its last place and angle and hurts nobody.
    if (!e || !bendTransform) return;
    const Vector2 cart = bendTransform->frenetToCartesian(e->get_x(), e->get_y());
    set_x(cart.x);
    set_y(cart.y);
    // Converted anew at each update, since the track's direction changes with the entity's y; the
    // angle field itself stays as given.
    gfx->angle = frenetAngle ? bendTransform->frenetAngleToCartesian(angle, e->get_y()) : angle;

    auto player = Player::get_current();
    if (!player) return;
    const Vector2 p = bendTransform->frenetToCartesian(player->get_x(), player->get_y());
    const double dirX = std::cos(gfx->angle * RAD);
    const double dirY = std::sin(gfx->angle * RAD);
    const double lx = p.x - get_x();
    const double ly = p.y - get_y();
    // The player's distance along the beam, measured from its start. A negative value lies behind
    // the start and cannot hit; there is no upper limit.
    const double t = lx * dirX + ly * dirY;
    if (!(t >= 0)) return;
    const double qx = get_x() + dirX * t;
    const double qy = get_y() + dirY * t;
    const double ddx = qx - p.x;
    const double ddy = qy - p.y;
    // Compares the gap between the player's position and the nearest point of the beam. From (100,
    // 100) at angle 0, a player at (150, 104) gives t = 50, nearest point (150, 100) and gap 4, a
    // hit if the picture is more than 8 high.
    if (std::sqrt(ddx * ddx + ddy * ddy) < gfx->get_height() / 2.0) player->hurt();
}

void Laser::registerClass(dynamic::Registry& r) {
    LaserAngle::registerEnum(r);
    r.klass<Laser>("entities.projectiles.prototype.Laser")
        .extends("entities.CartesianEntity")
        .factory([](dynamic::Args a) {
            return std::make_shared<Laser>(transformArg(dynamic::arg(a, 0)), dynamic::arg(a, 1).asObject<BendEntity>(),
                                           LaserAngle::fromDynamic(dynamic::arg(a, 2)));
        })
        .field("angle", &Laser::angle)
        .field("gfx", &Laser::gfx, dynamic::nullOnMismatch)
        .property("attachedEntity", [](Laser& l) { return l.get_attachedEntity(); },
                  [](Laser& l, const dynamic::Dynamic& v) { l.set_attachedEntity(v.asObject<BendEntity>()); })
        .field("frenetAngle", &Laser::frenetAngle)
        .method("update", [](Laser& l) { l.update(); });
}

}  // namespace entities::projectiles::prototype
