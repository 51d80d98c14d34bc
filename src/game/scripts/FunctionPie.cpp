// Calls a script function found by name, or the default; its members by name.

#include "game/scripts/FunctionPie.hpp"

#include <stdexcept>

#include "dynamic/Function.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/StringMap.hpp"
#include "game/scripts/ScriptArgs.hpp"

namespace scripts {

const dynamic::Dynamic& FunctionPie::nothing() {
    static const dynamic::Dynamic fn(dynamic::makeFunction("nothing", [](dynamic::Args) { return dynamic::Dynamic(); }));
    return fn;
}

FunctionPie::FunctionPie(const std::string& func, const dynamic::MapPtr& map) : execute(nothing()), _name(func) {
    if (map && map->exists(func)) execute = map->get(func);
}

dynamic::Dynamic FunctionPie::call(const dynamic::Dynamic& args) const {
    if (!execute.isFunction())
        throw dynamic::Error("\"" + _name + "\" is not a function (it holds " + execute.toString() + ")");
    const dynamic::Dynamic list[] = {args};
    return execute.call(dynamic::Args(list, 1));
}

void FunctionPie::registerClass(dynamic::Registry& r) {
    r.klass<FunctionPie>("scripts.FunctionPie")
        .factory([](dynamic::Args a) {
            // A member missing from the list counts as null; one of the wrong kind is refused.
            constexpr const char* made = "new scripts.FunctionPie";
            return std::make_shared<FunctionPie>(optional<std::string>(a, 0, made, std::string()),
                                                 optional<dynamic::MapPtr>(a, 1, made, nullptr));
        })
        // What is called: replaceable by another function, nothing else.
        .property("execute", [](FunctionPie& p) { return p.execute; },
                  [](FunctionPie& p, const dynamic::Dynamic& v) {
                      if (!v.isFunction()) throw std::invalid_argument("expected a function, got " + v.toString());
                      p.execute = v;
                  });
}

}  // namespace scripts
