// The quadratic motion: its curve in a time or at a speed (from the curve's length), each
// update's point, and its members by name.

#include "rovurivo/tweens/motion/QuadMotion.hpp"

#include <cmath>

#include "rovurivo/math/Vector2.hpp"

namespace rovurivo::tweens::motion {

namespace {

// The length travelled by a quadratic curve whose three points lie on one line: the point runs
// along the line, turning back once when the control point lies outside the segment.
double straightLength(double fx, double fy, double cx, double cy, double tx, double ty) {
    const double dcx = cx - fx, dcy = cy - fy;
    const double dtx = tx - fx, dty = ty - fy;
    const double lc = std::sqrt(dcx * dcx + dcy * dcy);
    const double lt = std::sqrt(dtx * dtx + dty * dty);
    // The line's direction, from whichever of the two offsets is longer.
    double ux = dtx, uy = dty, ul = lt;
    if (lc > lt) {
        ux = dcx;
        uy = dcy;
        ul = lc;
    }
    if (!(ul > 0)) return 0;  // all three points coincide (or are not finite)
    ux /= ul;
    uy /= ul;
    // Positions along the line: start 0, control sc, end s1; s(t) = 2 sc (1-t) t + s1 t^2.
    const double sc = dcx * ux + dcy * uy;
    const double s1 = dtx * ux + dty * uy;
    const double denom = 2 * sc - s1;
    if (denom != 0) {
        const double t0 = sc / denom;  // where the point turns back
        if (t0 > 0 && t0 < 1) {
            const double st = 2 * sc * (1 - t0) * t0 + s1 * t0 * t0;
            return std::abs(st) + std::abs(s1 - st);
        }
    }
    return std::abs(s1);
}

}  // namespace

void QuadMotion::set(double fromX, double fromY, double controlX, double controlY, double toX, double toY) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    distance = calculateDistance();
}

void QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                           double duration, Ease ease) {
    set(fromX, fromY, controlX, controlY, toX, toY);
    _target = duration;
    _ease = std::move(ease);
    start();
}

void QuadMotion::setMotionSpeed(double fromX, double fromY, double controlX, double controlY, double toX,
                                double toY, double speed, Ease ease) {
    set(fromX, fromY, controlX, controlY, toX, toY);
    _target = distance / speed;
    _ease = std::move(ease);
    start();
}

double QuadMotion::calculateDistance() {
    const math::Vector2 a{x - 2 * _controlX + _toX, y - 2 * _controlY + _toY};
    const math::Vector2 b{2 * _controlX - 2 * x, 2 * _controlY - 2 * y};
    const double A = 4 * (a.x * a.x + a.y * a.y);
    const double B = 4 * (a.x * b.x + a.y * b.y);
    const double C = b.x * b.x + b.y * b.y;
    const double S = 2 * std::sqrt(A + B + C);
    const double R = std::sqrt(A);
    const double Q = 2 * A * R;
    const double T = 2 * std::sqrt(C);
    const double M = B / R;
    const double result =
        (Q * S + R * B * (S - T) + (4 * C * A - B * B) * std::log((2 * R + M + S) / (M + T))) / (4 * Q);
    if (std::isfinite(result)) return result;
    // The closed form divides zero by zero for straight curves; measure them along their line.
    return straightLength(x, y, _controlX, _controlY, _toX, _toY);
}

void QuadMotion::updateInternal() {
    const double t = _t;
    x = _fromX * (1 - t) * (1 - t) + _controlX * 2 * (1 - t) * t + _toX * t * t;
    y = _fromY * (1 - t) * (1 - t) + _controlY * 2 * (1 - t) * t + _toY * t * t;
}

}  // namespace rovurivo::tweens::motion

#include "dynamic/Registry.hpp"

namespace rovurivo::tweens::motion {

void QuadMotion::registerClass(dynamic::Registry& registry) {
    registry.klass<QuadMotion>("rovurivo.tweens.motion.QuadMotion")
        .extends("rovurivo.tweens.motion.Motion")
        .field("distance", &QuadMotion::distance)
        .field("_fromX", &QuadMotion::_fromX)
        .field("_fromY", &QuadMotion::_fromY)
        .field("_toX", &QuadMotion::_toX)
        .field("_toY", &QuadMotion::_toY)
        .field("_controlX", &QuadMotion::_controlX)
        .field("_controlY", &QuadMotion::_controlY)
        .method("set", &QuadMotion::set)
        .method("setMotion", &QuadMotion::setMotion)
        .method("setMotionSpeed", &QuadMotion::setMotionSpeed)
        .method("calculateDistance", &QuadMotion::calculateDistance)
        .method("updateInternal", &QuadMotion::updateInternal);
}

}  // namespace rovurivo::tweens::motion
