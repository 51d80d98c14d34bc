// The laser's angle kind from its by-name value, and the enumeration's registration.

#include "game/entities/projectiles/prototype/LaserAngle.hpp"

#include "dynamic/EnumInfo.hpp"
#include "dynamic/Registry.hpp"

namespace entities::projectiles::prototype {

using dynamic::Dynamic;

namespace {
const char* const LASER_ANGLE = "entities.projectiles.prototype.LaserAngle";
}  // namespace

LaserAngle LaserAngle::fromDynamic(const Dynamic& v) {
    auto e = dynamic::caseOf(v, LASER_ANGLE);
    return {e->index == 1 ? Kind::Frenet : Kind::Cartesian, e->numberArg(0)};
}

void LaserAngle::registerEnum(dynamic::Registry& r) {
    r.enumType(LASER_ANGLE).value("Cartesian", 1).value("Frenet", 1);
}

}  // namespace entities::projectiles::prototype
