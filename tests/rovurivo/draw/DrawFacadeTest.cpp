// The static facade: one shared context made on first use, settings read and written through
// it, operations forwarded with the context's defaults, drawing into the scene being rendered.

#include "DrawFixture.hpp"

#include "rovurivo/graphics/shader/ColorShader.hpp"

using namespace rovurivo;
using drawtest::DrawFixture;
using utils::Draw;
using utils::DrawContext;

namespace {

class FacadeTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        ZAZ::renderingScene = scene;  // the facade never sets a target of its own
    }
    void TearDown() override {
        ZAZ::renderingScene = nullptr;
        DrawFixture::TearDown();
    }
};

TEST_F(FacadeTest, FirstUseMakesADefaultContext) {
    ASSERT_EQ(Draw::instance, nullptr);
    EXPECT_EQ(Draw::get_color(), 0xFFFFFF);
    ASSERT_NE(Draw::instance, nullptr);
    EXPECT_EQ(Draw::get_alpha(), 1.0);
    EXPECT_EQ(Draw::get_lineThickness(), 1.0);
    EXPECT_EQ(Draw::get_blend(), 1);
    EXPECT_TRUE(Draw::get_smooth());
    EXPECT_EQ(Draw::get_shader(), nullptr);
    EXPECT_EQ(Draw::get_instance(), Draw::get_instance());
}

TEST_F(FacadeTest, SettingsAreTheSharedContextsFields) {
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

    Draw::get_instance()->lineThickness = 7;
    EXPECT_EQ(Draw::get_lineThickness(), 7);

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
    batchOf(*scene).recycle();
    DrawContext own;
    own.scene = scene;
    own.circle(50, 50, 10, 25, 1.0, 1.0);
    const auto direct = triangles();
    ASSERT_EQ(viaFacade.size(), 50u);
    ASSERT_EQ(direct.size(), viaFacade.size());
    for (std::size_t i = 0; i < direct.size(); ++i) EXPECT_EQ(direct[i].c, viaFacade[i].c);

    struct Case {
        const char* name;
        void (*draw)();
        std::size_t triangles;
    };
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
    current.visibleArea.setTo(0, 0, 100, 100);
    Draw::rectFilled(0, 0, 10, 10);
    EXPECT_EQ(trianglesOf(current).size(), 2u);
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
    const std::vector<std::string> expected{"instance",   "get_instance", "get_blend",        "set_blend",
                                            "get_shader", "set_shader",   "get_smooth",       "set_smooth",
                                            "get_color",  "set_color",    "get_alpha",        "set_alpha",
                                            "get_lineThickness", "set_lineThickness", "setColor", "line",
                                            "polyline",   "rect",         "rectFilled",       "circle",
                                            "circleFilled", "arc",        "curve"};
    EXPECT_EQ(info->staticNames(), expected);

    const dynamic::Dynamic cls(info);
    EXPECT_TRUE(dynamic::get(cls, "instance").isNull());  // nothing has used the facade yet
    EXPECT_EQ(dynamic::call(cls, "set_color", {dynamic::Dynamic(0x123456)}).toInt(), 0x123456);
    EXPECT_EQ(Draw::get_color(), 0x123456);
    EXPECT_EQ(dynamic::get(cls, "instance").asObject<DrawContext>(), Draw::instance);

    // Optional arguments left out take the defaults.
    dynamic::call(cls, "setColor", {dynamic::Dynamic(0x00FF00)});
    EXPECT_EQ(Draw::get_alpha(), 1.0);
    auto list = std::make_shared<dynamic::Array>(
        dynamic::Array{dynamic::Dynamic(0.0), dynamic::Dynamic(0.0), dynamic::Dynamic(10.0), dynamic::Dynamic(0.0)});
    dynamic::call(cls, "polyline", {dynamic::Dynamic(list)});
    dynamic::call(cls, "circle", {dynamic::Dynamic(5.0), dynamic::Dynamic(5.0), dynamic::Dynamic(3.0)});
    EXPECT_EQ(triangles().size(), 2u + 50u);
    EXPECT_THROW(dynamic::call(cls, "polyline", {dynamic::Dynamic(1.0)}), std::runtime_error);

    dynamic::set(cls, "instance", dynamic::Dynamic(7));
    EXPECT_EQ(Draw::instance, nullptr);
}

}  // namespace
