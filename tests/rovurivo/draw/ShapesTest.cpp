// The triangles that each shape hands to the emission: lines, rectangles, polylines with bevel
// and miter joints, circles, arcs and curves, including degenerate inputs.

#include "DrawFixture.hpp"

#include <cmath>

using namespace rovurivo;
using drawtest::Corners;
using drawtest::DrawFixture;
using drawtest::expectCorners;

namespace {

using ShapesTest = DrawFixture;

struct LineCase {
    double x1, y1, x2, y2, thickness;
    std::vector<Corners> expected;
};

TEST_F(ShapesTest, LineIsASquareEndedBandCentredOnTheSegment) {
    const LineCase cases[] = {
        {0, 0, 10, 0, 2, {{0, 1, 0, -1, 10, -1}, {0, 1, 10, -1, 10, 1}}},
        {0, 0, 0, 10, 2, {{-1, 0, 1, 0, 1, 10}, {-1, 0, 1, 10, -1, 10}}},
        {0, 0, 3, 4, 10, {{-4, 3, 4, -3, 7, 1}, {-4, 3, 7, 1, -1, 7}}},
        // Zero length and zero thickness collapse onto the points, with no NaN.
        {5, 5, 5, 5, 2, {{5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5}}},
        {0, 0, 10, 0, 0, {{0, 0, 0, 0, 10, 0}, {0, 0, 10, 0, 10, 0}}},
    };
    for (const auto& c : cases) {
        batchOf(*scene).recycle();
        ctx.lineThickness = c.thickness;
        ctx.line(c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        expectCorners(triangles(), c.expected);
    }
}

TEST_F(ShapesTest, RectOutlineAndFill) {
    ctx.lineThickness = 4;
    ctx.rect(10, 20, 100, 50);
    // Top and bottom lengthened by half the thickness, left and right shortened to fit.
    expectCorners(triangles(), {{8, 22, 8, 18, 112, 18},
                                {8, 22, 112, 18, 112, 22},
                                {8, 72, 8, 68, 112, 68},
                                {8, 72, 112, 68, 112, 72},
                                {8, 22, 12, 22, 12, 68},
                                {8, 22, 12, 68, 8, 68},
                                {108, 22, 112, 22, 112, 68},
                                {108, 22, 112, 68, 108, 68}});

    batchOf(*scene).recycle();
    ctx.rectFilled(5, 6, 10, 20);
    expectCorners(triangles(), {{5, 6, 15, 6, 15, 26}, {5, 6, 15, 26, 5, 26}});
}

struct PolyCase {
    const char* name;
    std::vector<double> points;
    bool miter;
    std::vector<Corners> expected;
};

TEST_F(ShapesTest, PolylineJoints) {
    const double r2 = std::sqrt(2.0);
    const PolyCase cases[] = {
        {"two points", {0, 0, 10, 0}, false, {{0, -1, 0, 1, 10, -1}, {0, 1, 10, -1, 10, 1}}},
        {"clockwise bevel",
         {0, 0, 10, 0, 10, 10},
         false,
         {{0, -1, 0, 1, 10, -1}, {0, 1, 10, -1, 9, 1}, {11, 0, 10, -1, 9, 1}, {11, 0, 9, 1, 11, 10}, {9, 1, 11, 10, 9, 10}}},
        {"clockwise miter",
         {0, 0, 10, 0, 10, 10},
         true,
         {{0, -1, 0, 1, 10, -1},
          {0, 1, 10, -1, 9, 1},
          {11, 0, 10, -1, 9, 1},
          {11, 0, 10, -1, 11, -1},
          {11, 0, 9, 1, 11, 10},
          {9, 1, 11, 10, 9, 10}}},
        {"anticlockwise bevel",
         {0, 0, 10, 0, 10, -10},
         false,
         {{0, -1, 0, 1, 9, -1}, {0, 1, 10, 1, 9, -1}, {11, 0, 10, 1, 9, -1}, {9, -1, 11, 0, 9, -10}, {11, 0, 9, -10, 11, -10}}},
        {"anticlockwise miter",
         {0, 0, 10, 0, 10, -10},
         true,
         {{0, -1, 0, 1, 9, -1},
          {0, 1, 10, 1, 9, -1},
          {11, 0, 10, 1, 9, -1},
          {11, 0, 10, 1, 11, 1},
          {9, -1, 11, 0, 9, -10},
          {11, 0, 9, -10, 11, -10}}},
        {"straight miter",
         {0, 0, 10, 0, 20, 0},
         true,
         {{0, -1, 0, 1, 10, -1},
          {0, 1, 10, 1, 10, -1},
          {10, 1, 10, 1, 10, -1},
          {10, 1, 10, 1, 10, 1},
          {10, -1, 10, 1, 20, -1},
          {10, 1, 20, -1, 20, 1}}},
        {"repeated first point",
         {0, 0, 0, 0, 10, 0},
         false,
         {{0, 0, 0, 0, 0, -r2}, {0, 0, 0, 0, 0, -r2}, {0, 1, 0, 0, 0, -r2}, {0, -r2, 0, 1, 10, -1}, {0, 1, 10, -1, 10, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        batchOf(*scene).recycle();
        ctx.lineThickness = 2;
        ctx.polyline(c.points, c.miter);
        expectCorners(triangles(), c.expected);
    }
}

TEST_F(ShapesTest, PolylineCountsAndOneCommand) {
    std::vector<double> pts;
    for (int k = 0; k < 7; ++k) {
        pts.push_back(k * 10.0);
        pts.push_back((k % 2) * 15.0);
    }
    ctx.polyline(pts);
    EXPECT_EQ(triangles().size(), 2u + 3u * 5u);
    batchOf(*scene).recycle();
    ctx.polyline(pts, true);
    EXPECT_EQ(triangles().size(), 2u + 4u * 5u);
    EXPECT_EQ(commandCount(), 1);
}

TEST_F(ShapesTest, PolylineNearlyStraightAndReversedStayFinite) {
    ctx.lineThickness = 2;
    // The dot product of these directions rounds to just above 1.
    ctx.polyline({0, 0, 3, 4, 6, 8}, true);
    auto t = triangles();
    ASSERT_EQ(t.size(), 6u);
    for (const auto& tri : t) EXPECT_TRUE(drawtest::finite(tri));
    // The joint's inner point lies one half-thickness off (3, 4), across the line.
    // (Each coordinate, up to about 4, is narrowed to float.)
    EXPECT_NEAR(std::hypot(t[1].c[4] - 3, t[1].c[5] - 4), 1, 2 * drawtest::narrowed(4));

    batchOf(*scene).recycle();
    ctx.polyline({0, 0, 10, 0, 5, 0}, true);
    t = triangles();
    ASSERT_EQ(t.size(), 6u);
    for (const auto& tri : t) EXPECT_TRUE(drawtest::finite(tri));
    EXPECT_EQ(t[1].c[4], 10);  // inner miter point on the joint itself
    EXPECT_EQ(t[1].c[5], 0);
}

TEST_F(ShapesTest, PolylineRejectsShortOrOddListsBeforeDrawing) {
    ctx.line(0, 0, 1, 1);
    auto* before = ctx.command;
    for (std::size_t n : {0u, 1u, 2u, 3u, 5u}) {
        try {
            ctx.polyline(std::vector<double>(n, 1.0));
            ADD_FAILURE() << n << " values accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid number of values. Expected an even number greater than 4.");
        }
    }
    EXPECT_EQ(ctx.command, before);
    EXPECT_EQ(triangles().size(), 2u);
}

TEST_F(ShapesTest, CircleAndFilledCircleCounts) {
    struct Case {
        std::int32_t segments;
        std::size_t ring, fan;
    };
    for (const Case c : {Case{25, 50, 25}, Case{1, 2, 1}, Case{0, 0, 0}, Case{-3, 0, 0}, Case{8, 16, 8}}) {
        SCOPED_TRACE(c.segments);
        batchOf(*scene).recycle();
        ctx.command = nullptr;
        ctx.circle(100, 100, 20, c.segments);
        EXPECT_NE(ctx.command, nullptr);  // begin ran even when nothing is drawn
        EXPECT_EQ(triangles().size(), c.ring);
        batchOf(*scene).recycle();
        ctx.circleFilled(100, 100, 20, c.segments);
        EXPECT_EQ(triangles().size(), c.fan);
        for (const auto& t : triangles()) EXPECT_TRUE(drawtest::finite(t));
    }
}

TEST_F(ShapesTest, CircleGeometry) {
    // Angle 0 points down (+y), a quarter turn points right (+x).
    ctx.circleFilled(0, 0, 10, 4, 1, 2);
    auto t = triangles();
    ASSERT_EQ(t.size(), 4u);
    expectCorners({t[0]}, {{0, 0, 0, 20, 10, 20 * std::cos(M_PI / 2)}});
    EXPECT_NEAR(t[3].c[4], 0, 1e-9);  // the fan closes where it began
    EXPECT_NEAR(t[3].c[5], 20, 1e-9);

    // The ring runs from radius - t/2 to radius + t/2; the first quad starts at angle 0.
    batchOf(*scene).recycle();
    ctx.lineThickness = 4;
    ctx.circle(50, 50, 10, 4);
    t = triangles();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_NEAR(t[0].c[0], 50, 1e-9);  // lastInner at angle 0
    EXPECT_NEAR(t[0].c[1], 58, 1e-9);
    EXPECT_NEAR(t[0].c[3], 62, 1e-9);  // lastOuter
    EXPECT_NEAR(t[0].c[4], 62, 1e-9);  // outer at a quarter turn
    EXPECT_NEAR(t[0].c[5], 50, 1e-9);

    // Radius 0 or negative: overlapping, finite triangles.
    for (double radius : {0.0, -5.0}) {
        batchOf(*scene).recycle();
        ctx.circle(0, 0, radius);
        ctx.circleFilled(0, 0, radius);
        t = triangles();
        EXPECT_EQ(t.size(), 75u);
        for (const auto& tri : t) EXPECT_TRUE(drawtest::finite(tri));
    }
}

TEST_F(ShapesTest, ArcRunsThroughItsEndPointsWithMiters) {
    ctx.lineThickness = 2;
    ctx.arc(0, 0, 10, 0, M_PI / 2, 2);
    auto t = triangles();
    ASSERT_EQ(t.size(), 2u + 4u);  // three points, one mitred joint
    // The first two corners straddle the start point (angle 0: straight down) ...
    EXPECT_NEAR((t[0].c[0] + t[0].c[2]) / 2, 0, 1e-9);
    EXPECT_NEAR((t[0].c[1] + t[0].c[3]) / 2, 10, 1e-9);
    // ... and the last two the end point (a quarter turn: right).
    EXPECT_NEAR((t[5].c[2] + t[5].c[4]) / 2, 10, 1e-9);
    EXPECT_NEAR((t[5].c[3] + t[5].c[5]) / 2, 0, 1e-9);

    batchOf(*scene).recycle();
    ctx.arc(100, 100, 50, 1, 2);
    EXPECT_EQ(triangles().size(), 2u + 4u * 24u);  // 26 points by default

    for (std::int32_t segments : {0, -2}) {
        EXPECT_THROW(ctx.arc(0, 0, 10, 0, 1, segments), std::runtime_error);
    }
}

TEST_F(ShapesTest, CurveSamplesFromStartToEnd) {
    ctx.lineThickness = 2;
    ctx.curve(0, 0, 50, 100, 100, 0);
    auto t = triangles();
    ASSERT_EQ(t.size(), 2u + 3u * 24u);  // 26 points, bevelled
    EXPECT_NEAR((t[0].c[0] + t[0].c[2]) / 2, 0, 1e-9);
    EXPECT_NEAR((t[0].c[1] + t[0].c[3]) / 2, 0, 1e-9);
    EXPECT_NEAR((t.back().c[2] + t.back().c[4]) / 2, 100, 1e-9);
    EXPECT_NEAR((t.back().c[3] + t.back().c[5]) / 2, 0, 1e-9);

    // Two samples: the joint sits on the curve's middle point (50, 50).
    batchOf(*scene).recycle();
    ctx.curve(0, 0, 50, 100, 100, 0, 2);
    t = triangles();
    ASSERT_EQ(t.size(), 5u);
    // (Each coordinate, up to about 51, is narrowed to float.)
    EXPECT_NEAR(std::hypot(t[1].c[4] - 50, t[1].c[5] - 50), std::sqrt(2.0), 2 * drawtest::narrowed(51));

    for (std::int32_t segments : {1, 0, -4}) {
        batchOf(*scene).recycle();
        ctx.curve(0, 0, 50, 100, 100, 0, segments);
        expectCorners(triangles(), {{0, -1, 0, 1, 100, -1}, {0, 1, 100, -1, 100, 1}});
    }
}

}  // namespace
