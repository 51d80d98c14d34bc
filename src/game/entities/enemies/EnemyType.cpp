// The enemy kind reached by name.

#include "game/entities/enemies/EnemyType.hpp"

#include "dynamic/Registry.hpp"

namespace entities::enemies {

void registerEnemyType(dynamic::Registry& r) {
    r.enumType<EnemyType>("entities.enemies.EnemyType").value("UNTYPED").value("FLYING");
}

}  // namespace entities::enemies
