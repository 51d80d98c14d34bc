#pragma once
// The level's track transform. It owns the sampled centre line of the bent track, stretched so
// that its length equals the level's height, and converts between track coordinates
// (x across the track, y along it), screen coordinates (where the bent track lies) and
// cartesian coordinates (screen coordinates less the track's start point).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/renderFunctions/DiscreteBezier.hpp"
#include "rovurivo/math/Vector2.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Entity;
}
namespace entities {
class CartesianEntity;
}

namespace renderFunctions {

class BendTransform : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    using Vector2 = rovurivo::math::Vector2;

    BendTransform() = default;

    // Rotation of the view in radians; written from outside (the game scene's gyro mode).
    double angle = 0;
    std::shared_ptr<DiscreteBezier> discreteBezier;

    // The level whose height is the track's length; not owned (the level owns the transform).
    std::shared_ptr<rovurivo::Entity> get_level() const { return _level.lock(); }

    // The track of the level through the control points, sampled in steps steps. Fails for a
    // missing level, or a level whose height is not positive (no track length to divide by).
    void init(const std::shared_ptr<rovurivo::Entity>& level, std::int32_t steps, const std::vector<Vector2>& points);
    // A straight track running down the screen from (0, 0) to (0, height).
    void init_noTransform(const std::shared_ptr<rovurivo::Entity>& level);

    // Centre point, unit tangent and unit normal (-t.y, t.x) at along-track distance y.
    Vector2 curve(double y) const;
    Vector2 tangent(double y) const;
    Vector2 normal(double y) const;
    Vector2 frenetToScreen(double x, double y) const;
    Vector2 cartesianToScreen(double x, double y) const;
    Vector2 frenetToCartesian(double x, double y) const;
    // Screen angle (degrees) of the direction at angle a (degrees) to the track direction at y.
    double frenetAngleToCartesian(double a, double y) const;

    // The current level's transform, or null outside a game scene.
    static std::shared_ptr<BendTransform> get_current();
    // Half the screen's diagonal in pixels, from the engine's current half sizes.
    static double get_screenDiagonal();

private:
    // The level's height as the track length; fails with "Null Object Reference" before init
    // or once the level is gone.
    double height() const;
    std::weak_ptr<rovurivo::Entity> _level;
};

}  // namespace renderFunctions
