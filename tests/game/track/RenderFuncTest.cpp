// Render functions and the game entity bases: drawing at the bent position and restoring it,
// the curvature-corrected move, the picture checks.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TrackFixtures.hpp"
#include "game/entities/BendEntity.hpp"
#include "game/renderFunctions/BendRenderFunc.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/graphics/Image.hpp"

using entities::BendEntity;
using entities::CartesianEntity;
using rovurivo::math::Vector2;
using tracktest::makeLevel;

namespace {

std::vector<std::string> g_log;

// A picture that records where and how it is drawn.
class RecordingImage : public rovurivo::graphics::Image {
public:
    RecordingImage() : Image("test.RecordingImage", nullptr, nullptr) {}
    void render(const Vector2& point, rovurivo::Camera&) override {
        drawnAt = point;
        drawnAngle = angle;
        g_log.push_back("graphic");
    }
    Vector2 drawnAt;
    double drawnAngle = 0;
};

class Probe : public BendEntity {
public:
    using BendEntity::BendEntity;
    void renderHook(rovurivo::Camera&) override {
        g_log.push_back("hook");
        if (moveInHook) {
            set_x(999);
            gfx->angle = 45;
        }
        if (throwInHook) throw std::runtime_error("hook failed");
    }
    bool moveInHook = false;
    bool throwInHook = false;
};

std::shared_ptr<Probe> makeProbe(const std::shared_ptr<CartesianEntity>& level, double x, double y,
                                 std::shared_ptr<RecordingImage>& img) {
    auto e = std::make_shared<Probe>(level, x, y);
    img = std::make_shared<RecordingImage>();
    e->set_gfx(img);
    return e;
}

}  // namespace

TEST(BendRenderFunc, DrawsAtTheBentPositionAndRestores) {
    rovurivo::Camera cam;
    auto right = makeLevel(1000, {{0, 0}, {1, 0}}, 10);  // the track runs to the right
    std::shared_ptr<RecordingImage> img;
    auto e = makeProbe(right, 20, 300, img);
    img->angle = 10;
    g_log.clear();
    e->render(cam);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hook", "graphic"}));
    EXPECT_NEAR(img->drawnAt.x, 300, 1e-9);
    EXPECT_NEAR(img->drawnAt.y, -20, 1e-9);   // positive x is drawn above the centre line
    EXPECT_NEAR(img->drawnAngle, 10, 1e-9);   // 90 - 90 with the default hook
    EXPECT_DOUBLE_EQ(e->get_x(), 20);
    EXPECT_DOUBLE_EQ(e->get_y(), 300);
    EXPECT_DOUBLE_EQ(img->angle, 10);

    // The hook moving the entity or turning the picture changes nothing afterwards.
    e->moveInHook = true;
    e->render(cam);
    EXPECT_DOUBLE_EQ(e->get_x(), 20);
    EXPECT_DOUBLE_EQ(img->angle, 10);
    // Nor does a failure while drawing leave the drawing position behind.
    e->throwInHook = true;
    EXPECT_THROW(e->render(cam), std::runtime_error);
    EXPECT_DOUBLE_EQ(e->get_x(), 20);
    EXPECT_DOUBLE_EQ(e->get_y(), 300);
    EXPECT_DOUBLE_EQ(img->angle, 10);
}

TEST(BendRenderFunc, TrackAngleHookAndViewRotation) {
    rovurivo::Camera cam;
    auto straight = makeLevel(1000, {{0, 0}, {0, 1}}, 10);  // runs down the screen
    std::shared_ptr<RecordingImage> img;
    auto e = makeProbe(straight, 12, 40, img);
    struct Case {
        bool nullHook;
        double viewAngle;
        double expected;
    };
    for (const Case& c : {Case{false, 0, -90}, Case{true, 0, 0}, Case{true, 0.5, -0.5 * 180 / M_PI},
                          Case{false, 0.5, -0.5 * 180 / M_PI - 90}}) {
        SCOPED_TRACE(c.expected);
        double seen = std::nan("");
        if (c.nullHook) e->angleHook = nullptr;
        else e->angleHook = [&seen](double a) { return (seen = a) - 90.0; };
        straight->bendTransform->angle = c.viewAngle;
        e->render(cam);
        EXPECT_NEAR(img->drawnAt.x, 12, 1e-9);
        EXPECT_NEAR(img->drawnAt.y, 40, 1e-9);
        // The track angle is 0 here; the view rotation comes off after the wrap to [0, 360).
        EXPECT_NEAR(img->drawnAngle, c.expected, 1e-9);
        // The hook is given the track angle with the view rotation already taken off.
        if (!c.nullHook) {
            EXPECT_NEAR(seen, c.expected + 90, 1e-9);
        }
    }
}

