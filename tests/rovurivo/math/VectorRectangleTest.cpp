// Vector2's exact results and aliasing, and Rectangle's edges and intersections.

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/math/Vector2.hpp"

using rovurivo::math::Rectangle;
using rovurivo::math::Vector2;

namespace {
// Bit-exact comparison (distinguishes -0 from 0; NaN equals NaN).
bool same(double a, double b) {
    // == is false for two NaNs and true for 0 and -0, so each of these needs its own clause.
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}
// Copies v into _v once, so an in-place operation passed as v runs a single time although its
// result is read several times. The do/while makes the macro one statement that takes a semicolon.
// ex and ey are evaluated again when the check fails.
#define EXPECT_VEC(v, ex, ey)                                                            \
    do {                                                                                 \
        const Vector2 _v = (v);                                                          \
        EXPECT_TRUE(same(_v.x, ex) && same(_v.y, ey))                                    \
            << "got (" << _v.x << ", " << _v.y << ") want (" << (ex) << ", " << (ey) << ")"; \
    } while (0)
const double kPi = 3.141592653589793;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(Vector2, ExactResults) {
    Vector2 v{3, 4};
    EXPECT_EQ(&Vector2::normalize(v), &v);
    // The expected digits are those of 3 * (1 / 5); dividing 3 / 5 directly would round to 0.6 and
    // fail.
    EXPECT_VEC(v, 0.6000000000000001, 0.8);
    Vector2 w{3, 4};
    EXPECT_VEC(Vector2::normalize(w, 10), 6, 8);
    Vector2 z{0, -0.0};
    // A vector of length zero comes back unchanged, including the sign of -0, where scaling by 1 /
    // 0 would give NaN.
    EXPECT_VEC(Vector2::normalize(z), 0, -0.0);

    Vector2 zero{};
    // The requested length is returned even though a zero vector has no direction to stretch and
    // stays at (0, 0).
    EXPECT_EQ(Vector2::set_length(zero, 5), 5);
    EXPECT_VEC(zero, 0, 0);
    Vector2 m{3, 4};
    Vector2::set_length(m, -5);
    // A negative length reverses the direction: 3 * (-5 / 5) is -3.
    EXPECT_VEC(m, -3, -4);
    EXPECT_EQ(Vector2::get_length(Vector2{3, 4}), 5);

    Vector2 r{1, 0};
    // The cosine of the double nearest to pi / 2 is about 6.1e-17, and it must not be snapped to
    // 0.
    EXPECT_VEC(Vector2::rotate(r, kPi / 2), 6.123233995736766e-17, 1);
    Vector2 p{1, 0};
    // The turn maps (x, y) to (-y, x), so a y of 0 becomes -0.
    EXPECT_VEC(Vector2::perpendicular(p), -0.0, 1);
    Vector2 q{0, 1};
    EXPECT_VEC(Vector2::perpendicular(q), -1, 0);

    // The value is a.x * b.y - a.y * b.x, so swapping the operands flips its sign.
    EXPECT_EQ(Vector2::zcross({1, 0}, {0, 1}), 1);
    EXPECT_EQ(Vector2::zcross({0, 1}, {1, 0}), -1);
    // These digits come from multiplying by the reciprocal: 7 * 0.1 gives 0.7000000000000001,
    // while 7 / 10 gives 0.7.
    EXPECT_VEC(Vector2::div({7, 5}, 10), 0.7000000000000001, 0.5);
    EXPECT_VEC(Vector2::div({5, 7}, 3), 1.6666666666666665, 2.333333333333333);
    // With a reciprocal of infinity, 2 * inf stays infinite but 0 * inf is NaN.
    EXPECT_VEC(Vector2::div({2, 0}, 0), kInf, kNaN);
    EXPECT_VEC(Vector2::_new(4), 4, 0);
    EXPECT_VEC(Vector2::neg({0, 1}), -0.0, -1);
}

TEST(Vector2, CopyingLeavesInputAndInPlaceAliases) {
    const Vector2 a{1.5, -2};
    EXPECT_VEC(Vector2::plus(a, a), 3, -4);
    EXPECT_VEC(Vector2::minus(a, {1, 1}), 0.5, -3);
    EXPECT_VEC(Vector2::mult(a, 2), 3, -4);
    EXPECT_VEC(Vector2::rotated(a, 0), 1.5, -2);
    EXPECT_VEC(a, 1.5, -2);

    Vector2 v{1, 2};
    // Both arguments are the same object, so each component is read and written in place: 1 + 1
    // and 2 + 2.
    EXPECT_EQ(&Vector2::add(v, v), &v);
    EXPECT_VEC(v, 2, 4);
    EXPECT_EQ(Vector2::distance({0, 0}, {3, 4}), Vector2::distance({3, 4}, {0, 0}));

    // Has getters but no x or y fields, so fromObj must read through get_x() and get_y().
    struct Positioned {
        double get_x() const { return 7; }
        double get_y() const { return -1; }
    };
    EXPECT_VEC(Vector2::fromObj(Positioned{}), 7, -1);
}

TEST(Rectangle, EdgesMoveWithoutResizing) {
    Rectangle r(10, 20, 30, 40);
    EXPECT_EQ(r.get_right(), 40);
    EXPECT_EQ(r.get_bottom(), 60);
    // The setter returns the edge it was given, and x follows as 100 - 30 = 70.
    EXPECT_EQ(r.set_right(100), 100);
    EXPECT_EQ(r.x, 70);
    EXPECT_EQ(r.width, 30);
    r.set_left(0);
    EXPECT_EQ(r.get_right(), 30);
    r.set_bottom(100);
    EXPECT_EQ(r.y, 60);
    EXPECT_EQ(r.height, 40);
    r.set_top(5);
    EXPECT_EQ(r.get_bottom(), 45);

    // isEmpty is true for a negative size. A zero width does not count as empty, and neither does
    // NaN, because comparisons with NaN are false.
    r.setTo();
    EXPECT_TRUE(r.isEmpty());
    EXPECT_FALSE(Rectangle(0, 0, 0, 10).isEmpty());
    EXPECT_TRUE(Rectangle(0, 0, -1, 0).isEmpty());
    EXPECT_FALSE(Rectangle(0, 0, kNaN, 0).isEmpty());
    EXPECT_EQ(Rectangle(1, 2, 3, 4).toString(), "Rectangle");
}

TEST(Rectangle, IntersectsAndIntersection) {
    struct Case {
        Rectangle a, b;
        bool intersects;
        // An overlap of zero width or height still holds a value; nullopt means that the two do
        // not touch.
        std::optional<Rectangle> overlap;
    };
    // Edges count as part of a rectangle. In the fourth case the spans 0..10 and 5..15 share 5..10
    // on both axes, which gives (5, 5, 5, 5).
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true, Rectangle(10, 0, 0, 5)},  // shared edge
        {{0, 0, 10, 10}, {10, 10, 5, 5}, true, Rectangle(10, 10, 0, 0)},  // shared corner
        {{0, 0, 10, 10}, {11, 0, 5, 5}, false, std::nullopt},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, Rectangle(5, 5, 5, 5)},
        {{0, 0, 10, 10}, {2, 4, 3, 3}, true, Rectangle(2, 4, 3, 3)},
        {{0, 0, 10, 10}, {kNaN, 0, 3, 3}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each pair runs in both orders, since neither result may depend on which operand comes
        // first.
        for (int flip = 0; flip < 2; ++flip) {
            const Rectangle& a = flip ? c.b : c.a;
            const Rectangle& b = flip ? c.a : c.b;
            SCOPED_TRACE(testing::Message() << "(" << a.x << "," << a.y << "," << a.width << ","
                                            << a.height << ") vs (" << b.x << "," << b.y << ")");
            EXPECT_EQ(a.intersects(b), c.intersects);
            const auto got = a.intersection(b);
            // ASSERT leaves the test here on a mismatch, so c.overlap is not dereferenced while it
            // is empty.
            ASSERT_EQ(got.has_value(), c.overlap.has_value());
            if (got) {
                EXPECT_EQ(got->x, c.overlap->x);
                EXPECT_EQ(got->y, c.overlap->y);
                EXPECT_EQ(got->width, c.overlap->width);
                EXPECT_EQ(got->height, c.overlap->height);
            }
        }
    }
}
