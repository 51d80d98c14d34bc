#pragma once
// The enemies, the projectiles and the enemy scripts reached by name (each class's own
// registration function), and their class-wide values at their start values.

namespace dynamic {
class Registry;
}

namespace entities::enemies {

void registerEnemyClasses(dynamic::Registry& registry);
// Class constants set back, the Toolbelt script forgotten.
void resetEnemyClasses();

}  // namespace entities::enemies