TEST(RenderFuncs, CartesianShiftAndInvalidCast) {
    rovurivo::Camera cam;
    auto level = makeLevel(500, {{5, 7}, {5, 100}}, 10);
    std::shared_ptr<RecordingImage> img = std::make_shared<RecordingImage>();
    auto flat = std::make_shared<CartesianEntity>(level->bendTransform, 3, 4);
    flat->set_graphic(img);
    flat->render(cam);
    EXPECT_NEAR(img->drawnAt.x, 8, 1e-12);
    EXPECT_NEAR(img->drawnAt.y, 11, 1e-12);
    EXPECT_DOUBLE_EQ(flat->get_x(), 3);

    renderFunctions::BendRenderFunc f(level->bendTransform);
    try {
        f.preRender(*flat);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
    EXPECT_DOUBLE_EQ(flat->get_x(), 3);
}

TEST(BendEntity, AddedNeedsAPictureAndCentresTheBox) {
    auto level = makeLevel(500, {});
    auto e = std::make_shared<BendEntity>(level, 0, 0);
    e->set_name("crate");
    try {
        e->added();
        FAIL();
    } catch (const std::runtime_error& ex) {
        EXPECT_STREQ(ex.what(), "gfx cannot be null for BendEntity crate");
    }
    e->set_gfx(rovurivo::graphics::Image::create(nullptr));
    EXPECT_EQ(e->get_graphic(), e->gfx);
    e->setHitbox(5, 7);
    e->added();
    EXPECT_EQ(e->originX, 2);
    EXPECT_EQ(e->originY, 3);
    EXPECT_THROW(BendEntity(nullptr), std::runtime_error);
}

TEST(BendEntity, VflipKeepsTheScaleMagnitude) {
    auto level = makeLevel(500, {});
    auto e = std::make_shared<BendEntity>(level);
    EXPECT_FALSE(e->get_vflip());
    EXPECT_FALSE(e->set_vflip(true));
    e->set_gfx(rovurivo::graphics::Image::create(nullptr));
    e->gfx->scaleY = 2;
    EXPECT_TRUE(e->set_vflip(true));
    EXPECT_EQ(e->gfx->scaleY, -2);
    e->set_vflip(true);
    EXPECT_EQ(e->gfx->scaleY, -2);
    EXPECT_TRUE(e->get_vflip());
    e->set_vflip(false);
    EXPECT_EQ(e->gfx->scaleY, 2);
}

TEST(BendEntity, MoveByCorrectsForTheBend) {
    // A quadratic bend from running down the screen to running right.
    auto bend = makeLevel(1000, {{0, 0}, {0, 600}, {600, 600}}, 1000);
    auto e = std::make_shared<BendEntity>(bend, 0, 0);
    const double y = 500, dy = 10;
    EXPECT_EQ(e->curvatureFactor(0, y, dy), 1.0);
    EXPECT_EQ(e->curvatureFactor(40, y, 0), 1.0);
    const double inner = e->curvatureFactor(40, y, dy);   // the bend turns towards +x
    const double outer = e->curvatureFactor(-40, y, dy);
    EXPECT_GT(inner, 1.0);
    EXPECT_LT(outer, 1.0);
    EXPECT_GT(outer, 0.0);
    // Straight track: the step is unchanged whatever the offset.
    auto straight = makeLevel(1000, {{0, 0}, {0, 1}}, 10);
    auto s = std::make_shared<BendEntity>(straight, 0, 0);
    EXPECT_EQ(s->curvatureFactor(70, 300, 25), 1.0);

    // The move itself: dx unchanged, dy scaled (whole pixels, remainder kept).
    auto m = std::make_shared<BendEntity>(bend, 40, y);
    m->moveBy(3, 20);
    EXPECT_DOUBLE_EQ(m->get_x(), 43);
    EXPECT_GT(m->get_y(), y + 20);
    auto c = std::make_shared<BendEntity>(bend, 0, y);
    c->moveBy(-3, 20);
    EXPECT_DOUBLE_EQ(c->get_x(), -3);
    EXPECT_DOUBLE_EQ(c->get_y(), y + 20);
}
