// The math helpers (floats, angles, distances, moving point-like objects) and the seeded random
// source: its sequence, seed writes and repeatable runs.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "rovurivo/math/MathUtil.hpp"
#include "rovurivo/math/Random.hpp"
#include "rovurivo/math/Vector2.hpp"

using rovurivo::math::MathUtil;
using rovurivo::math::Random;
using rovurivo::math::Vector2;

namespace {
// Exact comparison with two differences from ==: NaN matches NaN, and 0.0 does not match -0.0. The
// tables below rely on both, for example abs(-0), which must stay -0.0.
bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fields are deliberately not called x and y, so a helper that reached for those members would
// not compile with this type.
struct Accessors {  // a point-like object reached through get_/set_ accessors
    double px = 0, py = 0;
    double get_x() const { return px; }
    double get_y() const { return py; }
    void set_x(double v) { px = v; }
    void set_y(double v) { py = v; }
};
// Integer members take the result of double arithmetic, so a write drops the fraction.
struct IntPoint {
    std::int32_t x = 0, y = 0;
};
}  // namespace

TEST(MathUtil, FloatHelpers) {
    struct Case {
        const char* what;
        double got, want;
    };
    // Clamps accept their bounds in either order. Halves round upwards, so 2.5 gives 3 and -2.5
    // gives -2, while roundDecimal cuts towards zero. When a comparison with NaN fails, max
    // returns its first argument. Integer edges wrap: iabs of INT32_MIN is itself. DEG and RAD are
    // negative because y grows downwards while angles grow counterclockwise. Integer results are
    // cast to double because braces forbid that narrowing.
    const Case cases[] = {
        {"clamp(5,10,0)", MathUtil::clamp(5, 10, 0), 5},
        {"clamp(-3,10,0)", MathUtil::clamp(-3, 10, 0), 0},
        {"clamp(12,10,0)", MathUtil::clamp(12, 10, 0), 10},
        {"clamp(5,3,3)", MathUtil::clamp(5, 3, 3), 3},
        {"clamp(NaN,0,1)", MathUtil::clamp(kNaN, 0, 1), kNaN},
        {"iclamp(12,10,0)", double(MathUtil::iclamp(12, 10, 0)), 10},
        {"iclamp(-3,0,10)", double(MathUtil::iclamp(-3, 0, 10)), 0},
        {"approach(0,10,3)", MathUtil::approach(0, 10, 3), 3},
        {"approach(9,10,3)", MathUtil::approach(9, 10, 3), 10},
        {"approach(10,0,3)", MathUtil::approach(10, 0, 3), 7},
        {"lerp(0,10,0.5)", MathUtil::lerp(0, 10, 0.5), 5},
        {"ilerp(0,10,0.25)", double(MathUtil::ilerp(0, 10, 0.25)), 3},
        {"ilerp(0,-10,0.25)", double(MathUtil::ilerp(0, -10, 0.25)), -2},
        {"ilerp(3,7)", double(MathUtil::ilerp(3, 7)), 7},
        {"ilerp wraps b-a", double(MathUtil::ilerp(INT32_MIN, INT32_MAX, 0)), double(INT32_MIN)},
        {"iround(2.5)", double(MathUtil::iround(2.5)), 3},
        {"iround(-2.5)", double(MathUtil::iround(-2.5)), -2},
        {"round(-0.5)", double(MathUtil::round(-0.5)), 0},
        {"floor(NaN)", double(MathUtil::floor(kNaN)), double(INT32_MIN)},
        {"ceil(-1.5)", double(MathUtil::ceil(-1.5)), -1},
        {"roundTo(1.235,2)", MathUtil::roundTo(1.235, 2), 1.24},
        {"roundDecimal(1.239,2)", MathUtil::roundDecimal(1.239, 2), 1.23},
        {"roundDecimal(-1.239,2)", MathUtil::roundDecimal(-1.239, 2), -1.23},
        {"sign(-0)", double(MathUtil::sign(-0.0)), 0},
        {"sign(NaN)", double(MathUtil::sign(kNaN)), 0},
        {"sign(-3)", double(MathUtil::sign(-3)), -1},
        {"max(NaN,1)", MathUtil::max(kNaN, 1), kNaN},
        {"max(1,NaN)", MathUtil::max(1, kNaN), 1},
        {"abs(-0)", MathUtil::abs(-0.0), -0.0},
        {"maxOf3(1,3,2)", MathUtil::maxOf3(1, 3, 2), 3},
        {"minOf3(3,1,2)", MathUtil::minOf3(3, 1, 2), 1},
        {"iabs(INT_MIN)", double(MathUtil::iabs(INT32_MIN)), double(INT32_MIN)},
        {"scale(5,0,10,100,200)", MathUtil::scale(5, 0, 10, 100, 200), 150},
        {"scaleClamp(15,0,10,100,200)", MathUtil::scaleClamp(15, 0, 10, 100, 200), 200},
        {"scaleClamp(15,0,10,200,100)", MathUtil::scaleClamp(15, 0, 10, 200, 100), 100},
        {"scaleClamp(-5,0,10,100,200)", MathUtil::scaleClamp(-5, 0, 10, 100, 200), 100},
        {"NUMBER_MAX_VALUE", MathUtil::get_NUMBER_MAX_VALUE(), 1.79e308},
        {"DEG", MathUtil::get_DEG(), -57.29577951308232},
        {"RAD", MathUtil::get_RAD(), -0.017453292519943295},
    };
    // One loop checks the whole table and goes on after a failure, with the text in what naming
    // the case.
    for (const auto& c : cases) EXPECT_TRUE(same(c.got, c.want)) << c.what << " gave " << c.got;
}

