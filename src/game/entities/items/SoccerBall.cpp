// The soccer ball: its fall, roll and spin along the track, kicks and what it meets.

#include "game/entities/items/SoccerBall.hpp"

#include <algorithm>
#include <cmath>

#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/math/Random.hpp"

namespace entities::items {

// Simulates a ball in track coordinates, where x runs across the track and y along it. kick() sets
// the speeds, and update() applies gravity to dx and slow-down to dy before moving. Contacts found
// during the move reach moveCollideX() and moveCollideY(), which change the speeds for the next
// step. The flags kicked and flaming, shared by all of these, decide whether a new kick counts and
// how hard an enemy is hit.
SoccerBall::SoccerBall(const std::shared_ptr<Player>& _owner) : InGameItem(_owner) {
    _class = "entities.items.SoccerBall";
    flaming = false;
    dx = dy = da = 0.0;
    auto picture = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/items/soccer_ball.png", false));
    set_gfx(picture);
    setHitbox(picture->get_width(), picture->get_height());
    // Just ahead of the player along the track.
    set_x(get_x() + _owner->height * 0.5 - height * 0.5);
    // Width and height trade places because the track's forward direction is y. With an owner 20
    // wide and a ball 16 wide, the ball starts 18 ahead.
    set_y(get_y() + _owner->width * 0.5 + width * 0.5);
    set_type("kickable");
}

std::int32_t SoccerBall::get_direction() const {
    const auto o = get_owner();
    return o ? o->direction : 1;
}

void SoccerBall::kick(const rovurivo::math::Vector2&, bool strong) {
    // A ball already kicked accepts only a strong kick, and only while it is not flaming. Others
    // wait until a contact clears kicked.
    if (kicked && !(strong && !flaming)) return;
    using rovurivo::math::Random;
    const double r1 = Random::get_random();
    da = r1 * 20 - 10;
    double vx = -get_direction();
    double vy = 2.0;
    const double r2 = Random::get_random();
    const double length = std::sqrt(vx * vx + vy * vy);
    if (length != 0) {
        // The direction (-direction, 2) is scaled to a random length around KICK_STRENGTH. With r2
        // = 0.5 and direction 1 the length is 15 and the speed about (-6.7, 13.4); a strong kick
        // doubles both parts.
        const double l = (r2 * 0.5 + 0.75) * KICK_STRENGTH;
        vx *= l / length;
        vy *= l / length;
    }
    if (strong) {
        flaming = true;
        vx *= 2;
        vy *= 2;
    }
    dx = vx;
    dy = vy;
    kicked = true;
}

void SoccerBall::update() {
    rovurivo::Entity::update();
    const auto o = get_owner();
    if (!o) {
        leave();
        return;
    }
    dx += o->direction * GRAVITY;
    // Must be read before isGrounded is cleared below: it uses the ground contact of the previous
    // step, and the coming move sets the flag afresh.
    const double decel = get_DECEL();
    // The clamp at 0 keeps the slow-down from reversing the ball: 0.05 in the air becomes 0, not
    // -0.05.
    if (dy > 0)
        dy = std::max(dy - decel, 0.0);
    else
        dy = std::min(dy + decel, 0.0);
    isGrounded = false;
    static const rovurivo::SolidType solids{"enemy", "level", "spike", "mine", "incinerator"};
    moveBy(dx, dy, solids);
    if (gfx) gfx->angle += da;
    // A ball out of view ahead of the player stays in play, since the player may still catch up
    // with it.
    if (!Utils::isFrenetVisible(get_x(), get_y(), width, height) && o->get_y() > get_y()) leave();
}

void SoccerBall::leave() {
    if (auto* s = get_scene()) s->remove(std::static_pointer_cast<rovurivo::Entity>(shared_from_this()));
}

void SoccerBall::meetEnemy(rovurivo::Entity& e, double damage) {
    if (kicked) {
        // Only coded enemies take hits; no level object places another kind of "enemy".
        if (auto* target = dynamic_cast<enemies::prototype::Enemy*>(&e)) target->hurt(damage);
        kicked = false;
        flaming = false;
    }
    // Sends the ball back along the track at a fixed speed of 5, whatever its speed was; a dy of 0
    // stays 0.
    dy = -5.0 * (dy > 0 ? 1.0 : dy < 0 ? -1.0 : 0.0);
}

bool SoccerBall::moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) {
    const std::string& t = e->get_type();
    if (t == "level") {
        kicked = false;
        flaming = false;
        // Only contact across the track counts as ground; moveCollideY() leaves this flag alone.
        isGrounded = true;
    } else if (t == "enemy") {
        // The damage is worked out before meetEnemy() clears flaming, so a flaming ball deals 2
        // here and 10 in moveCollideY().
        meetEnemy(*e, KICK_DAMAGE * (flaming ? 2.0 : 1.0));
    } else if (t == "mine") {
        if (auto* mine = dynamic_cast<enemies::prototype::Mine*>(e.get())) mine->die();
    } else if (t == "spike" || t == "incinerator") {
        leave();
    }
    dx *= -0.5;
    da *= 0.5;
    return true;
}

bool SoccerBall::moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) {
    const std::string& t = e->get_type();
    if (t == "level") {
        kicked = false;
        flaming = false;
    } else if (t == "enemy") {
        meetEnemy(*e, KICK_DAMAGE * (flaming ? KICK_MULTIPLIER : 1.0));
    } else if (t == "mine") {
        if (auto* mine = dynamic_cast<enemies::prototype::Mine*>(e.get())) mine->die();
    } else if (t == "spike" || t == "incinerator") {
        leave();
    }
    dy *= -0.25;
    da *= 0.5;
    return true;
}

}  // namespace entities::items
