#pragma once
// Makes the debug console and its widgets reachable by name.

namespace dynamic {
class Registry;
}

namespace rovurivo::debug {

void registerDebugClasses(dynamic::Registry& registry);

}  // namespace rovurivo::debug
