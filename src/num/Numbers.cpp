// The text form of numbers; the other number rules are inline in the header.

#include "num/Numbers.hpp"

#include <cstdio>

namespace num {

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
