// The text form of numbers; the other number rules are inline in the header.

#include "num/Numbers.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace num {

namespace {

// The largest power of two of which v is a whole multiple (v finite, not 0).
double lowestBit(double v) {
    int exponent = 0;
    const double m = std::frexp(std::fabs(v), &exponent);  // v = m * 2^exponent, m in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    return std::ldexp(1.0, exponent - 53 + std::countr_zero(mantissa));
}

}  // namespace

double addRepeated(double x, std::int32_t sign, std::uint32_t steps) noexcept {
    const double s = sign < 0 ? -1.0 : 1.0;
    while (steps > 0) {
        // Every sum of a stretch of steps is a whole multiple of `unit` (x and the step are);
        // while all of them stay below 2^53 units in size each is a double, so no step rounds
        // and one addition of the stretch's length gives what the steps give one by one.
        const double unit = x == 0 ? 1.0 : std::min(1.0, lowestBit(x));
        const double limit = std::ldexp(unit, 53);
        const double size = std::fabs(x);
        const bool away = x == 0 || ((x > 0) == (s > 0));
        // The largest size on the way is at one end (rounded sums only err upwards here).
        auto exact = [&](std::uint32_t run) {
            const double r = run;
            return away ? size + r < limit : std::max(size, r - size) < limit;
        };
        std::uint32_t run = steps;
        while (run > 0 && !exact(run)) run /= 2;
        if (run > 0) {
            x += s * static_cast<double>(run);
            steps -= run;
            continue;
        }
        // At the edge of what x's unit can hold: one step, rounded, coarsens the unit.
        const double next = x + s;
        if (next == x) return x;  // too large to move by a step, now and at every later one
        x = next;
        --steps;
    }
    return x;
}

std::string toString(std::int32_t v) { return std::to_string(v); }

std::string toString(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace num
