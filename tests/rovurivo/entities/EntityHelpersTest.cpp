// Box and placement helpers, distances and debug outlines.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixture.hpp"
#include "dynamic/Dynamic.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Mask.hpp"

using namespace rovurivo;
using dynamic::Dynamic;
using entitiestest::Fixture;

namespace {

// An object whose box members are read by name; reading originX can be made to fail.
class BoxSource : public dynamic::Object {
public:
    double width = 0, height = 0, x = 0, y = 0;
    bool failOrigin = false;
    bool hasOrigin = true;
    // A getter rather than a plain field, so that a read by name can be made to throw.
    double get_originX() const {
        if (failOrigin) throw std::runtime_error("no origin here");
        return 1;
    }
};

void registerBoxSource() {
    // originY is not registered, so a read of it by name finds no such member;
    // SetHitboxToReadsByName relies on that.
    dynamic::Registry::global()
        .klass<BoxSource>("test.entities.BoxSource")
        .field("width", &BoxSource::width)
        .field("height", &BoxSource::height)
        .field("x", &BoxSource::x)
        .field("y", &BoxSource::y)
        .property("originX", &BoxSource::get_originX);
}

// Records the shapes of the debug outline.
class RecordingContext : public DebugDrawContext {
public:
    std::vector<std::string> log;
    void rectFilled(double x, double y, double w, double h) override { add("fill", x, y, w, h); }
    void rect(double x, double y, double w, double h) override { add("rect", x, y, w, h); }
    // The segment count takes the fourth number of the log entry, and the last two arguments are
    // not recorded.
    void circle(double x, double y, double r, std::int32_t segments, double, double) override {
        add("circle", x, y, r, segments);
    }

private:
    // Writes the shape's name, its four numbers, the colour as six hex digits and the alpha.
    // Colour and alpha are read from the context at the time of the call, so an entry also shows
    // what was set before the shape was drawn.
    void add(const char* what, double a, double b, double c, double d) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %g %g %g %g #%06X %g", what, a, b, c, d, unsigned(color), alpha);
        log.emplace_back(buf);
    }
};

class OutlinedMask : public Mask {
public:
    int drawn = 0;
    // Counts the call and draws nothing, so entries in the context's log come from the entity
    // itself.
    void debugDraw(Camera&) override { ++drawn; }
};

}  // namespace

using Helpers = Fixture;

TEST_F(Helpers, SetHitboxToReadsByName) {
    registerBoxSource();
    auto src = std::make_shared<BoxSource>();
    src->width = 31.9;
    src->height = -2.7;
    src->x = 10;
    src->y = 4;
    Entity e;
    e.setHitboxTo(Dynamic(src));
    EXPECT_EQ(e.width, 31);
    EXPECT_EQ(e.height, -2);
    EXPECT_EQ(e.originX, 1);
    EXPECT_EQ(e.originY, 0);  // absent: 0, not -y

    src->failOrigin = true;  // a read that throws falls back to -x
    e.setHitboxTo(Dynamic(src));
    EXPECT_EQ(e.originX, -10);

    // A null source resets the whole box, including the originX of -10 left by the step before.
    e.setHitboxTo(Dynamic());
    EXPECT_EQ(e.width, 0);
    EXPECT_EQ(e.height, 0);
    EXPECT_EQ(e.originX, 0);
    EXPECT_EQ(e.originY, 0);

    auto rec = Dynamic::record({{"width", Dynamic(8)}, {"height", Dynamic(6.5)}, {"originY", Dynamic(-3)}});
    e.setHitboxTo(rec);
    EXPECT_EQ(e.width, 8);
    EXPECT_EQ(e.height, 6);
    EXPECT_EQ(e.originY, -3);
}

