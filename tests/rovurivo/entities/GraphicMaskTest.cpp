// The graphic base (defaults, clamped alpha, masked colour, pixel snapping, clip rectangle in
// screen pixels) and the mask base (parent placeholder, box test, two-way dispatch, projection,
// the shared debug context).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "rovurivo/Mask.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using entitiestest::Fixture;

namespace {

class Recording : public Graphic {
public:
    std::vector<std::string> calls;
    void render(const math::Vector2&, Camera&) override { calls.push_back("render"); }
};

// A graphic whose tint keeps state of its own, as a list's or a nine-slice's does.
class Tinted : public Graphic {
public:
    std::vector<std::int32_t> tints;
    std::int32_t set_color(std::int32_t value) override {
        tints.push_back(value);
        return Graphic::set_color(value);
    }
};

// A mask class of its own, with a handler only for plain masks that records its calls.
class Probe : public Mask {
public:
    explicit Probe(std::vector<std::string>& log, bool answer = true) : Mask("test.Probe"), _log(log) {
        _check["rovurivo.Mask"] = [this, answer](Mask& other) {
            _log.push_back("probe vs " + other._class);
            return answer;
        };
    }

private:
    std::vector<std::string>& _log;
};

// A mask class known to nobody.
class Stranger : public Mask {
public:
    Stranger() : Mask("test.Stranger") { _check.clear(); }
};

}  // namespace

using GraphicBase = Fixture;

TEST_F(GraphicBase, DefaultsAndSetters) {
    auto g = std::make_shared<Graphic>();
    EXPECT_FALSE(g->active);
    EXPECT_TRUE(g->get_visible());
    EXPECT_TRUE(g->relative);
    EXPECT_TRUE(g->smooth);
    EXPECT_FALSE(g->pixelSnapping);
    EXPECT_FALSE(g->flexibleLayer);
    EXPECT_EQ(g->alpha, 1);
    EXPECT_EQ(g->color, 0xFFFFFF);
    EXPECT_EQ(g->blend, 1);
    EXPECT_EQ(g->scrollX, 1);
    EXPECT_EQ(g->scrollY, 1);
    EXPECT_EQ(g->get_clipRect(), nullptr);
    EXPECT_NE(g->get_shader(), nullptr);  // made without a GL context
    EXPECT_EQ(g->toString(), "[rovurivo.Graphic]");

    const struct {
        double in, stored;
    } alphas[] = {{-0.5, 0}, {1.5, 1}, {0.25, 0.25}};
    for (const auto& a : alphas) {
        EXPECT_EQ(g->set_alpha(a.in), a.stored);
        EXPECT_EQ(g->alpha, a.stored);
    }
    EXPECT_EQ(g->set_color(static_cast<std::int32_t>(0xAB123456u)), 0x123456);
    EXPECT_EQ(g->color, 0x123456);

    g->active = false;
    g->pause();
    g->resume();
    EXPECT_TRUE(g->active);
}

// A graphic draws with the shared default shader until it is given another, whatever else it
// holds out of line (a clip rectangle); the one set, null included, is the one read back.
TEST_F(GraphicBase, TheShaderIsTheSharedDefaultUntilAnotherIsSet) {
    const std::shared_ptr<graphics::shader::Shader> standard = graphics::shader::TextureShader::get_defaultShader();
    auto custom = std::make_shared<graphics::shader::TextureShader>();
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "with a clip rectangle" : "alone");
        auto g = std::make_shared<Graphic>();
        if (clipped) g->set_clipRect(std::make_shared<math::Rectangle>(0, 0, 4, 4));
        EXPECT_EQ(g->get_shader(), standard);
        EXPECT_EQ(g->set_shader(standard), standard);
        EXPECT_EQ(g->set_shader(custom), custom);
        EXPECT_EQ(g->get_shader(), custom);
        EXPECT_EQ(std::make_shared<Graphic>()->get_shader(), standard);  // the others keep the default
        EXPECT_EQ(g->set_shader(nullptr), nullptr);
        EXPECT_EQ(g->get_shader(), nullptr);
        EXPECT_EQ(g->set_shader(standard), standard);
        EXPECT_EQ(g->get_clipRect() != nullptr, clipped);
    }
}

