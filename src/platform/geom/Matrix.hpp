#pragma once
// A 2D affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include <cmath>

#include "platform/geom/Point.hpp"

namespace platform::geom {

/// An affine transform of the plane (the platform's matrix value type).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    void identity() noexcept { *this = Matrix(); }
    void translate(double dx, double dy) noexcept {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) noexcept { concat(Matrix(sx, 0, 0, sy, 0, 0)); }
    // Rotation by `angle` radians, applied after the current transform.
    void rotate(double angle) noexcept {
        const double cs = std::cos(angle), sn = std::sin(angle);
        concat(Matrix(cs, sn, -sn, cs, 0, 0));
    }
    // This matrix followed by `m` (m applied after this one).
    void concat(const Matrix& m) noexcept {
        const Matrix t = *this;
        a = t.a * m.a + t.b * m.c;
        b = t.a * m.b + t.b * m.d;
        c = t.c * m.a + t.d * m.c;
        d = t.c * m.b + t.d * m.d;
        tx = t.tx * m.a + t.ty * m.c + m.tx;
        ty = t.tx * m.b + t.ty * m.d + m.ty;
    }
    // Inverts in place; a singular matrix becomes the zero transform at the origin.
    void invert() noexcept {
        const double det = a * d - b * c;
        if (det == 0) {
            *this = Matrix(0, 0, 0, 0, 0, 0);
            return;
        }
        const Matrix t = *this;
        a = t.d / det;
        b = -t.b / det;
        c = -t.c / det;
        d = t.a / det;
        tx = -(a * t.tx + c * t.ty);
        ty = -(b * t.tx + d * t.ty);
    }
    Point transformPoint(const Point& p) const noexcept {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Matrix clone() const { return *this; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform::geom
