// The off-screen render target: its size from the engine's screen, its GL framebuffer and
// colour texture, and their remaking when that size changes.

#include "rovurivo/graphics/hardware/FrameBuffer.hpp"

#include <algorithm>

#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"

namespace rovurivo::graphics::hardware {

using platform::gl::GL;

// The screen's size in window pixels, which every window resize sets to the window's own; the
// window's size stands in while there is no screen.
std::int32_t FrameBuffer::targetWidth() { return std::max(ZAZ::screen ? ZAZ::screen->width : ZAZ::windowWidth, 0); }
std::int32_t FrameBuffer::targetHeight() {
    return std::max(ZAZ::screen ? ZAZ::screen->height : ZAZ::windowHeight, 0);
}

void FrameBuffer::build() {
    framebuffer = platform::gl::makeFramebuffer();
    resize();
}

void FrameBuffer::resize() {
    auto& gl = GL::context();
    gl.bindFramebuffer(GL::FRAMEBUFFER, framebuffer.get());
    _width = targetWidth();
    _height = targetHeight();
    createTexture(_width, _height);
    gl.bindFramebuffer(GL::FRAMEBUFFER, 0);
}

void FrameBuffer::createTexture(std::int32_t width, std::int32_t height) {
    auto& gl = GL::context();
    texture = platform::gl::makeTexture();  // the old texture, if any, is deleted
    gl.bindTexture(GL::TEXTURE_2D, texture.get());
    gl.texImage2D(GL::TEXTURE_2D, 0, GL::RGBA, width, height, 0, GL::RGBA, GL::UNSIGNED_BYTE, nullptr);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_S, GL::CLAMP_TO_EDGE);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_T, GL::CLAMP_TO_EDGE);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::LINEAR);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, GL::LINEAR);
    gl.framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, texture.get(), 0);
}

void FrameBuffer::bindFrameBuffer() {
    if (texture == 0 || framebuffer == 0) {
        destroy();
        build();
    } else if (targetWidth() != _width || targetHeight() != _height) {
        resize();
    }
    auto& gl = GL::context();
    gl.bindFramebuffer(GL::FRAMEBUFFER, framebuffer.get());
    gl.clearColor(0, 0, 0, 0);
    gl.clear(GL::COLOR_BUFFER_BIT | GL::DEPTH_BUFFER_BIT);
}

}  // namespace rovurivo::graphics::hardware
