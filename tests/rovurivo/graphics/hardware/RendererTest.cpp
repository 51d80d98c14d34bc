// The renderer on the real GL path (headless), read back from the window.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GLFixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/hardware/FrameBuffer.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"
#include "rovurivo/graphics/shader/SceneShader.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "rovurivo/utils/BlendMode.hpp"

using namespace rovurivo::graphics::hardware;
using rovurivo::graphics::shader::ColorShader;
using rovurivo::graphics::shader::SceneShader;
using rovurivo::graphics::shader::TextureShader;
using rovurivo::math::Rectangle;
using rovurivo::utils::BlendMode;
using renderertest::GLFixture;

namespace {

struct RendererTest : GLFixture {
    std::shared_ptr<rovurivo::graphics::shader::Shader> flat = ColorShader::get_defaultShader();

    void rect(double x, double y, double w, double h, std::int32_t color, double alpha = 1,
              std::int32_t blend = BlendMode::Alpha, const Rectangle* clip = nullptr) {
        batch.addRect(nullptr, flat, false, blend, clip, 0, 0, w, h, 1, 0, 0, 1, x, y, color, alpha);
    }

    // A frame over grey with `add(blend, smooth, x)` called for every blend mode, unfiltered
    // and filtered, 120 pixels apart; `before` sees the batch before it is drawn. Returns the
    // window's pixels.
    template <class Add, class Before>
    std::vector<std::uint32_t> drawInEveryMode(Add add, Before before) {
        batch.recycle();
        startFrame(0x808080);
        int x = 0;
        for (const std::int32_t blend :
             {BlendMode::Alpha, BlendMode::Add, BlendMode::Multiply, BlendMode::Screen, BlendMode::Subtract})
            for (const bool smooth : {false, true}) {
                add(blend, smooth, x);
                x += 120;
            }
        before();
        drawScene();
        readBack();
        return pixels;
    }

    static std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        EXPECT_EQ(a.size(), b.size());
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
};

TEST_F(RendererTest, BlendModesOnKnownPixels) {
    // Source 0x4080C0 at alpha 0.5 over the opaque destination 0x806040, per mode, computed
    // from the GL factors on premultiplied colour.
    const double src[3] = {0x40 / 255.0, 0x80 / 255.0, 0xC0 / 255.0};
    const double dst[3] = {0x80 / 255.0, 0x60 / 255.0, 0x40 / 255.0};
    const double a = 0.5;
    auto expected = [&](std::int32_t mode, int i) {
        const double s = src[i] * a, d = dst[i];
        double v = 0;
        switch (mode) {
            case BlendMode::Add: v = s + d; break;
            case BlendMode::Alpha: v = s + d * (1 - a); break;
            case BlendMode::Multiply: v = s * d + d * (1 - a); break;
            case BlendMode::Screen: v = s + d * (1 - s); break;
            case BlendMode::Subtract: v = d - s; break;
        }
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    const std::int32_t modes[] = {BlendMode::Add, BlendMode::Alpha, BlendMode::Multiply, BlendMode::Screen,
                                  BlendMode::Subtract};
    startFrame(0x806040);
    for (int m = 0; m < 5; ++m) rect(m * 100, 0, 50, 50, 0x4080C0, a, modes[m]);
    // A mode without a GL meaning draws with the state left by the previous command (Subtract).
    rect(600, 0, 50, 50, 0x4080C0, a, 10);
    drawScene();
    readBack();
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(modes[m]);
        EXPECT_RGB_NEAR(at(m * 100 + 25, 25), expected(modes[m], 0), expected(modes[m], 1), expected(modes[m], 2), 2);
    }
    EXPECT_RGB_NEAR(at(625, 25), expected(BlendMode::Subtract, 0), expected(BlendMode::Subtract, 1),
                    expected(BlendMode::Subtract, 2), 2);
    EXPECT_RGB_NEAR(at(75, 25), 0x80, 0x60, 0x40, 0);  // untouched between the quads
}

// A clip rectangle becomes the scissor box of its command: clip coordinates are relative to the
// scene's viewport and truncated, a clip reaching left of or above the viewport keeps only its
// part inside it, and one outside the viewport is counted as a draw call but draws nothing.
// Each case draws one red rectangle and expects exactly the box [x0, x1) x [y0, y1) of window
// pixels painted (an empty box: none).
TEST_F(RendererTest, ClipRectangleBecomesTheScissorBox) {
    struct Case {
        const char* what;
        Rectangle clip;
        std::int32_t sceneX, sceneY;
        double w, h;  // the red rectangle, at the scene's top-left corner
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"fractional clip", Rectangle(10.6, 20.2, 50, 30), 0, 0, 1280, 720, 10, 20, 60, 50},
        {"scene at (100, 50)", Rectangle(0, 0, 20, 10), 100, 50, 40, 40, 100, 50, 120, 60},
        {"reaching left of the viewport", Rectangle(-10, 0, 50, 30), 0, 0, 1280, 720, 0, 0, 40, 30},
        {"outside the viewport", Rectangle(1280, 0, 50, 30), 0, 0, 1280, 720, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        batch.recycle();
        startFrame(0x000000);
        rect(0, 0, c.w, c.h, 0xFF0000, 1, BlendMode::Alpha, &c.clip);
        renderer.startScene(true, nullptr, c.sceneX, c.sceneY, 1280 - c.sceneX, 720 - c.sceneY);
        for (auto& it = batch.iterator(); it.hasNext();) renderer.render(it.next());
        readBack();
        EXPECT_EQ(HardwareRenderer::drawCallCount, 1);
        int painted = 0, outside = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const bool red = at(x, y).r == 255;
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                painted += red && inside;
                outside += red != inside;
            }
        EXPECT_EQ(painted, (c.x1 - c.x0) * (c.y1 - c.y0));
        EXPECT_EQ(outside, 0) << "pixels painted outside the box, or left unpainted inside it";
    }
}

