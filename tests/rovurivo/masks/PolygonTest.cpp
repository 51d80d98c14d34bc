// The polygon mask: regular polygons, axes and bounds, separating axes against boxes, polygons,
// circles and grids, its outline and origin ring, and outlines cut into convex pieces.
#include <stdexcept>
#include <vector>

#include "Fixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/masks/Circle.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "rovurivo/math/MakeConvex.hpp"

using namespace rovurivo;
using masks::Polygon;
using V = math::Vector2;

namespace maskstest {
namespace {

// Fixture for the polygon tests. The tests work through masks attached to entities, because a
// collision depends on the entity's position as well as the polygon's own points and offset.
class PolygonTest : public Fixture {
protected:
    // Each call builds a new 10 by 10 mask, so a test may change its offset, origin or points
    // without affecting another. The points run in the winding that MakeConvex flags at every
    // corner; collisions work in it all the same.
    static std::shared_ptr<Polygon> square() { return std::make_shared<Polygon>(Polygon::Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }
};

// The default polygon has three points at radius 100 around (100, 100), starting at the leftmost
// one. Bounds are whole numbers: minY is 13.3975 rounded to 13, the height 173.205 rounded to 173,
// and maxY their sum 186, not 187 as rounding 186.6025 alone would give.
TEST_F(PolygonTest, RegularPolygonsAxesAndBounds) {
    auto tri = Polygon::createPolygon();
    ASSERT_EQ(tri->_points.size(), 3u);
    EXPECT_NEAR(tri->_points[0].x, 0, 1e-9);
    EXPECT_NEAR(tri->_points[0].y, 100, 1e-9);
    EXPECT_NEAR(tri->_points[1].x, 150, 1e-9);
    EXPECT_NEAR(tri->_points[1].y, 13.3975, 1e-4);
    EXPECT_NEAR(tri->_points[2].y, 186.6025, 1e-4);
    EXPECT_EQ(tri->origin->x, 100);
    EXPECT_EQ(tri->minX, 0);
    EXPECT_EQ(tri->minY, 13);
    EXPECT_EQ(tri->maxX, 150);
    EXPECT_EQ(tri->maxY, 186);
    EXPECT_EQ(tri->_height, 173);
    // Axes are unit normals of the edges, beginning with the closing edge from the last point to
    // the first. Here that edge runs from (150, 186.6) to (0, 100), giving (-0.5, 0.866); the
    // vertical edge from point 1 to point 2 gives (1, 0) at index 2.
    ASSERT_EQ(tri->_axes.size(), 3u);
    EXPECT_NEAR(tri->_axes[0].x, -0.5, 1e-4);
    EXPECT_NEAR(tri->_axes[0].y, 0.8660, 1e-4);
    EXPECT_NEAR(tri->_axes[2].x, 1, 1e-9);

    auto sq = Polygon::createPolygon(4, 10);
    // Opposite edges of a square are parallel and would test the same direction twice, so four
    // edges leave two axes.
    ASSERT_EQ(sq->_axes.size(), 2u);
    EXPECT_NEAR(sq->_axes[0].x, -0.7071, 1e-4);
    EXPECT_NEAR(sq->_axes[1].y, -0.7071, 1e-4);
    // Setting the angle turns the stored points about the centre (10, 10): the leftmost point (0,
    // 10) goes to the bottom at (10, 20), and the top point (10, 0) to the left.
    sq->set_angle(90);
    EXPECT_NEAR(sq->_points[0].x, 10, 1e-9);
    EXPECT_NEAR(sq->_points[0].y, 20, 1e-9);
    EXPECT_NEAR(sq->_points[1].x, 0, 1e-9);
    EXPECT_NEAR(sq->_points[1].y, 10, 1e-9);
    EXPECT_EQ(sq->get_angle(), 90);

    // All three ways to build a polygon must refuse two points with the same message. The unary
    // plus turns each lambda into a plain function pointer, since lambdas of different types could
    // not share one initializer list.
    for (auto make : {+[] { Polygon::createPolygon(2); }, +[] { Polygon p(Polygon::Points{{0, 0}, {1, 1}}); },
                      +[] { Polygon::createFromArray({0, 0, 10, 0}); }}) {
        try {
            make();
            ADD_FAILURE();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "The polygon needs at least 3 sides.");
        }
    }
    // An odd count of numbers leaves the last point without a y, which is then 0: the trailing 5
    // becomes (5, 0).
    auto arr = Polygon::createFromArray({0, 0, 10, 0, 5});
    EXPECT_EQ(arr->_points[2].x, 5);
    EXPECT_EQ(arr->_points[2].y, 0);
    EXPECT_THROW(arr->set_points({{0, 0}}), std::invalid_argument);
}

// The width is rounded from the exact extent, not taken between rounded ends: 0.4 to 10.6 spans
// 10.2 and gives 10, where the ends 0 and 11 would give 11. A minimum of exactly 0.5 rounds up to
// 1.
TEST_F(PolygonTest, BoundsRoundHalfUpAndReachTheEntity) {
    auto a = std::make_shared<Polygon>(Polygon::Points{{0.4, 0}, {10.6, 0}, {5, 5}});
    EXPECT_EQ(a->minX, 0);
    EXPECT_EQ(a->_width, 10);
    auto b = std::make_shared<Polygon>(Polygon::Points{{0.5, 0}, {10.5, 0}, {5, 5}});
    EXPECT_EQ(b->minX, 1);
    EXPECT_EQ(b->_width, 10);
    auto e = entityAt(0, 0, b);
    // The entity's origin is the negated minimum of the mask, so minX 1 gives originX -1.
    EXPECT_EQ(e->originX, -1);
    EXPECT_EQ(e->width, 10);
    // Replacing the points of a mask already in use must refresh its bounds and pass the new width
    // on to the entity, with no second assignment of the mask.
    b->set_points({{0, 0}, {20, 0}, {0, 20}});
    EXPECT_EQ(e->width, 20);
    EXPECT_EQ(b->_axes.size(), 3u);
    // In a list, the list's bounds use the polygon's box.
    auto list = std::make_shared<masks::Masklist>(std::vector<std::shared_ptr<Mask>>{a});
    EXPECT_EQ(list->_width, 10);
}

TEST_F(PolygonTest, SeparatingAxesAgainstBoxesAndPolygons) {
    auto sq = square();
    auto es = entityAt(0, 0, sq);
    struct Case {
        double x;
        bool hit;
    } cases[] = {{10, true}, {10.001, false}, {-10, true}, {5, true}};
    // Touching edges count as a hit: at x 10 the box shares the square's right edge, at -10 its
    // left one, and 10.001 leaves a gap. Both call orders must agree, as must the entity's own box
    // from get_HITBOX.
    for (const auto& c : cases) {
        auto box = std::make_shared<masks::Hitbox>(10, 10);
        auto eb = entityAt(c.x, 0, box);
        EXPECT_EQ(sq->collide(*box), c.hit) << c.x;
        EXPECT_EQ(box->collide(*sq), c.hit) << c.x;
        auto plain = boxEntity(c.x, 0, 0, 0, 10, 10);
        EXPECT_EQ(sq->collide(*plain->get_HITBOX()), c.hit) << c.x;
    }
    // This box lies wholly within the square at 4 to 6 on both axes. No edges cross, yet
    // containment is a hit.
    auto inside = std::make_shared<masks::Hitbox>(2, 2, 4, 4);
    auto ei = entityAt(0, 0, inside);
    EXPECT_TRUE(sq->collide(*inside));

    // The triangles meet only at the corner (10, 0), which counts as touching. Moving the second
    // by 0.001 opens a gap on the x axis, and one separating axis is enough for a miss.
    auto t1 = std::make_shared<Polygon>(Polygon::Points{{0, 0}, {10, 0}, {0, 10}});
    auto t2 = std::make_shared<Polygon>(Polygon::Points{{10, 0}, {20, 0}, {20, 10}});
    auto e1 = entityAt(0, 0, t1), e2 = entityAt(0, 0, t2);
    EXPECT_TRUE(t1->collide(*t2));
    EXPECT_TRUE(t2->collide(*t1));
    e2->set_x(0.001);
    EXPECT_FALSE(t1->collide(*t2));
    EXPECT_FALSE(t2->collide(*t1));
}

TEST_F(PolygonTest, AgainstCirclesAndGrids) {
    auto sq = square();
    auto es = entityAt(0, 0, sq);
    auto circleAt = [](double cx, double cy, int r) {
        // The offset of -r on both axes puts the circle's centre on the entity's position, so the
        // cases below can give centres directly.
        auto c = std::make_shared<masks::Circle>(r, -r, -r);
        return std::make_pair(c, entityAt(cx, cy, c));
    };
    // The corner cases need the axis from the circle to the nearest corner (10, 10). From (13, 14)
    // the distance is 3, 4, 5, so radius 5 just touches; from (13.1, 14) it is about 5.06 and
    // misses, although the bounding boxes still overlap.
    struct Case {
        double cx, cy;
        int r;
        bool hit;
    } cases[] = {{5, 5, 0, true}, {13, 5, 3, true}, {14, 5, 3, false}, {13, 14, 5, true}, {13.1, 14, 5, false}, {5, 5, 100, true}};
    for (const auto& c : cases) {
        auto [circle, e] = circleAt(c.cx, c.cy, c.r);
        EXPECT_EQ(sq->collide(*circle), c.hit) << c.cx << "," << c.cy;
        EXPECT_EQ(circle->collide(*sq), c.hit) << c.cx << "," << c.cy;
    }

    auto grid = std::make_shared<masks::Grid>(320, 320, 16, 16, 8, 0);
    auto eg = entityAt(0, 0, grid);
    EXPECT_FALSE(sq->collide(*grid));
    // Tile (5, 5) starts at x 88 and y 80, far from the square, so a filled tile elsewhere must
    // not count.
    grid->setTile(5, 5);
    EXPECT_FALSE(sq->collide(*grid));
    grid->setTile(0, 0);  // x 8 to 24
    EXPECT_TRUE(sq->collide(*grid));
    EXPECT_TRUE(grid->collide(*sq));
    es->set_x(-2.5);  // the square ends at 7.5
    EXPECT_FALSE(sq->collide(*grid));
    es->set_x(-2);  // touching counts
    EXPECT_TRUE(sq->collide(*grid));
    // A grid of as many tiles as a grid may hold, the square in its middle, ends quickly.
    auto huge = std::make_shared<masks::Grid>(2048, 2048, 1, 1);
    huge->setTile(0, 0);
    auto eh = entityAt(-1024, -1024, huge);
    EXPECT_TRUE(sq->collide(*huge) == false);
    // With the grid at -1024, tile 1029 covers 5 to 6 on both axes, inside the square. Clearing it
    // leaves only tile (0, 0) far away, so the hit goes too.
    huge->setTile(1029, 1029);
    EXPECT_TRUE(sq->collide(*huge));
    huge->setTile(1029, 1029, false);
    EXPECT_FALSE(sq->collide(*huge));
}

// Counts the drawing calls and keeps the last ring's position and radius, where only the number of
// edges and the ring matter.
struct Counter : DebugDrawContext {
    int bands = 0, rings = 0;
    void rectFilled(double, double, double, double) override { ++bands; }
    void circle(double x, double y, double radius, std::int32_t, double, double) override {
        ++rings;
        lastX = x;
        lastY = y;
        lastR = radius;
    }
    double lastX = 0, lastY = 0, lastR = 0;
};

TEST_F(PolygonTest, DebugOutlineAndOriginRing) {
    auto rec = std::make_shared<Counter>();
    // The draw context is shared by all masks, so the test puts it back to null at its end. An
    // assertion that returned early would leave this recorder in place for later tests.
    Mask::set_drawContext(rec);
    auto sq = square();
    sq->origin->x = 5;
    sq->origin->y = 5;
    auto e = entityAt(10, 0, sq);
    Camera cam(4, 0);
    sq->debugDraw(cam);
    EXPECT_EQ(rec->bands, 4);  // four straight edges
    EXPECT_EQ(rec->rings, 1);
    // Entity 10 plus origin 5 minus camera 4 gives 11.
    EXPECT_EQ(rec->lastX, 11);
    EXPECT_EQ(rec->lastR, 2);
    EXPECT_EQ(rec->color, 0x0000FF);
    EXPECT_EQ(rec->alpha, 0.3);
    Mask::set_drawContext(nullptr);
}

// Keeps the full arguments of each call in order, so that exact positions can be compared. The
// segment count becomes a double to fit in one row with the rest.
struct Bands : DebugDrawContext {
    std::vector<std::vector<double>> bands, rings;
    void rectFilled(double x, double y, double w, double h) override { bands.push_back({x, y, w, h}); }
    void circle(double x, double y, double radius, std::int32_t segments, double sx, double sy) override {
        rings.push_back({x, y, radius, double(segments), sx, sy});
    }
};

TEST_F(PolygonTest, DebugOutlineWithBoxOffsetAtScreenScaleTwo) {
    auto rec = std::make_shared<Bands>();
    rec->lineThickness = 2;
    Mask::set_drawContext(rec);
    ZAZ::screen->set_scaleX(2);
    ZAZ::screen->set_scaleY(2);
    auto sq = square();
    sq->origin->x = 5;
    sq->origin->y = 5;
    sq->set_x(3);
    sq->set_y(2);
    auto e = entityAt(10, 0, sq);
    Camera cam(4, 1);
    sq->debugDraw(cam);
    // Offsets (10 + 3 - 4, 0 + 2 - 1) = (9, 1), every position doubled; the thickness is not.
    EXPECT_EQ(rec->bands, (std::vector<std::vector<double>>{
                              {18, 1, 20, 2}, {37, 2, 2, 20}, {18, 21, 20, 2}, {17, 2, 2, 20}}));
    // The ring at the doubled origin keeps radius 2 and scales 1.
    EXPECT_EQ(rec->rings, (std::vector<std::vector<double>>{{28, 12, 2, 25, 1, 1}}));
    Mask::set_drawContext(nullptr);
}

TEST_F(PolygonTest, BoxOffsetPlacesThePolygon) {
    // The square with _x 5 on an entity at (100, 0) spans x 105 to 115.
    auto sq = square();
    sq->set_x(5);
    auto es = entityAt(100, 0, sq);
    struct Case {
        double x;
        bool hit;
    } boxes[] = {{115, true}, {115.001, false}, {95, true}, {94.999, false}};
    // Both sides are probed: a box at 115 touches the right edge, and one at 95 ends at 105 on the
    // left edge. A thousandth further out misses in each direction.
    for (const auto& c : boxes) {
        auto box = std::make_shared<masks::Hitbox>(10, 10);
        auto eb = entityAt(c.x, 0, box);
        EXPECT_EQ(sq->collide(*box), c.hit) << c.x;
        EXPECT_EQ(box->collide(*sq), c.hit) << c.x;
    }
    // Against a polygon with _x 3: its entity at 112 puts it at 115 to 125.
    for (const auto& c : {Case{112, true}, Case{112.001, false}}) {
        auto other = square();
        other->set_x(3);
        auto eo = entityAt(c.x, 0, other);
        EXPECT_EQ(sq->collide(*other), c.hit) << c.x;
        EXPECT_EQ(other->collide(*sq), c.hit) << c.x;
    }
}

TEST(MakeConvexTest, Pieces) {
    // Nothing to cut: the input comes back whole.
    for (const std::vector<V>& p : {std::vector<V>{}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}},
                                    {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}) {
        EXPECT_TRUE(math::MakeConvex::findInvalid(p).empty());
        // Even an empty input yields one piece, which is then empty itself, so a caller cannot
        // take a piece for a usable polygon.
        const auto r = math::MakeConvex::run(p);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].size(), p.size());
    }
    // Writing pieces as text compares the order of pieces and points in one go. The cast to int
    // loses nothing, as the coordinates are whole numbers.
    auto asText = [](const std::vector<std::vector<V>>& pieces) {
        std::string s;
        for (const auto& piece : pieces) {
            s += "[";
            for (const auto& v : piece) s += "(" + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + ")";
            s += "]";
        }
        return s;
    };
    const std::vector<V> L{{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};
    // Only index 2, the inner corner (1, 1), breaks convexity. The cut runs from it to (0, 0), and
    // both pieces keep these two points.
    EXPECT_EQ(math::MakeConvex::findInvalid(L), std::vector<std::int32_t>{2});
    EXPECT_EQ(asText(math::MakeConvex::run(L)), "[(1,1)(2,1)(2,0)(0,0)][(0,2)(1,2)(1,1)(0,0)]");

    const std::vector<V> other{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // In the opposite winding every corner counts as invalid, though the shape is convex. The
    // split then leaves a two-point rest, which Polygon would refuse, so the winding must be
    // settled before run is called.
    EXPECT_EQ(math::MakeConvex::findInvalid(other), (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(asText(math::MakeConvex::run(other)), "[(0,0)(1,0)(1,1)][(0,0)(1,1)(0,1)][(0,0)(0,1)]");

    const std::vector<V> five{{1, 1}, {3, 2}, {6, 6}, {6, 1}, {4, 2}};
    // The two inner corners (3, 2) and (4, 2) are joined by a single cut, which mends both and
    // gives two pieces rather than three.
    EXPECT_EQ(math::MakeConvex::findInvalid(five), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(asText(math::MakeConvex::run(five)), "[(3,2)(6,6)(6,1)(4,2)][(1,1)(3,2)(4,2)]");
}

TEST_F(PolygonTest, OutlinesBecomeListsOfPieces) {
    auto origin = std::make_shared<V>(V{1, 1});
    auto list = Polygon::fromPoints({{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}, origin);
    ASSERT_EQ(list->get_count(), 2);
    auto first = std::dynamic_pointer_cast<Polygon>(list->getMask(0));
    auto second = std::dynamic_pointer_cast<Polygon>(list->getMask(1));
    // Comparing shared pointers compares addresses: both pieces hold the very same origin object,
    // so a change to it reaches them all.
    EXPECT_EQ(first->origin, origin);
    EXPECT_EQ(second->origin, origin);
    EXPECT_EQ(list->_width, 20);
}

// An outline is the same shape in either winding: the same pieces, each a convex polygon whose
// first point is the outline's first point or a corner of it.
TEST_F(PolygonTest, OutlinesAreSplitAlikeInEitherWinding) {
    struct Case {
        const char* name;
        std::vector<V> points;  // in the split's own winding
        std::int32_t pieces, width, height;
    };
    const Case cases[] = {
        {"triangle", {{0, 0}, {5, 10}, {10, 0}}, 1, 10, 10},
        {"square", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1, 10, 10},
        {"L shape", {{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}, 2, 20, 20},
        {"pentagon", {{0, 5}, {5, 10}, {10, 5}, {8, 0}, {2, 0}}, 1, 10, 10},
    };
    for (const Case& c : cases) {
        // The reversed copy also starts from a different point, so the result may depend on
        // neither winding nor starting point.
        const std::vector<V> reversed(c.points.rbegin(), c.points.rend());
        for (const std::vector<V>* outline : {&c.points, &reversed}) {
            auto list = Polygon::fromPoints(*outline);
            ASSERT_EQ(list->get_count(), c.pieces) << c.name << (outline == &reversed ? " reversed" : "");
            EXPECT_EQ(list->_width, c.width) << c.name;
            EXPECT_EQ(list->_height, c.height) << c.name;
            for (std::int32_t i = 0; i < list->get_count(); ++i) {
                auto piece = std::dynamic_pointer_cast<Polygon>(list->getMask(i));
                ASSERT_TRUE(piece);
                // An empty list means the piece is convex and in the split's own winding,
                // whichever way the outline came in.
                EXPECT_TRUE(math::MakeConvex::findInvalid(piece->_points).empty()) << c.name << " piece " << i;
            }
        }
    }
    // The plain square of the other winding, which once left a two-point rest.
    auto square = Polygon::fromPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_EQ(square->get_count(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Polygon>(square->getMask(0))->_points.size(), 4u);
}

}  // namespace
}  // namespace maskstest
