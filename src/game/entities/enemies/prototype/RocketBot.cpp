// The rocket bot: its hover ahead of the camera, its warning line and aimed shot, and its flight
// on the flee signal.

#include "game/entities/enemies/prototype/RocketBot.hpp"

#include <algorithm>
#include <cmath>

#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/Utils.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/projectiles/prototype/Bullet.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/utils/Draw.hpp"

namespace entities::enemies::prototype {

using rovurivo::ZAZ;
using rovurivo::tweens::misc::Alarm;
using rovurivo::utils::Draw;

// Holds an enemy at a distance ahead of the camera, lines it up with the player and fires aimed
// bullets until it is told to leave. added() starts a half-second alarm for shootStep() and binds
// flee() to the game's shared flee signal; unbind() undoes both. update() has two modes chosen by
// leaving: hovering around baseY, or flying off with growing speed. bobTimeBase serves both modes,
// first as the start of the bobbing and then as the start of the flight. renderHook() draws the
// aiming line while shootStep() keeps telling up.
double RocketBot::ADAPTATION_SPEED = 2.0;
std::vector<std::int32_t> RocketBot::shootStates{0, 1, 2, 0};

void RocketBot::reset() {
    ADAPTATION_SPEED = 2.0;
    shootStates = {0, 1, 2, 0};
}

RocketBot::RocketBot(const std::shared_ptr<CartesianEntity>& l, double _x, double _y) : Enemy(l, _x, _y) {
    _class = "entities.enemies.prototype.RocketBot";
    bobTimeBase.reset();
    // baseY is the hover height without the bobbing; y itself is overwritten from it on each
    // hovering update.
    baseY = get_y();
    auto img = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/enemies/rocketbot.png", false));
    set_gfx(img);
    setHitbox(img->get_width(), img->get_height(), num::toInt(img->originX),
              num::toInt(img->originY));
    shootState = 0;
    HP = 8.0;
}

RocketBot::~RocketBot() { unbind(); }

// Can be called repeatedly: the callback is set to null once removed, so the destructor may run it
// after removed() already has.
void RocketBot::unbind() {
    if (shootTimer) shootTimer->cancel();
    if (_fleeCallback) {
        scenes::GameScene::fleeCall.remove(_fleeCallback);
        _fleeCallback = nullptr;
    }
}

void RocketBot::added() {
    Enemy::added();
    // A bot added again without leaving first keeps one clock and one binding.
    unbind();
    shootTimer = std::make_shared<Alarm>(0.5, nullptr, rovurivo::TweenType::Looping);
    // The flee signal is static and outlives the bot, so its callback, like the alarm's, holds a
    // weak pointer and does nothing once the bot is gone.
    auto me = weakSelf<RocketBot>();
    shootTimer->onComplete.bind([me] {
        if (auto b = me.lock()) b->shootStep();
    });
    ZAZ::tweener->addTween(shootTimer);
    shootTimer->start();
    _fleeCallback = scenes::GameScene::fleeCall.bind([me] {
        if (auto b = me.lock()) b->flee();
    });
}

void RocketBot::removed() {
    Enemy::removed();
    unbind();
}

void RocketBot::shootStep() {
    // An index outside the table, possible because both are open by name, reads as a quiet step.
    const std::int32_t v =
        shootState >= 0 && std::size_t(shootState) < shootStates.size() ? shootStates[std::size_t(shootState)] : 0;
    telling = (v & 1) != 0;
    // With the default table the alarm gives quiet at 0.5 s, warning at 1 s, the shot at 1.5 s and
    // quiet at 2 s, then repeats. The shot's entry lacks bit value 1, so the line vanishes as the
    // bullet appears.
    if ((v & 2) != 0) {
        auto* s = get_scene();
        auto player = Player::get_current();
        auto l = get_level();
        // If the scene, player or level is missing, the shot is dropped and the cycle still moves
        // on.
        if (s && player && l)
            s->add(std::make_shared<projectiles::prototype::Bullet>(
                l->bendTransform, get_x(), get_y(),
                projectiles::prototype::Velocity::Aim(player->get_x(), player->get_y(), 10.0)));
    }
    shootState = (shootState + 1) & 3;
}

void RocketBot::flee() {
    leaving = true;
    // Restarting the stamp makes the flight begin at the level speed rather than at a speed built
    // up from the hover time.
    bobTimeBase = now();
}

void RocketBot::update() {
    Enemy::update();
    auto game = scenes::GameScene::get_current();
    const double levelSpeed = game ? game->levelSpeed : 0.0;
    if (!leaving) {
        auto* s = get_scene();
        // The bot waits at its start height until the camera is close enough, then baseY moves
        // with the level. With a halfWidth of 400 the limit is 300 ahead of the camera; beyond it
        // baseY stands still until the camera catches up.
        if (s && s->camera && baseY < s->camera->y + ZAZ::halfWidth * 3 * 0.25) {
            if (!bobTimeBase) bobTimeBase = now();
            baseY += levelSpeed;
        }
        if (bobTimeBase)
            set_y(baseY + (1 - std::cos((now() - *bobTimeBase) * 3.1415926)) * 50);
        else
            set_y(baseY);
        auto cam = ZAZ::get_camera();
        auto player = Player::get_current();
        if (cam && player) {
            // The goal is camera x minus player x, as the player's x counts across the track with
            // the opposite sign, the same flip as in renderHook().
            const double d = cam->x - player->get_x() - get_x();
            const double sign = d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0);
            // Limiting the step to the remaining distance prevents overshoot: a d of 10 moves by
            // 2, a d of 1 by 1. std::min would turn a NaN distance into ADAPTATION_SPEED, so NaN
            // is passed through separately.
            const double step = std::isnan(d) ? d : std::min(ADAPTATION_SPEED, std::abs(d));
            set_x(get_x() + sign * step);
        }
    } else {
        // The step grows with time since the stamp: one level speed at the start, three after 2 s.
        set_y(get_y() + (now() - bobTimeBase.value_or(0.0) + 1) * levelSpeed);
        if (!Utils::isFrenetVisible(get_x(), get_y(), width, height))
            if (auto* s = get_scene()) s->remove(self<rovurivo::Entity>());
    }
}

