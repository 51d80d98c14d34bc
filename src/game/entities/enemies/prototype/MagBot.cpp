// The mag bot: its samples of the player's position and its homing toward them.

#include "game/entities/enemies/prototype/MagBot.hpp"

#include <cmath>

#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/Player.hpp"
#include "game/scenes/GameScene.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"

namespace entities::enemies::prototype {

using rovurivo::ZAZ;
using rovurivo::tweens::misc::Alarm;

// Steers an enemy toward a remembered player position instead of the live one. The alarm started
// in added() calls sample(), which stores the target and zeroes distanceSinceTarget. update() then
// turns the direction to that target into a change of dx and dy, moves the bot with the player as
// a solid, and adds the scroll to distanceSinceTarget for the next step. Contacts met during that
// move arrive in moveCollideX() and moveCollideY(), which deal the damage.
double MagBot::SPEED = 4.0;
double MagBot::ACCELERATION_RATE = 0.2;
double MagBot::TARGET_UPDATE_TIME = 0.6;

// These values are shared by the class and can be set by name through registerClass(), so they
// outlast any single bot.
void MagBot::reset() {
    SPEED = 4.0;
    ACCELERATION_RATE = 0.2;
    TARGET_UPDATE_TIME = 0.6;
}

MagBot::MagBot(const std::shared_ptr<CartesianEntity>& l, double _x, double _y) : Enemy(l, _x, _y) {
    _class = "entities.enemies.prototype.MagBot";
    auto img = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/enemies/magbot.png", false));
    set_gfx(img);
    setHitbox(img->get_width(), img->get_height(), num::toInt(img->originX),
              num::toInt(img->originY));
}

MagBot::~MagBot() {
    if (targetTimer) targetTimer->cancel();
}

void MagBot::added() {
    Enemy::added();
    if (targetTimer) targetTimer->cancel();
    // The sampling time is read here, so a change to it reaches a bot when it is next added, while
    // SPEED and ACCELERATION_RATE are read on each update.
    targetTimer = std::make_shared<Alarm>(TARGET_UPDATE_TIME, nullptr, rovurivo::TweenType::Looping);
    // A weak pointer keeps the bot's own alarm from holding the bot alive.
    auto me = weakSelf<MagBot>();
    targetTimer->onComplete.bind([me] {
        if (auto b = me.lock()) b->sample();
    });
    ZAZ::tweener->addTween(targetTimer);
    targetTimer->start();
}

void MagBot::removed() {
    Enemy::removed();
    if (targetTimer) targetTimer->cancel();
}

void MagBot::sample() {
    // With no player the previous target stays in place.
    if (auto p = Player::get_current()) {
        targetX = p->get_x();
        targetY = p->get_y();
    }
    distanceSinceTarget = 0;
}

void MagBot::update() {
    Enemy::update();
    // The scroll since the sample is added to the target's y. At a level speed of 5, three updates
    // after a sample the bot aims 15 further along.
    const double angle = std::atan2(targetY + distanceSinceTarget - get_y(), targetX - get_x());
    const double ddx = get_x() - targetX;
    const double ddy = get_y() - targetY;
    // Within one full step of the sample the bot stops accelerating and coasts on its present dx
    // and dy, which avoids jitter around the point.
    if (std::sqrt(ddx * ddx + ddy * ddy) > SPEED) {
        // Each axis is clamped on its own, so a diagonal run can reach about 5.7 at a SPEED of 4.
        // From rest, a straight pull of 0.2 needs 20 updates to reach 4.
        dx = rovurivo::math::MathUtil::clamp(dx + std::cos(angle) * ACCELERATION_RATE, -SPEED, SPEED);
        dy = rovurivo::math::MathUtil::clamp(dy + std::sin(angle) * ACCELERATION_RATE, -SPEED, SPEED);
    }
    auto game = scenes::GameScene::get_current();
    const double levelSpeed = game ? game->levelSpeed : 0.0;
    static const rovurivo::SolidType solids{"player"};
    // The scroll is added outside the clamp, so SPEED limits the bot's motion relative to the
    // moving level.
    moveBy(dx, dy + levelSpeed, solids);
    // Added after the aim was taken, so it counts from the next update on.
    distanceSinceTarget += game ? game->levelSpeed : 0.0;
}

bool MagBot::moveCollideX(const std::shared_ptr<rovurivo::Entity>& e) {
    // The cast picks out a real Player; another entity of type "player" still counts as a contact
    // but takes no damage.
    if (auto* p = dynamic_cast<Player*>(e.get())) p->hurt(1);
    return true;
}

bool MagBot::moveCollideY(const std::shared_ptr<rovurivo::Entity>& e) {
    if (auto* p = dynamic_cast<Player*>(e.get())) p->hurt(1);
    return true;
}

void MagBot::registerClass(dynamic::Registry& r) {
    r.klass<MagBot>("entities.enemies.prototype.MagBot")
        .extends("entities.enemies.prototype.Enemy")
        .factory([](dynamic::Args a) {
            return std::make_shared<MagBot>(dynamic::arg(a, 0).asObject<CartesianEntity>(),
                                            dynamic::arg(a, 1).toFloat(), dynamic::arg(a, 2).toFloat());
        })
        .field("targetX", &MagBot::targetX)
        .field("targetY", &MagBot::targetY)
        .field("targetTimer", &MagBot::targetTimer, dynamic::nullOnMismatch)
        .field("distanceSinceTarget", &MagBot::distanceSinceTarget)
        .field("dx", &MagBot::dx)
        .field("dy", &MagBot::dy)
        .method("added", [](MagBot& b) { b.added(); })
        .method("update", [](MagBot& b) { b.update(); })
        .method("moveCollideX", [](MagBot& b, std::shared_ptr<rovurivo::Entity> e) { return b.moveCollideX(e); })
        .method("moveCollideY", [](MagBot& b, std::shared_ptr<rovurivo::Entity> e) { return b.moveCollideY(e); })
        .staticField("SPEED", &MagBot::SPEED)
        .staticField("ACCELERATION_RATE", &MagBot::ACCELERATION_RATE)
        .staticField("TARGET_UPDATE_TIME", &MagBot::TARGET_UPDATE_TIME);
}

}  // namespace entities::enemies::prototype
