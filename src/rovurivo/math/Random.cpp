// The engine-wide generator: its seed and its draws.

#include "rovurivo/math/Random.hpp"

#include "rovurivo/math/MathUtil.hpp"

namespace rovurivo::math {

std::int32_t Random::set_randomSeed(std::int32_t value) {
    _seed = num::toInt(MathUtil::clamp(static_cast<double>(value), 1.0, 2147483646.0));
    return _seed;
}

void Random::randomizeSeed() { seedFrom(MathUtil::random()); }

std::int32_t Random::seedFrom(double u) { return set_randomSeed(num::toInt(2147483647.0 * u)); }

}  // namespace rovurivo::math
