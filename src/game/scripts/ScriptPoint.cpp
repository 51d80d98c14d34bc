#include "game/scripts/ScriptPoint.hpp"

#include "dynamic/Registry.hpp"

namespace scripts {

void ScriptPoint::registerClass(dynamic::Registry& r) {
    r.klass<ScriptPoint>("Point")
        .factory([](dynamic::Args a) {
            return std::make_shared<ScriptPoint>(dynamic::arg(a, 0).toFloat(), dynamic::arg(a, 1).toFloat());
        })
        .field("x", &ScriptPoint::x)
        .field("y", &ScriptPoint::y);
}

}  // namespace scripts
