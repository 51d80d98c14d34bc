#pragma once
// The extent of a shape along an axis: the smallest and largest dot product of its points
// with the axis. Masks fill it for separating-axis tests; one instance is reused for many
// projections.

#include <string>

namespace rovurivo::math {

struct Projection {
    double max = 0;
    double min = 0;

    // True unless one interval lies wholly beyond the other; touching ends overlap.
    bool overlaps(const Projection& other) const { return !(min > other.max || other.min > max); }

    // The distance from the lower end of one interval to the upper end of the interval that
    // reaches further up (not the length of the common part).
    double getOverlap(const Projection& other) const { return max > other.max ? max - other.min : other.max - min; }

    // "[ min, max ]" with each number in %.15g form.
    std::string toString() const;
};

}  // namespace rovurivo::math