// A box that holds the whole viewport cuts nothing and the scissor test stays off for it, even
// where something else left the test on with a box of its own; a box that cuts the viewport is
// used. Either way the test is off after the draw.
TEST_F(RendererTest, TheScissorTestIsOnOnlyWhereTheBoxCutsTheViewport) {
    struct Case {
        const char* what;
        std::int32_t sceneWidth;
        int paintedWidth;
    };
    for (const Case& c : {Case{"scene over the window", 1280, 1280}, Case{"scene of half the window", 640, 640}}) {
        SCOPED_TRACE(c.what);
        batch.recycle();
        startFrame(0x000000);
        auto& gl = platform::gl::GL::context();
        gl.scissor(0, 0, 10, 10);
        gl.enable(platform::gl::GL::SCISSOR_TEST);
        rect(0, 0, 1280, 720, 0xFF0000);
        renderer.startScene(true, nullptr, 0, 0, c.sceneWidth, 720);
        for (auto& it = batch.iterator(); it.hasNext();) renderer.render(it.next());
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        readBack();
        int painted = 0, outside = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const bool red = at(x, y).r == 255;
                painted += red && x < c.paintedWidth;
                outside += red && x >= c.paintedWidth;
            }
        EXPECT_EQ(painted, c.paintedWidth * 720);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(RendererTest, DrawCallLimitAndTracking) {
    struct Case { std::int32_t limit; int drawn; };
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{-1, 5}}) {
        SCOPED_TRACE(c.limit);
        HardwareRenderer::drawCallLimit = c.limit;
        batch.recycle();
        startFrame(0x000000);
        // Five commands: alternating blend modes on overlapping quads keep them apart.
        for (int i = 0; i < 5; ++i) rect(i * 8, 0, 10, 10, 0xFFFFFF, 1, i % 2 ? BlendMode::Add : BlendMode::Alpha);
        drawScene();
        readBack();
        EXPECT_EQ(HardwareRenderer::drawCallCount, 5);
        EXPECT_EQ(HardwareRenderer::triangleCount, 10);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(at(i * 8 + 5, 5).r, i < c.drawn ? 255 : 0) << i;
    }

    // An untracked scene neither counts nor is limited; a later tracked scene continues.
    HardwareRenderer::drawCallLimit = 1;
    batch.recycle();
    startFrame(0x000000);
    rect(0, 0, 10, 10, 0xFFFFFF);
    drawScene(nullptr, true);
    drawScene(nullptr, false);
    EXPECT_EQ(HardwareRenderer::drawCallCount, 1);
    drawScene(nullptr, true);
    EXPECT_EQ(HardwareRenderer::drawCallCount, 2);
    EXPECT_EQ(HardwareRenderer::triangleCount, 4);
    HardwareRenderer::drawCallLimit = -1;
}

