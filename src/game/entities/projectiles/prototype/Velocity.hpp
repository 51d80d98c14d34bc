#pragma once
// How a bullet's velocity is given: Raw (the change of x and y per step in the flat world) or
// Aim (toward a track point at a speed). Reached by name as "entities.projectiles.prototype.Velocity".

#include "dynamic/Dynamic.hpp"

namespace dynamic {
class Registry;
}

namespace entities::projectiles::prototype {

struct Velocity {
    enum class Kind { Raw = 0, Aim = 1 };
    Kind kind = Kind::Raw;
    // Raw: dx, dy. Aim: tx, ty (track coordinates), r (speed).
    double a = 0, b = 0, c = 0;

    static Velocity Raw(double _dx, double _dy) { return {Kind::Raw, _dx, _dy, 0}; }
    static Velocity Aim(double tx, double ty, double r) { return {Kind::Aim, tx, ty, r}; }
    // A case made by name; fails naming what it got for anything else.
    static Velocity fromDynamic(const dynamic::Dynamic& v);
    dynamic::Dynamic toDynamic() const;

    static void registerEnum(dynamic::Registry& registry);
};

}  // namespace entities::projectiles::prototype
