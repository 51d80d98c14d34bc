// The bullet's velocity to and from its by-name value, and the enumeration's registration.

#include "game/entities/projectiles/prototype/Velocity.hpp"

#include "dynamic/EnumInfo.hpp"
#include "dynamic/Registry.hpp"

namespace entities::projectiles::prototype {

using dynamic::Dynamic;

namespace {
const char* const VELOCITY = "entities.projectiles.prototype.Velocity";
}  // namespace

// Case index 1 is read as Aim and everything else as Raw, so this test depends on the order of the
// cases in registerEnum.
Velocity Velocity::fromDynamic(const Dynamic& v) {
    auto e = dynamic::caseOf(v, VELOCITY);
    Velocity out;
    out.kind = e->index == 1 ? Kind::Aim : Kind::Raw;
    out.a = e->numberArg(0);
    out.b = e->numberArg(1);
    out.c = e->numberArg(2);
    return out;
}

Dynamic Velocity::toDynamic() const {
    // Before registerEnum has run there is no such enumeration to find, and the result is a null
    // value instead of a failure.
    const auto* info = dynamic::Registry::global().findEnum(VELOCITY);
    if (!info) return {};
    if (kind == Kind::Raw) {
        const Dynamic args[] = {a, b};
        return info->create("Raw", args);
    }
    const Dynamic args[] = {a, b, c};
    return info->create("Aim", args);
}

// The counts 2 and 3 must match the argument arrays built in toDynamic.
void Velocity::registerEnum(dynamic::Registry& r) { r.enumType(VELOCITY).value("Raw", 2).value("Aim", 3); }

}  // namespace entities::projectiles::prototype
