#pragma once
// An axis-aligned rectangle in 64-bit floats: the corner with the smallest coordinates (top
// left on screen) and a width and height, which may be zero or negative and are never
// normalised. Writing an edge moves the rectangle and keeps its size. Callers keep instances
// and reuse them with setTo.

#include <optional>
#include <string>

namespace rovurivo::math {

class Rectangle {
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle(double x_ = 0, double y_ = 0, double width_ = 0, double height_ = 0) {
        setTo(x_, y_, width_, height_);
    }

    double get_left() const { return x; }
    double set_left(double v) {
        x = v;
        return v;
    }
    double get_right() const { return x + width; }
    double set_right(double v) {
        x = v - width;
        return v;
    }
    double get_top() const { return y; }
    double set_top(double v) {
        y = v;
        return v;
    }
    double get_bottom() const { return y + height; }
    double set_bottom(double v) {
        y = v - height;
        return v;
    }

    void setTo(double x_ = 0, double y_ = 0, double width_ = 0, double height_ = 0) {
        x = x_;
        y = y_;
        width = width_;
        height = height_;
    }

    Rectangle clone() const { return Rectangle(x, y, width, height); }

    // True only when both sides are at most 0 (a NaN side counts as positive).
    bool isEmpty() const { return width <= 0 && height <= 0; }

    // Inclusive: rectangles touching along an edge or at a corner intersect.
    bool intersects(const Rectangle& other) const {
        return other.x + other.width >= x && x + width >= other.x && other.y + other.height >= y &&
               y + height >= other.y;
    }

    // The overlap as a new rectangle (zero-sized for touching rectangles), or none when they do
    // not overlap or an edge is NaN.
    std::optional<Rectangle> intersection(const Rectangle& other) const;

    // The text form other objects embed in theirs.
    std::string toString() const { return "Rectangle"; }
};

}  // namespace rovurivo::math
