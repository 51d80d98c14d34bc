// The sampled track curve and the track transform.
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "TrackFixtures.hpp"
#include "game/renderFunctions/DiscreteBezier.hpp"
#include "rovurivo/ZAZ.hpp"

using renderFunctions::BendTransform;
using renderFunctions::DiscreteBezier;
using rovurivo::math::Vector2;
using tracktest::makeLevel;

namespace {
void expectNear(const Vector2& a, double x, double y, double eps = 1e-9) {
    EXPECT_NEAR(a.x, x, eps);
    EXPECT_NEAR(a.y, y, eps);
}

// The engine's half sizes at the game's window, restored after each test.
class BendTransformTest : public testing::Test {
protected:
    void SetUp() override {
        hw = rovurivo::ZAZ::halfWidth;
        hh = rovurivo::ZAZ::halfHeight;
        rovurivo::ZAZ::halfWidth = 640;
        rovurivo::ZAZ::halfHeight = 360;
    }
    void TearDown() override {
        rovurivo::ZAZ::halfWidth = hw;
        rovurivo::ZAZ::halfHeight = hh;
    }
    double hw = 0, hh = 0;
};
}  // namespace

TEST(DiscreteBezier, StraightTrackContinuesStraightBeyondBothEnds) {
    DiscreteBezier b({{10, 20}, {13, 24}}, 7);
    b.scale(500);
    // Direction (0.6, 0.8); curve(t) = p0 + t * 500 * dir for every t.
    for (double t : {-0.5, 0.0, 0.01, 0.3, 0.77, 1.0, 1.7}) {
        SCOPED_TRACE(t);
        expectNear(b.curve(t), 10 + t * 500 * 0.6, 20 + t * 500 * 0.8, 1e-9);
        expectNear(b.dcurve(t), 0.6, 0.8, 1e-12);
    }
    EXPECT_DOUBLE_EQ(b.curveLength, 500);
    // Sample 0 stays put when scaling.
    expectNear(b.interpolationPoints[0], 10, 20, 0);
}

