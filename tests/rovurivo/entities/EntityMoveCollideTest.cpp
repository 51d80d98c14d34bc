// Collision queries by type and entity (edges, walk order, restored position) and movement
// (sub-pixel remainders, stopping at walls, hooks, sweeping).
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Fixture.hpp"
#include "dynamic/Access.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"
#include "num/Numbers.hpp"

using namespace rovurivo;
using entitiestest::Fixture;

namespace {

std::shared_ptr<Entity> box(double x, double y, int w, int h, const std::string& type = "") {
    auto e = std::make_shared<Entity>(x, y);
    e->setHitbox(w, h);
    e->set_type(type);
    return e;
}

// A mover whose hooks count their calls and give a fixed answer.
class Mover : public Entity {
public:
    bool stop = true;
    int hitsX = 0, hitsY = 0;
    bool moveCollideX(const std::shared_ptr<Entity>&) override {
        ++hitsX;
        return stop;
    }
    bool moveCollideY(const std::shared_ptr<Entity>&) override {
        ++hitsY;
        return stop;
    }
};

// A mask that never overlaps anything.
class Never : public Mask {
public:
    Never() : Mask("test.Never") {
        _check.clear();
        _check["rovurivo.Mask"] = [](Mask&) { return false; };
    }
};

// A mask that, while testing another mask, first runs a query of its own (of two other
// entities), then answers whether the other mask's parent is `expected`.
class Nested : public Mask {
public:
    std::function<bool()> inner;
    Entity* expected = nullptr;
    bool innerHit = false;
    Nested() : Mask("test.Nested") {
        _check["rovurivo.Mask"] = [this](Mask& other) {
            innerHit = inner();
            return other.get_parent() == expected;
        };
    }
};

class Queries : public Fixture {
protected:
    std::shared_ptr<Entity> add(std::shared_ptr<Entity> e) {
        scene->add(e);
        scene->updateLists();
        return e;
    }
    std::shared_ptr<Scene> scene = std::make_shared<Scene>();
};

}  // namespace