void RocketBot::renderHook(rovurivo::Camera& camera) {
    Enemy::renderHook(camera);
    if (!telling) return;
    auto player = Player::get_current();
    auto l = get_level();
    if (!player || !l || !l->bendTransform) return;
    // The factor 2 matches the 0.5 s alarm set in added(), so the ratio reaches 0 as the shot is
    // due. A change to one needs the other changed too.
    const double ratio = 1 - (now() - tellBase) * 2;
    // The line is drawn with settings of its own, whatever others (the debug console) left in
    // the shared drawing context, and the context is given back as it was.
    const std::int32_t color = Draw::get_color();
    const double alpha = Draw::get_alpha();
    const double thickness = Draw::get_lineThickness();
    Draw::set_color(0xFF0000 + num::toInt(ratio * 65535));
    Draw::set_alpha(1.0);
    Draw::set_lineThickness(1.0);
    const auto& bt = *l->bendTransform;
    const double px = player->get_x();
    const double py = player->get_y();
    // The player's x and y are measured across and along the track, so the line's end is the curve
    // point at py moved by -px along the normal. With a curve point of (200, 300), a normal of (1,
    // 0) and px 30, it is (170, 300).
    const auto c = bt.curve(py);
    const auto n = bt.normal(py);
    const double pX = c.x + n.x * -px;
    const double pY = c.y + n.y * -px;
    Draw::line(get_x() - camera.x, get_y() - camera.y, pX - camera.x, pY - camera.y);
    Draw::set_color(color);
    Draw::set_alpha(alpha);
    Draw::set_lineThickness(thickness);
}

void RocketBot::registerClass(dynamic::Registry& r) {
    r.klass<RocketBot>("entities.enemies.prototype.RocketBot")
        .extends("entities.enemies.prototype.Enemy")
        .factory([](dynamic::Args a) {
            return std::make_shared<RocketBot>(dynamic::arg(a, 0).asObject<CartesianEntity>(),
                                               dynamic::arg(a, 1).toFloat(), dynamic::arg(a, 2).toFloat());
        })
        .field("shootTimer", &RocketBot::shootTimer, dynamic::nullOnMismatch)
        .property("bobTimeBase",
                  [](RocketBot& b) { return b.bobTimeBase ? dynamic::Dynamic(*b.bobTimeBase) : dynamic::Dynamic(); },
                  [](RocketBot& b, const dynamic::Dynamic& v) {
                      // Null stands for a bobbing that has not started, which a plain 0 could not
                      // express.
                      if (v.isNull()) b.bobTimeBase.reset();
                      else b.bobTimeBase = v.toFloat();
                  })
        .field("baseY", &RocketBot::baseY)
        .field("shootState", &RocketBot::shootState)
        .method("flee", &RocketBot::flee)
        .method("added", [](RocketBot& b) { b.added(); })
        .method("update", [](RocketBot& b) { b.update(); })
        .method("removed", [](RocketBot& b) { b.removed(); })
        .method("renderHook", [](RocketBot& b, std::shared_ptr<rovurivo::Camera> c) {
            if (c) b.renderHook(*c);
        })
        .staticField("ADAPTATION_SPEED", &RocketBot::ADAPTATION_SPEED)
        .staticField("shootStates", &RocketBot::shootStates);
}

}  // namespace entities::enemies::prototype