TEST(MathUtil, AnglesAndDistances) {
    struct Case {
        const char* what;
        double got, want;
    };
    // Angles run counterclockwise on screen, so a target below is at 270. A tiny negative angle
    // plus 360 rounds to 360 itself, so that value can occur. Differences keep both ends of the
    // range: 540 - 360 stays 180, and -540 + 360 stays -180. The huge inputs are checked only for
    // their range, and since NaN <= 180 is false they may not yield NaN. Rectangle corners 3 and 4
    // apart are at distance 5.
    const Case cases[] = {
        {"angle right", MathUtil::angle(0, 0, 1, 0), -0.0},
        {"angle same point", MathUtil::angle(0, 0, 0, 0), -0.0},
        {"angle down", MathUtil::angle(0, 0, 0, 1), 270},
        {"angle up", MathUtil::angle(0, 0, 0, -1), 90},
        {"angle left", MathUtil::angle(0, 0, -1, 0), 180},
        {"angle (1,1)", MathUtil::angle(0, 0, 1, 1), 315},
        {"angle near 360", MathUtil::angle(0, 0, 1, 1e-20), 360},
        {"diff(350,10)", MathUtil::angleDifference(350, 10), 20},
        {"diff(10,350)", MathUtil::angleDifference(10, 350), -20},
        {"diff(0,-180)", MathUtil::angleDifference(0, -180), -180},
        {"diff(0,540)", MathUtil::angleDifference(0, 540), 180},
        {"diff(0,-540)", MathUtil::angleDifference(0, -540), -180},
        {"diff(0,1000.5)", MathUtil::angleDifference(0, 1000.5), -79.5},
        {"diff(0,NaN)", MathUtil::angleDifference(0, kNaN), kNaN},
        // Would step forever: must return, inside the range or NaN.
        {"diff(0,inf)", MathUtil::angleDifference(0, kInf), kNaN},
        {"diff(0,-inf)", MathUtil::angleDifference(0, -kInf), kNaN},
        {"diff(0,1e300)", std::abs(MathUtil::angleDifference(0, 1e300)) <= 180 ? 1.0 : 0.0, 1},
        {"diff(0,2^62)", std::abs(MathUtil::angleDifference(0, 4611686018427387904.0)) <= 180 ? 1.0 : 0.0, 1},
        {"distanceRects apart", MathUtil::distanceRects(0, 0, 10, 10, 20, 0, 10, 10), 10},
        {"distanceRects touch", MathUtil::distanceRects(0, 0, 10, 10, 10, 0, 10, 10), 0},
        {"distanceRects corner", MathUtil::distanceRects(0, 0, 10, 10, 13, 14, 5, 5), 5},
        {"distanceRects corner rev", MathUtil::distanceRects(13, 14, 5, 5, 0, 0, 10, 10), 5},
        {"distanceRects above", MathUtil::distanceRects(0, 20, 10, 10, 0, 0, 10, 10), 10},
        {"rectPoint inside", MathUtil::distanceRectPoint(5, 5, 0, 0, 10, 10), 0},
        {"rectPoint corner", MathUtil::distanceRectPoint(10, 10, 0, 0, 10, 10), 0},
        {"rectPoint outside corner", MathUtil::distanceRectPoint(13, 14, 0, 0, 10, 10), 5},
        {"rectPoint left", MathUtil::distanceRectPoint(-3, 5, 0, 0, 10, 10), 3},
        {"rectPoint above", MathUtil::distanceRectPoint(5, -2, 0, 0, 10, 10), 2},
        {"distanceSquared", MathUtil::distanceSquared(0, 0, 3, 4), 25},
    };
    for (const auto& c : cases) EXPECT_TRUE(same(c.got, c.want)) << c.what << " gave " << c.got;
}