TEST_F(Queries, EdgesOfBoxRectangleAndPointTests) {
    auto a = add(box(0, 0, 10, 10, "a"));
    auto b = add(box(10, 0, 10, 10, "b"));  // shares a's right edge
    std::vector<std::shared_ptr<Entity>> hits;
    EXPECT_EQ(a->collide("b", 0, 0), nullptr);
    a->collideInto("b", 0, 0, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(a->collideWith(b, 0, 0), nullptr);
    EXPECT_EQ(a->collide("b", 0.5, 0), b);
    // Rectangles count touching edges; points take the left/top edges only.
    EXPECT_TRUE(a->collideRect(0, 0, 10, 0, 5, 5));
    EXPECT_TRUE(a->collidePoint(0, 0, 0, 5));
    EXPECT_FALSE(a->collidePoint(0, 0, 10, 5));
    a->set_width(0);
    EXPECT_FALSE(a->collidePoint(0, 0, 0, 0));
}

TEST_F(Queries, SelfNonCollidableAndSceneless) {
    auto a = add(box(0, 0, 10, 10, "a"));
    EXPECT_EQ(a->collide("a", 0, 0), nullptr);  // never itself
    EXPECT_EQ(a->collideWith(a, 0, 0), a);      // unless asked directly
    auto other = add(box(5, 5, 10, 10, "a"));
    a->set_collidable(false);
    a->set_x(3);
    EXPECT_EQ(a->collide("a", 5, 5), nullptr);
    EXPECT_EQ(a->get__x(), 0);  // not placed at all
    EXPECT_EQ(a->get_x(), 3);
    a->set_collidable(true);
    other->set_collidable(false);
    EXPECT_EQ(a->collide("a", 5, 5), nullptr);
    auto loose = box(5, 5, 10, 10);
    EXPECT_EQ(loose->collide("a", 5, 5), nullptr);
    EXPECT_EQ(a->collide("no such type", 5, 5), nullptr);
}

TEST_F(Queries, NewestFirstAndTypesInListOrder) {
    auto mover = add(box(0, 0, 10, 10));
    auto older = add(box(2, 0, 10, 10, "enemy"));
    auto newer = add(box(4, 0, 10, 10, "enemy"));
    auto level = add(box(8, 0, 10, 10, "level"));
    EXPECT_EQ(mover->collide("enemy", 0, 0), newer);
    EXPECT_EQ(mover->collideTypes(SolidType({"level", "enemy"}), 0, 0), level);
    EXPECT_EQ(mover->collideTypes(SolidType(std::vector<std::string>{}), 0, 0), nullptr);

    std::vector<std::shared_ptr<Entity>> hits{older, older};
    mover->collideInto("enemy", 0, 0, hits);
    mover->collideInto("enemy", 0, 0, hits);
    EXPECT_EQ(hits, (std::vector<std::shared_ptr<Entity>>{older, older, newer, older, newer, older}));
    hits.clear();
    mover->collideTypesInto({"level", "enemy"}, 0, 0, hits);
    EXPECT_EQ(hits, (std::vector<std::shared_ptr<Entity>>{level, newer, older}));
}

TEST_F(Queries, MaskDecidesAfterTheBoxes) {
    auto mover = add(box(0, 0, 10, 10));
    auto target = add(box(5, 0, 10, 10, "t"));
    target->set_mask(std::make_shared<Never>());
    EXPECT_EQ(mover->collide("t", 0, 0), nullptr);
    target->set_mask(nullptr);
    EXPECT_EQ(mover->collide("t", 0, 0), target);
    mover->set_mask(std::make_shared<Never>());
    EXPECT_EQ(mover->collide("t", 0, 0), nullptr);
}

TEST_F(Queries, PositionRestoredWithParentAndFollowedCamera) {
    auto parent = std::make_shared<Entity>(10.25, 20);
    auto cam = std::make_shared<Camera>(100.5, -7);
    auto e = add(box(0, 0, 10, 10));
    e->set_parent(parent);
    e->set_followCamera(cam);
    e->set_x(3.75);
    e->set_y(-1.5);
    add(box(50, 50, 10, 10, "t"));
    const double x0 = e->get_x(), y0 = e->get_y(), stored = e->get_localX();
    EXPECT_NE(e->collide("t", 55, 55), nullptr);  // found
    EXPECT_EQ(e->get_x(), x0);
    EXPECT_EQ(e->get_y(), y0);
    EXPECT_EQ(e->collide("t", -500, -500), nullptr);  // not found
    EXPECT_EQ(e->get_x(), x0);
    EXPECT_EQ(e->get_y(), y0);
    EXPECT_EQ(e->get_localX(), stored);
    e->collideWith(e, 1, 1);
    EXPECT_EQ(e->get_x(), x0);
}

TEST_F(Queries, MovementTable) {
    // Each row: a wall (or none) and a move by (mx, 0) with the given remainder beforehand.
    const struct {
        const char* what;
        double remainder, mx;
        bool wall;
        double wallX;
        int wallW;
        bool sweep, stop, collidable;
        double endX, endRemainder;
        int hooks;
    } rows[] = {
        {"0.4 from 0 does not move", 0, 0.4, false, 0, 0, false, true, true, 0, 0.4, 0},
        {"0.4 from 0.4 moves one", 0.4, 0.4, false, 0, 0, false, true, true, 1, 0.8 - 1, 0},
        {"half rounds up", 0, 0.5, false, 0, 0, false, true, true, 1, -0.5, 0},
        {"minus half stays", 0, -0.5, false, 0, 0, false, true, true, 0, -0.5, 0},
        {"minus half twice moves left", -0.5, -0.5, false, 0, 0, false, true, true, -1, 0, 0},
        {"stops 3 short of a wall, 7 lost", 0, 10, true, 13, 10, false, true, true, 3, 0, 1},
        {"hook false walks into the wall", 0, 10, true, 13, 10, false, false, true, 10, 0, 7},
        {"thin wall tunnelled without sweep", 0, 30, true, 15, 2, false, true, true, 30, 0, 0},
        {"thin wall stops a sweep", 0, 30, true, 15, 2, true, true, true, 5, 0, 1},
        {"not collidable ignores walls", 0, 10, true, 13, 10, true, true, false, 10, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        scene = std::make_shared<Scene>();
        auto m = std::make_shared<Mover>();
        m->setHitbox(10, 10);
        m->stop = r.stop;
        m->set_collidable(r.collidable);
        m->set__moveX(r.remainder);
        add(m);
        if (r.wall) add(box(r.wallX, 0, r.wallW, 10, "level"));
        m->moveBy(r.mx, 0, r.wall ? SolidType("level") : SolidType(), r.sweep);
        EXPECT_EQ(m->get_x(), r.endX);
        EXPECT_DOUBLE_EQ(m->get__moveX(), r.endRemainder);
        EXPECT_EQ(m->hitsX, r.hooks);
    }
}

TEST_F(Queries, HorizontalStopLeavesTheVerticalPart) {
    auto m = add(box(0, 0, 10, 10));
    add(box(13, -20, 10, 100, "level"));
    m->moveBy(5, 5, "level");
    EXPECT_EQ(m->get_x(), 3);
    EXPECT_EQ(m->get_y(), 5);
}

TEST_F(Queries, TowardsAngleAndTo) {
    auto m = add(box(0, 0, 1, 1));
    m->moveTowards(3, 0, 5);
    EXPECT_EQ(m->get_x(), 3);
    m->moveTowards(3, 10, 2);
    EXPECT_EQ(m->get_y(), 2);
    m->moveTowards(3, 2, 2);
    EXPECT_EQ(m->get_x(), 3);
    EXPECT_EQ(m->get_y(), 2);
    m->moveAtAngle(90, 10);
    EXPECT_EQ(m->get_y(), -8);
    m->moveAtAngle(0, 10);
    EXPECT_EQ(m->get_x(), 13);

    class Counting : public Entity {
    public:
        int calls = 0;
        void moveBy(double mx, double my, const SolidType& s, bool sweep) override {
            ++calls;
            Entity::moveBy(mx, my, s, sweep);
        }
    };
    auto c = std::make_shared<Counting>();
    c->moveTo(4, 5);
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(c->get_x(), 4);
    EXPECT_EQ(c->get_y(), 5);
}

// A move that is no finite number (a NaN or an infinite speed) is refused and leaves the entity
// and its remainder as they were, with or without solid types; by name its arguments and the
// remainders are refused the same way.
TEST_F(Queries, MovesThatAreNoFiniteNumberAreRefused) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    for (const bool solids : {false, true}) {
        SCOPED_TRACE(solids);
        const SolidType solid = solids ? SolidType("level") : SolidType();
        auto m = add(box(0, 0, 10, 10));
        add(box(50, 50, 10, 10, "level"));
        m->moveBy(0.25, 0.25, solid);
        for (const auto& [mx, my] : {std::pair{nan, 0.0}, {0.0, nan}, {inf, 0.0}, {0.0, -inf}}) {
            try {
                m->moveBy(mx, my, solid);
                ADD_FAILURE() << "accepted " << mx << ", " << my;
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("must be a finite number"), std::string::npos) << e.what();
            }
            EXPECT_EQ(m->get_x(), 0);
            EXPECT_EQ(m->get_y(), 0);
            EXPECT_EQ(m->get__moveX(), 0.25);
            EXPECT_EQ(m->get__moveY(), 0.25);
        }
        m->moveBy(1, 2, solid);
        EXPECT_EQ(m->get_x(), 1);
        EXPECT_EQ(m->get_y(), 2);
    }
    const dynamic::Dynamic e(add(box(0, 0, 10, 10)));
    for (const char* op : {"moveBy", "moveTo", "moveTowards", "moveAtAngle"})
        EXPECT_THROW(dynamic::call(e, op, {dynamic::Dynamic(nan), dynamic::Dynamic(1.0), dynamic::Dynamic(1.0)}),
                     dynamic::Error)
            << op;
    EXPECT_THROW(dynamic::call(e, "moveBy", {dynamic::Dynamic("far"), dynamic::Dynamic(1.0)}), dynamic::Error);
    EXPECT_THROW(dynamic::set(e, "_moveX", dynamic::Dynamic(inf)), dynamic::Error);
    dynamic::set(e, "_moveY", dynamic::Dynamic(0.5));
    EXPECT_EQ(dynamic::get(e, "_moveY"), dynamic::Dynamic(0.5));
}

