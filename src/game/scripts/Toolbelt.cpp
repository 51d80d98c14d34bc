// Calls of the shared Toolbelt script's functions, and its members by name.

#include "game/scripts/Toolbelt.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "game/scripts/FunctionPie.hpp"
#include "game/scripts/ScriptArgs.hpp"

namespace scripts {

std::string Toolbelt::script;
dynamic::MapPtr Toolbelt::map;

void Toolbelt::reset() {
    script.clear();
    map = nullptr;
}

dynamic::Dynamic Toolbelt::f(const std::string& func, const dynamic::Dynamic& args) {
    if (!map)
        throw dynamic::Error("Toolbelt." + func + " was called, but the Toolbelt script Toolbelt.hx is not loaded");
    FunctionPie pie(func, map);
    return pie.call(args);
}

void Toolbelt::registerClass(dynamic::Registry& r) {
    r.statics("scripts.Toolbelt")
        .staticMethod("f", [](dynamic::Args a) {
            const auto func = required<std::string>(a, 0, "Toolbelt.f");
            required<dynamic::ArrayPtr>(a, 1, "Toolbelt.f");  // the argument list
            return Toolbelt::f(func, a[1]);
        })
        // Once loaded, the one map every enemy script shares: a script may replace it, not take
        // it away (the Toolbelt is not loaded again while its text is kept).
        .staticProperty("map", [] { return Toolbelt::map; },
                        [](dynamic::MapPtr m) {
                            if (!m) throw std::invalid_argument("it must not be null");
                            Toolbelt::map = std::move(m);
                        })
        .staticField("script", &Toolbelt::script);
}

}  // namespace scripts
