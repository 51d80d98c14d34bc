#pragma once
// The extent of a shape along an axis: the smallest and largest dot product of its points
// with the axis. Masks fill it for separating-axis tests.

namespace rovurivo::math {

struct Projection {
    double min = 0;
    double max = 0;
};

}  // namespace rovurivo::math