// The base construction's initial tint goes through the most-derived set_color; a list gets
// it before its children join, so a child keeps its own tint.
TEST_F(GraphicBase, TheInitialTintReachesASubclassOverride) {
    auto g = Graphic::make<Tinted>();
    EXPECT_EQ(g->tints, (std::vector<std::int32_t>{0xFFFFFF}));
    EXPECT_EQ(g->color, 0xFFFFFF);

    auto child = Graphic::make<Tinted>();
    child->set_color(0x336699);
    auto list = graphics::Graphiclist::create({child});
    EXPECT_EQ(list->color, 0xFFFFFF);
    EXPECT_EQ(child->color, 0x336699);
    EXPECT_EQ(child->tints, (std::vector<std::int32_t>{0xFFFFFF, 0x336699}));
}

TEST_F(GraphicBase, ByNameWritesGoThroughSetters) {
    Graphic::registerClass(dynamic::Registry::global());
    auto g = std::make_shared<Graphic>();
    const dynamic::Dynamic d(g);
    dynamic::set(d, "alpha", dynamic::Dynamic(3.0));
    dynamic::set(d, "color", dynamic::Dynamic(static_cast<std::int32_t>(0xFF00FF00u)));
    dynamic::set(d, "visible", dynamic::Dynamic(false));
    EXPECT_EQ(g->alpha, 1);
    EXPECT_EQ(g->color, 0x00FF00);
    EXPECT_FALSE(g->_visible);
    EXPECT_EQ(dynamic::call(d, "toString", {}).toString(), "[rovurivo.Graphic]");

    // The shader: the shared default until written; another shader, or null, lands; anything
    // else is refused with the graphic's shader as it was.
    EXPECT_EQ(dynamic::get(d, "shader").objectPtr(), static_cast<dynamic::Object*>(Graphic::defaultShader().get()));
    auto own = std::make_shared<graphics::shader::TextureShader>();
    dynamic::set(d, "shader", dynamic::Dynamic(std::static_pointer_cast<dynamic::Object>(own)));
    EXPECT_EQ(g->get_shader(), own);
    EXPECT_EQ(dynamic::get(d, "shader").objectPtr(), static_cast<dynamic::Object*>(own.get()));
    const std::string refused = testsupport::errorOf([&] { dynamic::set(d, "shader", dynamic::Dynamic(g)); });
    EXPECT_NE(refused.find("Cannot write \"shader\" of rovurivo.Graphic: not a shader"), std::string::npos) << refused;
    EXPECT_EQ(g->get_shader(), own);
    dynamic::set(d, "shader", dynamic::Dynamic());
    EXPECT_EQ(g->get_shader(), nullptr);
}

TEST_F(GraphicBase, PixelSnappingChoosesTheDrawingOperationAndSnaps) {
    auto g = std::make_shared<Recording>();
    Camera cam;
    g->doRender({}, cam);
    EXPECT_EQ(g->floorX(cam, 3.7), 3.7);
    EXPECT_EQ(g->floorY(cam, -0.3), -0.3);

    cam.pixelSnapping = true;  // pixelPerfectRender of the base draws what render draws
    g->doRender({}, cam);
    EXPECT_EQ(g->calls, (std::vector<std::string>{"render", "render"}));
    EXPECT_EQ(g->floorY(cam, -0.3), -1);
    cam.scale = 2;
    EXPECT_EQ(g->floorX(cam, 3.7), 3.5);
    cam.pixelSnapping = false;
    g->pixelSnapping = true;
    EXPECT_TRUE(g->isPixelPerfect(cam));
}

TEST_F(GraphicBase, ScreenClipRectIsScaledAndReused) {
    Graphic g;
    Camera cam;
    EXPECT_EQ(g.screenClipRect(cam, 5, 6), nullptr);
    g.set_clipRect(std::make_shared<math::Rectangle>(1, 2, 10, 20));
    cam.scale = 2;
    math::Rectangle* r = g.screenClipRect(cam, 5, 6);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x, 12);
    EXPECT_EQ(r->y, 16);
    EXPECT_EQ(r->width, 20);
    EXPECT_EQ(r->height, 40);
    cam.scale = 1;
    EXPECT_EQ(g.screenClipRect(cam, 0, 0), r);
    EXPECT_EQ(r->x, 1);
}