TEST_F(Helpers, OriginAndCentring) {
    auto e = std::make_shared<Entity>();
    e->setHitbox();
    EXPECT_EQ(e->width, 0);
    EXPECT_EQ(e->originX, 0);
    e->setHitbox(5, 7);
    e->centerOrigin();
    // The halves are whole numbers: 5 / 2 gives 2 and 7 / 2 gives 3.
    EXPECT_EQ(e->originX, 2);
    EXPECT_EQ(e->originY, 3);
    e->set_width(-5);
    e->centerOrigin();
    // Halving cuts towards zero for a negative width as well: -5 / 2 gives -2, where a floor would
    // give -3.
    EXPECT_EQ(e->originX, -2);
    e->set_width(5);
    e->centerGraphicInRect();  // no graphic: nothing
    e->set_graphic(std::make_shared<Graphic>());
    e->centerGraphicInRect();
    // Unlike the origin, the graphic's position keeps the half: 5 / 2 is 2.5 and 7 / 2 is 3.5.
    EXPECT_EQ(e->get_graphic()->x, 2.5);
    EXPECT_EQ(e->get_graphic()->y, 3.5);
}

TEST_F(Helpers, ClampTable) {
    // Each row is used for both axes within 0 to 100. A box of 10 at 95 would end at 105, so it
    // moves back to 90. The last box is wider than the range: 50 is not below the left limit of 5,
    // but its end at 250 passes 95, so it lands at 95 - 200 = -105.
    const struct {
        double x;
        int w;
        double padding, end;
    } rows[] = {{-5, 10, 0, 0}, {95, 10, 0, 90}, {0, 10, 0, 0}, {90, 10, 0, 90}, {50, 200, 5, -105}};
    for (const auto& r : rows) {
        Entity e(r.x, r.x);
        e.setHitbox(r.w, r.w);
        e.clampHorizontal(0, 100, r.padding);
        e.clampVertical(0, 100, r.padding);
        EXPECT_EQ(e.get_x(), r.end) << r.x;
        EXPECT_EQ(e.get_y(), r.end) << r.x;
    }
}

TEST_F(Helpers, Distances) {
    Entity a(0, 0), b(3, 4);
    a.setHitbox(10, 10);
    b.setHitbox(10, 10);
    // Without the flag the positions are compared, 3 and 4 apart; with it the hitboxes are, and
    // these overlap, so the distance is 0.
    EXPECT_EQ(a.distanceFrom(b), 5);
    EXPECT_EQ(a.distanceFrom(b, true), 0);
    b.set_x(12);
    b.set_y(0);
    // Box a ends at x = 10 and b now starts at 12 on the same rows, which leaves 2.
    EXPECT_EQ(a.distanceFrom(b, true), 2);
    EXPECT_EQ(a.distanceToPoint(3, 4, true), 0);
    EXPECT_EQ(a.distanceToPoint(3, 4), 5);
    // The rectangle starts at x = 13, 3 beyond the right edge of a.
    EXPECT_EQ(a.distanceToRect(13, 0, 5, 5), 3);
}

TEST_F(Helpers, DebugDrawOutlines) {
    auto ctx = std::make_shared<RecordingContext>();
    Mask::set_drawContext(ctx);
    Camera cam(100, 50);
    cam.scale = 2;
    Entity e(110, 60);
    e.setHitbox(8, 4);
    e.debugDraw(cam);
    // Places are taken relative to the camera and then scaled: (110 - 100) * 2 = 20 and (60 - 50)
    // * 2 = 20. The 8 by 4 hitbox becomes 16 by 8.
    EXPECT_EQ(ctx->log, (std::vector<std::string>{"fill 20 20 16 8 #FF0000 0.065", "rect 20 20 16 8 #FF0000 0.25",
                                                  "circle 20 20 3 8 #FFFFFF 1"}));
    ctx->log.clear();
    e.set_width(0);
    // With no width there is no box to outline, so just the circle is left, and the second
    // argument turns it from white to green.
    e.debugDraw(cam, true);
    EXPECT_EQ(ctx->log, (std::vector<std::string>{"circle 20 20 3 8 #00FF00 1"}));

    ctx->log.clear();
    auto m = std::make_shared<OutlinedMask>();
    e.set_mask(m);
    // The mask is asked to draw itself even though the entity is not collidable.
    e.set_collidable(false);
    e.debugDraw(cam);
    EXPECT_EQ(m->drawn, 1);
    EXPECT_EQ(ctx->log.size(), 1u);
    // The context is shared by all masks, so it is taken out again before other tests run.
    Mask::set_drawContext(nullptr);
}