TEST_F(Queries, FollowedCameraMoveIsOnePixel) {
    auto cam = std::make_shared<Camera>(100, 0);
    auto e = std::make_shared<Entity>();
    e->set_followCamera(cam);
    e->set_x(10);
    e->moveBy(1, 0);
    EXPECT_EQ(e->get_x(), 11);
}

// An entity without a mask collides as its box without holding a box mask of its own: a plain
// mask stands in for the length of each test, also when a mask's handler starts another test
// inside it, and the entity's own HITBOX, once asked for, gives the same answers.
TEST_F(Queries, TheOwnBoxStandsInUntilItIsAskedFor) {
    auto plain = add(box(0, 0, 10, 10));
    auto masked = add(box(5, 0, 10, 10, "masked"));
    auto otherPlain = add(box(100, 0, 10, 10));
    auto otherMasked = add(box(105, 0, 10, 10, "inner"));
    auto outer = std::make_shared<Nested>(), inner = std::make_shared<Nested>();
    masked->set_mask(outer);
    otherMasked->set_mask(inner);
    outer->expected = plain.get();
    inner->expected = otherPlain.get();
    inner->inner = [] { return false; };
    outer->inner = [&] { return otherPlain->collide("inner", 100, 0) == otherMasked; };

    EXPECT_EQ(plain->collide("masked", 0, 0), masked);
    EXPECT_TRUE(outer->innerHit);
    // Both sides of the masked pair see the plain entity as the other mask's parent.
    EXPECT_EQ(masked->collideWith(plain, 5, 0), plain);
    EXPECT_EQ(plain->madeHITBOX(), nullptr);
    // The test inside the first one, while the stand-in was lent, made that entity's own.
    ASSERT_NE(otherPlain->madeHITBOX(), nullptr);
    EXPECT_EQ(otherPlain->madeHITBOX()->get_parent(), otherPlain.get());

    const std::shared_ptr<Mask> own = plain->get_HITBOX();
    EXPECT_EQ(own->get_parent(), plain.get());
    EXPECT_EQ(plain->collide("masked", 0, 0), masked);
    EXPECT_EQ(plain->madeHITBOX(), own.get());
}