using MaskBase = Fixture;

TEST_F(MaskBase, ParentPlaceholder) {
    auto m = std::make_shared<Mask>();
    EXPECT_EQ(m->get_parent(), nullptr);
    EXPECT_EQ(&m->parentEntity(), Entity::_EMPTY.get());
    auto e = std::make_shared<Entity>();
    EXPECT_EQ(m->set_parent(e.get()), e.get());
    EXPECT_EQ(m->get_parent(), e.get());
    EXPECT_EQ(m->set_parent(nullptr), nullptr);
    EXPECT_EQ(m->get_parent(), nullptr);
    EXPECT_EQ(&m->parentEntity(), Entity::_EMPTY.get());
}

TEST_F(MaskBase, PlainMasksCollideAsStrictBoxes) {
    auto a = std::make_shared<Entity>(0, 0);
    auto b = std::make_shared<Entity>(10, 0);
    a->setHitbox(10, 10);
    b->setHitbox(10, 10);
    EXPECT_FALSE(a->get_HITBOX()->collide(*b->get_HITBOX()));  // touching edges
    b->set_x(9.5);
    EXPECT_TRUE(a->get_HITBOX()->collide(*b->get_HITBOX()));
    EXPECT_TRUE(b->get_HITBOX()->collide(*a->get_HITBOX()));
}

TEST_F(MaskBase, DispatchTriesThisTableThenTheOther) {
    std::vector<std::string> log;
    auto plain = std::make_shared<Mask>();
    auto probe = std::make_shared<Probe>(log, true);
    // The plain mask has no entry for "test.Probe": the probe's entry for plain masks runs,
    // given the plain mask.
    EXPECT_TRUE(plain->collide(*probe));
    EXPECT_EQ(log, (std::vector<std::string>{"probe vs rovurivo.Mask"}));
    // The first table wins and its false answer stands.
    auto refusing = std::make_shared<Probe>(log, false);
    EXPECT_FALSE(refusing->collide(*plain));
    EXPECT_EQ(log.size(), 2u);
    // No entry either way: false, nothing called.
    auto stranger = std::make_shared<Stranger>();
    EXPECT_FALSE(stranger->collide(*probe));
    EXPECT_FALSE(probe->collide(*stranger));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MaskBase, MasklistEntryAsksTheListItself) {
    std::vector<std::string> log;
    class FakeList : public Mask {
    public:
        explicit FakeList(std::vector<std::string>& l) : Mask("rovurivo.masks.Masklist"), _l(l) {}
        bool collide(Mask& other) override {
            _l.push_back("list.collide(" + other._class + ")");
            return true;
        }

    private:
        std::vector<std::string>& _l;
    };
    auto plain = std::make_shared<Mask>();
    FakeList list(log);
    EXPECT_TRUE(plain->collide(list));
    EXPECT_EQ(log, (std::vector<std::string>{"list.collide(rovurivo.Mask)"}));
}

TEST_F(MaskBase, ProjectionOfTheParentBox) {
    auto e = std::make_shared<Entity>(100, 100);  // the position plays no part
    e->setHitbox(10, 20);
    const struct {
        double ax, ay;
        int ox, oy;
        double min, max;
    } cases[] = {{1, 0, 0, 0, 0, 10}, {0, 1, 0, 0, 0, 20}, {1, 1, 0, 0, 0, 30}, {1, 0, 5, 5, -5, 5}};
    for (const auto& c : cases) {
        e->setOrigin(c.ox, c.oy);
        math::Projection p;
        e->get_HITBOX()->project({c.ax, c.ay}, p);
        EXPECT_EQ(p.min, c.min) << c.ax << "," << c.ay;
        EXPECT_EQ(p.max, c.max) << c.ax << "," << c.ay;
    }
}

TEST_F(MaskBase, SharedDrawContext) {
    Mask::set_drawContext(nullptr);
    auto first = Mask::get_drawContext();
    EXPECT_EQ(first->lineThickness, 2);
    first->lineThickness = 5;
    EXPECT_EQ(Mask::get_drawContext(), first);
    EXPECT_EQ(first->lineThickness, 5);
    Mask::set_drawContext(nullptr);
}
