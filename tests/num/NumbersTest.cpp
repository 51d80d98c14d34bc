#include <cmath>
#include <limits>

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
