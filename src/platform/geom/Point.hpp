#pragma once
// A 2D point of floating-point coordinates: the platform's point value type.

namespace platform::geom {

/// A point (x, y) in pixels.
struct Point {
    double x = 0;
    double y = 0;
    Point() = default;
    Point(double px, double py) : x(px), y(py) {}
    bool operator==(const Point&) const = default;
};

}  // namespace platform::geom
