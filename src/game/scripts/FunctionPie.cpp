#include "game/scripts/FunctionPie.hpp"

#include "dynamic/Function.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/StringMap.hpp"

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
            const dynamic::Dynamic& n = dynamic::arg(a, 0);
            return std::make_shared<FunctionPie>(n.isNull() ? std::string() : n.toString(), dynamic::arg(a, 1).asMap());
        })
        .field("execute", &FunctionPie::execute);
}

}  // namespace scripts
