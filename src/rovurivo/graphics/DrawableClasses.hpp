#pragma once
// Makes the drawable graphics reachable by name: Image, Spritemap, Animation, Graphiclist,
// NineSlice and Backdrop, each with its members as listed in its registration.

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {

void registerDrawableClasses(dynamic::Registry& registry);

}  // namespace rovurivo::graphics
