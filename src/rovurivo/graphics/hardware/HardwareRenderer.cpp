// The GL frame driver: its set-up, the frame and scene steps, each command's draw (shader,
// projection, texture, stream, blend mode, scissor), post-process composition and blend modes.

#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "num/Numbers.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/FrameBuffer.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/hardware/opengl/GLUtils.hpp"
#include "rovurivo/graphics/shader/SceneShader.hpp"
#include "rovurivo/utils/BlendMode.hpp"

namespace rovurivo::graphics::hardware {

using opengl::GLUtils;
using platform::gl::GL;
using utils::BlendMode;

std::int32_t HardwareRenderer::drawCallLimit = -1;
const std::string HardwareRenderer::UNIFORM_MATRIX = "uMatrix";
std::int32_t HardwareRenderer::triangleCount = 0;
std::int32_t HardwareRenderer::drawCallCount = 0;
std::int32_t HardwareRenderer::glDrawCount = 0;
bool HardwareRenderer::_tracking = true;
std::array<float, 16> HardwareRenderer::_ortho = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

HardwareRenderer::HardwareRenderer() = default;
HardwareRenderer::~HardwareRenderer() = default;

void HardwareRenderer::init() {
    if (!buffer) buffer = std::make_unique<RenderBuffer>();
    if (!fb) {
        fb = std::make_unique<FrameBuffer>();
        backFb = std::make_unique<FrameBuffer>();
    }
}

void HardwareRenderer::startFrame() {
    triangleCount = 0;
    drawCallCount = 0;
    glDrawCount = 0;
    auto& gl = GL::context();
    gl.bindFramebuffer(GL::FRAMEBUFFER, defaultFramebuffer);
    const std::uint32_t rgb = ZAZ::screen ? static_cast<std::uint32_t>(ZAZ::screen->color) : 0u;
    gl.clearColor(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f);
}

void HardwareRenderer::startScene(bool trackDrawCalls, const SceneShaderList* shaders, std::int32_t sceneX,
                                  std::int32_t sceneY, std::int32_t sceneWidth, std::int32_t sceneHeight) {
    _tracking = trackDrawCalls;
    if (!buffer || buffer->glBuffer == 0) init();
    if (shaders && !shaders->empty()) {
        fb->bindFrameBuffer();
    } else {
        GL::context().bindFramebuffer(GL::FRAMEBUFFER, defaultFramebuffer);
    }
    const std::int32_t screenX = ZAZ::screen ? ZAZ::screen->x : 0;
    const std::int32_t screenY = ZAZ::screen ? ZAZ::screen->y : 0;
    x = num::add(screenX, std::max(sceneX, 0));
    y = num::add(screenY, std::max(sceneY, 0));
    width = sceneWidth;
    height = sceneHeight;
}

void HardwareRenderer::render(DrawCommand* drawCommand) {
    using num::toInt;
    GLUtils::drawCheck();
    std::int32_t vx = x, vy = y, w = width, h = height;
    if (!drawCommand || drawCommand->triangleCount <= 0) return;
    if (_tracking) {
        triangleCount = num::add(triangleCount, drawCommand->triangleCount);
        drawCallCount = num::add(drawCallCount, 1);
        if (drawCallLimit > -1 && drawCallCount > drawCallLimit) return;
    }
    const math::Rectangle* clip = drawCommand->get_clipRect();
    if (clip) {
        // The scissor box is the clip rectangle's part inside the viewport: a clip reaching
        // left of or above the viewport loses the part that lies outside it.
        const std::int32_t cx = toInt(clip->x), cy = toInt(clip->y);
        w = toInt(std::min(static_cast<double>(num::sub(w, cx)), clip->width));
        h = toInt(std::min(static_cast<double>(num::sub(h, cy)), clip->height));
        if (cx < 0) w = num::add(w, cx);
        if (cy < 0) h = num::add(h, cy);
    }
    if (w <= 0 || h <= 0) return;
    // A picture without pixels (released, or empty) has no texture to sample: drawing it would
    // read GL's empty texture, opaque black. It draws nothing.
    if (drawCommand->texture && drawCommand->texture->pixels().empty()) return;

    if (!buffer || buffer->glBuffer == 0) init();  // a draw without a scene start still has a buffer
    shader::Shader& sh = *drawCommand->shader;
    // In doubles: a viewport at the far end of the integers (a screen moved there) has no
    // integer negation.
    const double left = vx, top = vy;
    ortho(-left, static_cast<double>(ZAZ::windowWidth) - left, static_cast<double>(ZAZ::windowHeight) - top, -top,
          1000, -1000);
    // A command whose every vertex is opaque white draws with the shader's untinted program
    // where it has one, bound alone: the own program is not made current and fed first.
    const bool untinted = !drawCommand->tinted && sh.bindUntinted(_ortho.data());
    if (!untinted) sh.bind();
    const std::int32_t triangles = drawCommand->triangleCount;
    buffer->ensureSize(triangles, sh.get_floatsPerVertex() * 3);
    auto& gl = GL::context();
    if (!untinted) gl.uniformMatrix4fv(sh.uniformIndex(UNIFORM_MATRIX), 1, false, _ortho.data());
    GLUtils::drawCheck();
    if (drawCommand->texture) GLUtils::bindTexture(*drawCommand->texture, drawCommand->smooth);
    GLUtils::drawCheck();
    // The untinted program reads no colour: its stream has none.
    const bool quads = sh.prepare(*drawCommand, *buffer, !untinted);
    GLUtils::drawCheck();
    setBlendMode(drawCommand->blend);
    if (clip) {
        vx = num::add(vx, toInt(std::max(clip->x, 0.0)));
        vy = num::add(vy, toInt(std::max(clip->y, 0.0)));
    }
    // A scissor box that holds the whole viewport cuts nothing: the test is then left off
    // (switched off, should anything have left it on) instead of set up and switched on and
    // off again around the draw.
    const std::int32_t scissorY = num::sub(num::sub(ZAZ::windowHeight, vy), h);
    const bool scissored = !gl.viewportWithin(vx, scissorY, w, h);
    if (scissored) {
        gl.scissor(vx, scissorY, w, h);
        gl.enable(GL::SCISSOR_TEST);
    } else {
        gl.disable(GL::SCISSOR_TEST);
    }
    if (quads) {
        drawQuads(sh, triangles / 2, !untinted);
    } else {
        gl.drawArrays(GL::TRIANGLES, 0, num::mul(triangles, 3));
        ++glDrawCount;
    }
    GLUtils::drawCheck();
    if (scissored) gl.disable(GL::SCISSOR_TEST);
    gl.bindBuffer(GL::ARRAY_BUFFER, 0);
    sh.unbind();
    GLUtils::drawCheck();
}

void HardwareRenderer::drawQuads(shader::Shader& sh, std::int32_t quads, bool colour) {
    auto& gl = GL::context();
    buffer->bindQuadIndices();
    // The index buffer names the vertices of kQuadsPerDraw quads: each further span is reached
    // by pointing the attributes further into the stream (four records a quad, no custom
    // blocks).
    const std::uintptr_t quadBytes = static_cast<std::uintptr_t>(sh.recordBytes(colour)) * 4;
    for (std::int32_t first = 0; first < quads; first += RenderBuffer::kQuadsPerDraw) {
        const std::int32_t n = std::min(RenderBuffer::kQuadsPerDraw, quads - first);
        if (first > 0) sh.setAttributePointers(0, static_cast<std::uintptr_t>(first) * quadBytes, colour);
        gl.drawElements(GL::TRIANGLES, n * 6, GL::UNSIGNED_SHORT, 0);
        ++glDrawCount;
    }
    gl.bindBuffer(GL::ELEMENT_ARRAY_BUFFER, 0);
}

void HardwareRenderer::flushScene(const SceneShaderList* shaders) {
    if (!shaders) return;
    auto& gl = GL::context();
    const std::size_t n = shaders->size();
    shader::SceneShader::resolutionWidth = fb ? fb->_width : 0;
    shader::SceneShader::resolutionHeight = fb ? fb->_height : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool isLast = i == n - 1;
        shader::SceneShader& sh = *(*shaders)[i];
        const platform::gl::Handle source = fb->texture.get();
        if (isLast) {
            gl.bindFramebuffer(GL::FRAMEBUFFER, defaultFramebuffer);
        } else {
            std::swap(fb, backFb);
            fb->bindFrameBuffer();
        }
        sh.bind();
        gl.activeTexture(GL::TEXTURE0);
        gl.bindTexture(GL::TEXTURE_2D, source);
        gl.blendEquation(GL::FUNC_ADD);
        gl.blendFunc(GL::ONE, GL::ONE_MINUS_SRC_ALPHA);
        gl.drawArrays(GL::TRIANGLES, 0, 6);
        ++glDrawCount;
        gl.bindBuffer(GL::ARRAY_BUFFER, 0);
        gl.bindTexture(GL::TEXTURE_2D, 0);
        sh.unbind();
        gl.bindFramebuffer(GL::FRAMEBUFFER, 0);
    }
}

