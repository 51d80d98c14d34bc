// The beam bot: its drift along the track and its cycle of warning arcs and lasers.

#include "game/entities/enemies/prototype/BeamBot.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/projectiles/prototype/Laser.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/utils/Draw.hpp"

namespace entities::enemies::prototype {

using projectiles::prototype::Laser;
using projectiles::prototype::LaserAngle;
using rovurivo::ZAZ;
using rovurivo::tweens::misc::Alarm;
using rovurivo::utils::Draw;

// Runs a four-step firing pattern held in shootStates, where bit value 1 of an entry raises the
// warning and bit value 2 fires. The looping alarm started in added() calls shootStep(), which
// reads the entry at shootState, sets telling and shooting, adds or removes lasers and moves the
// index on. Between alarms update() drifts the bot and refreshes screenAngle, and renderHook()
// draws the warning from that angle and the tellBase stamp kept by Enemy::update(). The table is
// shared by the whole class, so a change to it reaches bots already in play.
std::vector<std::int32_t> BeamBot::shootStates{0, 1, 2, 2};

// registerClass() exposes the table by name, so a changed table would stay in force for later bots
// until this puts it back.
void BeamBot::reset() { shootStates = {0, 1, 2, 2}; }

BeamBot::BeamBot(const std::shared_ptr<CartesianEntity>& l, double _x, double _y, double interval,
                 std::optional<double> _angle)
    : Enemy(l, _x, _y) {
    _class = "entities.enemies.prototype.BeamBot";
    // Caught here rather than when the bot joins the scene, where the failure would end the
    // frame loop instead of naming the level entry.
    if (interval < 0 || std::isnan(interval))
        throw std::invalid_argument("Beam bot at (" + num::toString(_x) + ", " +
                                    num::toString(_y) + "): the interval must not be negative");
    auto img = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/enemies/beambot.png", false));
    set_gfx(img);
    // The hitbox follows the picture's size and origin, so replacing the image also changes what
    // the bot collides with.
    setHitbox(img->get_width(), img->get_height(), num::toInt(img->originX),
              num::toInt(img->originY));
    shootTime = interval;
    angle = _angle.value_or(0.0);
    HP = 4.0;
    shootState = 0;
}

BeamBot::~BeamBot() {
    if (shootTimer) shootTimer->cancel();
}

void BeamBot::added() {
    Enemy::added();
    if (shootTimer) shootTimer->cancel();
    shootTimer = std::make_shared<Alarm>(shootTime * 0.5, nullptr, rovurivo::TweenType::Looping);
    // The alarm is owned by the bot and holds this callback, so a strong pointer here would form a
    // cycle and keep the bot alive.
    auto me = weakSelf<BeamBot>();
    shootTimer->onComplete.bind([me] {
        if (auto b = me.lock()) b->shootStep();
    });
    ZAZ::tweener->addTween(shootTimer);
    shootTimer->start();
}

// Lasers are scene entities of their own and do not go away with the bot, which is why the bot
// keeps them in a list.
void BeamBot::removeLasers() {
    if (auto* s = get_scene())
        for (const auto& l : lasers) s->remove(l);
    ZAZ::clear(lasers);
}

void BeamBot::shootStep() {
    // Both the index and the table can be set by name, so an index outside the table reads as 0, a
    // quiet step, instead of reading past the end.
    const std::int32_t v =
        shootState >= 0 && std::size_t(shootState) < shootStates.size() ? shootStates[std::size_t(shootState)] : 0;
    telling = (v & 1) != 0;
    shooting = (v & 2) != 0;
    // Wraps 3 back to 0. The index moves on before the early return below, so the rhythm holds
    // even when a step cannot fire. With an interval of 2 the alarm rings each second: quiet at 1
    // s, warning at 2 s, two lasers at 3 s, two more at 4 s, and all four removed at 5 s.
    shootState = (shootState + 1) & 3;
    if (shooting) {
        auto l = get_level();
        auto* s = get_scene();
        if (!l || !s) return;
        auto me = std::static_pointer_cast<BendEntity>(self<rovurivo::Entity>());
        auto laser1 = std::make_shared<Laser>(l->bendTransform, me, LaserAngle::Frenet(angle));
        auto laser2 = std::make_shared<Laser>(l->bendTransform, me, LaserAngle::Frenet(angle + 180));
        lasers.push_back(laser1);
        lasers.push_back(laser2);
        s->add(laser1);
        s->add(laser2);
    } else {
        removeLasers();
    }
}

void BeamBot::update() {
    Enemy::update();
    auto game = scenes::GameScene::get_current();
    // Larger y is further along the track, so at a level speed of 6 the bot advances 3 per update.
    set_y(get_y() + (game ? game->levelSpeed : 0.0) * 0.5);
    auto player = Player::get_current();
    // Being out of view is not enough, since a bot still ahead of the player may not have come
    // into view yet.
    if (player && player->get_y() > get_y() && !Utils::isFrenetVisible(get_x(), get_y(), width, height))
        if (auto* s = get_scene()) s->remove(self<rovurivo::Entity>());
    if (auto l = get_level(); l && l->bendTransform)
        screenAngle = l->bendTransform->frenetAngleToCartesian(angle, get_y());
}

void BeamBot::renderHook(rovurivo::Camera& camera) {
    Enemy::renderHook(camera);
    if (!telling) return;
    const double t = now() - tellBase;
    // Falls from 1 to 0 over one alarm period. With shootTime 2 and 0.25 s elapsed the ratio is
    // 0.75, which gives a radius of 150.
    const double ratio = 1 - t / (shootTime * 0.5);
    // The arcs are drawn with settings of their own, whatever others (the debug console) left
    // in the shared drawing context, and the context is given back as it was.
    const std::int32_t color = Draw::get_color();
    const double alpha = Draw::get_alpha();
    const double thickness = Draw::get_lineThickness();
    // A ratio of 1 gives 0xFFFFFF, white, and a ratio of 0 gives 0xFF0000, pure red.
    Draw::set_color(0xFF0000 + num::toInt(ratio * 65535));
    Draw::set_alpha(1.0);
    Draw::set_lineThickness(5);
    const double cx = get_x() - camera.x;
    const double cy = get_y() - camera.y;
    const double half = std::numbers::pi / 2;
    // Both arcs share centre, radius and sweep, and their start angles differ by 180 degrees,
    // matching the two lasers of shootStep().
    Draw::arc(cx, cy, ratio * 200, -(screenAngle + 45) * rovurivo::math::MathUtil::get_RAD(), half);
    Draw::arc(cx, cy, ratio * 200, -(screenAngle + 180 + 45) * rovurivo::math::MathUtil::get_RAD(), half);
    Draw::set_color(color);
    Draw::set_alpha(alpha);
    Draw::set_lineThickness(thickness);
}

void BeamBot::removed() {
    Enemy::removed();
    // Stopped before the lasers are cleared, so no later alarm adds new ones for a bot that has
    // left.
    if (shootTimer) shootTimer->cancel();
    removeLasers();
}

void BeamBot::registerClass(dynamic::Registry& r) {
    r.klass<BeamBot>("entities.enemies.prototype.BeamBot")
        .extends("entities.enemies.prototype.Enemy")
        .factory([](dynamic::Args a) {
            // A missing or null fifth argument becomes an empty optional, which the constructor
            // turns into an angle of 0.
            const dynamic::Dynamic& ang = dynamic::arg(a, 4);
            return std::make_shared<BeamBot>(dynamic::arg(a, 0).asObject<CartesianEntity>(),
                                             dynamic::arg(a, 1).toFloat(), dynamic::arg(a, 2).toFloat(),
                                             dynamic::arg(a, 3).toFloat(),
                                             ang.isNull() ? std::nullopt : std::optional<double>(ang.toFloat()));
        })
        .field("shooting", &BeamBot::shooting)
        .field("shootTime", &BeamBot::shootTime)
        .field("shootTimer", &BeamBot::shootTimer, dynamic::nullOnMismatch)
        .field("angle", &BeamBot::angle)
        .field("screenAngle", &BeamBot::screenAngle)
        .field("lasers", &BeamBot::lasers)
        .field("shootState", &BeamBot::shootState)
        .method("added", [](BeamBot& b) { b.added(); })
        .method("removed", [](BeamBot& b) { b.removed(); })
        .method("update", [](BeamBot& b) { b.update(); })
        .method("renderHook", [](BeamBot& b, std::shared_ptr<rovurivo::Camera> c) {
            if (c) b.renderHook(*c);
        })
        .staticField("shootStates", &BeamBot::shootStates);
}

}  // namespace entities::enemies::prototype
