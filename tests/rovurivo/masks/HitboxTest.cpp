// The box mask: boxes against boxes and plain masks, the box it hands its entity, the setters'
// change rule, and its projection onto an axis; the projection interval itself.
#include <limits>

#include "Fixture.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/math/Projection.hpp"

using namespace rovurivo;
using masks::Hitbox;

namespace maskstest {
namespace {

// Checks box collision, the box a mask gives its entity, and projection onto an axis. A mask's
// place is its entity's position plus its own offset, so the tests mostly attach masks through
// entityAt and then move either one. Entities stay in locals because the masks depend on them
// while they are compared.
class HitboxTest : public Fixture {};

TEST_F(HitboxTest, BoxAgainstBoxIsStrict) {
    // Both boxes are 10 wide, so at 10 or -10 they share only an edge and miss; at 9.5 they
    // overlap by half a unit.
    struct Case {
        double otherX;
        bool hit;
    } cases[] = {{10, false}, {9.5, true}, {-10, false}, {-9.5, true}, {0, true}};
    for (const auto& c : cases) {
        auto a = std::make_shared<Hitbox>(10, 10);
        auto b = std::make_shared<Hitbox>(10, 10);
        auto ea = entityAt(0, 0, a);
        auto eb = entityAt(c.otherX, 0, b);
        EXPECT_EQ(a->collide(*b), c.hit) << c.otherX;
        EXPECT_EQ(b->collide(*a), c.hit) << c.otherX;
    }
}

TEST_F(HitboxTest, DetachedBoxMeasuresFromTheOrigin) {
    // With no entity the offset is the position: x 5 to 15. The other box starts at 14 and
    // overlaps, then at 15 only touches.
    Hitbox loose(10, 10, 5, 0);
    auto other = std::make_shared<Hitbox>(2, 2);
    auto e = entityAt(14, 5, other);
    EXPECT_TRUE(loose.collide(*other));
    e->set_x(15);
    EXPECT_FALSE(loose.collide(*other));
}

TEST_F(HitboxTest, BoxAgainstAPlainMaskUsesThatEntitysBox) {
    auto box = std::make_shared<Hitbox>(10, 10);
    auto e = entityAt(0, 0, box);
    auto plain = boxEntity(15, 0, 10, 0, 20, 10);  // covers x 5 to 25
    EXPECT_TRUE(box->collide(*plain->get_HITBOX()));
    EXPECT_TRUE(plain->get_HITBOX()->collide(*box));
    plain->originX = 5;  // now 10 to 30: touching only
    EXPECT_FALSE(box->collide(*plain->get_HITBOX()));
}

TEST_F(HitboxTest, HandsItsBoxToTheEntity) {
    auto box = std::make_shared<Hitbox>(16, 8, 3, 4);
    auto e = entityAt(0, 0, box);
    // The origin is the negated offset, since an entity's box starts at its position minus its
    // origin.
    EXPECT_EQ(e->originX, -3);
    EXPECT_EQ(e->originY, -4);
    EXPECT_EQ(e->width, 16);
    EXPECT_EQ(e->height, 8);
    box->set_width(20);
    box->set_x(-7);
    EXPECT_EQ(e->width, 20);
    EXPECT_EQ(e->originX, 7);
}

TEST_F(HitboxTest, SettersFollowTheChangeRule) {
    // A detached box in no list only stores; an unchanged value does no work at all.
    Hitbox loose(4, 4);
    EXPECT_EQ(loose.set_width(9), 9);
    EXPECT_EQ(loose._width, 9);

    auto box = std::make_shared<Hitbox>(10, 10);
    auto list = std::make_shared<masks::Masklist>(std::vector<std::shared_ptr<Mask>>{box});
    auto e = entityAt(0, 0, list);
    EXPECT_EQ(e->width, 10);
    box->set_width(30);
    EXPECT_EQ(list->_width, 30);
    EXPECT_EQ(e->width, 30);
    // 99 serves as a marker: a recompute would put 30 back.
    e->width = 99;  // nobody recomputes on an unchanged value
    box->set_width(30);
    EXPECT_EQ(e->width, 99);
}

TEST_F(HitboxTest, ProjectsItsCornersRelativeToTheEntity) {
    struct Case {
        double ax, ay, min, max;
    } cases[] = {{1, 0, 0, 1}, {-1, 0, -1, 0}, {0, 0, 0, 0}, {1, 1, 0, 2}};
    // Each axis is used at its given length: the unit box's corner (1, 1) on axis (1, 1) gives 2.
    Hitbox box;
    for (const auto& c : cases) {
        math::Projection p;
        box.project(math::Vector2{c.ax, c.ay}, p);
        EXPECT_EQ(p.min, c.min);
        EXPECT_EQ(p.max, c.max);
    }
    // Corners far apart are formed without overflow.
    Hitbox wide(std::numeric_limits<std::int32_t>::max(), 1, 10, 0);
    math::Projection p;
    wide.project(math::Vector2{1, 0}, p);
    // 10 + 2147483647 is past the 32-bit range, but a double holds it exactly.
    EXPECT_EQ(p.max, 2147483657.0);
}

TEST(ProjectionTest, OverlapsAndOverlapAndText) {
    auto P = [](double min, double max) {
        math::Projection p;
        p.min = min;
        p.max = max;
        return p;
    };
    EXPECT_EQ(math::Projection{}.toString(), "[ 0, 0 ]");
    EXPECT_TRUE(math::Projection{}.overlaps(math::Projection{}));
    EXPECT_EQ(P(0, 1).toString(), "[ 0, 1 ]");
    EXPECT_EQ(P(0.5, -2.25).toString(), "[ 0.5, -2.25 ]");
    // Touching intervals count as overlapping here, unlike touching boxes.
    EXPECT_TRUE(P(0, 1).overlaps(P(1, 2)));
    EXPECT_FALSE(P(0, 1).overlaps(P(1.5, 2)));
    EXPECT_FALSE(P(1.5, 2).overlaps(P(0, 1)));
    // This is not the shared length, which would be 1, but the span of both, 3 - 0.
    EXPECT_EQ(P(0, 2).getOverlap(P(1, 3)), 3);
    EXPECT_EQ(P(1, 3).getOverlap(P(0, 2)), 3);
    // With equal ends the result runs from the caller's own min: 2 - 0 here, 2 - 1 when swapped.
    EXPECT_EQ(P(0, 2).getOverlap(P(1, 2)), 2);
    EXPECT_EQ(P(1, 2).getOverlap(P(0, 2)), 1);
}

}  // namespace
}  // namespace maskstest
