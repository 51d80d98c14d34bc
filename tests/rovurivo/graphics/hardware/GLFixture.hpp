#pragma once
// One hidden 1280x720 window with a GL ES 2 context for the whole test program (GL objects made
// in one context are not valid in another), and helpers to draw a batch through a renderer and
// read the window back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/Window.hpp"
#include "platform/gl/GL.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"

namespace renderertest {

inline platform::app::Window& window() {
    // Kept for the whole run: closing the last window unloads the GL driver before the leak
    // checker runs, which then cannot tell the driver's own allocations from ours.
    static platform::app::Window* const w = platform::app::Window::createHidden(1280, 720).release();
    return *w;
}

struct Rgb {
    int r, g, b;
};
inline Rgb rgbOf(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

struct GLFixture : ::testing::Test {
    platform::app::Window* win = nullptr;
    rovurivo::graphics::hardware::HardwareRenderer renderer;
    rovurivo::graphics::hardware::DrawCommandBatch batch;
    std::vector<std::uint32_t> pixels;

    void SetUp() override {
        win = &window();
        win->makeCurrent();
        rovurivo::ZAZ::windowWidth = 1280;
        rovurivo::ZAZ::windowHeight = 720;
        if (!rovurivo::ZAZ::screen) rovurivo::ZAZ::screen = std::make_shared<rovurivo::Screen>();
        rovurivo::ZAZ::screen->width = 1280;
        rovurivo::ZAZ::screen->height = 720;
        rovurivo::graphics::hardware::HardwareRenderer::drawCallLimit = -1;
        batch.visibleArea.setTo(0, 0, 1280, 720);
        auto& gl = platform::gl::GL::context();
        while (gl.getError() != 0) {
        }
    }

    // Starts a frame as the platform's render pass leaves it: the window cleared to a colour,
    // blending on, viewport over the window.
    void startFrame(std::uint32_t background) {
        using platform::gl::GL;
        auto& gl = GL::context();
        renderer.startFrame();
        gl.viewport(0, 0, 1280, 720);
        gl.enable(GL::BLEND);
        gl.clearColor(((background >> 16) & 0xFF) / 255.0f, ((background >> 8) & 0xFF) / 255.0f,
                      (background & 0xFF) / 255.0f, 1);
        gl.clear(GL::COLOR_BUFFER_BIT);
    }

    // Draws the batch as one scene covering the window; returns the window's pixels.
    void drawScene(const rovurivo::graphics::hardware::SceneShaderList* shaders = nullptr, bool track = true) {
        renderer.startScene(track, shaders, 0, 0, 1280, 720);
        auto& it = batch.iterator();
        while (it.hasNext()) renderer.render(it.next());
        renderer.flushScene(shaders);
    }

    void readBack() { pixels = win->readPixels(); }
    Rgb at(int x, int y) const { return rgbOf(pixels[static_cast<std::size_t>(y) * 1280 + x]); }
};

#define EXPECT_RGB_NEAR(actual, er, eg, eb, tol)                                              \
    do {                                                                                      \
        const ::renderertest::Rgb _a = (actual);                                                    \
        EXPECT_NEAR(_a.r, (er), (tol));                                                       \
        EXPECT_NEAR(_a.g, (eg), (tol));                                                       \
        EXPECT_NEAR(_a.b, (eb), (tol));                                                       \
    } while (0)

}  // namespace renderertest
