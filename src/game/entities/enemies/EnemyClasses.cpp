// Registers the enemies, projectiles and enemy scripts by name, and resets their class-wide values.

#include "game/entities/enemies/EnemyClasses.hpp"

#include "game/entities/enemies/Enemy.hpp"
#include "game/entities/enemies/prototype/BeamBot.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/entities/enemies/prototype/MagBot.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "game/entities/enemies/prototype/RocketBot.hpp"
#include "game/entities/projectiles/prototype/Bullet.hpp"
#include "game/entities/projectiles/prototype/Laser.hpp"
#include "game/scripts/ActionElem.hpp"
#include "game/scripts/EnemyScript.hpp"
#include "game/scripts/FunctionPie.hpp"
#include "game/scripts/ScriptPoint.hpp"
#include "game/scripts/ThinkLink.hpp"
#include "game/scripts/Toolbelt.hpp"

namespace entities::enemies {

// Hands one registry to the static registerClass of each class in turn, and separately calls the
// static reset of those classes that have one called here; no instance is needed for either. The
// enum EnemyType is not covered: registerEnemyType adds it to a registry on its own. A class added
// to the first list becomes reachable by name but is not reset until it also gets a line in the
// second.
void registerEnemyClasses(dynamic::Registry& r) {
    prototype::Enemy::registerClass(r);
    prototype::RocketBot::registerClass(r);
    prototype::Mine::registerClass(r);
    prototype::MagBot::registerClass(r);
    prototype::BeamBot::registerClass(r);
    projectiles::prototype::Laser::registerClass(r);
    projectiles::prototype::Bullet::registerClass(r);
    scripts::EnemyScript::registerClass(r);
    scripts::Toolbelt::registerClass(r);
    scripts::FunctionPie::registerClass(r);
    scripts::ActionElem::registerClass(r);
    scripts::ThinkLink::registerClass(r);
    scripts::ScriptPoint::registerClass(r);
    // Unqualified, this is the script-driven entities::enemies::Enemy, a different class from the
    // prototype::Enemy registered first.
    Enemy::registerClass(r);
}

// Shorter than the registration list: the projectiles and, of the scripts, all but Toolbelt get no
// reset call here. Only static functions run, so no enemy is passed in or looked up.
void resetEnemyClasses() {
    prototype::Enemy::reset();
    prototype::RocketBot::reset();
    prototype::Mine::reset();
    prototype::MagBot::reset();
    prototype::BeamBot::reset();
    scripts::Toolbelt::reset();
    Enemy::reset();
}

}  // namespace entities::enemies
