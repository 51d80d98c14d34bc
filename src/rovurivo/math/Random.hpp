#pragma once
// The one engine-wide pseudo-random generator: a Park-Miller minimal standard Lehmer generator
// (multiplier 16807, modulus 2^31 - 1) whose whole state is one seed. Every draw that should be
// repeatable from a seed comes from this one shared sequence. The seed is 0 at start-up, a fixed
// point at which every draw gives 0; the engine's construction seeds it when still 0.

#include <cstdint>

#include "num/Numbers.hpp"

namespace rovurivo::math {

class Random {
public:
    static std::int32_t get_randomSeed() { return _seed; }
    // Stores the value clamped to [1, 2147483646]; returns the new seed.
    static std::int32_t set_randomSeed(std::int32_t value);
    // Seeds from the general random source (MathUtil::random; never 0).
    static void randomizeSeed();
    // The seed randomizeSeed makes of a uniform number u in [0, 1): 2147483647 u truncated,
    // then clamped like set_randomSeed; returns it.
    static std::int32_t seedFrom(double u);

    // Advances one step, then gives seed / 2147483647 (in (0, 1) once seeded).
    static double get_random() {
        step();
        return _seed / 2147483647.0;
    }
    // Advances one step, then gives (seed / 2147483647) * amount truncated toward zero.
    static std::int32_t randInt(std::int32_t amount) {
        step();
        return num::toInt((_seed / 2147483647.0) * amount);
    }

    // Back to the start-up state (seed 0).
    static void reset() { _seed = 0; }

private:
    static void step() { _seed = num::toInt(num::fmod(_seed * 16807.0, 2147483647.0)); }

    static inline std::int32_t _seed = 0;
};

}  // namespace rovurivo::math
