#pragma once
// Makes the collision masks (and the convex decomposition) reachable by name.

namespace dynamic {
class Registry;
}

namespace rovurivo::masks {

// Hitbox, Masklist, Grid, SlopedGrid, Circle, Pixelmask, Imagemask, Polygon and MakeConvex.
void registerMaskClasses(dynamic::Registry& registry);

}  // namespace rovurivo::masks
