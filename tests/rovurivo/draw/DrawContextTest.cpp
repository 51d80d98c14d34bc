// The drawing context's choice of draw command and its triangle emission: target scene,
// command sharing, the alpha and visible-area tests, screen scaling and quad splitting.

#include "DrawFixture.hpp"

#include "rovurivo/Screen.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"

using namespace rovurivo;
using drawtest::DrawFixture;
using utils::DrawContext;

namespace {

using ContextTest = DrawFixture;

// A fresh context has no scene, shader or command. The last two stay null until a begin.
TEST_F(ContextTest, DefaultsAndConstructorArguments) {
    DrawContext d;
    EXPECT_EQ(d.blend, 1);
    EXPECT_TRUE(d.smooth);
    EXPECT_EQ(d.color, 0xFFFFFF);
    EXPECT_EQ(d.alpha, 1);
    EXPECT_FALSE(d.scale);
    EXPECT_EQ(d.lineThickness, 1);
    EXPECT_TRUE(d.scene.expired());
    EXPECT_EQ(d.shader, nullptr);
    EXPECT_EQ(d.command, nullptr);

    DrawContext e(3, 0xFF0000, 0.5);
    EXPECT_EQ(e.lineThickness, 3);
    EXPECT_EQ(e.color, 0xFF0000);
    EXPECT_EQ(e.alpha, 0.5);
    EXPECT_EQ(e.blend, 1);

    // Both arguments have defaults, so this puts colour and alpha back together: 0xFF0000 at 0.5
    // becomes 0xFFFFFF at 1.
    e.setColor();
    EXPECT_EQ(e.color, 0xFFFFFF);
    EXPECT_EQ(e.alpha, 1);
    e.setColor(0x123456, 2.5);  // stored unclamped
    EXPECT_EQ(e.color, 0x123456);
    EXPECT_EQ(e.alpha, 2.5);
    // Leaving alpha out does not keep the old one: the 2.5 stored above goes back to 1.
    e.setColor(0x654321);
    EXPECT_EQ(e.alpha, 1);
}

// The shader is made at the first begin and kept in the context, so later begins find it and do
// not make another. It is not the shared default shader, which is why two contexts end up with
// separate commands.
TEST_F(ContextTest, BeginMakesOneColourShaderAndKeepsAGivenOne) {
    ctx.begin();
    auto made = ctx.shader;
    ASSERT_NE(std::dynamic_pointer_cast<graphics::shader::ColorShader>(made), nullptr);
    EXPECT_NE(made, graphics::shader::ColorShader::get_defaultShader());
    ctx.begin();
    EXPECT_EQ(ctx.shader, made);

    DrawContext other;
    other.scene = scene;
    auto given = std::make_shared<graphics::shader::ColorShader>();
    other.shader = given;
    other.begin();
    EXPECT_EQ(other.shader, given);
    EXPECT_EQ(other.command->shader, given);
}

TEST_F(ContextTest, TargetSceneIsSetSceneElseRenderingSceneElseCurrentScene) {
    auto rendering = std::make_shared<Scene>();
    DrawContext d;
    ZAZ::renderingScene = rendering;
    d.begin();
    // The command is the newest one in that scene's batch, which shows which scene begin chose.
    EXPECT_EQ(d.command, batchOf(*rendering).last);

    ZAZ::renderingScene = nullptr;
    d.begin();
    ASSERT_NE(ZAZ::get_scene(), nullptr);
    EXPECT_EQ(d.command, batchOf(*ZAZ::get_scene()).last);

    // A set scene wins over the scene being rendered.
    ZAZ::renderingScene = rendering;
    ctx.begin();
    EXPECT_EQ(ctx.command, batchOf(*scene).last);
    ZAZ::renderingScene = nullptr;
}

TEST_F(ContextTest, NoSceneAnywhereFailsAndAGoneSceneDropsTheShape) {
    // The renderer was handed to the engine and `hardware` is only a bare pointer to it, so
    // batchOf and triangles must not be used after this.
    engine.reset();  // no engine: no current scene
    ZAZ::engine = nullptr;
    DrawContext d;
    try {
        d.rectFilled(0, 0, 10, 10);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Null Object Reference");
    }
    // Emitting before any begin is the caller's error too; at alpha 0 nothing happens.
    EXPECT_THROW(d.addTriangle(0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0xFF, 1), std::runtime_error);
    // The last argument is alpha, and it is tested before the missing command can matter.
    EXPECT_NO_THROW(d.addTriangle(0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0xFF, 0));

    // A scene that was set and has since been destroyed is not treated like one never set: with no
    // engine here, falling back to the current scene would throw as above.
    auto gone = std::make_shared<Scene>();
    d.scene = gone;
    gone.reset();
    EXPECT_NO_THROW(d.circle(0, 0, 5));
    EXPECT_EQ(d.command, nullptr);
}

TEST_F(ContextTest, WithoutABatchKeepingRendererShapesAreDropped) {
    // This also replaces the renderer `hardware` points to, so the test looks only at the
    // context's command.
    engine->setRenderer(nullptr);  // the engine's plain renderer keeps no batches
    EXPECT_NO_THROW(ctx.line(0, 0, 10, 10));
    EXPECT_EQ(ctx.command, nullptr);
}

TEST_F(ContextTest, ShapesShareACommandUntilASettingChanges) {
    ctx.rectFilled(0, 0, 10, 10);
    auto* first = ctx.command;
    ctx.line(0, 0, 10, 10);
    EXPECT_EQ(ctx.command, first);
    EXPECT_EQ(commandCount(), 1);
    // Two triangles for the filled rectangle and two for the line's band.
    EXPECT_EQ(first->triangleCount, 4);

    ctx.blend = utils::BlendMode::Add;
    ctx.rectFilled(0, 0, 10, 10);
    EXPECT_NE(ctx.command, first);
    EXPECT_EQ(commandCount(), 2);

    // Two contexts with shaders of their own never share a command.
    DrawContext other;
    other.scene = scene;
    other.blend = utils::BlendMode::Add;
    // Blend and target match ctx, so only the shader made by this context's own begin can force
    // the third command.
    other.rectFilled(0, 0, 10, 10);
    EXPECT_EQ(commandCount(), 3);
}

TEST_F(ContextTest, AlphaZeroAppendsNothingButBeginStillRuns) {
    for (double a : {0.0, -1.0}) {
        ctx.alpha = a;
        // Cleared in each round, so a command found afterwards must come from a begin in this
        // round. The negative alpha has to behave just like 0.
        ctx.command = nullptr;
        ctx.rectFilled(0, 0, 10, 10);
        ctx.line(0, 0, 5, 5);
        ASSERT_NE(ctx.command, nullptr);
        EXPECT_EQ(ctx.command->triangleCount, 0);
        EXPECT_EQ(ctx.command->bounds.width, 0);
    }
}

TEST_F(ContextTest, EmissionColoursAndQuadSplit) {
    ctx.setColor(0x00FF00, 0.25);
    ctx.begin();
    // Each corner is x, y, u, v; colour and alpha follow the third corner and differ here from the
    // context's own settings.
    ctx.addTriangle(0, 0, 0.5, 0.5, 1, 0, 0.5, 0.5, 1, 1, 0.5, 0.5, 0xFF0000, 0.75);
    ctx.drawQuad(0, 0, 10, 0, 10, 10, 0, 10);
    auto t = triangles();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].color, 0xFF0000);  // addTriangle takes what it is given
    EXPECT_EQ(t[0].alpha, 0.75);
    EXPECT_EQ(t[0].uv[0], 0.5);
    // Removes the triangle added by hand, leaving the quad's halves: corners 1, 2, 3 and then 1,
    // 3, 4, both in the context's colour and alpha.
    t.erase(t.begin());
    drawtest::expectCorners(t, {{0, 0, 10, 0, 10, 10}, {0, 0, 10, 10, 0, 10}});
    for (const auto& q : t) {
        EXPECT_EQ(q.color, 0x00FF00);
        EXPECT_EQ(q.alpha, 0.25);
        for (double uv : q.uv) EXPECT_EQ(uv, 0);
    }
}

