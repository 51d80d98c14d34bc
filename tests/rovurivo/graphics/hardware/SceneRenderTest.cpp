// Whole frames through the engine's render pass on the hardware renderer: background fills,
// stacked scenes, layers, read back from the headless window.

#include <gtest/gtest.h>

#include <algorithm>

#include "HardwareEngineFixture.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"

using namespace rovurivo;

namespace {

// A flat rectangle drawn at the entity's position through the current scene batch.
class Block : public Graphic {
public:
    Block(double w, double h, std::int32_t rgb) : _w(w), _h(h), _rgb(rgb) {}
    void render(const math::Vector2& point, Camera&) override {
        auto* batch = graphics::atlas::AtlasData::_batch();
        batch->addRect(nullptr, graphics::shader::ColorShader::get_defaultShader(), false, 1, nullptr, 0, 0, _w, _h, 1,
                       0, 0, 1, point.x, point.y, _rgb, 1);
    }

private:
    double _w, _h;
    std::int32_t _rgb;
};

// Records how many draw calls the frame had made when it was drawn.
class DrawCallProbe : public Graphic {
public:
    void render(const math::Vector2&, Camera&) override {
        seen = graphics::hardware::HardwareRenderer::drawCallCount;
    }
    std::int32_t seen = -1;
};

class SceneRenderTest : public ::testing::Test, protected renderertest::HardwareEngine {
protected:
    void SetUp() override {
        start(1280, 720);
        ZAZ::screen->color = 0x102030;
    }
    void TearDown() override { stop(); }

    // One render callback as the platform makes it: window cleared, blending on.
    void renderFrame() {
        using platform::gl::GL;
        auto& gl = GL::context();
        gl.viewport(0, 0, 1280, 720);
        gl.enable(GL::BLEND);
        gl.clearColor(0, 0, 0, 1);
        gl.clear(GL::COLOR_BUFFER_BIT);
        engine->onRender();
        pixels = renderertest::window().readPixels();
    }
    renderertest::Rgb at(int x, int y) const { return renderertest::rgbOf(pixels[static_cast<std::size_t>(y) * 1280 + x]); }

    std::vector<std::uint32_t> pixels;
};

TEST_F(SceneRenderTest, BackgroundFillInScreenColourOrBgColor) {
    auto scene = std::make_shared<Scene>();
    engine->pushScene(scene);
    renderFrame();
    EXPECT_RGB_NEAR(at(0, 0), 0x10, 0x20, 0x30, 0);
    EXPECT_RGB_NEAR(at(1279, 719), 0x10, 0x20, 0x30, 0);
    scene->bgColor = 0xC08040;
    renderFrame();
    EXPECT_RGB_NEAR(at(640, 360), 0xC0, 0x80, 0x40, 0);
}

TEST_F(SceneRenderTest, StackedScenesBlendAndHide) {
    auto below = std::make_shared<Scene>();
    below->bgColor = 0x0000FF;
    auto above = std::make_shared<Scene>();
    above->bgColor = 0xFF0000;
    above->bgAlpha = 0.5;
    engine->pushScene(below);
    engine->pushScene(above);
    renderFrame();
    EXPECT_RGB_NEAR(at(100, 100), 128, 0, 127, 2);

    // An invisible top scene that is not opaque lets the one below show alone.
    above->visible = false;
    renderFrame();
    EXPECT_RGB_NEAR(at(100, 100), 0, 0, 255, 0);

    // An invisible opaque top scene hides everything below it.
    above->bgAlpha = 1;
    renderFrame();
    EXPECT_RGB_NEAR(at(100, 100), 0, 0, 0, 0);
}

TEST_F(SceneRenderTest, LowerLayersDrawInFront) {
    auto scene = std::make_shared<Scene>();
    engine->pushScene(scene);
    scene->addGraphic(std::make_shared<Block>(100, 100, 0xFF0000), 10, 0, 0);
    scene->addGraphic(std::make_shared<Block>(100, 100, 0x00FF00), 0, 20, 20);
    scene->addGraphic(std::make_shared<Block>(100, 100, 0x0000FF), -5, 40, 40);
    scene->updateLists();
    renderFrame();
    EXPECT_RGB_NEAR(at(10, 10), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(at(30, 30), 0, 255, 0, 0);
    EXPECT_RGB_NEAR(at(60, 60), 0, 0, 255, 0);
    EXPECT_RGB_NEAR(at(130, 130), 0, 0, 255, 0);
    EXPECT_RGB_NEAR(at(200, 200), 0x10, 0x20, 0x30, 0);

    scene->showLayer(-5, false);
    renderFrame();
    EXPECT_RGB_NEAR(at(60, 60), 0, 255, 0, 0);
    EXPECT_RGB_NEAR(at(130, 130), 0x10, 0x20, 0x30, 0);
}

// A frame of more quads than one indexed draw reaches is drawn only after the scene's walk (the
// probe, walked last, sees no draw made), every frame alike: the background's command, and the
// quads' one command in one draw per span of the index buffer. Overlapping quads of one
// command keep their order across a span's end, so every frame looks as the first.
TEST_F(SceneRenderTest, ALargeFrameIsDrawnAfterTheWalkInOneDrawPerIndexSpan) {
    using graphics::hardware::HardwareRenderer;
    constexpr int kPerDraw = graphics::hardware::RenderBuffer::kQuadsPerDraw;
    auto scene = std::make_shared<Scene>();
    engine->pushScene(scene);
    for (int i = 0; i < 2 * kPerDraw + 10; ++i) {
        const auto rgb = static_cast<std::int32_t>((static_cast<std::uint32_t>(i) * 0x1F3D5Bu) & 0xFFFFFFu);
        scene->addGraphic(std::make_shared<Block>(6, 6, rgb), 0, (i % 300) * 4, (i / 300) * 4 % 700);
    }
    auto probe = std::make_shared<DrawCallProbe>();
    scene->addGraphic(probe, 0, 0, 0);
    scene->updateLists();

    renderFrame();
    const std::vector<std::uint32_t> first = pixels;
    for (int frame = 1; frame <= 3; ++frame) {
        if (frame > 1) renderFrame();
        EXPECT_EQ(probe->seen, 0) << "frame " << frame;
        EXPECT_EQ(HardwareRenderer::drawCallCount, 2) << "frame " << frame;
        EXPECT_EQ(HardwareRenderer::glDrawCount, 1 + 3) << "frame " << frame;
        EXPECT_EQ(std::mismatch(pixels.begin(), pixels.end(), first.begin()).first - pixels.begin(),
                  static_cast<std::ptrdiff_t>(pixels.size()))
            << "frame " << frame;
    }
}

TEST_F(SceneRenderTest, BatchOfAGoneSceneIsDroppedAndNotDrawnInto) {
    auto scene = std::make_shared<Scene>();
    renderer->beginSceneBatch(*scene, 1280, 720);
    renderer->fillBackground(*scene, 0xFFFFFF, 1, 1280, 720);
    EXPECT_EQ(graphics::atlas::AtlasData::_batch(), &renderer->batchFor(*scene));
    scene.reset();
    renderer->startFrame();
    EXPECT_EQ(graphics::atlas::AtlasData::_batch(), nullptr);
}

}  // namespace