TEST_F(RendererTest, TexturedQuadIsTintedAndPremultiplied) {
    auto tex = Texture::create(2, 1, true, 0);
    tex->setPixel32(0, 0, 0xFFFFFFFF);  // opaque white
    tex->setPixel32(1, 0, 0x80FF0000);  // half-transparent red
    auto shader = TextureShader::get_defaultShader();
    startFrame(0x000000);
    batch.addRect(tex, shader, false, BlendMode::Alpha, nullptr, 0, 0, 1, 1, 40, 0, 0, 40, 0, 0, 0x336699, 1);
    batch.addRect(tex, shader, false, BlendMode::Alpha, nullptr, 1, 0, 1, 1, 40, 0, 0, 40, 100, 0, 0xFFFFFF, 0.5);
    drawScene();
    readBack();
    EXPECT_RGB_NEAR(at(20, 20), 0x33, 0x66, 0x99, 1);
    // Texel red at alpha 0.5 (premultiplied 0.5), times the tint at alpha 0.5: 0.25 of red.
    EXPECT_RGB_NEAR(at(120, 20), 64, 0, 0, 2);
}

// Drawing reads the GL error state only in a build that prints GL errors: elsewhere an error
// made before a frame is still there for its reader after the frame, and the renderer's own
// calls (flat, tinted and untinted textured commands, clipped and not) leave none.
TEST_F(RendererTest, DrawingLeavesTheErrorStateToItsReader) {
    using platform::gl::GL;
    auto& gl = GL::context();
    auto tex = Texture::create(2, 2, true, 0xFFFFFFFF);
    auto shader = TextureShader::get_defaultShader();
    const Rectangle clip(4, 4, 20, 20);
    auto frame = [&] {
        batch.recycle();
        startFrame(0x000000);
        rect(0, 0, 30, 30, 0xFF0000, 1, BlendMode::Alpha, &clip);
        batch.addRect(tex, shader, false, BlendMode::Add, nullptr, 0, 0, 2, 2, 10, 0, 0, 10, 40, 0, 0xFFFFFF, 1);
        batch.addRect(tex, shader, true, BlendMode::Alpha, nullptr, 0, 0, 2, 2, 10, 0, 0, 10, 60, 0, 0x336699, 0.5);
        drawScene();
    };
    frame();
    EXPECT_EQ(gl.getError(), GL::NO_ERROR);
    gl.enable(0xFFFF);  // an invalid enum
    frame();
#ifdef VANTOR_GL_DEBUG
    EXPECT_EQ(gl.getError(), GL::NO_ERROR);  // read and printed by the first check
#else
    EXPECT_EQ(gl.getError(), GL::INVALID_ENUM);
#endif
    EXPECT_EQ(gl.getError(), GL::NO_ERROR);
}

// The default fragment source is compiled without its test for an alpha-0 texel: with every
// texture premultiplied at upload, it draws the very pixels the source as written draws (here
// compiled from a copy of the text, which is compiled as given), filtered or not, in every
// blend mode, over colour left in fully transparent texels.
TEST_F(RendererTest, TheCompiledTextureProgramDrawsWhatItsSourceDraws) {
    auto tex = Texture::create(3, 2, true, 0);
    tex->setPixel32(0, 0, 0x00FF8040);  // transparent, colour bits set
    tex->setPixel32(1, 0, 0xFF20C0FF);
    tex->setPixel32(2, 0, 0x01FFFFFF);
    tex->setPixel32(0, 1, 0x80FF0000);
    tex->setPixel32(1, 1, 0x00FFFFFF);
    tex->setPixel32(2, 1, 0xFF000000);
    const auto compiled = TextureShader::get_defaultShader();
    ASSERT_EQ(compiled->compiledFragmentSource(), TextureShader::COMPILED_FRAGMENT_SHADER);
    const auto written = std::make_shared<TextureShader>(std::nullopt, TextureShader::FRAGMENT_SHADER + "\n");
    ASSERT_EQ(written->compiledFragmentSource(), written->fragmentSource);
    auto draw = [&](const std::shared_ptr<TextureShader>& shader) {
        return drawInEveryMode(
            [&](std::int32_t blend, bool smooth, int x) {
                batch.addRect(tex, shader, smooth, blend, nullptr, 0, 0, 3, 2, 37, 0, 0, 23, x, 0, 0xC0A080, 0.8);
            },
            [] {});
    };
    EXPECT_EQ(differing(draw(compiled), draw(written)), 0u);
}

