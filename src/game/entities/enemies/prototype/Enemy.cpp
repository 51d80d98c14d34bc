// The coded enemies' base: hit points and the damage guard, its path step, death and kicks,
// and its members by name.

#include "game/entities/enemies/prototype/Enemy.hpp"

#include "dynamic/Registry.hpp"
#include "game/entities/CartesianEntity.hpp"
#include "game/entities/Player.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/Lib.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/TweenType.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/tweens/motion/QuadMotion.hpp"
#include "rovurivo/utils/BlendMode.hpp"

namespace entities::enemies::prototype {

using dynamic::Dynamic;
using rovurivo::tweens::motion::QuadMotion;

// Gives coded enemies their clock stamps, damage handling and entry curve. The constructor
// prepares the curve, added() starts it from the enemy's current position, and pathStep() moves
// the enemy along it as it progresses. Hits and kicks meet in hurt(), which stamps showDamageBase;
// get_invulnerable() compares that stamp with now(), and update() turns the answer into a tint. A
// subclass that overrides added() or update() has to call the base version, or the life time, the
// tint and the tellBase stamp stop working.
double Enemy::DAMAGE_FLASH_SECONDS = 0.5;

void Enemy::reset() { DAMAGE_FLASH_SECONDS = 0.5; }

// Dividing by 1000.0 keeps the fraction, so 1500 ms reads as 1.5.
double Enemy::now() { return platform::Lib::getTimer() / 1000.0; }

namespace {
// A numeric field of the path record; a whole number widens, a missing or null field reads 0.
double pathField(const Dynamic& path, const char* name) {
    const Dynamic v = dynamic::get(path, name);
    return v.isNull() ? 0.0 : v.toFloat();
}
}  // namespace

Enemy::Enemy(const std::shared_ptr<CartesianEntity>& l, double _x, double _y, const Dynamic& path)
    : BendEntity(l, _x, _y) {
    _class = "entities.enemies.prototype.Enemy";
    // A null path leaves spawnPath null, and the other methods test for that before using it.
    if (!path.isNull()) {
        spawnPath = std::make_shared<QuadMotion>(rovurivo::TweenType::OneShot);
        spawnPath->setMotion(pathField(path, "startX"), pathField(path, "startY"), pathField(path, "controlX"),
                             pathField(path, "controlY"), pathField(path, "endX"), pathField(path, "endY"),
                             pathField(path, "duration"));
        // Holds the curve still until added() has recorded the position it is relative to.
        spawnPath->active = false;
        // The motion belongs to this enemy, so its callbacks may refer to it plainly.
        spawnPath->onUpdate.bind([this] { pathStep(); });
        // Letting go of the finished curve means a later added() does not play the entry again.
        spawnPath->onComplete.bind([this] { spawnPath = nullptr; });
    }
    set_type("enemy");
}

Enemy::~Enemy() {
    // A motion still on a tweener must not call back into a destroyed enemy.
    if (spawnPath) {
        spawnPath->onUpdate.clear();
        spawnPath->onComplete.clear();
        spawnPath->cancel();
    }
}

void Enemy::added() {
    BendEntity::added();
    if (spawnPath) {
        // The start position is kept apart from the enemy's own x and y, which pathStep() changes
        // while the curve runs.
        backupX = get_x();
        backupY = get_y();
        // The entry motion runs on the enemy's own tweens, which the scene advances before
        // each update.
        if (!spawnPath->_parent) addTween(spawnPath);
        spawnPath->start();
    }
    // The life time counts from here, so adding the enemy again starts it afresh.
    timeBase = now();
}

void Enemy::pathStep() {
    auto game = scenes::GameScene::get_current();
    // Moving the origin by the level speed carries the whole curve along with the scroll.
    if (game) backupY += game->levelSpeed;
    if (!spawnPath) return;
    // moveBy() takes a distance, so the current position is subtracted from the wanted one. With
    // backupX 100, a curve x of 30 and the enemy at 110, it moves by 20.
    moveBy(backupX + spawnPath->x - get_x(), backupY + spawnPath->y - get_y());
}

void Enemy::update() {
    BendEntity::update();
    const double t = now();
    // Without a life time this never raises leaving. With 3 s and an enemy added at 10, leaving
    // goes up once the clock is past 13.
    if (lifeTime && t - timeBase > *lifeTime) leaving = true;
    // The stamp follows the clock while no warning is on and freezes when telling goes up, so
    // now() - tellBase is the age of the warning.
    if (!telling) tellBase = t;
    if (gfx) {
        if (get_invulnerable()) {
            gfx->blend = rovurivo::utils::BlendMode::Screen;
            gfx->set_color(0xFF0000);
        } else {
            gfx->blend = rovurivo::utils::BlendMode::Alpha;
            // White restores the untinted picture once the guard window has passed.
            gfx->set_color(0xFFFFFF);
        }
    }
}

// After a hit at 10.0 with a window of 0.5, a hit at 10.3 is ignored and one at 10.5 counts,
// because the comparison is strict.
bool Enemy::get_invulnerable() const { return DAMAGE_FLASH_SECONDS > now() - showDamageBase; }

void Enemy::hurt(double damage) {
    if (get_invulnerable()) return;
    HP = HP - damage;
    // Stamped after the guard test, so ignored hits do not lengthen the window.
    showDamageBase = now();
    if (HP <= 0) die();
}

void Enemy::die() {
    if (auto* s = get_scene()) s->remove(self<rovurivo::Entity>());
    if (spawnPath) spawnPath->cancel();
}

void Enemy::kick(const rovurivo::math::Vector2&, bool) { hurt(Player::KICK_DAMAGE); }

void Enemy::registerClass(dynamic::Registry& r) {
    r.interfaceType("gameContext.IKickable");
    r.klass<Enemy>("entities.enemies.prototype.Enemy")
        .extends("entities.BendEntity")
        .implements("gameContext.IKickable")
        .factory([](dynamic::Args a) {
            return std::make_shared<Enemy>(dynamic::arg(a, 0).asObject<CartesianEntity>(), dynamic::arg(a, 1).toFloat(),
                                           dynamic::arg(a, 2).toFloat(), dynamic::arg(a, 3));
        })
        .field("spawnPath", &Enemy::spawnPath, dynamic::nullOnMismatch)
        .field("backupX", &Enemy::backupX)
        .field("backupY", &Enemy::backupY)
        .field("HP", &Enemy::HP)
        .property("lifeTime", [](Enemy& e) { return e.lifeTime ? Dynamic(*e.lifeTime) : Dynamic(); },
                  [](Enemy& e, const Dynamic& v) {
                      // Null clears the life time, so scripted access can tell no limit from a
                      // limit of 0.
                      if (v.isNull()) e.lifeTime.reset();
                      else e.lifeTime = v.toFloat();
                  })
        .field("timeBase", &Enemy::timeBase)
        .field("leaving", &Enemy::leaving)
        .field("telling", &Enemy::telling)
        .field("tellBase", &Enemy::tellBase)
        .field("switchHurts", &Enemy::switchHurts)
        .field("showDamageBase", &Enemy::showDamageBase)
        .property("invulnerable", &Enemy::get_invulnerable)
        .method("get_invulnerable", &Enemy::get_invulnerable)
        .method("die", &Enemy::die)
        .method("hurt", &Enemy::hurt)
        .method("kick", [](Enemy& e, Dynamic, Dynamic) { e.kick({}, false); })
        .method("added", [](Enemy& e) { e.added(); })
        .method("update", [](Enemy& e) { e.update(); })
        .staticField("DAMAGE_FLASH_SECONDS", &Enemy::DAMAGE_FLASH_SECONDS);
}

}  // namespace entities::enemies::prototype
