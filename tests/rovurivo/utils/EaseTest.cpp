// The easing functions: exact values, endpoints, the function table and lookups by name.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "rovurivo/utils/Ease.hpp"

using rovurivo::utils::Ease;

TEST(Ease, ExactValues) {
    struct Case {
        const char* name;
        double t, want;
    };
    // The results are compared exactly, rounding included: backIn at 1 ends just below 1. Times
    // outside 0 to 1 are not clamped, so quadOut follows -t * (t - 2): 2 gives 0 and -1 gives -3.
    const Case cases[] = {
        {"expoIn", 0, 0.0009765625},        {"expoOut", 1, 0.9990234375},
        {"expoInOut", 0, 0.00048828125},    {"expoInOut", 1, 0.99951171875},
        {"backIn", 1, 0.9999999999999998},  {"backOut", 0, 2.220446049250313e-16},
        {"quadOut", 0.25, 0.4375},          {"cubeInOut", 0.25, 0.0625},
        {"quartInOut", 0.75, 0.96875},      {"quintOut", 0.75, 0.9990234375},
        {"bounceOut", 0.25, 0.47265625},    {"bounceIn", 0.5, 0.234375},
        {"bounceInOut", 0.25, 0.1171875},   {"expoInOut", 0.25, 0.015625},
        {"quadOut", 2, 0},                  {"quadOut", -1, -3},
        {"quadInOut", 0.5, 0.5},            {"cubeInOut", 0.5, 0.5},
        {"quartInOut", 0.5, 0.5},           {"quintInOut", 0.5, 0.5},
        {"circInOut", 0.5, 0.5},            {"expoInOut", 0.5, 0.5},
        {"bounceInOut", 0.5, 0.5},          {"linear", 0.3, 0.3},
    };
    for (const auto& c : cases) {
        const auto fn = Ease::byName(c.name);
        // An unknown name gives a null pointer, so the check must be fatal: the next line calls
        // through it.
        ASSERT_NE(fn, nullptr) << c.name;
        EXPECT_EQ(fn(c.t), c.want) << c.name << "(" << c.t << ")";
    }
    // The circular curves take a square root that turns negative outside their range. For circIn
    // at 1.5 it is 1 - 2.25, hence not a number.
    EXPECT_TRUE(std::isnan(Ease::circIn(1.5)));
    EXPECT_TRUE(std::isnan(Ease::circOut(-0.1)));
    EXPECT_TRUE(std::isnan(Ease::circInOut(1.6)));
    EXPECT_EQ(Ease::EL, 13.962634015954636);
    EXPECT_EQ(Ease::B6, 0.9545454545454546);
}

TEST(Ease, EndpointsAndTable) {
    ASSERT_EQ(std::string(Ease::functions()[0].name), "linear");
    ASSERT_EQ(std::string(Ease::functions()[Ease::COUNT - 1].name), "backInOut");
    for (int i = 0; i < Ease::COUNT; ++i) {
        const auto& e = Ease::functions()[i];
        // The exponential functions miss their endpoints, for example 2^-10 at 0 for expoIn, so
        // names with this prefix are skipped.
        if (std::string(e.name).rfind("expo", 0) == 0) continue;
        // The tolerance leaves room for rounding such as the 2.2e-16 that backOut gives at 0.
        EXPECT_NEAR(e.fn(0), 0, 1e-15) << e.name;
        EXPECT_NEAR(e.fn(1), 1, 1e-15) << e.name;
    }
    EXPECT_EQ(Ease::byName("PI"), nullptr);
    // The lookup is case-sensitive, and it covers functions only, so the constant PI is not found
    // either.
    EXPECT_EQ(Ease::byName("QuadIn"), nullptr);
}
