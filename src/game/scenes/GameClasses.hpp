#pragma once
// Registers the game's start-up classes (game and title scenes, Main, Utils) by name.

namespace dynamic {
class Registry;
}

namespace scenes {
void registerGameClasses(dynamic::Registry& registry);
}