void HardwareRenderer::bindDefaultFramebuffer() {
    GL::context().bindFramebuffer(GL::FRAMEBUFFER, defaultFramebuffer);
}

void HardwareRenderer::ortho(double x0, double x1, double y0, double y1, double zNear, double zFar) {
    const double sx = 1.0 / (x1 - x0);
    const double sy = 1.0 / (y1 - y0);
    const double sz = 1.0 / (zFar - zNear);
    _ortho[0] = static_cast<float>(2 * sx);
    _ortho[5] = static_cast<float>(2 * sy);
    _ortho[10] = static_cast<float>(-2 * sz);
    _ortho[12] = static_cast<float>(-(x0 + x1) * sx);
    _ortho[13] = static_cast<float>(-(y0 + y1) * sy);
    _ortho[14] = static_cast<float>(-(zNear + zFar) * sz);
}

void HardwareRenderer::setBlendMode(std::int32_t blend) {
    auto& gl = GL::context();
    switch (blend) {
        case BlendMode::Add:
            gl.blendEquation(GL::FUNC_ADD);
            gl.blendFuncSeparate(GL::ONE, GL::ONE, GL::ZERO, GL::ONE);
            break;
        case BlendMode::Alpha:
            gl.blendEquation(GL::FUNC_ADD);
            gl.blendFunc(GL::ONE, GL::ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Multiply:
            gl.blendEquation(GL::FUNC_ADD);
            gl.blendFuncSeparate(GL::DST_COLOR, GL::ONE_MINUS_SRC_ALPHA, GL::ZERO, GL::ONE);
            break;
        case BlendMode::Screen:
            gl.blendEquation(GL::FUNC_ADD);
            gl.blendFuncSeparate(GL::ONE, GL::ONE_MINUS_SRC_COLOR, GL::ZERO, GL::ONE);
            break;
        case BlendMode::Subtract:
            gl.blendEquationSeparate(GL::FUNC_REVERSE_SUBTRACT, GL::FUNC_ADD);
            gl.blendFuncSeparate(GL::ONE, GL::ONE, GL::ZERO, GL::ONE);
            break;
        default:
            break;
    }
}

}  // namespace rovurivo::graphics::hardware
