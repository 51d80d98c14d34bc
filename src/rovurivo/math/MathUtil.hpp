#pragma once
// The engine's numeric constants and static helpers: limits, clamping, interpolation and
// approach, rounding, angles in degrees, distances between points and rectangles, and moving a
// point-like object (towards a target, around an anchor, near an anchor, into a rectangle).
//
// Degrees: 0 points along +x and, with the screen's y axis pointing down, 90 points up, so
// positive angles turn counterclockwise on screen. The platform's radians turn the other way;
// DEG (radians to degrees) and RAD (degrees to radians) are therefore negative. The
// trigonometric wrappers take and give plain platform radians.
//
// Every float that becomes a 32-bit integer goes through the num helpers (truncation toward zero,
// low 32 bits beyond the range, NaN to INT_MIN).
//
// Point-like arguments: any object with numeric members x and y, or with get_x/set_x and
// get_y/set_y accessors, given by reference or through a (smart) pointer; a null pointer raises
// "Null Object Reference" before anything is written.

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "num/Numbers.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo::math {

namespace point_like {

template <class T>
decltype(auto) deref(T&& o) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<T>> ||
                  requires { o.get(); o == nullptr; }) {
        if (o == nullptr) throw std::runtime_error("Null Object Reference");
        return (*o);
    } else {
        return (o);
    }
}

template <class T>
double toFloat(const T& v) {
    return static_cast<double>(v);
}

template <class T>
double getX(const T& o) {
    if constexpr (requires { o.get_x(); })
        return toFloat(o.get_x());
    else
        return toFloat(o.x);
}
template <class T>
double getY(const T& o) {
    if constexpr (requires { o.get_y(); })
        return toFloat(o.get_y());
    else
        return toFloat(o.y);
}
template <class M>
void store(M& member, double v) {
    if constexpr (std::is_integral_v<M>)
        member = static_cast<M>(num::toInt(v));
    else
        member = v;
}
template <class T>
void setX(T& o, double v) {
    if constexpr (requires { o.set_x(v); })
        o.set_x(v);
    else
        store(o.x, v);
}
template <class T>
void setY(T& o, double v) {
    if constexpr (requires { o.set_y(v); })
        o.set_y(v);
    else
        store(o.y, v);
}

}  // namespace point_like

class MathUtil {
public:
    static constexpr std::int32_t INT_MIN_VALUE = INT32_MIN;
    static constexpr std::int32_t INT_MAX_VALUE = INT32_MAX;
    static constexpr double PI = 3.141592653589793;
    static constexpr double EPSILON = 1e-10;

    static double get_DEG() { return -180 / PI; }
    static double get_RAD() { return PI / -180; }
    // 1.79e308, not the largest finite float.
    static double get_NUMBER_MAX_VALUE() { return std::pow(10.0, 306.0) * 179; }

    // Float helpers.
    static std::int32_t sign(double value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
    // Moves value by amount towards target, landing on it exactly instead of overshooting.
    static double approach(double value, double target, double amount);
    static double lerp(double a, double b, double t = 1) { return (b - a) * t + a; }
    // Keeps value between the two bounds, whichever is the larger; NaN comes back as NaN.
    static double clamp(double value, double min, double max);
    static double scale(double value, double min, double max, double min2, double max2) {
        return (value - min) / (max - min) * (max2 - min2) + min2;
    }
    static double scaleClamp(double value, double min, double max, double min2, double max2);
    // Rounds half up to `precision` decimal places.
    static double roundTo(double num, std::int32_t precision = 0);
    // Cuts off (toward zero) after `places` decimal places.
    static double roundDecimal(double f, std::int32_t places);
    static double abs(double f) { return f < 0 ? -f : f; }
    static double max(double a, double b) { return b > a ? b : a; }
    static double maxOf3(double a, double b, double c) {
        if (b > a) return c > b ? c : b;
        return c > a ? c : a;
    }
    static double min(double a, double b) { return a > b ? b : a; }
    static double minOf3(double a, double b, double c) {
        if (a > b) return b > c ? c : b;
        return a > c ? c : a;
    }
    static double sin(double theta) { return std::sin(theta); }
    static double cos(double theta) { return std::cos(theta); }
    static double tan(double theta) { return std::tan(theta); }
    static double acos(double theta) { return std::acos(theta); }
    static double asin(double theta) { return std::asin(theta); }
    static double atan(double theta) { return std::atan(theta); }
    static double atan2(double dy, double dx) { return std::atan2(dy, dx); }
    static double sqrt(double f) { return std::sqrt(f); }
    static double pow(double v, double p) { return std::pow(v, p); }
    static double log(double v) { return std::log(v); }
    // A uniform number in [0, 1) from the engine's general source, a second sequence beside
    // the engine-wide Random that neither reads nor advances it.
    static double random();
    // A uniform integer in [0, n) from the general source; 0 when n <= 0 (no draw then).
    static std::int32_t randomInt(std::int32_t n);
    // Restarts the general source from a seed; the engine's construction seeds it from the
    // engine-wide Random's seed, so one seed repeats every draw of a run.
    static void seedRandom(std::uint64_t seed);

    // Integer helpers.
    static std::int32_t ilerp(std::int32_t a, std::int32_t b, double t = 1) {
        return num::round(static_cast<double>(num::sub(b, a)) * t + a);
    }
    static std::int32_t iclamp(std::int32_t value, std::int32_t min, std::int32_t max);
    // floor(f + 0.5): 2.5 gives 3, -2.5 gives -2.
    static std::int32_t iround(double f) { return num::round(f); }
    static std::int32_t round(double f) { return num::round(f); }
    static std::int32_t floor(double f) { return num::floor(f); }
    static std::int32_t ceil(double f) { return num::ceil(f); }
    static std::int32_t iabs(std::int32_t i) { return i >= 0 ? i : num::neg(i); }
    static std::int32_t imax(std::int32_t a, std::int32_t b) { return a >= b ? a : b; }
    static std::int32_t imin(std::int32_t a, std::int32_t b) { return a <= b ? a : b; }

    // Angles and distances.
    // Direction from (x1, y1) to (x2, y2) in degrees, in [0, 360].
    static double angle(double x1, double y1, double x2, double y2);
    // Signed turn from angle1 to angle2 in [-180, 180]. An infinite difference gives NaN.
    static double angleDifference(double angle1, double angle2);
    static double distance(double x1, double y1, double x2, double y2) {
        return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    }
    static double distanceSquared(double x1, double y1, double x2, double y2) {
        return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    }
    // Gap between two rectangles (x, y, width, height); 0 when they overlap or touch.
    static double distanceRects(double x1, double y1, double w1, double h1, double x2, double y2,
                                double w2, double h2);
    // Distance from a point to a rectangle; 0 inside or on its border.
    static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);

