// A bitmap drawn through its GL texture on the real GL path: a textured quad with
// premultiplied-alpha blending, read back to exact pixels.
#include <gtest/gtest.h>

#include "platform/app/Window.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/gl/GL.hpp"

using platform::display::BitmapData;
using platform::gl::GL;
using platform::gl::GLContext;
using platform::gl::Handle;

namespace {

// Draws a bitmap's texture over a whole hidden window and compares the pixels read back. Each test
// creates its window before it uses GL::context(), then drawFullQuad builds a program from these
// two shaders, fetches the texture from the bitmap and blends it over what the window holds. The
// second test also changes and disposes the bitmap between draws and checks.
const char* kVertex = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
varying vec2 vTexCoord;
void main() { vTexCoord = aTexCoord; gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
// Passes the texel on unchanged, so the colour must already be multiplied by alpha in the texture.
const char* kFragment = R"(
precision mediump float;
varying vec2 vTexCoord;
uniform sampler2D uImage0;
void main() { gl_FragColor = texture2D(uImage0, vTexCoord); }
)";

// A failed link is reported with the program's log but does not stop the caller, which gets the
// handle either way and deletes it.
Handle buildProgram(GLContext& gl) {
    const Handle fs = gl.createShader(GL::FRAGMENT_SHADER);
    gl.shaderSource(fs, kFragment);
    gl.compileShader(fs);
    const Handle vs = gl.createShader(GL::VERTEX_SHADER);
    gl.shaderSource(vs, kVertex);
    gl.compileShader(vs);
    const Handle p = gl.createProgram();
    gl.attachShader(p, fs);
    gl.attachShader(p, vs);
    gl.linkProgram(p);
    EXPECT_EQ(gl.getProgramParameter(p, GL::LINK_STATUS), 1) << gl.getProgramInfoLog(p);
    return p;
}

// Draws `bmp` over the whole window with premultiplied-alpha blending.
void drawFullQuad(GLContext& gl, BitmapData& bmp) {
    const Handle prog = buildProgram(gl);
    gl.useProgram(prog);
    // x, y, u, v: two triangles covering clip space; v = 0 at the top row of the bitmap.
    const float quad[] = {-1, 1, 0, 0, 1, 1, 1, 0, -1, -1, 0, 1, -1, -1, 0, 1, 1, 1, 1, 0, 1, -1, 1, 1};
    const Handle buf = gl.createBuffer();
    gl.bindBuffer(GL::ARRAY_BUFFER, buf);
    gl.bufferData(GL::ARRAY_BUFFER, sizeof quad, quad, GL::STATIC_DRAW);
    const auto pos = gl.getAttribLocation(prog, "aPosition");
    const auto uv = gl.getAttribLocation(prog, "aTexCoord");
    gl.enableVertexAttribArray(pos);
    gl.enableVertexAttribArray(uv);
    // A vertex is four floats, 16 bytes: the position starts at byte 0 and the texture coordinate
    // at byte 8.
    gl.vertexAttribPointer(pos, 2, GL::FLOAT, false, 16, 0);
    gl.vertexAttribPointer(uv, 2, GL::FLOAT, false, 16, 8);
    gl.activeTexture(GL::TEXTURE0);
    // No bind call follows, so the filter settings and the draw rely on getTexture leaving the
    // texture bound to unit 0.
    const Handle tex = bmp.getTexture(gl);
    ASSERT_NE(tex, 0u);
    // Nearest filtering gives each pixel exactly one texel; linear filtering would mix neighbours
    // and spoil the exact comparison.
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::NEAREST);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, GL::NEAREST);
    gl.uniform1i(gl.getUniformLocation(prog, "uImage0"), 0);
    gl.enable(GL::BLEND);
    gl.blendEquation(GL::FUNC_ADD);
    // The source factor is ONE because alpha is already in the colour; SRC_ALPHA would apply it
    // twice.
    gl.blendFunc(GL::ONE, GL::ONE_MINUS_SRC_ALPHA);
    gl.drawArrays(GL::TRIANGLES, 0, 6);
    EXPECT_EQ(gl.getError(), GL::NO_ERROR);
    gl.disableVertexAttribArray(pos);
    gl.disableVertexAttribArray(uv);
    gl.deleteBuffer(buf);
    gl.deleteProgram(prog);
}

}  // namespace

TEST(BitmapTexture, PremultipliedQuadBlendsToExactPixels) {
    // The window is twice the bitmap's size each way, so each texel fills a block of 2x2 pixels.
    auto win = platform::app::Window::createHidden(4, 2);
    auto& gl = GL::context();
    gl.viewport(0, 0, 4, 2);
    gl.clearColor(0, 0, 1, 1);
    gl.clear(GL::COLOR_BUFFER_BIT);
    // Left texel opaque red; right texel white at alpha 0x80, stored straight.
    auto bmp = BitmapData::create(2, 1, true, 0);
    bmp->setPixel32(0, 0, 0xFFFF0000);
    bmp->setPixel32(1, 0, 0x80FFFFFF);
    drawFullQuad(gl, *bmp);
    const auto px = win->readPixels();
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(px[y * 4 + 0] & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(px[y * 4 + 1] & 0xFFFFFF, 0xFF0000u);
        // Premultiplied white at 0x80 is 0x80 per channel; over blue: 0x80 + 0xFF * 0x7F/0xFF.
        EXPECT_EQ(px[y * 4 + 2] & 0xFFFFFF, 0x8080FFu);
        EXPECT_EQ(px[y * 4 + 3] & 0xFFFFFF, 0x8080FFu);
    }
}

TEST(BitmapTexture, ChangedPixelsAreUploadedAgainAndDisposeIsHarmless) {
    auto win = platform::app::Window::createHidden(2, 1);
    auto& gl = GL::context();
    gl.viewport(0, 0, 2, 1);
    auto bmp = BitmapData::create(2, 1, false, 0xFF00FF00);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(GL::COLOR_BUFFER_BIT);
    drawFullQuad(gl, *bmp);
    EXPECT_EQ(win->readPixels()[0] & 0xFFFFFF, 0x00FF00u);
    const Handle first = bmp->getTexture(gl);
    // Changes the pixels after their first upload; the next getTexture must send them again under
    // the same handle.
    bmp->fillRect(bmp->rect(), 0xFF0000FF);
    // Needs no clear before it, as the opaque quad covers every pixel.
    drawFullQuad(gl, *bmp);
    EXPECT_EQ(bmp->getTexture(gl), first);  // same texture, new pixels
    EXPECT_EQ(win->readPixels()[1] & 0xFFFFFF, 0x0000FFu);

    bmp->dispose();
    EXPECT_EQ(bmp->getTexture(gl), 0u);
    EXPECT_EQ(bmp->width(), 0);
    EXPECT_EQ(bmp->getPixel32(0, 0), 0u);
    // Drawing into a disposed bitmap, or copying it onto itself, must do nothing, even with
    // rectangles larger than its 0 width.
    bmp->fillRect({0, 0, 5, 5}, 0xFFFFFFFF);
    bmp->copyPixels(*bmp, {0, 0, 5, 5}, {0, 0});
    EXPECT_EQ(gl.getError(), GL::NO_ERROR);
}
