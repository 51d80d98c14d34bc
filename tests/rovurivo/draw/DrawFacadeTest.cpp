// The static facade: one shared context made on first use, settings read and written through
// it, operations forwarded with the context's defaults, drawing into the scene being rendered.

#include "DrawFixture.hpp"

#include "rovurivo/graphics/shader/ColorShader.hpp"

using namespace rovurivo;
using drawtest::DrawFixture;
using utils::Draw;
using utils::DrawContext;

namespace {

// Makes the fixture's scene the one being rendered, so that what the facade draws lands in the
// batch that triangles() reads.
class FacadeTest : public DrawFixture {
protected:
    void SetUp() override {
        // Must come first: the base resets ZAZ and creates the scene that the next line uses.
        DrawFixture::SetUp();
        ZAZ::renderingScene = scene;  // the facade never sets a target of its own
    }
    void TearDown() override {
        // Cleared before the base lets go of the scene and the engine.
        ZAZ::renderingScene = nullptr;
        DrawFixture::TearDown();
    }
};

TEST_F(FacadeTest, FirstUseMakesADefaultContext) {
    // The fixture resets the instance before each test, so the getter on the next line is what
    // creates the context.
    ASSERT_EQ(Draw::instance, nullptr);
    EXPECT_EQ(Draw::get_color(), 0xFFFFFF);
    ASSERT_NE(Draw::instance, nullptr);
    EXPECT_EQ(Draw::get_alpha(), 1.0);
    EXPECT_EQ(Draw::get_lineThickness(), 1.0);
    EXPECT_EQ(Draw::get_blend(), 1);
    EXPECT_TRUE(Draw::get_smooth());
    // Reading settings creates the context but does not run begin, so there is no shader yet.
    EXPECT_EQ(Draw::get_shader(), nullptr);
    EXPECT_EQ(Draw::get_instance(), Draw::get_instance());
}

TEST_F(FacadeTest, SettingsAreTheSharedContextsFields) {
    // Each setter returns the value it was given, so it can be used as an expression.
    EXPECT_EQ(Draw::set_color(0x112233), 0x112233);
    EXPECT_EQ(Draw::set_alpha(0.5), 0.5);
    EXPECT_EQ(Draw::set_lineThickness(4), 4);
    EXPECT_EQ(Draw::set_blend(utils::BlendMode::Add), utils::BlendMode::Add);
    EXPECT_FALSE(Draw::set_smooth(false));
    const auto& c = *Draw::get_instance();
    EXPECT_EQ(c.color, 0x112233);
    EXPECT_EQ(c.alpha, 0.5);
    EXPECT_EQ(c.lineThickness, 4);
    EXPECT_EQ(c.blend, utils::BlendMode::Add);
    EXPECT_FALSE(c.smooth);

    // Written straight to the context and read back through the facade, which shows that the
    // facade keeps no copy of its own.
    Draw::get_instance()->lineThickness = 7;
    EXPECT_EQ(Draw::get_lineThickness(), 7);

    // As on a context, giving only a colour resets alpha, here from 0.5 to 1.
    Draw::setColor(0x445566);
    EXPECT_EQ(Draw::get_color(), 0x445566);
    EXPECT_EQ(Draw::get_alpha(), 1.0);
    Draw::set_alpha(0.2);
    Draw::setColor();
    EXPECT_EQ(Draw::get_color(), 0xFFFFFF);
    EXPECT_EQ(Draw::get_alpha(), 1.0);
}

TEST_F(FacadeTest, ShaderIsMadeAtFirstDrawAndRemadeAfterANullWrite) {
    Draw::rectFilled(0, 0, 10, 10);
    // Holding the old shader keeps it alive, so the new one cannot get the same address and the
    // last comparison is meaningful.
    auto first = Draw::get_shader();
    ASSERT_NE(std::dynamic_pointer_cast<graphics::shader::ColorShader>(first), nullptr);
    EXPECT_EQ(Draw::set_shader(nullptr), nullptr);
    Draw::line(0, 0, 10, 10);
    EXPECT_NE(Draw::get_shader(), nullptr);
    EXPECT_NE(Draw::get_shader(), first);
}

TEST_F(FacadeTest, OperationsForwardWithTheContextsDefaults) {
    Draw::circle(50, 50, 10);
    const auto viaFacade = triangles();
    // Empties the batch so that the second circle is read on its own.
    batchOf(*scene).recycle();
    DrawContext own;
    own.scene = scene;
    // Spells out the defaults the facade should have passed: 25 segments and a scale of 1 on both
    // axes. That gives 25 quads, or 50 triangles.
    own.circle(50, 50, 10, 25, 1.0, 1.0);
    const auto direct = triangles();
    ASSERT_EQ(viaFacade.size(), 50u);
    ASSERT_EQ(direct.size(), viaFacade.size());
    // Corners are compared exactly, with no tolerance, because both calls should go through the
    // same arithmetic.
    for (std::size_t i = 0; i < direct.size(); ++i) EXPECT_EQ(direct[i].c, viaFacade[i].c);

    struct Case {
        const char* name;
        void (*draw)();
        std::size_t triangles;
    };
    // Arc and curve take 26 points by default, which leaves 24 inner joints. The arc's mitred
    // joints add four triangles each (2 + 96 = 98) and the curve's bevelled ones three (2 + 72 =
    // 74). The polyline has one bevelled joint, 2 + 3 = 5, and the outline is four bars of two
    // triangles.
    const Case cases[] = {
        {"circleFilled", [] { Draw::circleFilled(0, 0, 5); }, 25},
        {"arc", [] { Draw::arc(0, 0, 5, 0, 1); }, 2 + 4 * 24},
        {"curve", [] { Draw::curve(0, 0, 5, 5, 10, 0); }, 2 + 3 * 24},
        {"polyline", [] { Draw::polyline({0, 0, 5, 5, 10, 0}); }, 5},
        {"rect", [] { Draw::rect(0, 0, 5, 5); }, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        batchOf(*scene).recycle();
        c.draw();
        EXPECT_EQ(triangles().size(), c.triangles);
    }
    EXPECT_THROW(Draw::polyline({0, 0, 1}), std::runtime_error);
}

TEST_F(FacadeTest, DrawsIntoTheRenderingSceneElseTheCurrentScene) {
    // The scene being rendered wins over the engine's current scene.
    Draw::rectFilled(0, 0, 10, 10);
    EXPECT_EQ(triangles().size(), 2u);
    ZAZ::renderingScene = nullptr;
    auto& current = batchOf(*ZAZ::get_scene());
    // The fixture widens the visible area only for its own scene's batch, so this batch gets an
    // area that covers the shape.
    current.visibleArea.setTo(0, 0, 100, 100);
    Draw::rectFilled(0, 0, 10, 10);
    EXPECT_EQ(trianglesOf(current).size(), 2u);
    // Still the two triangles from the first call, so the second went only to the current scene.
    EXPECT_EQ(triangles().size(), 2u);
}

}  // namespace

#include "dynamic/Access.hpp"
#include "dynamic/ClassInfo.hpp"
#include "dynamic/Registry.hpp"

namespace {

TEST_F(FacadeTest, ReachableByName) {
    dynamic::Registry registry;
    Draw::registerClass(registry);
    const dynamic::ClassInfo* info = registry.findClass("rovurivo.utils.Draw");
    ASSERT_NE(info, nullptr);
    // The comparison covers order as well as content, so adding, removing or moving a registered
    // static means changing this list too.
    const std::vector<std::string> expected{"instance",   "get_instance", "get_blend",        "set_blend",
                                            "get_shader", "set_shader",   "get_smooth",       "set_smooth",
                                            "get_color",  "set_color",    "get_alpha",        "set_alpha",
                                            "get_lineThickness", "set_lineThickness", "setColor", "line",
                                            "polyline",   "rect",         "rectFilled",       "circle",
                                            "circleFilled", "arc",        "curve"};
    EXPECT_EQ(info->staticNames(), expected);

    const dynamic::Dynamic cls(info);
    // The field is read as it stands; unlike get_instance, reading it does not create the context.
    EXPECT_TRUE(dynamic::get(cls, "instance").isNull());  // nothing has used the facade yet
    EXPECT_EQ(dynamic::call(cls, "set_color", {dynamic::Dynamic(0x123456)}).toInt(), 0x123456);
    EXPECT_EQ(Draw::get_color(), 0x123456);
    EXPECT_EQ(dynamic::get(cls, "instance").asObject<DrawContext>(), Draw::instance);

    // Optional arguments left out take the defaults.
    dynamic::call(cls, "setColor", {dynamic::Dynamic(0x00FF00)});
    EXPECT_EQ(Draw::get_alpha(), 1.0);
    // Two points, (0, 0) and (10, 0), which make a single band of two triangles.
    auto list = std::make_shared<dynamic::Array>(
        dynamic::Array{dynamic::Dynamic(0.0), dynamic::Dynamic(0.0), dynamic::Dynamic(10.0), dynamic::Dynamic(0.0)});
    dynamic::call(cls, "polyline", {dynamic::Dynamic(list)});
    dynamic::call(cls, "circle", {dynamic::Dynamic(5.0), dynamic::Dynamic(5.0), dynamic::Dynamic(3.0)});
    EXPECT_EQ(triangles().size(), 2u + 50u);
    EXPECT_THROW(dynamic::call(cls, "polyline", {dynamic::Dynamic(1.0)}), std::runtime_error);

    // Writing something that is not a context is not refused here; it leaves the instance null.
    dynamic::set(cls, "instance", dynamic::Dynamic(7));
    EXPECT_EQ(Draw::instance, nullptr);
}

}  // namespace

#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "support/ErrorOf.hpp"

namespace {

using dynamic::Dynamic;
using testsupport::errorOf;

// Builds the list argument that polyline takes, and allows values of mixed kinds so that a wrong
// one can be placed inside.
Dynamic numbers(std::initializer_list<Dynamic> values) {
    return Dynamic(std::make_shared<dynamic::Array>(dynamic::Array(values)));
}

// The facade and the context take arguments by name alike: a value of the wrong kind fails
// naming the argument and the operation and draws nothing; it is never read as NaN or 0.
TEST_F(FacadeTest, ByNameAValueOfTheWrongKindIsRefusedAsTheContextRefusesIt) {
    // dynamic::create is given no registry, so the classes go into the global one. Several tests
    // do this in the same process, so registering again has to be harmless.
    rovurivo::registerEngineClasses(dynamic::Registry::global());
    const Dynamic cls(dynamic::Registry::global().findClass("rovurivo.utils.Draw"));
    const Dynamic own = dynamic::create("rovurivo.utils.DrawContext", {});
    // Both targets now draw into the same batch, so one triangle count serves for either.
    dynamic::set(own, "scene", Dynamic(scene));
    const Dynamic text("ten");
    // The % stands for the class name, filled in for each target. A wrong value inside a
    // polyline's list is reported as argument 1, the list itself, and not by its place in the
    // list.
    const struct {
        const char* op;
        std::vector<Dynamic> args;
        const char* error;  // after "Argument N of <Class>."
    } cases[] = {
        {"line", {text, Dynamic(0), Dynamic(10), Dynamic(10)}, "Argument 1 of %.line: expected Float, got String"},
        {"rect", {Dynamic(0), Dynamic(0), Dynamic(10), text}, "Argument 4 of %.rect: expected Float, got String"},
        {"rectFilled", {Dynamic(0), text, Dynamic(10), Dynamic(10)}, "Argument 2 of %.rectFilled: expected Float, got String"},
        {"circle", {Dynamic(5), Dynamic(5), Dynamic(3), text}, "Argument 4 of %.circle: expected Int, got String"},
        {"circleFilled", {Dynamic(5), Dynamic(5), Dynamic(3), Dynamic(8), text},
         "Argument 5 of %.circleFilled: expected Float, got String"},
        {"arc", {Dynamic(5), Dynamic(5), Dynamic(3), text, Dynamic(1)}, "Argument 4 of %.arc: expected Float, got String"},
        {"curve", {Dynamic(0), Dynamic(0), text, Dynamic(5), Dynamic(10), Dynamic(0)},
         "Argument 3 of %.curve: expected Int, got String"},
        {"polyline", {Dynamic(4)}, "Argument 1 of %.polyline: expected Array, got Int"},
        {"polyline", {numbers({Dynamic(0), Dynamic(0), text, Dynamic(0)})},
         "Argument 1 of %.polyline: expected Float, got String"},
    };
    for (const auto& c : cases) {
        // The facade reports itself by its short name and the context by its full one, so the same
        // case is expected as "Argument 1 of Draw.line" and "Argument 1 of
        // rovurivo.utils.DrawContext.line".
        for (const auto& by : {std::pair{cls, "Draw"}, std::pair{own, "rovurivo.utils.DrawContext"}}) {
            const Dynamic& target = by.first;
            const std::string name = by.second;
            SCOPED_TRACE(name + "." + c.op);
            // Emptied before each call, so a triangle left from an earlier round cannot hide or
            // fake a drawing.
            batchOf(*scene).recycle();
            std::string expected = c.error;
            expected.replace(expected.find('%'), 1, name);
            EXPECT_EQ(errorOf([&] { dynamic::call(target, c.op, dynamic::Args(c.args)); }), expected);
            EXPECT_EQ(triangles().size(), 0u);
        }
    }
    // The settings' setters take numbers the same way; what was set stays.
    dynamic::call(cls, "set_color", {Dynamic(0x123456)});
    EXPECT_EQ(errorOf([&] { dynamic::call(cls, "set_color", {text}); }), "Argument 1 of Draw.set_color: expected Int, got String");
    EXPECT_EQ(errorOf([&] { dynamic::call(cls, "set_lineThickness", {text}); }),
              "Argument 1 of Draw.set_lineThickness: expected Float, got String");
    // The colour 0 is valid, but the bad alpha must stop the call before anything is stored; the
    // colour read below is still 0x123456.
    EXPECT_EQ(errorOf([&] { dynamic::call(cls, "setColor", {Dynamic(0), text}); }),
              "Argument 2 of Draw.setColor: expected Float, got String");
    EXPECT_EQ(Draw::get_color(), 0x123456);
    // Left out or null, trailing arguments take their defaults; a list of numbers still draws.
    dynamic::call(cls, "circle", {Dynamic(5), Dynamic(5), Dynamic(3), Dynamic(), Dynamic(), Dynamic()});
    // Whole and fractional numbers may be mixed in one list, and the null second argument leaves
    // the joints at their default.
    dynamic::call(cls, "polyline", {numbers({Dynamic(0), Dynamic(0), Dynamic(10.5), Dynamic(0)}), Dynamic()});
    // The refused calls left the batch empty, so these are the circle's 50 and the polyline's 2.
    EXPECT_EQ(triangles().size(), 50u + 2u);
}

// A context made by name takes the constructor's arguments (line thickness, colour, alpha) and
// its shader is read and written by name.
TEST_F(FacadeTest, AContextMadeByNameTakesItsArgumentsAndItsShader) {
    rovurivo::registerEngineClasses(dynamic::Registry::global());
    const Dynamic plain = dynamic::create("rovurivo.utils.DrawContext", {});
    EXPECT_EQ(dynamic::get(plain, "lineThickness"), Dynamic(1.0));
    EXPECT_EQ(dynamic::get(plain, "color"), Dynamic(0xFFFFFF));
    EXPECT_EQ(dynamic::get(plain, "alpha"), Dynamic(1.0));
    // Whole numbers are accepted where a Float is expected: the thickness 3 is read as 3.0.
    const Dynamic made = dynamic::create("rovurivo.utils.DrawContext", {Dynamic(3), Dynamic(0xFF0000), Dynamic(0.5)});
    // This is the same object the dynamic value holds, so writes made through `c` are seen by name
    // and the other way round.
    auto c = made.asObject<DrawContext>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->lineThickness, 3);
    EXPECT_EQ(c->color, 0xFF0000);
    EXPECT_EQ(c->alpha, 0.5);
    EXPECT_EQ(c->blend, 1);
    EXPECT_TRUE(c->smooth);
    // Looks for the text anywhere in the message, so wording around it does not matter.
    EXPECT_NE(errorOf([&] { dynamic::create("rovurivo.utils.DrawContext", {Dynamic("thick")}); })
                  .find("Argument 1 of new rovurivo.utils.DrawContext: expected Float, got String"),
              std::string::npos);

