// A scene's draw batch and the scenes' shared drawing context by name, on the hardware
// renderer: both read only from the scene, the batch's visible area live, its commands walked
// as read-only views that never reach a command once the batch let it go, and the background
// fill made through the shared context.

#include <gtest/gtest.h>

#include "HardwareEngineFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "support/ByNameTable.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo;
using dynamic::Dynamic;
using testsupport::addCalls;
using testsupport::checkMembers;
using testsupport::errorOf;
using testsupport::Member;
using enum testsupport::Reach;

namespace {

class SceneBatchByNameTest : public ::testing::Test, protected renderertest::HardwareEngine {
protected:
    void SetUp() override {
        start(320, 200, setupEngine);
        scene = std::make_shared<Scene>();
        engine->pushScene(scene);
    }
    void TearDown() override {
        scene.reset();
        stop();
    }
    void renderFrame() {
        platform::gl::GL::context().viewport(0, 0, 320, 200);
        engine->onRender();
    }

    std::shared_ptr<Scene> scene;
};

TEST_F(SceneBatchByNameTest, TheBatchIsTheRenderersOwnAndReadOnly) {
    scene->bgColor = 0x336699;
    renderFrame();
    const Dynamic d(scene);
    checkMembers(d, "rovurivo.Scene", {{"batch", RO}});
    const Dynamic batch = dynamic::get(d, "batch");
    std::vector<Member> members = {
        {"visibleArea", RW,
         Dynamic::record({{"x", Dynamic(1)}, {"y", Dynamic(2)}, {"width", Dynamic(30)}, {"height", Dynamic(40)}})},
    };
    addCalls(members, {"recycle", "iterator"});
    checkMembers(batch, "rovurivo.graphics.hardware.DrawCommandBatch", members);

    // Live: a write through the area read lands in the renderer's batch.
    graphics::hardware::DrawCommandBatch& own = renderer->batchFor(*scene);
    EXPECT_EQ(own.visibleArea.width, 30) << "the area written by the row is the batch's";
    dynamic::set(dynamic::get(batch, "visibleArea"), "width", Dynamic(99));
    EXPECT_EQ(own.visibleArea.width, 99);
    EXPECT_NE(errorOf([&] { dynamic::set(batch, "visibleArea", Dynamic()); }), "");

    // The commands of the frame, walked by name: the background fill's two triangles first.
    const Dynamic it = dynamic::call(batch, "iterator", {});
    ASSERT_TRUE(dynamic::call(it, "hasNext", {}).toBool());
    const Dynamic fill = dynamic::call(it, "next", {});
    checkMembers(fill, "rovurivo.graphics.hardware.DrawCommand",
                 {{"triangleCount", RO}, {"blend", RO}, {"smooth", RO}, {"bounds", RO}});
    EXPECT_EQ(dynamic::get(fill, "triangleCount"), Dynamic(2));
    EXPECT_FALSE(dynamic::call(it, "hasNext", {}).toBool());
    EXPECT_TRUE(dynamic::call(it, "next", {}).isNull());
    // Emptied by name, the batch no longer holds the command: its view says so.
    dynamic::call(batch, "recycle", {});
    EXPECT_EQ(own.head.command, nullptr);
    EXPECT_NE(errorOf([&] { dynamic::get(fill, "triangleCount"); }).find("no longer holds the command"),
              std::string::npos);

    // A batch view held past the renderer keeps the batch itself and stays safe to use.
    renderFrame();
    scene.reset();
    engine.reset();
    dynamic::call(batch, "recycle", {});
    EXPECT_FALSE(dynamic::call(dynamic::call(batch, "iterator", {}), "hasNext", {}).toBool());
    EXPECT_EQ(dynamic::get(dynamic::get(batch, "visibleArea"), "width"), Dynamic(320.0)) << "set by the last frame";
}

TEST_F(SceneBatchByNameTest, TheBackgroundFillGoesThroughTheSharedContext) {
    scene->bgColor = 0x336699;
    scene->bgAlpha = 0.75;
    renderFrame();
    const Dynamic cls(dynamic::Registry::global().findClass("rovurivo.Scene"));
    checkMembers(cls, "rovurivo.Scene", {{"drawContext", RO}});
    const Dynamic dc = dynamic::get(cls, "drawContext");
    EXPECT_EQ(dc.asObject<utils::DrawContext>(), Scene::get_drawContext());
    // It holds what the last fill set: this scene, the scene's colour and alpha, blend Alpha.
    EXPECT_EQ(dynamic::get(dc, "scene").asObject<Scene>(), scene);
    EXPECT_EQ(dynamic::get(dc, "color"), Dynamic(0x336699));
    EXPECT_EQ(dynamic::get(dc, "alpha"), Dynamic(0.75));
    EXPECT_EQ(dynamic::get(dc, "blend"), Dynamic(1));

    // A script may draw with it (into the scene it names) by the context's own members.
    std::vector<Member> members = {
        {"scene", RW, Dynamic(std::make_shared<Scene>())}, {"blend", RW}, {"color", RW}, {"alpha", RW},
        {"lineThickness", RW}, {"smooth", RW}, {"scale", RW},
    };
    addCalls(members, {"setColor", "line", "rect", "rectFilled", "polyline", "circle", "circleFilled", "arc", "curve"});
    checkMembers(dc, "rovurivo.utils.DrawContext", members);
    EXPECT_FALSE(dynamic::has(dc, "drawQuad")) << "the raw triangle calls are the context's own";
    graphics::hardware::DrawCommandBatch& own = renderer->batchFor(*scene);
    own.recycle();
    dynamic::set(dc, "scene", Dynamic(scene));
    dynamic::call(dc, "rectFilled", {Dynamic(0), Dynamic(0), Dynamic(10), Dynamic(10)});
    ASSERT_NE(own.head.command, nullptr);
    EXPECT_EQ(own.head.command->triangleCount, 2);
    EXPECT_NE(errorOf([&] { dynamic::set(dc, "scene", Dynamic(3)); }).find("Cannot write \"scene\" of rovurivo.utils.DrawContext"),
              std::string::npos);
}

}  // namespace
