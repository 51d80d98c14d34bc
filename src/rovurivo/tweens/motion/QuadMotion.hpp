#pragma once
// Moves a point along a quadratic Bezier curve from a start point through the pull of a control
// point to an end point, in a given time or at a given speed (from the curve's exact length).
// The easing function changes the pace along the curve, not the curve.

#include <optional>

#include "rovurivo/tweens/motion/Motion.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::tweens::motion {

class QuadMotion : public Motion {
public:
    explicit QuadMotion(std::optional<TweenType> type = std::nullopt) : Motion(type) {}

    // Stores the curve, puts the point at the start and computes `distance`.
    void set(double fromX, double fromY, double controlX, double controlY, double toX, double toY);
    // The curve and a duration in seconds; starts.
    void setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                   double duration, Ease ease = nullptr);
    // The curve and a speed in units per second (duration = distance / speed); starts.
    void setMotionSpeed(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                        double speed, Ease ease = nullptr);
    // The exact length of the curve from the current point (x, y) through the control point to
    // the end point. Straight curves, for which the closed form has no value, give the length
    // of the path the point actually travels along its line.
    double calculateDistance();

    void updateInternal() override;

    // Members by name: the curve fields, set, setMotion, setMotionSpeed, calculateDistance and
    // updateInternal.
    static void registerClass(dynamic::Registry& registry);

    double distance = 0;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;
};

}  // namespace rovurivo::tweens::motion