namespace {

// A mover that records each obstacle its hooks are asked about, and stops at every `stopEvery`th
// (never at 0).
class Recorder : public Entity {
public:
    int stopEvery = 1;
    std::vector<std::pair<char, const Entity*>> met;
    bool moveCollideX(const std::shared_ptr<Entity>& e) override { return meet('x', e); }
    bool moveCollideY(const std::shared_ptr<Entity>& e) override { return meet('y', e); }

private:
    bool meet(char axis, const std::shared_ptr<Entity>& e) {
        met.emplace_back(axis, e.get());
        return stopEvery > 0 && met.size() % static_cast<std::size_t>(stopEvery) == 0;
    }
};

// moveBy as a walk of single pixels, each one tested: what every move must come to.
void walkedMove(Recorder& m, double mx, double my, const SolidType& solid, bool sweep) {
    double rx = m.get__moveX() + mx, ry = m.get__moveY() + my;
    std::int32_t dx = num::round(rx), dy = num::round(ry);
    m.set__moveX(rx - dx);
    m.set__moveY(ry - dy);
    for (const bool alongX : {true, false}) {
        std::int32_t d = alongX ? dx : dy;
        if (d == 0) continue;
        const double tx = alongX ? m.get_x() + d : m.get_x(), ty = alongX ? m.get_y() : m.get_y() + d;
        if (!(m.get_collidable() && (sweep || m.collideTypes(solid, tx, ty)))) {
            alongX ? m.set_x(tx) : m.set_y(ty);
            continue;
        }
        const std::int32_t sign = d > 0 ? 1 : -1;
        for (; d != 0; d -= sign) {
            const auto e = alongX ? m.collideTypes(solid, m.get_x() + sign, m.get_y())
                                  : m.collideTypes(solid, m.get_x(), m.get_y() + sign);
            if (e && (alongX ? m.moveCollideX(e) : m.moveCollideY(e))) break;
            alongX ? m.set_x(m.get_x() + sign) : m.set_y(m.get_y() + sign);
        }
    }
}

}  // namespace