    // Moving point-like objects.
    template <class O>
    static void clampInRect(O&& object, double x, double y, double width, double height,
                            double padding = 0) {
        auto& o = point_like::deref(object);
        point_like::setX(o, clamp(point_like::getX(o), padding + x, (x + width) - padding));
        point_like::setY(o, clamp(point_like::getY(o), padding + y, (y + height) - padding));
    }

    // Puts object at distance `length` from (x, y) in direction `angle` (degrees).
    template <class O>
    static void angleXY(O&& object, double angle, double length = 1, double x = 0, double y = 0) {
        auto& o = point_like::deref(object);
        const double theta = get_RAD() * angle;
        point_like::setX(o, std::cos(theta) * length + x);
        point_like::setY(o, std::sin(theta) * length + y);
    }

    // Turns object around anchor by `angle` degrees (relative), or places it at direction
    // `angle` from the anchor; its distance from the anchor stays.
    template <class O, class A>
    static void rotateAround(O&& object, A&& anchor, double angle = 0, bool relative = true) {
        auto& o = point_like::deref(object);
        const auto& a = point_like::deref(anchor);
        const double ax = point_like::getX(a), ay = point_like::getY(a);
        const double ox = point_like::getX(o), oy = point_like::getY(o);
        if (relative) angle = angle + MathUtil::angle(ax, ay, ox, oy);
        const double d = distance(ax, ay, ox, oy);
        const double theta = get_RAD() * angle;
        point_like::setX(o, std::cos(theta) * d + ax);
        point_like::setY(o, std::sin(theta) * d + ay);
    }

    // Pulls object to within `distance` of anchor (onto it with the default 0).
    template <class O, class A>
    static void anchorTo(O&& object, A&& anchor, double distance = 0) {
        auto& o = point_like::deref(object);
        const auto& a = point_like::deref(anchor);
        const double ax = point_like::getX(a), ay = point_like::getY(a);
        _point.x = point_like::getX(o) - ax;
        _point.y = point_like::getY(o) - ay;
        if (Vector2::get_length(_point) > distance) Vector2::normalize(_point, distance);
        point_like::setX(o, ax + _point.x);
        point_like::setY(o, ay + _point.y);
    }

    // Moves object at most `distance` towards (x, y), landing on it exactly when in reach.
    template <class O>
    static void stepTowards(O&& object, double x, double y, double distance = 1) {
        auto& o = point_like::deref(object);
        const double ox = point_like::getX(o), oy = point_like::getY(o);
        _point.x = x - ox;
        _point.y = y - oy;
        if (distance >= Vector2::get_length(_point)) {
            point_like::setX(o, x);
            point_like::setY(o, y);
            return;
        }
        Vector2::normalize(_point, distance);
        point_like::setX(o, ox + _point.x);
        point_like::setY(o, oy + _point.y);
    }

    // Sets the engine-wide scratch state back to its start value.
    static void reset() { _point = Vector2{0, 0}; }

private:
    static inline Vector2 _point{0, 0};
};

}  // namespace rovurivo::math
