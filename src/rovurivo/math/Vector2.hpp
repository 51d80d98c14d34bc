#pragma once
// The engine's two-dimensional vector: two 64-bit floats held by value. Its operations are
// static functions taking the record they work on first, of three kinds:
//  - in place (setTo, copyFrom, add, subtract, scale, inverse, perpendicular, normalize,
//    rotate): change the record and return that same record, so calls chain;
//  - copying (_new, fromObj, clone, plus, minus, mult, div, neg, rotated): return a new record
//    and leave the input untouched;
//  - measuring (get_length, dot, zcross, distance): return a number.
// Nothing is checked: infinities and NaN pass through. The arithmetic is written out exactly
// as the engine has always computed it, so results agree to the last bit.

#include <cmath>

namespace rovurivo::math {

struct Vector2 {
    double x = 0;
    double y = 0;

    static Vector2 _new(double x = 0, double y = 0) { return Vector2{x, y}; }

    // A record from any object offering get_x() and get_y() (an entity, for one); get_x is
    // called first, once each.
    template <class T>
    static Vector2 fromObj(const T& source) {
        const double sx = source.get_x();
        const double sy = source.get_y();
        return Vector2{sx, sy};
    }

    static Vector2 clone(const Vector2& v) { return Vector2{v.x, v.y}; }

    static double get_length(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
    // Scales v to the given length (the zero vector stays zero); returns the value given.
    static double set_length(Vector2& v, double value) {
        normalize(v, value);
        return value;
    }

    static Vector2& setTo(Vector2& v, double x, double y) {
        v.x = x;
        v.y = y;
        return v;
    }
    static Vector2& copyFrom(Vector2& v, const Vector2& other) {
        v.x = other.x;
        v.y = other.y;
        return v;
    }
    static Vector2& add(Vector2& v, const Vector2& other) {
        v.x = v.x + other.x;
        v.y = v.y + other.y;
        return v;
    }
    static Vector2& subtract(Vector2& v, const Vector2& other) {
        v.x = v.x - other.x;
        v.y = v.y - other.y;
        return v;
    }
    static Vector2& scale(Vector2& v, double s) {
        v.x = v.x * s;
        v.y = v.y * s;
        return v;
    }
    static Vector2& inverse(Vector2& v) {
        v.x = -v.x;
        v.y = -v.y;
        return v;
    }
    // The exact quarter turn (x, y) -> (-y, x), the same direction as rotate by +pi/2.
    static Vector2& perpendicular(Vector2& v) {
        const double x0 = v.x;
        v.x = -v.y;
        v.y = x0;
        return v;
    }
    // Scales v to length `size` with one factor formed once; the zero vector is left alone.
    // A NaN component counts as non-zero, -0 as zero.
    static Vector2& normalize(Vector2& v, double size = 1) {
        if (v.x != 0 || v.y != 0) {
            const double f = size / std::sqrt(v.x * v.x + v.y * v.y);
            v.x = v.x * f;
            v.y = v.y * f;
        }
        return v;
    }
    // Turns v by `angle` radians; a positive angle turns +x toward +y.
    static Vector2& rotate(Vector2& v, double angle) {
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        const double x0 = v.x;
        v.x = x0 * c - v.y * s;
        v.y = v.y * c + x0 * s;
        return v;
    }

    static Vector2 plus(const Vector2& v, const Vector2& other) {
        Vector2 r = clone(v);
        return add(r, other);
    }
    static Vector2 minus(const Vector2& v, const Vector2& other) {
        Vector2 r = clone(v);
        return subtract(r, other);
    }
    static Vector2 mult(const Vector2& v, double s) {
        Vector2 r = clone(v);
        return scale(r, s);
    }
    // Multiplies by the reciprocal 1/s formed once (not a true division per component).
    static Vector2 div(const Vector2& v, double s) {
        const double r = 1 / s;
        Vector2 c = clone(v);
        return scale(c, r);
    }
    static Vector2 neg(const Vector2& v) {
        Vector2 r = clone(v);
        return inverse(r);
    }
    static Vector2 rotated(const Vector2& v, double angle) {
        Vector2 r = clone(v);
        return rotate(r, angle);
    }

    static double dot(const Vector2& v, const Vector2& other) { return v.x * other.x + v.y * other.y; }
    // The z component of the cross product v x other.
    static double zcross(const Vector2& v, const Vector2& other) { return v.x * other.y - v.y * other.x; }
    static double distance(const Vector2& v, const Vector2& other) {
        const double dx = v.x - other.x;
        const double dy = v.y - other.y;
        return std::sqrt(dx * dx + dy * dy);
    }
};

}  // namespace rovurivo::math