TEST(DiscreteBezier, SmallStepTables) {
    DiscreteBezier two({{0, 0}, {0, 10}}, 2);
    EXPECT_EQ(two.curves, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(two.linearMapping, (std::vector<std::int32_t>{0, 1, 1, 1}));
    DiscreteBezier one({{0, 0}, {0, 10}}, 1);
    EXPECT_EQ(one.linearMapping, (std::vector<std::int32_t>{0, 0, 0}));
    expectNear(one.curve(0.5), 0, 5);
    // Outside the lookup table findCurve gives 0; just below the bound the last entry.
    EXPECT_EQ(two.findCurve(-0.1), 0);
    EXPECT_EQ(two.findCurve(4.0 / 3.0), 0);
    EXPECT_EQ(two.findCurve(4.0 / 3.0 - 1e-9), 1);
    // populateSteps appends steps + 1 points ending at curve(1).
    auto pts = two.generateSteps(4);
    ASSERT_EQ(pts.size(), 5u);
    expectNear(pts.back(), 0, 10);
}

TEST(DiscreteBezier, PiecesAndOnePointLastPiece) {
    // Four points: a cubic piece and a one-point piece at its end point. The samples of the
    // last piece all equal the end point and their normalised lengths are exactly 1.
    std::vector<Vector2> pts{{0, 0}, {0, 10}, {10, 20}, {20, 20}};
    DiscreteBezier b(pts, 10);
    for (int k = 5; k <= 10; ++k) {
        expectNear(b.interpolationPoints[k], 20, 20, 1e-12);
        EXPECT_EQ(b.curves[k], 1.0);
    }
    // The end direction is the last chord that has a length, not a NaN.
    const Vector2 d = b.dcurve(1);
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
    EXPECT_NEAR(std::hypot(d.x, d.y), 1, 1e-12);
    EXPECT_TRUE(std::isfinite(b.curve(1.5).x));
    // bezier_curve at a piece boundary evaluates the lower piece at its end.
    std::vector<std::vector<Vector2>> pieces{{{0, 0}, {3, 0}}, {{3, 0}, {3, 9}}};
    expectNear(DiscreteBezier::bezier_curve(1, pieces), 3, 0);
    expectNear(DiscreteBezier::bezier_curve(0, pieces), 0, 0);
    expectNear(DiscreteBezier::bezier_curve(1.5, pieces), 3, 4.5);
    EXPECT_EQ(DiscreteBezier::ipow(0, 0), 1);
    EXPECT_EQ(DiscreteBezier::ipow(2, 10), 1024);
    EXPECT_EQ(DiscreteBezier::ipow(-3, 3), -27);
}

TEST(DiscreteBezier, RefusesCurvesWithoutSamples) {
    EXPECT_THROW(DiscreteBezier({}, 10), std::runtime_error);
    EXPECT_THROW(DiscreteBezier({{0, 0}, {1, 1}}, 0), std::runtime_error);
    // A single point has no length: it stays finite and points down the screen.
    DiscreteBezier p({{4, 5}}, 3);
    expectNear(p.dcurve(0.5), 0, 1);
    p.scale(100);
    expectNear(p.curve(0.5), 4, 5);
}

TEST_F(BendTransformTest, UnbentTrackIsTheIdentity) {
    auto level = makeLevel(3200, {});
    const BendTransform& bt = *level->bendTransform;
    EXPECT_EQ(bt.discreteBezier->interpolationPoints.size(), 6u);  // 3200 / 734.3 -> 4, + 1 steps
    for (double y : {0.0, 17.5, 1600.0, 3200.0}) {
        SCOPED_TRACE(y);
        expectNear(bt.curve(y), 0, y, 1e-9);
        expectNear(bt.tangent(y), 0, 1, 0);
        expectNear(bt.normal(y), -1, 0, 0);
        expectNear(bt.frenetToScreen(12, y), 12, y, 1e-9);
        expectNear(bt.frenetToCartesian(-7, y), -7, y, 1e-9);
        expectNear(bt.cartesianToScreen(3, y), 3, y, 1e-9);
    }
    EXPECT_DOUBLE_EQ(bt.frenetAngleToCartesian(10, 50), 280);
    EXPECT_DOUBLE_EQ(bt.frenetAngleToCartesian(100, 50), 370);  // the sum is not wrapped
}

TEST_F(BendTransformTest, TrackRunningRightPutsPositiveXAbove) {
    auto level = makeLevel(1000, {{0, 0}, {1, 0}}, 10);
    const BendTransform& bt = *level->bendTransform;
    expectNear(bt.normal(300), 0, 1, 1e-12);
    expectNear(bt.frenetToScreen(20, 300), 300, -20, 1e-9);
    EXPECT_NEAR(bt.frenetAngleToCartesian(15, 300), 15, 1e-12);
    // Beyond the end the track goes on straight.
    expectNear(bt.curve(1250), 1250, 0, 1e-9);
}

TEST_F(BendTransformTest, CartesianAndScreenAgreeOnABentTrack) {
    auto level = makeLevel(2000, {{5, 7}, {5, 600}, {400, 900}, {900, 900}, {900, 1500}, {300, 1800}}, 1000);
    const BendTransform& bt = *level->bendTransform;
    expectNear(bt.frenetToCartesian(0, 0), 0, 0, 1e-9);
    expectNear(bt.curve(0), 5, 7, 0);
    for (double y : {0.0, 150.0, 999.0, 1900.0, 2100.0}) {
        for (double x : {-60.0, 0.0, 45.5}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Vector2 c = bt.frenetToCartesian(x, y);
            const Vector2 s = bt.frenetToScreen(x, y);
            expectNear(bt.cartesianToScreen(c.x, c.y), s.x, s.y, 1e-9);
            // The offset across the track is |x| from the centre line.
            const Vector2 m = bt.curve(y);
            EXPECT_NEAR(std::hypot(s.x - m.x, s.y - m.y), std::abs(x), 1e-9);
            const Vector2 t = bt.tangent(y);
            EXPECT_NEAR(std::hypot(t.x, t.y), 1, 1e-12);
        }
    }
    // The stretched track is as long as the level is high.
    EXPECT_DOUBLE_EQ(bt.discreteBezier->curveLength, 2000);
}

TEST_F(BendTransformTest, FailuresAndStatics) {
    BendTransform empty;
    try {
        empty.curve(0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Null Object Reference");
    }
    EXPECT_THROW(empty.init_noTransform(nullptr), std::runtime_error);
    EXPECT_THROW(makeLevel(0, {}), std::runtime_error);
    EXPECT_THROW(makeLevel(100, {{3, 3}, {3, 3}}), std::runtime_error);

    EXPECT_NEAR(BendTransform::get_screenDiagonal(), 734.302, 1e-3);
    EXPECT_EQ(makeLevel(700, {})->bendTransform->discreteBezier->interpolationPoints.size(), 2u);

    EXPECT_EQ(BendTransform::get_current(), nullptr) << "no run, no current level";
}
