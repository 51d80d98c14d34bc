#include "game/entities/projectiles/prototype/Velocity.hpp"

#include "dynamic/EnumInfo.hpp"
#include "dynamic/Registry.hpp"

namespace entities::projectiles::prototype {

using dynamic::Dynamic;

namespace {
const char* const VELOCITY = "entities.projectiles.prototype.Velocity";

// The case of the named enumeration held by v; fails naming the enumeration otherwise.
dynamic::EnumValuePtr caseOf(const Dynamic& v, const char* enumName) {
    auto e = v.asEnum();
    if (!e || !e->type || e->type->name() != enumName)
        throw dynamic::Error(std::string("Expected a ") + enumName + ", got " + v.toString());
    return e;
}
double argAt(const dynamic::EnumValue& e, std::size_t i) {
    return i < e.args.size() && !e.args[i].isNull() ? e.args[i].toFloat() : 0.0;
}
}  // namespace

Velocity Velocity::fromDynamic(const Dynamic& v) {
    auto e = caseOf(v, VELOCITY);
    Velocity out;
    out.kind = e->index == 1 ? Kind::Aim : Kind::Raw;
    out.a = argAt(*e, 0);
    out.b = argAt(*e, 1);
    out.c = argAt(*e, 2);
    return out;
}

Dynamic Velocity::toDynamic() const {
    const auto* info = dynamic::Registry::global().findEnum(VELOCITY);
    if (!info) return {};
    if (kind == Kind::Raw) {
        const Dynamic args[] = {a, b};
        return info->create("Raw", args);
    }
    const Dynamic args[] = {a, b, c};
    return info->create("Aim", args);
}

void Velocity::registerEnum(dynamic::Registry& r) { r.enumType(VELOCITY).value("Raw", 2).value("Aim", 3); }

}  // namespace entities::projectiles::prototype
