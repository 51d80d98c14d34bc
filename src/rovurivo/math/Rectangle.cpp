// The intersection of two rectangles.

#include "rovurivo/math/Rectangle.hpp"

namespace rovurivo::math {

namespace {
// max and min that give NaN when either operand is NaN.
double nanMax(double a, double b) { return (a != a || b != b) ? a + b : (a > b ? a : b); }
double nanMin(double a, double b) { return (a != a || b != b) ? a + b : (a < b ? a : b); }
}  // namespace

std::optional<Rectangle> Rectangle::intersection(const Rectangle& other) const {
    const double left = nanMax(x, other.x);
    const double right = nanMin(x + width, other.x + other.width);
    const double top = nanMax(y, other.y);
    const double bottom = nanMin(y + height, other.y + other.height);
    if (right >= left && bottom >= top) return Rectangle(left, top, right - left, bottom - top);
    return std::nullopt;
}

}  // namespace rovurivo::math