// Commands whose every vertex is opaque white are drawn by the untinted program: the same
// pixels as the tinted one, filtered or not, in every blend mode, for quads and lone triangles,
// and for a command of quads alone, whose records are kept without colour words and streamed
// as they lie to the untinted program, and written with the colour for the tinted one.
// A shader of its own sources or with a uniform of its own has no untinted program.
TEST_F(RendererTest, UntintedCommandsDrawWhatTheTintedProgramDraws) {
    auto tex = Texture::create(3, 2, true, 0);
    tex->setPixel32(0, 0, 0x00FF8040);
    tex->setPixel32(1, 0, 0xFF20C0FF);
    tex->setPixel32(2, 0, 0x80FFFFFF);
    tex->setPixel32(0, 1, 0x80FF0000);
    tex->setPixel32(1, 1, 0xC0FFFFFF);
    tex->setPixel32(2, 1, 0xFF000000);
    auto other = Texture::create(3, 2, true, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) other->setPixel32(x, y, tex->getPixel32(x, y));
    const auto shader = TextureShader::get_defaultShader();
    auto draw = [&](bool forceTint) {
        return drawInEveryMode(
            [&](std::int32_t blend, bool smooth, int x) {
                batch.addRect(tex, shader, smooth, blend, nullptr, 0, 0, 3, 2, 37.3, 0, 0, 23.7, x + 0.4, 0.6,
                              0xFFFFFF, 1);
                batch.addTriangle(tex, shader, smooth, blend, nullptr, x + 10.5, 40, 0, 0, x + 100, 45, 1, 0.5,
                                  x + 20, 90, 0.2, 1, 0xFFFFFF, 1);
                // Quads alone, in a command of their own (of another texture).
                for (int k = 0; k < 3; ++k)
                    batch.addRect(other, shader, smooth, blend, nullptr, 0, 0, 3, 2, 11.5, 0, 0, 9.5,
                                  x + k * 30 + 0.3, 100.2, 0xFFFFFF, 1);
            },
            [&] {
                auto& it = batch.iterator();
                int quadCommands = 0;
                while (it.hasNext()) {
                    DrawCommand* c = it.next();
                    EXPECT_FALSE(c->tinted);
                    if (c->quadCount() > 0) {
                        EXPECT_EQ(c->quadLayout(), QuadLayout::White);
                        ++quadCommands;
                    }
                    c->tinted = forceTint;
                }
                EXPECT_EQ(quadCommands, 10);
            });
    };
    EXPECT_EQ(differing(draw(false), draw(true)), 0u);

    // Anything but opaque white tints the command.
    batch.recycle();
    batch.addRect(tex, shader, false, BlendMode::Alpha, nullptr, 0, 0, 3, 2, 1, 0, 0, 1, 0, 0, 0xFFFFFF, 1);
    batch.addRect(tex, shader, false, BlendMode::Alpha, nullptr, 0, 0, 3, 2, 1, 0, 0, 1, 9, 0, 0xFFFFFF, 0.99);
    EXPECT_TRUE(batch.iterator().next()->tinted);

    // The untinted program is bound in place of the own one, which a shader not yet built
    // builds first; a shader without one binds nothing.
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    auto current = [] {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        return static_cast<platform::gl::Handle>(program);
    };
    const auto fresh = std::make_shared<TextureShader>();
    EXPECT_TRUE(fresh->bindUntinted(matrix));
    EXPECT_TRUE(fresh->glProgram.isCurrent());
    EXPECT_NE(current(), 0u);
    EXPECT_NE(current(), fresh->glProgram.get());
    fresh->unbind();
    const auto own = std::make_shared<TextureShader>(std::nullopt, TextureShader::FRAGMENT_SHADER + "\n");
    EXPECT_FALSE(own->bindUntinted(matrix));
    const auto withUniform = std::make_shared<TextureShader>();
    withUniform->setUniform("uTime", 1);
    EXPECT_FALSE(withUniform->bindUntinted(matrix));
    EXPECT_EQ(current(), 0u);
}

