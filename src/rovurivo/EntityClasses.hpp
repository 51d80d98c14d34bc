#pragma once
// Registration by name of the entity's box, collision, movement and distance operations, the
// graphic and mask bases, the cursor and the picture sources.

namespace dynamic {
class Registry;
}

namespace rovurivo {

void registerEntityClasses(dynamic::Registry& registry);

}  // namespace rovurivo
