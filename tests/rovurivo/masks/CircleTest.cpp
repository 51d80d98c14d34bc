// The circle mask: its centre offset and box, circles against circles (touching does not count)
// and against boxes (touching counts), and against grids and sloped grids tile by tile.
#include <string>

#include "Fixture.hpp"
#include "rovurivo/masks/Circle.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"

using namespace rovurivo;
using masks::Circle;

namespace maskstest {
namespace {

class CircleTest : public Fixture {};

TEST_F(CircleTest, ConstructionBoxAndEntity) {
    Circle unit;
    EXPECT_EQ(unit.get_radius(), 1);
    EXPECT_EQ(unit._x, 1);
    EXPECT_EQ(unit._y, 1);
    EXPECT_EQ(unit._width, 2);
    EXPECT_EQ(unit.get_x(), 0);

    auto c = std::make_shared<Circle>(10, 5, 5);
    EXPECT_EQ(c->_x, 15);
    EXPECT_EQ(c->get_x(), 5);
    EXPECT_EQ(c->_width, 20);
    auto e = entityAt(0, 0, c);
    EXPECT_EQ(e->originX, -5);
    EXPECT_EQ(e->originY, -5);
    EXPECT_EQ(e->width, 20);

    // x reads the bounding square's corner; writing it stores the centre offset unchanged.
    c->set_x(7);
    EXPECT_EQ(c->_x, 7);
    EXPECT_EQ(c->get_x(), -3);
    EXPECT_EQ(e->originX, 3);
    c->set_radius(3);
    EXPECT_EQ(c->get_x(), 4);  // 7 written, radius 3: reads 4
    EXPECT_EQ(e->width, 6);
    EXPECT_EQ(e->originX, -4);
    e->width = 99;
    c->set_radius(3);  // unchanged: no update
    EXPECT_EQ(e->width, 99);

    math::Projection p;
    c->project(math::Vector2{0.6, -0.8}, p);
    EXPECT_EQ(p.min, -3);
    EXPECT_EQ(p.max, 3);

    // The bounds of a list see the bounding square.
    auto list = std::make_shared<masks::Masklist>(std::vector<std::shared_ptr<Mask>>{std::make_shared<Circle>(4, 2, 2)});
    EXPECT_EQ(list->_x, 2);
    EXPECT_EQ(list->_width, 8);
}

TEST_F(CircleTest, CircleAgainstCircleIsStrict) {
    for (auto [dist, hit] : {std::pair{10.0, false}, {9.9, true}, {0.0, true}}) {
        auto a = std::make_shared<Circle>(5, -5, -5), b = std::make_shared<Circle>(5, -5, -5);
        auto ea = entityAt(0, 0, a), eb = entityAt(dist, 0, b);
        EXPECT_EQ(a->collide(*b), hit) << dist;
    }
    Circle big(2000000000, -2000000000, -2000000000), small(1, 0, 0);  // centres (0, 0) and (1, 1)
    EXPECT_TRUE(big.collide(small));
}

TEST_F(CircleTest, CircleAgainstBoxesTouchingCounts) {
    auto box = std::make_shared<masks::Hitbox>(10, 10);
    auto eb = entityAt(0, 0, box);
    struct Case {
        double cx, cy;
        bool hit;
    } cases[] = {
        {15, 5, true},                     // edge exactly a radius away
        {15.01, 5, false},
        {10 + 3, 10 + 4, true},            // corner exactly a radius away (3-4-5)
        {10 + 3.1, 10 + 4, false},
        {5, 5, true},                      // centre inside
    };
    for (const auto& c : cases) {
        auto circle = std::make_shared<Circle>(5, -5, -5);  // centred on its entity
        auto ec = entityAt(c.cx, c.cy, circle);
        EXPECT_EQ(circle->collide(*box), c.hit) << c.cx << "," << c.cy;
        EXPECT_EQ(box->collide(*circle), c.hit) << c.cx << "," << c.cy;
    }
    // A plain mask: the entity box from x 5 to 25.
    auto plain = boxEntity(15, 0, 10, 0, 20, 10);
    auto at3 = std::make_shared<Circle>(3, 0, 2), at1 = std::make_shared<Circle>(3, -2, 2);  // centres x 3 and 1
    auto e3 = entityAt(0, 0, at3), e1 = entityAt(0, 0, at1);
    EXPECT_TRUE(at3->collide(*plain->get_HITBOX()));
    EXPECT_FALSE(at1->collide(*plain->get_HITBOX()));
    // A radius whose square does not fit in 32 bits still finds the corner.
    auto far = std::make_shared<masks::Hitbox>(10, 10, 30000, 30000);
    Circle huge(50000, -50000, -50000);
    EXPECT_TRUE(huge.collide(*far));
    // Without an entity, the circle stands at the origin.
    Circle loose(5, -5, -5);
    EXPECT_TRUE(loose.collide(*box));
}

class CircleGrid : public Fixture {
protected:
    std::shared_ptr<masks::Grid> grid = std::make_shared<masks::Grid>(128, 128, 32, 32);
    std::shared_ptr<Entity> owner;
    void SetUp() override {
        Fixture::SetUp();
        owner = entityAt(0, 0, grid);
        grid->setTile(1, 1);  // x and y 32 to 64
    }
    bool hits(double cx, double cy, int r) {
        auto c = std::make_shared<Circle>(r, -r, -r);
        auto e = entityAt(cx, cy, c);
        return c->collide(*grid);
    }
};

TEST_F(CircleGrid, TilesUnderTheCircle) {
    EXPECT_TRUE(hits(48, 48, 2));
    EXPECT_TRUE(hits(28, 48, 5));
    EXPECT_FALSE(hits(20, 48, 5));
    EXPECT_FALSE(hits(27, 48, 5));  // touching a side: the range ends on the grid line
    EXPECT_TRUE(hits(29, 28, 5));   // through the corner (3-4-5)
    EXPECT_FALSE(hits(-50, 48, 5));
    EXPECT_FALSE(hits(500, 48, 5));
    grid->usePositions = true;  // plays no part
    EXPECT_TRUE(hits(48, 48, 2));
}

TEST_F(Fixture, CircleAgainstSlopedTiles) {
    auto sg = std::make_shared<masks::SlopedGrid>(128, 128, 32, 32);
    auto owner = entityAt(0, 0, sg);
    auto hits = [&](double cx, double cy, int r) {
        auto c = std::make_shared<Circle>(r, -r, -r);
        auto e = entityAt(cx, cy, c);
        return c->collide(*sg);
    };
    sg->setTile(1, 1, 6);  // filled below the line y = x inside the tile
    EXPECT_TRUE(hits(36, 60, 2));   // centre below the line
    EXPECT_FALSE(hits(60, 36, 2));  // above it, away from the segment
    EXPECT_TRUE(hits(50, 48, 2));   // above it, but across the segment
    EXPECT_FALSE(hits(50, 47, 2));  // 2.1 from the line
    sg->setTile(1, 1, 5);  // filled on and above the same line
    EXPECT_TRUE(hits(60, 36, 2));
    EXPECT_FALSE(hits(36, 60, 2));
    sg->setTile(1, 1, 1);
    EXPECT_TRUE(hits(60, 36, 2));
    // A flat slope still has its segment across the tile.
    sg->setTile(1, 1, 3, 0, 0.5);  // filled below y = 48
    EXPECT_FALSE(hits(40, 40, 3));
    EXPECT_TRUE(hits(40, 46, 3));
    // A segment wholly inside the circle.
    sg->setTile(1, 1, 2, 0.25, 0.5);
    EXPECT_TRUE(hits(48, 10, 30));
}

TEST_F(Fixture, CircleAgainstGridsOfNegativeSizeFindsNoTile) {
    struct Size {
        std::int32_t w, h, tw, th;
    };
    for (const Size& z : {Size{-128, 128, 32, 32}, Size{128, -128, 32, 32}, Size{-128, -128, 32, 32},
                          Size{-128, 128, -32, 32}}) {
        SCOPED_TRACE(std::to_string(z.w) + " x " + std::to_string(z.h) + " tiles " + std::to_string(z.tw));
        auto sg = std::make_shared<masks::SlopedGrid>(z.w, z.h, z.tw, z.th);
        auto g = std::make_shared<masks::Grid>(z.w, z.h, z.tw, z.th);
        auto sgOwner = entityAt(0, 0, sg);
        auto gOwner = entityAt(0, 0, g);
        for (double cx : {-200.0, -40.0, 0.0, 40.0, 200.0}) {
            auto c = std::make_shared<Circle>(10, -10, -10);
            auto e = entityAt(cx, 40, c);
            EXPECT_FALSE(c->collide(*sg)) << cx;
            EXPECT_FALSE(c->collide(*g)) << cx;
        }
    }
}

}  // namespace
}  // namespace maskstest