TEST_F(RendererTest, PictureWithoutPixelsDrawsNothing) {
    // A released picture (its cache dropped it while a graphic still draws it) and an empty one
    // leave what is below them as it was.
    auto shader = TextureShader::get_defaultShader();
    auto released = Texture::create(4, 4, false, 0xFF336699);
    auto empty = Texture::create(0, 0, true, 0);
    startFrame(0xFFFFFF);
    batch.addRect(released, shader, false, BlendMode::Alpha, nullptr, 0, 0, 4, 4, 10, 0, 0, 10, 0, 0, 0xFFFFFF, 1);
    drawScene();
    readBack();
    EXPECT_RGB_NEAR(at(20, 20), 0x33, 0x66, 0x99, 1);  // drawn while it has pixels

    released->dispose();
    batch.recycle();
    startFrame(0xFFFFFF);
    batch.addRect(released, shader, false, BlendMode::Alpha, nullptr, 0, 0, 4, 4, 10, 0, 0, 10, 0, 0, 0xFFFFFF, 1);
    batch.addRect(empty, shader, false, BlendMode::Alpha, nullptr, 0, 0, 4, 4, 10, 0, 0, 10, 100, 0, 0xFFFFFF, 1);
    drawScene();
    readBack();
    EXPECT_RGB_NEAR(at(20, 20), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(at(120, 20), 255, 255, 255, 0);
}

TEST_F(RendererTest, SmoothChoosesMagnificationAndPixelChangesReupload) {
    auto tex = Texture::create(2, 1, false, 0xFF000000);
    tex->setPixel32(1, 0, 0xFFFFFFFF);
    auto shader = TextureShader::get_defaultShader();
    startFrame(0x000000);
    // The same 2x1 picture magnified to 40x10, sharp above and smooth below.
    batch.addRect(tex, shader, false, BlendMode::Alpha, nullptr, 0, 0, 2, 1, 20, 0, 0, 10, 0, 0, 0xFFFFFF, 1);
    batch.addRect(tex, shader, true, BlendMode::Alpha, nullptr, 0, 0, 2, 1, 20, 0, 0, 10, 0, 20, 0xFFFFFF, 1);
    drawScene();
    readBack();
    EXPECT_EQ(at(15, 5).r, 0);
    EXPECT_EQ(at(25, 5).r, 255);
    EXPECT_GT(at(15, 25).r, 20);
    EXPECT_LT(at(25, 25).r, 235);

    // A changed pixel reaches the next draw.
    tex->setPixel32(0, 0, 0xFF00FF00);
    batch.recycle();
    startFrame(0x000000);
    batch.addRect(tex, shader, false, BlendMode::Alpha, nullptr, 0, 0, 2, 1, 20, 0, 0, 10, 0, 0, 0xFFFFFF, 1);
    drawScene();
    readBack();
    EXPECT_RGB_NEAR(at(5, 5), 0, 255, 0, 0);
}

TEST_F(RendererTest, TwoPassPostProcessChain) {
    // Pass 1 swaps red and blue; pass 2 scales green by a float uniform. The scene is drawn
    // off screen, so the window's background shows only where the scene is transparent.
    auto swap = std::make_shared<SceneShader>(
        "precision mediump float;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
        "void main() { gl_FragColor = texture2D(uImage0, vTexCoord).bgra; }");
    auto gain = std::make_shared<SceneShader>(
        "precision mediump float;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\nuniform float uGain;\n"
        "uniform vec2 uResolution;\n"
        "void main() { vec4 c = texture2D(uImage0, vTexCoord); float k = uResolution.x == 1280.0 ? uGain : 0.0;\n"
        "gl_FragColor = vec4(c.r, c.g * k, c.b, c.a); }");
    gain->setUniform("uGain", 0.5);
    const SceneShaderList chain = {swap, gain};

    startFrame(0x202020);
    rect(0, 0, 100, 50, 0xFF8000);
    drawScene(&chain);
    FrameBuffer* backBefore = renderer.backFb.get();
    readBack();
    EXPECT_RGB_NEAR(at(10, 10), 0, 64, 255, 2);   // top-left stays top-left
    EXPECT_RGB_NEAR(at(99, 49), 0, 64, 255, 2);
    EXPECT_RGB_NEAR(at(100, 10), 0x20, 0x20, 0x20, 0);
    EXPECT_RGB_NEAR(at(10, 50), 0x20, 0x20, 0x20, 0);
    EXPECT_EQ(renderer.fb->_width, 1280);
    EXPECT_EQ(renderer.fb->_height, 720);
    // After a two-pass chain, fb is the former back target.
    renderer.startScene(true, &chain, 0, 0, 1280, 720);
    renderer.flushScene(&chain);
    EXPECT_NE(renderer.backFb.get(), backBefore);
    EXPECT_EQ(platform::gl::GL::context().getError(), 0u);

    // A new screen size remakes the target at the next scene start: the targets take the
    // screen's size, also where the window's differs.
    rovurivo::ZAZ::screen->width = 640;
    rovurivo::ZAZ::screen->height = 360;
    renderer.startScene(true, &chain, 0, 0, 640, 360);
    EXPECT_EQ(renderer.fb->_width, 640);
    EXPECT_EQ(renderer.fb->_height, 360);
    renderer.flushScene(&chain);
    EXPECT_DOUBLE_EQ(SceneShader::resolutionWidth, 640);
    rovurivo::ZAZ::screen->width = 1280;
    rovurivo::ZAZ::screen->height = 720;
}

TEST_F(RendererTest, FrameSetsTheWindowClearColourAgain) {
    // A post-process target leaves the clear colour transparent; the next frame restores the
    // screen colour, so a clear of the window shows the screen colour.
    auto pass = std::make_shared<SceneShader>(
        "precision mediump float;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
        "void main() { gl_FragColor = texture2D(uImage0, vTexCoord); }");
    const SceneShaderList chain = {pass};
    startFrame(0x000000);
    drawScene(&chain);
    renderer.startFrame();
    platform::gl::GL::context().clear(platform::gl::GL::COLOR_BUFFER_BIT);
    readBack();
    const std::int32_t screenColor = rovurivo::ZAZ::screen ? rovurivo::ZAZ::screen->color : 0;
    const auto expected = renderertest::rgbOf(static_cast<std::uint32_t>(screenColor));
    EXPECT_RGB_NEAR(at(5, 5), expected.r, expected.g, expected.b, 0);
    EXPECT_EQ(pixels[5] >> 24, 0xFFu);
}

}  // namespace

