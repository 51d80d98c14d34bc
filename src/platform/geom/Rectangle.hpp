#pragma once
// An axis-aligned rectangle of floating-point position and size: the platform's rectangle
// value type (bitmap areas, scroll rectangles).

#include <algorithm>

namespace platform::geom {

/// A rectangle (x, y, width, height); left/top edges inclusive, right/bottom exclusive.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    double left() const noexcept { return x; }
    double top() const noexcept { return y; }
    double right() const noexcept { return x + width; }
    double bottom() const noexcept { return y + height; }
    bool isEmpty() const noexcept { return !(width > 0) || !(height > 0); }
    bool contains(double px, double py) const noexcept {
        return px >= x && py >= y && px < right() && py < bottom();
    }
    void setTo(double px, double py, double w, double h) noexcept {
        x = px;
        y = py;
        width = w;
        height = h;
    }
    Rectangle clone() const { return *this; }
    // The overlap of two rectangles; an empty (0, 0, 0, 0) rectangle when they do not overlap.
    Rectangle intersection(const Rectangle& o) const noexcept {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (!(r > l) || !(b > t)) return {};
        return {l, t, r - l, b - t};
    }
    bool intersects(const Rectangle& o) const noexcept { return !intersection(o).isEmpty(); }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::geom