TEST(MathUtil, MovingPointLikeObjects) {
    Vector2 v{0, 0};
    // Angle 90 with length 2 points straight up, and the offset (1, 1) is added: y is 1 - 2 = -1.
    // The tiny excess in x is the cosine of a rounded right angle.
    MathUtil::angleXY(v, 90, 2, 1, 1);
    EXPECT_TRUE(same(v.x, 1.0000000000000002) && same(v.y, -1)) << v.x << "," << v.y;

    Vector2 o{1, 0};
    // The point keeps its distance of 1 from the anchor and turns from the right of it to above
    // it, at y -1.
    MathUtil::rotateAround(o, Vector2{0, 0}, 90);
    EXPECT_TRUE(same(o.x, 6.123233995736766e-17) && same(o.y, -1)) << o.x << "," << o.y;
    Vector2 o2{1, 0};
    MathUtil::rotateAround(o2, Vector2{0, 0}, 180, false);
    EXPECT_TRUE(same(o2.x, -1) && same(o2.y, -1.2246467991473532e-16)) << o2.x << "," << o2.y;

    Accessors a{10, 0};
    // The point is 10 away and is pulled in to the limit of 4 along the same line. Without a
    // distance, the next call puts it on the anchor itself.
    MathUtil::anchorTo(a, Vector2{0, 0}, 4);
    EXPECT_EQ(a.px, 4);
    EXPECT_EQ(a.py, 0);
    MathUtil::anchorTo(a, Vector2{0, 0});
    EXPECT_EQ(a.px, 0);

    auto shared = std::make_shared<Vector2>(Vector2{0, 0});
    // The helper also works through a shared pointer. The default step is 1, and the way to (3, 4)
    // is 5 long, so one step covers (0.6, 0.8).
    MathUtil::stepTowards(shared, 3, 4);
    EXPECT_TRUE(same(shared->x, 0.6000000000000001) && same(shared->y, 0.8));
    // Only 4 remain and the step is 5, so the point lands exactly on the target instead of passing
    // it.
    MathUtil::stepTowards(shared, 3, 4, 5);
    EXPECT_TRUE(same(shared->x, 3) && same(shared->y, 4));

    IntPoint ip{50, -50};
    // The padding of 1 shrinks the rectangle on all sides: x is limited to 10.7 - 1 = 9.7, and y
    // is raised to 0 + 1.
    MathUtil::clampInRect(ip, 0, 0, 10.7, 20, 1);
    EXPECT_EQ(ip.x, 9);  // 9.7 stored into an integer member truncates
    EXPECT_EQ(ip.y, 1);

    Vector2* none = nullptr;
    try {
        // A null pointer must end in an exception with this text rather than a crash. FAIL is
        // reached only if nothing is thrown.
        MathUtil::stepTowards(none, 1, 1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Null Object Reference");
    }
}

// Random keeps its state in statics shared by the whole program. Resetting after each test, even a
// failed one, keeps one test's seed out of the next.
class RandomTest : public testing::Test {
protected:
    void TearDown() override {
        Random::reset();
    }
};

TEST_F(RandomTest, SequenceFromSeedOne) {
    Random::set_randomSeed(1);
    // Each draw multiplies the state by 16807 modulo 2147483647 and returns the new state divided
    // by that modulus. From 1 this gives 16807, then 16807 * 16807 = 282475249. The seed is read
    // after the draw because the draw advances it.
    const std::int32_t seeds[] = {16807, 282475249, 1622650073};
    const double values[] = {7.826369259425611e-06, 0.13153778814316625, 0.7556053221950332};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Random::get_random(), values[i]);
        EXPECT_EQ(Random::get_randomSeed(), seeds[i]);
    }
    Random::set_randomSeed(1);
    // The same three values times 10, cut to whole numbers: 0.00008, 1.3 and 7.6 give 0, 1 and 7.
    for (std::int32_t want : {0, 1, 7}) EXPECT_EQ(Random::randInt(10), want);

    Random::set_randomSeed(1);
    // A range of 0 still uses up one draw, so the seed moves on to 16807 and later numbers shift.
    EXPECT_EQ(Random::randInt(0), 0);
    EXPECT_EQ(Random::get_randomSeed(), 16807);
    for (int i = 0; i < 100; ++i) {
        // A negative range gives -9 to 0: the value is below 1, so -10 is never reached after the
        // cut towards zero.
        const auto r = Random::randInt(-10);
        EXPECT_TRUE(r >= -9 && r <= 0) << r;
    }
}