TEST_F(ContextTest, VisibleAreaEdgesAndCustomAttributeShaders) {
    // The area covers 100 to 150 on both axes.
    batchOf(*scene).visibleArea.setTo(100, 100, 50, 50);
    ctx.begin();
    ctx.addTriangle(90, 110, 0, 0, 100, 110, 0, 0, 95, 120, 0, 0, 0xFF, 1);       // touches x = 100: kept
    ctx.addTriangle(90, 110, 0, 0, 99.999, 110, 0, 0, 95, 120, 0, 0, 0xFF, 1);    // just short: dropped
    // No corner lies inside the area, so a test of corners alone would lose this triangle; its
    // extent of 0 to 1000 still overlaps.
    ctx.addTriangle(0, 0, 0, 0, 1000, 0, 0, 0, 0, 1000, 0, 0, 0xFF, 1);           // around the area: kept
    EXPECT_EQ(ctx.command->triangleCount, 2);
    // Half of a quad outside the area is dropped on its own.
    ctx.drawQuad(200, 90, 120, 120, 200, 95, 210, 80);
    EXPECT_EQ(ctx.command->triangleCount, 3);

    auto custom = std::make_shared<graphics::shader::ColorShader>();
    // A shader with an extra attribute turns the visible-area test off: the triangle near 5000 is
    // kept. The change of shader also starts a new command, so its count begins again at 0.
    custom->attributeNames.push_back("aExtra");
    ctx.shader = custom;
    ctx.begin();
    ctx.addTriangle(5000, 5000, 0, 0, 5001, 5000, 0, 0, 5000, 5001, 0, 0, 0xFF, 1);
    EXPECT_EQ(ctx.command->triangleCount, 1);
}

TEST_F(ContextTest, ScaleMultipliesCornersOnly) {
    ZAZ::screen->set_scaleX(2);
    ZAZ::screen->set_scaleY(3);
    ctx.scale = true;
    ctx.begin();
    // Corner (2, 1) becomes (4, 3) and (1, 2) becomes (2, 6), while the texture coordinates pass
    // through unscaled.
    ctx.addTriangle(1, 1, 0.5, 0.25, 2, 1, 0, 0, 1, 2, 0, 0, 0xFF, 1);
    auto t = triangles();
    ASSERT_EQ(t.size(), 1u);
    drawtest::expectCorners(t, {{2, 3, 4, 3, 2, 6}});
    EXPECT_EQ(t[0].uv[0], 0.5);
    EXPECT_EQ(t[0].uv[1], 0.25);
}

}  // namespace