    // The shader: null until the first shape, then the context's own; a write keeps a shader or null.
    EXPECT_TRUE(dynamic::get(made, "shader").isNull());
    c->scene = scene;
    dynamic::call(made, "rectFilled", {Dynamic(0), Dynamic(0), Dynamic(4), Dynamic(4)});
    const Dynamic first = dynamic::get(made, "shader");
    // Reading by name gives the very shader the context holds, not a copy.
    EXPECT_EQ(first.asObject<graphics::shader::Shader>(), c->shader);
    EXPECT_NE(c->shader, nullptr);
    EXPECT_EQ(errorOf([&] { dynamic::set(made, "shader", Dynamic(7)); }),
              "Cannot write \"shader\" of rovurivo.utils.DrawContext: not a shader");
    // The refused write left the earlier shader in place, unlike the null write that follows,
    // which clears it.
    EXPECT_EQ(dynamic::get(made, "shader"), first);
    dynamic::set(made, "shader", Dynamic());
    EXPECT_EQ(c->shader, nullptr);
    dynamic::set(made, "shader", first);
    EXPECT_EQ(dynamic::get(made, "shader"), first);
}

// From a behaviour script the refusal names the script and the line.
TEST_F(FacadeTest, AScriptsWrongArgumentNamesTheScriptAndLine) {
    rovurivo::registerEngineClasses(dynamic::Registry::global());
    hscript::Interp interp;
    // Binds the script's name Draw to the class itself, so its calls reach the static functions
    // and the shared context.
    interp.variables->set("Draw", Dynamic(dynamic::Registry::global().findClass("rovurivo.utils.Draw")));
    try {
        interp.execute(hscript::Parser().parse("Draw.setColor(0xFF0000);\nDraw.line(0, 0, 'far', 10);", "hook.hx"));
        ADD_FAILURE() << "the line was drawn";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "hook.hx:2: Argument 3 of Draw.line: expected Float, got String");
    }
    // The first statement had already run when the second failed, and its effect is kept: the
    // script is not undone as a whole.
    EXPECT_EQ(Draw::get_color(), 0xFF0000);
    EXPECT_EQ(triangles().size(), 0u);
}

}  // namespace