TEST_F(RandomTest, SeedWritesAndTheZeroState) {
    // Written seeds are held within 1 to 2147483646, and the stored value is returned. Both 0 and
    // 2147483647 are zero modulo the generator's modulus and would stop the sequence.
    const struct {
        std::int32_t write, want;
    } cases[] = {{0, 1}, {-5, 1}, {2147483647, 2147483646}, {12345, 12345}, {INT32_MIN, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Random::set_randomSeed(c.write), c.want) << c.write;
        EXPECT_EQ(Random::get_randomSeed(), c.want);
    }

    // After a reset the state is 0, and multiplying 0 gives 0 again, so draws return 0 until a
    // seed is set.
    Random::reset();
    EXPECT_EQ(Random::get_random(), 0);
    EXPECT_EQ(Random::randInt(10), 0);
    EXPECT_EQ(Random::get_randomSeed(), 0);
}

// The general source is a sequence of its own: a seed repeats it, and drawing from it neither
// reads nor advances the engine-wide generator.
TEST_F(RandomTest, TheGeneralSourceRepeatsFromASeedApartFromRandom) {
    Random::set_randomSeed(1);
    MathUtil::seedRandom(99);
    std::vector<double> first;
    for (int i = 0; i < 5; ++i) first.push_back(MathUtil::random());
    // A single draw from Random would have changed this seed from 1 to 16807.
    EXPECT_EQ(Random::get_randomSeed(), 1) << "untouched by the general source";
    MathUtil::seedRandom(99);
    // The same seed must repeat the values exactly, each in the half-open range from 0 to 1.
    for (double v : first) {
        EXPECT_EQ(MathUtil::random(), v);
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    EXPECT_EQ(MathUtil::randomInt(0), 0);
    // A negative limit gives 0 here, unlike Random::randInt, which draws from the negative range.
    EXPECT_EQ(MathUtil::randomInt(-3), 0);
    for (int i = 0; i < 200; ++i) {
        const std::int32_t r = MathUtil::randomInt(7);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
    }
    EXPECT_EQ(Random::get_randomSeed(), 1);
}

TEST_F(RandomTest, RandomizeSeedStaysInRange) {
    const struct {
        double u;
        std::int32_t want;
    } cases[] = {{0.0, 1}, {0.9999999999999999, 2147483646}, {0.5, 1073741823}};
    // The fraction is scaled by 2147483647 and cut: 0.5 gives 1073741823.5 and so 1073741823. A
    // fraction of 0 would give the stuck state 0 and is raised to 1, while the largest one ends at
    // 2147483646.
    for (const auto& c : cases) {
        EXPECT_EQ(Random::seedFrom(c.u), c.want) << c.u;
        EXPECT_EQ(Random::get_randomSeed(), c.want);
    }
    Random::randomizeSeed();
    EXPECT_NE(Random::get_randomSeed(), 0);
    // With a nonzero state two draws in a row always differ, since multiplying by 16807 modulo a
    // prime cannot return the same state. The check therefore holds for whatever seed was chosen.
    EXPECT_NE(Random::get_random(), Random::get_random());
}