// Vertices are placed at full float precision: the built-in programs ask for medium precision,
// which the software rasteriser evaluates in 16-bit floats, a grid coarser than a pixel at the
// right of the screen. A sprite 3 pixels wide, and a flat rectangle as wide, start at the pixel
// whose centre their left edge reaches and are 3 pixels wide at every fraction of a position.
TEST_F(RendererTest, VerticesArePlacedToTheSubPixelAcrossTheScreen) {
    auto tex = Texture::create(1, 1, true, 0);
    tex->setPixel32(0, 0, 0xFFFFFFFF);
    const auto image = TextureShader::get_defaultShader();
    startFrame(0x000000);
    constexpr int kSteps = 32;
    for (int k = 0; k < kSteps; ++k) {
        const double x = 1100 + static_cast<double>(k) / kSteps, y = k * 6 + 0.25;
        batch.addRect(tex, image, false, BlendMode::Alpha, nullptr, 0, 0, 1, 1, 3, 0, 0, 4, x, y, 0xFFFFFF, 1);
        rect(x, 400 + y, 3, 4, 0xFFFFFF);
    }
    drawScene();
    readBack();
    auto covered = [&](int y, int from, int to) {
        std::vector<int> columns;
        for (int c = from; c < to; ++c)
            if (at(c, y).r > 128) columns.push_back(c);
        return columns;
    };
    for (int k = 0; k < kSteps; ++k) {
        const double x = 1100 + static_cast<double>(k) / kSteps;
        const int first = static_cast<int>(std::ceil(x - 0.5));
        SCOPED_TRACE("x = " + std::to_string(x));
        EXPECT_EQ(covered(k * 6 + 2, 1090, 1110), (std::vector<int>{first, first + 1, first + 2}));
        EXPECT_EQ(covered(400 + k * 6 + 2, 1090, 1110), (std::vector<int>{first, first + 1, first + 2}));
    }
}
