#pragma once
// An off-screen render target: one GL framebuffer object with one RGBA colour texture. It is
// sized to the engine's screen (in window pixels, the window's size after every resize) and
// remade when that size changes.

#include <cstdint>

#include "platform/gl/GLObject.hpp"

namespace rovurivo::graphics::hardware {

class FrameBuffer {
public:
    // Deleted with the target (and the old texture when it is remade).
    platform::gl::TextureObject texture;
    platform::gl::FramebufferObject framebuffer;
    std::int32_t _width = 0;
    std::int32_t _height = 0;

    void build();
    void destroy() {}
    // (Re)creates the texture at the current target size.
    void resize();
    void createTexture(std::int32_t width, std::int32_t height);
    // Builds or resizes as needed, binds the target and clears it to transparent black.
    void bindFrameBuffer();

    // The size the targets take: the screen's.
    static std::int32_t targetWidth();
    static std::int32_t targetHeight();
};

}  // namespace rovurivo::graphics::hardware
