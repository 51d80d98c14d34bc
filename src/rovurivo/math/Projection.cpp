// A projection's text form.

#include "rovurivo/math/Projection.hpp"

#include <cstdio>

namespace rovurivo::math {

std::string Projection::toString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[ %.15g, %.15g ]", min, max);
    return buf;
}

}  // namespace rovurivo::math
