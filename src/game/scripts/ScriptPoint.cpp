// The script's Point by name.

#include "game/scripts/ScriptPoint.hpp"

#include "dynamic/Registry.hpp"

namespace scripts {

void ScriptPoint::registerClass(dynamic::Registry& r) {
    r.klass<ScriptPoint>("Point")
        .constructor<double, double>(dynamic::defaults(0.0, 0.0))
        .field("x", &ScriptPoint::x)
        .field("y", &ScriptPoint::y);
}

}  // namespace scripts
