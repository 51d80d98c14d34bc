#include "game/entities/projectiles/prototype/LaserAngle.hpp"

#include "dynamic/EnumInfo.hpp"
#include "dynamic/Registry.hpp"

namespace entities::projectiles::prototype {

using dynamic::Dynamic;

namespace {
const char* const LASER_ANGLE = "entities.projectiles.prototype.LaserAngle";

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

LaserAngle LaserAngle::fromDynamic(const Dynamic& v) {
    auto e = caseOf(v, LASER_ANGLE);
    return {e->index == 1 ? Kind::Frenet : Kind::Cartesian, argAt(*e, 0)};
}

void LaserAngle::registerEnum(dynamic::Registry& r) {
    r.enumType(LASER_ANGLE).value("Cartesian", 1).value("Frenet", 1);
}

}  // namespace entities::projectiles::prototype
