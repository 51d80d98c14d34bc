// The buddy: its circle around the player and its aimed shots at nearby enemies.

#include "game/entities/items/Buddy.hpp"

#include <cmath>

#include "game/entities/Player.hpp"
#include "game/entities/projectiles/prototype/Bullet.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace entities::items {

// Moves a helper on a looping path around its owner and lets it shoot at enemies. added() sets the
// alarm that ends its life and the base time for reloading; update() then places it, scans the
// scene and hands one enemy in reach to fire(), which adds a Bullet. Path and reloading read the
// platform's clock, while the life time runs on the alarm that removed() takes down.
double Buddy::now() { return platform::Lib::getTimer() / 1000.0; }

Buddy::Buddy(const std::shared_ptr<Player>& _owner) : InGameItem(_owner) {
    _class = "entities.items.Buddy";
    auto picture = rovurivo::graphics::Image::create(
        rovurivo::assets::AssetCache::global->getAtlasRegion("graphics/items/buddy.png", false));
    set_gfx(picture);
    setHitbox(picture->get_width(), picture->get_height());
    set_type("buddy");
}

void Buddy::added() {
    // The alarm must not keep the buddy alive, nor reach it once it is gone.
    std::weak_ptr<rovurivo::Entity> self = std::static_pointer_cast<rovurivo::Entity>(shared_from_this());
    _alarm = rovurivo::ZAZ::alarm(
        LIFETIME,
        [self] {
            if (auto b = self.lock())
                if (auto* s = b->get_scene()) s->remove(b);
        },
        rovurivo::TweenType::OneShot);
    // With the clock at 50.0 the base becomes 49.9, so the first shot has no reload to wait out.
    timeBase = now() - RELOAD_TIME;
}

void Buddy::removed() {
    if (_alarm) {
        if (auto* t = _alarm->_parent) t->removeTween(_alarm);
        _alarm.reset();
    }
}

void Buddy::update() {
    rovurivo::Entity::update();
    const auto o = get_owner();
    if (!o) return;
    // The two rates differ, so the path weaves instead of closing a plain circle. At clock 0 the
    // offset is (32, 0).
    set_x(o->get_x() + std::cos(now() * 3.0) * 32.0);
    set_y(o->get_y() + std::sin(now() * 5.0) * 48.0);
    if (now() - timeBase > RELOAD_TIME) {
        auto* scene = get_scene();
        if (!scene) return;
        rovurivo::ZAZ::clear(ents);
        scene->getType("enemy", ents);
        const double bx = get_x() - width * 0.5;
        const double by = get_y() - height * 0.5;
        for (const auto& e : ents) {
            const double d = rovurivo::math::MathUtil::distanceRects(bx, by, width, height, e->get_x() - e->width * 0.5,
                                                                     e->get_y() - e->height * 0.5, e->width, e->height);
            if (d < MIN_DIST) {
                // List order decides, not distance: the first enemy nearer than MIN_DIST is shot
                // and the loop ends. timeBase moves only here, so with no enemy in reach the scan
                // repeats at the next update.
                fire(*e);
                timeBase = now();
                break;
            }
        }
        // Drops the shared pointers, so the list keeps no enemy alive between scans.
        rovurivo::ZAZ::clear(ents);
    }
}

void Buddy::fire(const rovurivo::Entity& target) {
    auto level = get_level();
    auto* scene = get_scene();
    if (!level || !scene) return;
    using entities::projectiles::prototype::Bullet;
    using entities::projectiles::prototype::Velocity;
    scene->add(std::make_shared<Bullet>(level->bendTransform, get_x(), get_y(),
                                        Velocity::Aim(target.get_x(), target.get_y(), 20.0), false));
}

}  // namespace entities::items
