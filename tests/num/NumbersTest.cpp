// The number rules: float to 32-bit integer, wrapping arithmetic and guarded division,
// rounding, the number-to-text rule, and repeated addition.

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "num/Numbers.hpp"

TEST(Numbers, FloatToIntTable) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double in; std::int32_t out; };
    const Case cases[] = {
        {0.0, 0}, {-0.0, 0}, {1.9, 1}, {-1.9, -1}, {2147483647.0, 2147483647},
        {-2147483648.0, INT32_MIN}, {2147483648.0, INT32_MIN}, {4294967296.0 + 5.5, 5},
        {-2147483649.0, 2147483647}, {std::nan(""), INT32_MIN}, {inf, 0}, {-inf, 0},
        {1e19, 0}, {-1e19, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(num::toInt(c.in), c.out) << c.in;
}

TEST(Numbers, WrappingArithmetic) {
    EXPECT_EQ(num::add(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(num::sub(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(num::mul(16807, 2147483647), num::wrap(16807LL * 2147483647LL));
    EXPECT_EQ(num::div(7, 0), 0);
    EXPECT_EQ(num::mod(7, 0), 0);
    EXPECT_EQ(num::div(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(num::mod(-7, 3), -1);
    EXPECT_DOUBLE_EQ(num::fmod(-7.5, 2.0), -1.5);
}

TEST(Numbers, RoundingTable) {
    EXPECT_EQ(num::round(-2.5), -2);
    EXPECT_EQ(num::round(2.5), 3);
    EXPECT_EQ(num::floor(-0.5), -1);
    EXPECT_EQ(num::ceil(-0.5), 0);
}

TEST(Numbers, TextTable) {
    struct Case { double in; const char* out; };
    const Case cases[] = {
        {60, "60"}, {59.99, "59.99"}, {0.5, "0.5"}, {1234.56, "1234.56"}, {1e-05, "1e-05"},
        {0.0001, "0.0001"}, {1e+15, "1e+15"}, {999999999999999.0, "999999999999999"},
        {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"}, {-3.25, "-3.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(num::toString(c.in), c.out);
    EXPECT_EQ(num::toString(std::int32_t{-42}), "-42");
}

// A walk's end worked out at once must be the double the walk of single steps reaches: from
// places with fractions of every fineness, across zero, and at the sizes where a step of one
// rounds or no longer moves.
TEST(Numbers, AddRepeatedIsTheWalkOfSingleSteps) {
    const double two53 = 9007199254740992.0;
    std::vector<double> starts = {0.0,  -0.0, 0.1,  -0.1, 0.5, 1e-300, -1e-300, 4.9e-324, 12345.678,
                                  -3.75, 1e9 + 0.3, two53 - 3, two53, two53 + 2, -two53 - 2, 3 * two53 + 2,
                                  1e300, -1e300, 4503599627370495.5, -4503599627370495.5};
    std::uint64_t seed = 88172645463325252ull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 200; ++i) {
        // Any bit pattern of a finite double, and numbers of a few thousand with random fractions.
        double v;
        const std::uint64_t bits = next();
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) starts.push_back(v);
        starts.push_back(static_cast<double>(static_cast<std::int64_t>(next() % 20000) - 10000) / 1024.0 * 3.3);
    }
    for (const double from : starts)
        for (const std::int32_t sign : {1, -1})
            for (const std::uint32_t steps : {0u, 1u, 2u, 7u, 1000u, 40000u}) {
                double walked = from;
                for (std::uint32_t k = 0; k < steps; ++k) walked = walked + sign;
                const double at = num::addRepeated(from, sign, steps);
                EXPECT_TRUE(at == walked && std::signbit(at) == std::signbit(walked))
                    << std::hexfloat << from << " " << sign << " x" << steps << ": " << at << " for " << walked;
            }
    // A billion steps from a fraction end where the walk would, found without taking them.
    double walked = 0.1;
    for (int k = 0; k < 100000000; ++k) walked += 1;
    EXPECT_EQ(num::addRepeated(num::addRepeated(0.1, 1, 60000000), 1, 40000000), walked);
}
