// Shapes drawn through the engine's render pass on the real GL path, read back from the
// headless window: colour, alpha, thickness and single coverage of outlines and joints.

#include <gtest/gtest.h>

#include "DrawFixture.hpp"
#include "platform/gl/GL.hpp"
#include "rovurivo/graphics/hardware/GLFixture.hpp"

using namespace rovurivo;
using utils::Draw;
using utils::DrawContext;

namespace {

class DrawPixelTest : public drawtest::DrawFixture {
protected:
    void SetUp() override {
        renderertest::window().makeCurrent();
        DrawFixture::SetUp();
        scene->bgColor = 0x000000;
        engine->pushScene(scene);
        ctx.scene.reset();  // follow the scene being rendered
    }

    // One render callback; `draw` runs while the scene renders, after its background.
    template <class F>
    void renderWith(F draw) {
        auto cb = scene->preRender.bind(draw);
        using platform::gl::GL;
        auto& gl = GL::context();
        gl.viewport(0, 0, 1280, 720);
        gl.enable(GL::BLEND);
        gl.clearColor(0, 0, 0, 1);
        gl.clear(GL::COLOR_BUFFER_BIT);
        engine->onRender();
        pixels = renderertest::window().readPixels();
        scene->preRender.remove(cb);
    }
    renderertest::Rgb at(int x, int y) const { return renderertest::rgbOf(pixels[static_cast<std::size_t>(y) * 1280 + x]); }

    std::vector<std::uint32_t> pixels;
};

TEST_F(DrawPixelTest, ThickLineAndFilledShapesInTheirColours) {
    renderWith([this] {
        ctx.setColor(0xFF0000);
        ctx.lineThickness = 10;
        ctx.line(100, 100, 300, 100);  // rows 95..104, columns 100..299
        ctx.setColor(0x00FF00, 0.5);
        ctx.circleFilled(600, 300, 50, 40);
        Draw::setColor(0x0000FF);
        Draw::rectFilled(800, 500, 40, 20);
    });
    EXPECT_RGB_NEAR(at(200, 100), 255, 0, 0, 2);
    EXPECT_RGB_NEAR(at(200, 96), 255, 0, 0, 2);
    EXPECT_RGB_NEAR(at(200, 108), 0, 0, 0, 2);
    EXPECT_RGB_NEAR(at(97, 100), 0, 0, 0, 2);  // ends cut flush, not lengthened
    EXPECT_RGB_NEAR(at(302, 100), 0, 0, 0, 2);

    EXPECT_RGB_NEAR(at(600, 300), 0, 128, 0, 3);
    EXPECT_RGB_NEAR(at(640, 300), 0, 128, 0, 3);
    EXPECT_RGB_NEAR(at(600, 356), 0, 0, 0, 2);

    EXPECT_RGB_NEAR(at(820, 510), 0, 0, 255, 2);
    EXPECT_RGB_NEAR(at(845, 510), 0, 0, 0, 2);
}

// At half alpha a point covered twice reads brighter than one covered once.
void expectCoveredOnce(const DrawPixelTest& t, const std::vector<std::uint32_t>& px, int x0, int y0, int x1,
                       int y1, bool& sawCovered) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int r = renderertest::rgbOf(px[static_cast<std::size_t>(y) * 1280 + x]).r;
            if (r > 8) {
                sawCovered = true;
                ASSERT_NEAR(r, 128, 4) << "at " << x << "," << y;
            }
        }
    (void)t;
}

TEST_F(DrawPixelTest, RectOutlineAndPolylineJointsCoverEachPixelOnce) {
    renderWith([this] {
        ctx.setColor(0xFFFFFF, 0.5);
        ctx.lineThickness = 10;
        ctx.rect(100, 100, 200, 100);  // ring from (95, 95) to (305, 205)
        ctx.polyline({500, 100, 700, 100, 700, 300, 900, 250});
    });
    bool covered = false;
    expectCoveredOnce(*this, pixels, 85, 85, 315, 215, covered);
    EXPECT_TRUE(covered);
    EXPECT_RGB_NEAR(at(96, 96), 128, 128, 128, 4);   // corner
    EXPECT_RGB_NEAR(at(200, 96), 128, 128, 128, 4);  // edge
    EXPECT_RGB_NEAR(at(150, 150), 0, 0, 0, 2);       // open inside
    EXPECT_RGB_NEAR(at(93, 93), 0, 0, 0, 2);

    covered = false;
    expectCoveredOnce(*this, pixels, 680, 80, 720, 120, covered);  // clockwise joint
    expectCoveredOnce(*this, pixels, 680, 270, 720, 310, covered);  // anticlockwise joint
    EXPECT_TRUE(covered);
    EXPECT_RGB_NEAR(at(700, 200), 128, 128, 128, 4);
}

}  // namespace
