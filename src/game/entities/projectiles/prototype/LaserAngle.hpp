#pragma once
// How a laser's angle is meant: Cartesian (fixed in the flat world) or Frenet (relative to the
// track's direction at the laser's entity). Reached by name as
// "entities.projectiles.prototype.LaserAngle".

#include "dynamic/Dynamic.hpp"

namespace dynamic {
class Registry;
}

namespace entities::projectiles::prototype {

// How a laser's angle is meant: fixed in the flat world, or relative to the track's direction.
struct LaserAngle {
    enum class Kind { Cartesian = 0, Frenet = 1 };
    Kind kind = Kind::Cartesian;
    double _angle = 0;

    static LaserAngle Cartesian(double a) { return {Kind::Cartesian, a}; }
    static LaserAngle Frenet(double a) { return {Kind::Frenet, a}; }
    static LaserAngle fromDynamic(const dynamic::Dynamic& v);

    static void registerEnum(dynamic::Registry& registry);
};

}  // namespace entities::projectiles::prototype