// A walk crosses the stretches where no box of the solid types can be met at once: it must end
// where the walk of single pixels ends, meeting the same obstacles in the same order, for any
// scene of boxes (near, far, behind, overlapping, at fractional places and of any size), any
// start and any distance, with hooks that stop or let it through.
TEST_F(Queries, LongWalksEndWhereTheWalkOfSinglePixelsEnds) {
    std::uint64_t seed = 0x9e3779b97f4a7c15ull;
    auto next = [&seed](std::uint64_t n) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed % n;
    };
    auto place = [&](std::uint64_t span) {
        return static_cast<double>(static_cast<std::int64_t>(next(2 * span)) - static_cast<std::int64_t>(span)) +
               static_cast<double>(next(8)) * 0.125 + (next(4) == 0 ? 0.1 : 0.0);
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        scene = std::make_shared<Scene>();
        std::vector<std::shared_ptr<Entity>> boxes;
        const std::uint64_t span = next(3) == 0 ? 50 : next(2) == 0 ? 2000 : 20000;
        const int count = static_cast<int>(next(12));
        for (int i = 0; i < count; ++i) {
            auto b = add(box(place(span), place(next(2) ? 40 : span), 1 + static_cast<int>(next(60)),
                             1 + static_cast<int>(next(60)), next(3) == 0 ? "other" : "level"));
            b->originX = static_cast<std::int32_t>(next(9)) - 4;
            if (next(6) == 0) b->set_collidable(false);
            boxes.push_back(b);
        }
        const SolidType solid = next(2) ? SolidType("level") : SolidType({"other", "level"});
        const bool sweep = next(3) != 0;
        const int stopEvery = static_cast<int>(next(4));
        const double sx = place(40), sy = place(40);
        const double mx = place(next(2) ? 100 : 20000), my = place(next(2) ? 100 : 20000);
        std::pair<double, double> ends[2];
        std::vector<std::pair<char, const Entity*>> met[2];
        for (int way = 0; way < 2; ++way) {
            auto m = std::make_shared<Recorder>();
            m->setHitbox(1 + static_cast<int>(round % 17), 1 + static_cast<int>(round % 13), static_cast<int>(round % 3), 0);
            m->stopEvery = stopEvery;
            m->set_x(sx);
            m->set_y(sy);
            add(m);
            if (way == 0)
                m->moveBy(mx, my, solid, sweep);
            else
                walkedMove(*m, mx, my, solid, sweep);
            ends[way] = {m->get_x(), m->get_y()};
            met[way] = m->met;
            scene->remove(m);
            scene->updateLists();
        }
        EXPECT_EQ(ends[0], ends[1]) << "from " << sx << ", " << sy << " by " << mx << ", " << my;
        EXPECT_EQ(met[0], met[1]);
    }
}

// A move of a billion pixels crosses at once what lies beyond the last box, also for the largest
// move a 32-bit count of pixels holds.
TEST_F(Queries, AMoveOfABillionPixelsIsCrossedWhereNothingCanBeMet) {
    auto m = add(box(0.25, 0, 10, 10));
    add(box(1000, 0, 10, 10, "level"));
    add(box(-5000, 0, 10, 10, "level"));
    m->moveBy(1e9, 0, "level", true);
    EXPECT_EQ(m->get_x(), 989.25);
    m->set_x(1020.25);
    m->moveBy(1e9, 0, "level", true);
    EXPECT_EQ(m->get_x(), num::addRepeated(1020.25, 1, 1000000000));
    m->moveBy(0, -2147483648.0, "level", true);
    EXPECT_EQ(m->get_y(), -2147483648.0);
}
