#pragma once
// The kind of a script-driven enemy: UNTYPED (the default) or FLYING (it dodges). Reached by
// name as "entities.enemies.EnemyType"; its text form is "EnemyType.<case>".

namespace dynamic {
class Registry;
}

namespace entities::enemies {

enum class EnemyType { UNTYPED = 0, FLYING = 1 };

void registerEnemyType(dynamic::Registry& registry);

}  // namespace entities::enemies
