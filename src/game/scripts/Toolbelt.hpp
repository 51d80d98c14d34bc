#pragma once
// The script of functions every enemy script shares ("assets/hscript/Toolbelt.hx"): loaded by
// the first EnemyScript made, then called by name.

#include <string>

#include "dynamic/Dynamic.hpp"

namespace dynamic {
class Registry;
}

namespace scripts {

class Toolbelt {
public:
    // The text of the Toolbelt script; empty until it has been read and set up.
    static std::string script;
    // The Toolbelt interpreter's variable map; null until the set-up succeeded.
    static dynamic::MapPtr map;

    // Calls the Toolbelt function `func` with args; null when it has no such name. Fails with
    // a clear message when the Toolbelt script is not loaded.
    static dynamic::Dynamic f(const std::string& func, const dynamic::Dynamic& args);

    static void registerClass(dynamic::Registry& registry);
    // Nothing loaded (a clean start for each test).
    static void reset();
};

}  // namespace scripts
